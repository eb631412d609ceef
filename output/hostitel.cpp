#include "hostitel.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSpacerItem>

#include <unistd.h>

namespace {

// Room in a title bar besides the caption: the window's icon, up to three boxes and the
// margins, as window managers commonly draw them.
constexpr int MiestoVedlaTitulku = 4 * 24 + 2 * 10;

// A message box shows its text as it is, asks the window manager for a close box only (it
// has a fixed size, so nothing to maximise, and a modal box minimised alone would leave a
// blocked window), and is wide enough that the title bar shows its whole caption.
void PripravSpravu(QMessageBox& box) {
    box.setTextFormat(Qt::PlainText);
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // Title bars use a bold face more often than not.
    QFont pismo = box.font();
    pismo.setBold(true);
    const int sirka = QFontMetrics(pismo).horizontalAdvance(box.windowTitle()) + MiestoVedlaTitulku;
    if (auto* mriezka = qobject_cast<QGridLayout*>(box.layout()))
        mriezka->addItem(new QSpacerItem(sirka, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                         mriezka->rowCount(), 0, 1, mriezka->columnCount());
}

// Qt's print dialog points its printer at the default queue the moment it is made, so on
// a machine with printers a PDF file chosen before would be dropped unseen. Made through
// here, the dialog gets that choice back before it shows, and opens on it.
class DialogTlace : public QPrintDialog {
public:
    DialogTlace(QPrinter& tlaciaren, QWidget* rodic)
        : DialogTlace(tlaciaren, rodic, tlaciaren.outputFormat(), tlaciaren.outputFileName()) {}

private:
    DialogTlace(QPrinter& tlaciaren, QWidget* rodic, QPrinter::OutputFormat format,
                const QString& subor)
        : QPrintDialog(&tlaciaren, rodic) {
        if (format != QPrinter::PdfFormat)
            return;
        tlaciaren.setOutputFormat(format);
        tlaciaren.setOutputFileName(subor);
    }
};

} // namespace

void QtHostitel::Informacia(QWidget* rodic, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, rodic);
    PripravSpravu(box);
    box.exec();
}

void QtHostitel::Chyba(QWidget* rodic, const QString& text) {
    QMessageBox box(QMessageBox::Critical, QApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, rodic);
    PripravSpravu(box);
    box.exec();
}

bool QtHostitel::Otazka(QWidget* rodic, const QString& text) {
    QMessageBox box(QMessageBox::Warning, QApplication::applicationDisplayName(), text,
                    QMessageBox::Yes | QMessageBox::No, rodic);
    PripravSpravu(box);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

QString QtHostitel::UlozitAko(QWidget* rodic, const QString& titulok, const QString& filter) {
    // The program asks itself before it replaces a file, once the final name is known.
    return QFileDialog::getSaveFileName(rodic, titulok, QString(), filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

bool QtHostitel::Tlac(QWidget* rodic, QPrinter& tlaciaren) {
    DialogTlace dialog(tlaciaren, rodic);
    // The program always prints its whole text, so a page range would be ignored.
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    return dialog.exec() == QDialog::Accepted;
}

void QtHostitel::NastavenieTlace(QWidget* rodic, QPrinter& tlaciaren) {
    // Qt's page setup dialog cannot change the printer, so printer setup is the print
    // dialog without the print-only choices: the printer (or a PDF file), and through its
    // "Properties" button the paper, orientation and margins. Its accept button prints
    // nothing here, so it says OK.
    DialogTlace dialog(tlaciaren, rodic);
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
