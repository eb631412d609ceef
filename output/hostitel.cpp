#include "hostitel.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QLocale>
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

// The sizes and dates of the save dialog's file list as Slovak writes them; Qt's list takes
// them from the system's locale, whatever the program's texts are.
class SlovenskeUdajeSuborov : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int rola) const override {
        const auto* subory = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (rola != Qt::DisplayRole || !subory)
            return QIdentityProxyModel::data(index, rola);
        const QModelIndex zdroj = mapToSource(index);
        switch (index.column()) {
        case StlpecVelkosti:
            if (!subory->isDir(zdroj))
                return QLocale().formattedDataSize(subory->size(zdroj));
            break;
        case StlpecDatumu:
            return QLocale().toString(subory->lastModified(zdroj), QLocale::ShortFormat);
        default:
            break;
        }
        return QIdentityProxyModel::data(index, rola);
    }

private:
    static constexpr int StlpecVelkosti = 1;
    static constexpr int StlpecDatumu = 3;
};

// Puts a print dialog on "Print to File (PDF)" with the file's name once it is shown (the
// dialog lists the file only then).
class VyberSuborPriZobrazeni : public QObject {
public:
    VyberSuborPriZobrazeni(QPrintDialog& dialog, QString nazov)
        : QObject(&dialog), dialog_(dialog), nazov_(std::move(nazov)) {
        dialog.installEventFilter(this);
    }

    bool eventFilter(QObject* objekt, QEvent* udalost) override {
        if (objekt == &dialog_ && udalost->type() == QEvent::Show)
            VyberSubor();
        return false;
    }

private:
    void VyberSubor() const {
        auto* tlaciarne = dialog_.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* nazov = dialog_.findChild<QLineEdit*>(QStringLiteral("filename"));
        if (!tlaciarne || !nazov)
            return;
        const int subor = tlaciarne->findText(QPrintDialog::tr("Print to File (PDF)"));
        if (subor < 0)
            return;
        tlaciarne->setCurrentIndex(subor);
        nazov->setText(nazov_);
    }

    QPrintDialog& dialog_;
    QString nazov_;
};

// Runs a print dialog on the printer or PDF file chosen last. Qt's dialog sets its printer to
// the system's default printer as it is made when the last choice was a PDF file; the dialog
// is put back on the file, and a cancelled dialog leaves the file chosen.
template <class Nastav>
bool SpustiNaPoslednejVolbe(QWidget* rodic, QPrinter& tlaciaren, Nastav&& nastav) {
    const bool subor = tlaciaren.outputFormat() == QPrinter::PdfFormat;
    const QString nazov = tlaciaren.outputFileName();
    QPrintDialog dialog(&tlaciaren, rodic);
    nastav(dialog);
    if (subor)
        new VyberSuborPriZobrazeni(dialog, nazov);
    const bool potvrdene = dialog.exec() == QDialog::Accepted;
    if (!potvrdene && subor) {
        tlaciaren.setOutputFormat(QPrinter::PdfFormat);
        tlaciaren.setOutputFileName(nazov);
    }
    return potvrdene;
}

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
    QFileDialog dialog(rodic, titulok, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The program asks itself before it replaces a file, once the final name is known.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setProxyModel(new SlovenskeUdajeSuborov(&dialog));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

QString QtHostitel::UlozitAkoTyp(QWidget* rodic, const QString& titulok, const QStringList& filtre,
                                 const QString& navrh, QString& vybranyFilter) {
    vybranyFilter = filtre.value(0);
    return QFileDialog::getSaveFileName(rodic, titulok, navrh, filtre.join(QStringLiteral(";;")),
                                        &vybranyFilter, QFileDialog::DontConfirmOverwrite);
}

QStringList QtHostitel::OtvoritSubory(QWidget* rodic, const QString& titulok,
                                      const QStringList& filtre, const QString& priecinok) {
    return QFileDialog::getOpenFileNames(rodic, titulok, priecinok,
                                         filtre.join(QStringLiteral(";;")));
}

bool QtHostitel::Tlac(QWidget* rodic, QPrinter& tlaciaren) {
    return SpustiNaPoslednejVolbe(rodic, tlaciaren, [](QPrintDialog& dialog) {
        // The program always prints its whole text, so a page range would be ignored.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    });
}

void QtHostitel::NastavenieTlace(QWidget* rodic, QPrinter& tlaciaren) {
    // Qt's page setup dialog cannot change the printer, so printer setup is the print
    // dialog without the print-only choices: the printer (or a PDF file), and through its
    // "Properties" button the paper, orientation and margins. Its accept button prints
    // nothing here, so it says OK.
    SpustiNaPoslednejVolbe(rodic, tlaciaren, [](QPrintDialog& dialog) {
        dialog.setOptions(QAbstractPrintDialog::PrintToFile |
                          QAbstractPrintDialog::PrintShowPageSize);
        dialog.setWindowTitle(QStringLiteral("Nastavenie tlače"));
        if (auto* tlacidla = dialog.findChild<QDialogButtonBox*>())
            if (QPushButton* ok = tlacidla->button(QDialogButtonBox::Ok))
                ok->setText(QStringLiteral("OK"));
    });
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
