#pragma once

#include "nastavenia.h"

#include <QString>

#include <filesystem>

class Hostitel;
class QWidget;

// The folder the import's and the export's file dialogs start in: the one used last while
// it is there (kept in "Nastavenia/04.cfg"), the first time the documents folder or the
// home folder.
class PriecinokDialogov {
public:
    PriecinokDialogov(const std::filesystem::path& koren, Hostitel& hostitel);

    // The one used last while it is there, else the documents folder, else the home folder.
    QString Zaciatocny() const;
    // The folder of the file chosen becomes the one used last. A failure to keep it is told
    // over `okno`; the command goes on, as it needs no kept folder.
    void Zapamataj(QWidget* okno, const QString& subor);

private:
    Nastavenia nastavenia_;
    Hostitel& hostitel_;
};
