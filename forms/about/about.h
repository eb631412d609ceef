#pragma once

#include <QDialog>

#include <memory>

class Hostitel;

namespace Ui {
class TAboutBox;
}

// The about box: the program's name, version and maker, a link to the maker's web page and
// the installed memory.
class TAboutBox : public QDialog {
    Q_OBJECT

public:
    explicit TAboutBox(Hostitel& hostitel, QWidget* rodic = nullptr);
    ~TAboutBox() override;

    // Shows the box modally with the memory figure of this moment.
    void Zobraz();

private slots:
    void Label4Click();

private:
    std::unique_ptr<Ui::TAboutBox> ui;
    Hostitel& hostitel_;
};

// Installed memory in whole kilobytes, rounded, thousands grouped by `oddelovac`, then " kB".
// Zero kilobytes give no digits at all, only " kB".
QString TextPamate(quint64 bajty, const QString& oddelovac);
