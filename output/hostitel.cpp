#include "hostitel.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>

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

bool QtHostitel::Tlac(QWidget* rodic, QPrinter& tlaciaren) {
    QPrintDialog dialog(&tlaciaren, rodic);
    return dialog.exec() == QDialog::Accepted;
}

void QtHostitel::NastavenieTlace(QWidget* rodic, QPrinter& tlaciaren) {
    QPageSetupDialog dialog(&tlaciaren, rodic);
    dialog.exec();
}

bool QtHostitel::OtvorAdresu(const QUrl& adresa) { return QDesktopServices::openUrl(adresa); }

quint64 QtHostitel::CelkovaPamat() {
    const long stranky = ::sysconf(_SC_PHYS_PAGES);
    const long velkost = ::sysconf(_SC_PAGE_SIZE);
    if (stranky <= 0 || velkost <= 0)
        return 0;
    return static_cast<quint64>(stranky) * static_cast<quint64>(velkost);
}
