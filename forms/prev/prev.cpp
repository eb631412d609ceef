#include "prev.h"

#include "ui_prev.h"

#include "okna.h"
#include "sklad.h"
#include "texts.h"

#include <QTextBlock>
#include <QTextCursor>

TPreview::TPreview(QWidget* rodic) : QDialog(rodic), ui(std::make_unique<Ui::TPreview>()) {
    ui->setupUi(this);
    NastavPevneOkno(*this, TlacidlaOkna::Zavriet);
    // The text area sits on the window's own colour, like a label that can be selected.
    NastavPozadieOkna(*ui->RichEdit);
    connect(ui->Button1, &QPushButton::clicked, this, &TPreview::Button1Click);
}

TPreview::~TPreview() = default;

void TPreview::Button1Click() {
    close();
}

void TPreview::PrepisRiadok(int riadok, const QString& text) {
    QTextCursor kurzor(ui->RichEdit->document()->findBlockByNumber(riadok));
    kurzor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    // Inserted as plain text, so a value that looks like markup shows as it is.
    kurzor.insertText(text);
}

void TPreview::Nahlad(Sklad& sklad, int n) {
    if (!sklad.KontaktNaVyber(n))
        return;
    const auto nahlad = NahladKontaktu(sklad.OtvorKontakt(n));
    for (int riadok = 2; riadok < static_cast<int>(nahlad.size()); ++riadok)
        PrepisRiadok(riadok, QString::fromStdString(nahlad[static_cast<std::size_t>(riadok)]));
    CentrujNaObrazovke(*this);
    exec();
}
