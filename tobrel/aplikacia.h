#pragma once

class QApplication;

// What the whole application shares before any window is made: the title, the icon, the
// Slovak texts of Qt's own dialogs and the font every window was laid out for.
void PripravAplikaciu(QApplication& aplikacia);
