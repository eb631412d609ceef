#pragma once

#include <QDialog>

#include <memory>

class Sklad;

namespace Ui {
class TPreview;
}

// The preview window: one contact as it will print, in a read-only text of ten lines.
// It is made once; its text stays between showings and each preview rewrites lines 2 to 9.
class TPreview : public QDialog {
    Q_OBJECT

public:
    explicit TPreview(QWidget* rodic = nullptr);
    ~TPreview() override;

    // Shows contact n modally; returns at once when n is not a stored contact.
    void Nahlad(Sklad& sklad, int n);

private slots:
    void Button1Click();

private:
    void PrepisRiadok(int riadok, const QString& text);

    std::unique_ptr<Ui::TPreview> ui;
};
