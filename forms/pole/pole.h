#pragma once

#include <QLineEdit>

// The text box of every editable contact field. A field is one line that a record file
// stores and reads back exactly: line breaks typed or pasted become spaces, tabs and other
// control characters are kept, and characters that code page 1250 cannot hold or that
// would not survive the file are refused as they come in, while the rest of a paste goes
// in; a tooltip at the field names the refused characters for a few seconds. There is no
// length limit.
class PoleKontaktu : public QLineEdit {
    Q_OBJECT

public:
    explicit PoleKontaktu(QWidget* rodic = nullptr);
};
