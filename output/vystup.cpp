#include "vystup.h"

#include "ulozenie.h"

#include "chyba_suboru.h"
#include "hostitel.h"
#include "operacie_suborov.h"
#include "sklad.h"
#include "textovy_subor.h"
#include "texts.h"
#include "trvala_karta.h"
#include "vcard_zapis.h"
#include "znaky.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QMimeData>
#include <QPainter>
#include <QScopeGuard>
#include <QStringList>
#include <QTextBlock>
#include <QTextLayout>

#include <filesystem>
#include <stdexcept>

namespace {

QFont PismoSchranky() {
    return QFont(QStringLiteral("MS Sans Serif"), 8);
}

[[noreturn]] void ChybaTlace(const QPrinter& tlaciaren) {
    if (tlaciaren.outputFormat() == QPrinter::PdfFormat)
        throw ChybaSuboru("Do súboru sa nedá tlačiť.", CestaSuboru(tlaciaren.outputFileName()));
    throw ChybaPrikazu(QStringLiteral("Na tlačiarni „%1“ sa nedá tlačiť.")
                           .arg(tlaciaren.printerName())
                           .toStdString());
}

// Every line of the document, empty ones too, one under another from the top-left corner of
// the printable area; a line wider than the page wraps rather than being cut off. The text
// is laid out as plain text, so a value that looks like markup prints as it is. Each line
// goes to `riadok` with its page (from 1) and its top; the number of pages is returned.
template <class Akcia>
int RozlozRiadky(QPrinter& tlaciaren, const QTextDocument& dokument, const QFont& pismo,
                 Akcia&& riadok) {
    const qreal krok = QFontMetricsF(pismo, &tlaciaren).lineSpacing();
    const qreal sirka = tlaciaren.width();
    const qreal vyska = tlaciaren.height();
    QTextOption zalamovanie;
    zalamovanie.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    int strana = 1;
    qreal y = 0;
    for (QTextBlock blok = dokument.begin(); blok.isValid(); blok = blok.next()) {
        QTextLayout rozlozenie(blok.text(), pismo, &tlaciaren);
        rozlozenie.setTextOption(zalamovanie);
        rozlozenie.beginLayout();
        for (QTextLine r = rozlozenie.createLine(); r.isValid(); r = rozlozenie.createLine())
            r.setLineWidth(sirka);
        rozlozenie.endLayout();

        for (int i = 0; i < rozlozenie.lineCount(); ++i) {
            if (y > 0 && y + krok > vyska) {
                ++strana;
                y = 0;
            }
            riadok(rozlozenie.lineAt(i), strana, y);
            y += krok;
        }
    }
    return strana;
}

int PocetStran(QPrinter& tlaciaren, const QTextDocument& dokument, const QFont& pismo) {
    return RozlozRiadky(tlaciaren, dokument, pismo, [](const QTextLine&, int, qreal) {});
}

void VytlacRiadky(QPrinter& tlaciaren, const QTextDocument& dokument, const QFont& pismo) {
    QPainter kreslic;
    if (!kreslic.begin(&tlaciaren))
        ChybaTlace(tlaciaren);
    int strana = 1;
    RozlozRiadky(tlaciaren, dokument, pismo, [&](const QTextLine& riadok, int naStrane, qreal y) {
        if (naStrane != strana) {
            if (!tlaciaren.newPage())
                ChybaTlace(tlaciaren);
            strana = naStrane;
        }
        riadok.draw(&kreslic, QPointF(0, y));
    });
    if (!kreslic.end())
        ChybaTlace(tlaciaren);
}

// A record may hold control characters (put there by hand): what goes to the clipboard shows
// each of them by its code, "U+001B", so that no escape sequence reaches a terminal or
// another program it is pasted into; the tab and the line breaks stay.
QString RiadiaceKodom(const QString& text) {
    return QString::fromStdString(RiadiaceZnakyKodom(text.toStdString()));
}

QByteArray RiadiaceKodom(const QByteArray& utf8) {
    return QByteArray::fromStdString(RiadiaceZnakyKodom(utf8.toStdString()));
}

// The text of the clipboard: UTF-8 under the names that carry nothing else, and "text/plain"
// answered without being listed, since listing it is what makes Qt offer the Latin-1 targets.
// Every text format it hands out, the HTML and the vCard that callers add too, goes through
// RiadiaceKodom.
class TextSchranky : public QMimeData {
public:
    explicit TextSchranky(QString text) : text_(std::move(text)) {}

    QStringList formats() const override {
        return QStringList{QString::fromLatin1(MimeTextUtf8), QString::fromLatin1(CielUtf8)} +
               QMimeData::formats();
    }
    bool hasFormat(const QString& typ) const override {
        return JeText(typ) || QMimeData::hasFormat(typ);
    }

protected:
    QVariant retrieveData(const QString& typ, QMetaType druh) const override {
        if (!JeText(typ)) {
            const QVariant data = QMimeData::retrieveData(typ, druh);
            if (!typ.startsWith(QLatin1String("text/")))
                return data;
            if (data.typeId() == QMetaType::QString)
                return RiadiaceKodom(data.toString());
            if (data.typeId() == QMetaType::QByteArray)
                return RiadiaceKodom(data.toByteArray());
            return data;
        }
        const QString text = RiadiaceKodom(text_);
        if (druh.id() == QMetaType::QString)
            return text;
        return text.toUtf8();
    }

private:
    static constexpr const char* MimeTextUtf8 = "text/plain;charset=utf-8";
    // The X11 target of UTF-8 text, which Qt's X11 clipboard fills from "text/plain".
    static constexpr const char* CielUtf8 = "UTF8_STRING";

    static bool JeText(const QString& typ) {
        return typ == QLatin1String("text/plain") || typ == QLatin1String(MimeTextUtf8) ||
               typ == QLatin1String(CielUtf8);
    }

    QString text_;
};

// One line of the card in HTML. A space at either end or after another one would be
// folded away by the reader, so it is a no-break space.
QString HtmlRiadka(const QString& riadok) {
    QString html;
    for (qsizetype i = 0; i < riadok.size(); ++i) {
        const QChar znak = riadok[i];
        if (znak == u' ' && (i == 0 || i + 1 == riadok.size() || riadok[i - 1] == u' '))
            html += QStringLiteral("&nbsp;");
        else
            html += QString(znak).toHtmlEscaped();
    }
    return html;
}

// The card as plain HTML: one paragraph with a line break between the lines, no font, size
// or style, so that a word processor or a mail gives it the look of the text around it.
QString HtmlKarty(std::span<const std::string> riadky) {
    QString html =
        QStringLiteral("<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head><body><p>");
    for (std::size_t i = 0; i < riadky.size(); ++i) {
        if (i > 0)
            html += QStringLiteral("<br>");
        html += HtmlRiadka(QString::fromStdString(riadky[i]));
    }
    html += QStringLiteral("</p></body></html>");
    return html;
}

} // namespace

QMimeData* NovyTextSchranky(const QString& text) {
    return new TextSchranky(text);
}

VystupKontaktov::VystupKontaktov(Sklad& sklad, Hostitel& hostitel)
    : sklad_(sklad), hostitel_(hostitel), tlaciaren_(QPrinter::HighResolution) {
    schranka_.setDefaultFont(PismoSchranky());
}

void VystupKontaktov::NaplnSchranku(std::span<const std::string> riadky) {
    QStringList text;
    text.reserve(static_cast<qsizetype>(riadky.size()));
    for (const std::string& riadok : riadky)
        text << QString::fromStdString(riadok);
    schranka_.setPlainText(text.join(u'\n'));
}

void VystupKontaktov::VytlacSchranku(QWidget* okno) {
    tlaciaren_.setDocName(QString());
    tlaciaren_.setFullPage(false);
    int strany = 0;
    {
        const ZaneprazdnenyUkazovatel ukazovatel;
        strany = PocetStran(tlaciaren_, schranka_, PismoSchranky());
    }
    if (strany > NajviacStranBezOtazky &&
        !hostitel_.Otazka(okno, QStringLiteral("Tlač bude mať %1 strán. Pokračovať?")
                                    .arg(QString::fromStdString(CisloVSkupinach(strany, " ")))))
        return;
    const ZaneprazdnenyUkazovatel ukazovatel;
    VytlacRiadky(tlaciaren_, schranka_, PismoSchranky());
}

void VystupKontaktov::KopirujKontakt(int n) {
    if (!sklad_.KontaktNaVyber(n))
        return;
    const Kontakt kontakt = sklad_.OtvorKontakt(n);
    const auto karta = KartaKontaktu(kontakt);

    QMimeData* data = NovyTextSchranky(QString::fromStdString(SpojRiadky(karta)));
    data->setHtml(HtmlKarty(karta));
    // Pasted into a mail or contacts program, the card becomes a contact.
    data->setData(QString::fromLatin1(MimeVcard),
                  QByteArray::fromStdString(KartaVcard(kontakt, n, VerziaVcard::V30,
                                                       KartaKontaktuNaVystup(sklad_, n).karta)));
    QGuiApplication::clipboard()->setMimeData(data);
}

void VystupKontaktov::UlozAkoText(QWidget* okno, int n) {
    if (!sklad_.KontaktNaVyber(n))
        return;
    const Kontakt kontakt = sklad_.OtvorKontakt(n);

    QString nazov = hostitel_.UlozitAko(okno, QStringLiteral("Uložiť ako text"),
                                        QStringLiteral("Textový dokument (*.txt)"));
    if (nazov.isEmpty())
        return;
    const auto cesta = CielUlozenia(hostitel_, okno, nazov, QStringLiteral(".txt"));
    if (!cesta)
        return;

    const auto karta = KartaKontaktu(kontakt);
    ZapisSuborAtomicky(*cesta, ZakodujRiadky(karta, *cesta));
}

void VystupKontaktov::TlacKontakt(QWidget* okno, int n) {
    if (!sklad_.KontaktNaVyber(n))
        return;
    const auto vyprazdni = qScopeGuard([this] { schranka_.clear(); });
    NaplnSchranku(KartaKontaktu(sklad_.OtvorKontakt(n)));
    if (hostitel_.Tlac(okno, tlaciaren_))
        VytlacSchranku(okno);
}

void VystupKontaktov::TlacDatabazu(QWidget* okno) {
    if (sklad_.PocetKontaktov() <= 0)
        return;
    const auto vyprazdni = qScopeGuard([this] {
        const ZaneprazdnenyUkazovatel ukazovatel;
        schranka_.clear();
    });
    {
        const ZaneprazdnenyUkazovatel ukazovatel;
        NaplnSchranku(VypisDatabazy(sklad_.PocetKontaktov(),
                                    [this](int k) { return sklad_.OtvorKontakt(k); }));
    }
    if (hostitel_.Tlac(okno, tlaciaren_))
        VytlacSchranku(okno);
}

void VystupKontaktov::NastavenieTlace(QWidget* okno) {
    hostitel_.NastavenieTlace(okno, tlaciaren_);
}
