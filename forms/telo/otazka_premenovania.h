#pragma once

#include "velkost_pismen.h"

#include <functional>
#include <thread>
#include <vector>

class Hostitel;
class QWidget;
class Sklad;

// The names a folder copied from Windows spells otherwise: the question before they are
// renamed, which the store also asks through it while it lives, what stays unread when
// the renames are declined, and the names spelled otherwise beside the right ones, which
// are never read.
class OtazkaPremenovania {
public:
    OtazkaPremenovania(Sklad& sklad, Hostitel& hostitel, QWidget& okno);
    ~OtazkaPremenovania();
    OtazkaPremenovania(const OtazkaPremenovania&) = delete;
    OtazkaPremenovania& operator=(const OtazkaPremenovania&) = delete;

    // Offers to rename what a folder copied from Windows spells otherwise; false when such
    // names stay (declined or failed), so the store must not be read or repaired, and is
    // left unread. `priStarte`: the settings are not read either.
    bool OpravNazvy(bool priStarte);
    // The question before the renames; declined, one message says what stays unread.
    bool PonukniPremenovanie(const std::vector<Premenovanie>& premenovania, bool priStarte);
    // Off the main thread, once the window shows: names spelled otherwise beside the right
    // ones are listed, and the person is told of them; then, found or not, `potom` runs on
    // the window's thread.
    void HladajNazvyVedlaSpravnych(std::function<void()> potom);

private:
    Sklad& sklad_;
    Hostitel& hostitel_;
    QWidget& okno_;
    std::thread hladanieNazvov_;
};
