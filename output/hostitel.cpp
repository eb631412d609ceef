#include "hostitel.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

#include <unistd.h>

void QtHostitel::Informacia(QWidget* rodic, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, rodic);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void QtHostitel::Chyba(QWidget* rodic, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, rodic);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtHostitel::Otazka(QWidget* rodic, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text,
                    QMessageBox::Yes | QMessageBox::No, rodic);
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString QtHostitel::UlozitAko(QWidget* rodic, const QString& titulok, const QString& filter) {
    // The program asks itself before it replaces a file, once the final name is known.
    return QFileDialog::getSaveFileName(rodic, titulok, QString(), filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

QString QtHostitel::UlozitAkoTyp(QWidget* rodic, const QString& titulok, const QStringList& filtre,
                                 QString& vybranyFilter) {
    vybranyFilter = filtre.value(0);
    return QFileDialog::getSaveFileName(rodic, titulok, QString(),
                                        filtre.join(QStringLiteral(";;")), &vybranyFilter,
                                        QFileDialog::DontConfirmOverwrite);
}

QStringList QtHostitel::OtvoritSubory(QWidget* rodic, const QString& titulok,
                                      const QStringList& filtre) {
    return QFileDialog::getOpenFileNames(rodic, titulok, QString(),
                                         filtre.join(QStringLiteral(";;")));
}

bool QtHostitel::Tlac(QWidget* rodic, QPrinter& tlaciaren) {
    QPrintDialog dialog(&tlaciaren, rodic);
    // The program always prints its whole text, so a page range would be ignored.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

void QtHostitel::NastavenieTlace(QWidget* rodic, QPrinter& tlaciaren) {
    // Qt's page setup dialog cannot change the printer, so printer setup is the print
    // dialog without the print-only choices: the printer (or a PDF file), and through its
    // "Properties" button the paper, orientation and margins. Its accept button prints
    // nothing here, so it says OK.
    QPrintDialog dialog(&tlaciaren, rodic);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    dialog.setWindowTitle(QStringLiteral("Nastavenie tlače"));
    if (auto* tlacidla = dialog.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = tlacidla->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    dialog.exec();
}

bool QtHostitel::OtvorAdresu(const QUrl& adresa) {
    return QDesktopServices::openUrl(adresa);
}

quint64 QtHostitel::CelkovaPamat() {
    const long stranky = ::sysconf(_SC_PHYS_PAGES);
    const long velkost = ::sysconf(_SC_PAGE_SIZE);
    if (stranky <= 0 || velkost <= 0)
        return 0;
    return static_cast<quint64>(stranky) * static_cast<quint64>(velkost);
}
