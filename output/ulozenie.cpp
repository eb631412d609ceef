/*
 * Turns a file name the user gave into a path, asks before an existing file is replaced, and marks
 * waiting with a busy pointer, which the progress window holds from its construction until it
 * first shows.
 */
#include "ulozenie.h"

#include "hostitel.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

std::filesystem::path CestaSuboru(const QString& nazov) {
    return QFile::encodeName(nazov).toStdString();
}

std::optional<std::filesystem::path> CielUlozenia(Hostitel& hostitel, QWidget* okno, QString nazov,
                                                  const QString& pripona) {
    // The suffix goes on before the check below, so "a" is looked for as "a.txt", while "a.TXT"
    // stays as it is.
    if (!nazov.endsWith(pripona, Qt::CaseInsensitive))
        nazov += pripona;
    std::filesystem::path cesta = CestaSuboru(nazov);
    std::error_code chyba;
    // symlink_status looks at the link itself, so even a dangling link counts as an existing file.
    if (std::filesystem::exists(std::filesystem::symlink_status(cesta, chyba)) &&
        !hostitel.Otazka(okno, QStringLiteral("Súbor „%1“ už existuje. Chcete ho nahradiť?")
                                   .arg(QFileInfo(nazov).fileName())))
        return std::nullopt;
    return cesta;
}

ZaneprazdnenyUkazovatel::ZaneprazdnenyUkazovatel() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

ZaneprazdnenyUkazovatel::~ZaneprazdnenyUkazovatel() {
    QApplication::restoreOverrideCursor();
}

PriebehPrace::PriebehPrace(QWidget* okno, const QString& titulok, const QString& text, int pocet,
                           int oneskorenieMs)
    : QProgressDialog(text, QStringLiteral("Zrušiť"), 0, pocet, okno) {
    ukazovatel_.emplace();
    setWindowTitle(titulok);
    setMinimumWidth(320);
    setWindowModality(Qt::WindowModal);
    setMinimumDuration(oneskorenieMs);
    setAutoReset(false);
    // Qt times the delay from this first value, so the minimum duration is set before it.
    setValue(0);
}

void PriebehPrace::showEvent(QShowEvent* udalost) {
    // "Zrušiť" must not look as though it could not be pressed.
    ukazovatel_.reset();
    QProgressDialog::showEvent(udalost);
}
