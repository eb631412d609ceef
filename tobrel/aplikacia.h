#pragma once

class QApplication;

// Registers the compiled-in pictures; the linker drops a static library's resources
// unless something asks for them. Safe to call more than once.
void PripravObrazky();

// What the whole application shares before any window is made: the title, the icon, the
// Slovak texts of Qt's own dialogs and the font every window was laid out for.
void PripravAplikaciu(QApplication& aplikacia);
