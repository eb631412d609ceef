#pragma once

#include <QProgressDialog>
#include <QString>

#include <filesystem>
#include <optional>

class Hostitel;
class QWidget;

// What the commands that write a file the user names, or that keep the user waiting,
// share.

// A file name the user typed or chose, as a path of the file system.
std::filesystem::path CestaSuboru(const QString& nazov);

// Where a file chosen in a save dialog goes: `pripona` (".txt") is added when the name lacks
// it in any letter case, and when a file of that name exists the user is asked before it
// is replaced. Nothing when the user says no.
std::optional<std::filesystem::path> CielUlozenia(Hostitel& hostitel, QWidget* okno, QString nazov,
                                                  const QString& pripona);

// The busy pointer for the whole application while it lives, so that an exception ending
// the command restores the normal pointer too.
class ZaneprazdnenyUkazovatel {
public:
    ZaneprazdnenyUkazovatel();
    ~ZaneprazdnenyUkazovatel();
    ZaneprazdnenyUkazovatel(const ZaneprazdnenyUkazovatel&) = delete;
    ZaneprazdnenyUkazovatel& operator=(const ZaneprazdnenyUkazovatel&) = delete;
};

// How long a command works before its progress window shows, in milliseconds: shorter work
// shows the busy pointer alone.
inline constexpr int OneskoreniePriebehu = 1000;

// The progress window of a command that may take long, modal to `okno`, with "Zrušiť": it
// shows once the work has taken `oneskorenieMs`, and until then the busy pointer shows.
// Its value starts at 0 of `pocet`; wasCanceled() tells whether the person asked to stop.
class PriebehPrace : public QProgressDialog {
public:
    PriebehPrace(QWidget* okno, const QString& titulok, const QString& text, int pocet,
                 int oneskorenieMs = OneskoreniePriebehu);

protected:
    void showEvent(QShowEvent* udalost) override;

private:
    std::optional<ZaneprazdnenyUkazovatel> ukazovatel_;
};
