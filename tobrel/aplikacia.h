#pragma once

class QApplication;
class QLockFile;

// The lock of the working folder, in the folder itself: one running program per folder.
inline constexpr const char* SuborZamku = ".tobrel.lock";
inline constexpr const char* SpravaPriecinokZamknuty = "Tobrel už beží s týmto priečinkom.";

// What the whole application shares before any window is made: the title, the icon, the
// Slovak texts of Qt's own dialogs and the font every window was laid out for.
void PripravAplikaciu(QApplication& aplikacia);

// Takes the working folder's lock for this run; a lock a dead process left is taken over.
// False only when another running program holds it. A folder where no lock can be made
// (read-only) is used without one: nothing can be written there either.
bool ZamkniPriecinok(QLockFile& zamok);
