#include "pole.h"

#include "kodovanie.h"
#include "znaky.h"

#include <QStringList>
#include <QToolTip>
#include <QValidator>
#include <QWidget>

#include <limits>

namespace {

// Line breaks become spaces: a field is one line of its record file.
bool JeKoniecRiadka(char32_t znak) {
    switch (znak) {
    case u'\n':
    case u'\r':
    case 0x85:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

// 0x1A would end the record file when read back. Every other control character, tab and
// the code page's five undefined bytes included, is stored and read back as it is, so a
// record shown in a field and saved again keeps it.
bool JeKoniecSuboru(char32_t znak) {
    return znak == 0x1A;
}

// How long the field tells which characters it refused.
constexpr int TrvanieOznamu = 5000;

// A refused character as the user can read it; one that draws nothing by its code.
QString Nazov(char32_t znak) {
    return QString::fromStdString(NazovZnaku(znak));
}

// Every typing, paste, drop and setText passes through validate(), so mending the whole
// text there covers all the ways text can come in.
class OpravaPola : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& vstup, int& pozicia) const override {
        if (!PotrebujeOpravu(vstup))
            return Acceptable;
        QString vysledok;
        vysledok.reserve(vstup.size());
        QStringList odmietnute;
        int novaPozicia = 0;
        for (qsizetype i = 0; i < vstup.size();) {
            qsizetype dalsi = i + 1;
            char32_t znak = vstup.at(i).unicode();
            if (vstup.at(i).isHighSurrogate() && dalsi < vstup.size() &&
                vstup.at(dalsi).isLowSurrogate()) {
                znak = QChar::surrogateToUcs4(vstup.at(i), vstup.at(dalsi));
                ++dalsi;
            } else if (znak == u'\r' && dalsi < vstup.size() && vstup.at(dalsi) == u'\n') {
                ++dalsi;
            }
            if (JeKoniecRiadka(znak))
                vysledok += u' ';
            else if (Prijaty(znak, QStringView(vstup).sliced(i, dalsi - i)))
                vysledok += QStringView(vstup).sliced(i, dalsi - i);
            else if (!odmietnute.contains(Nazov(znak)))
                odmietnute << Nazov(znak);
            if (i < pozicia)
                novaPozicia = static_cast<int>(vysledok.size());
            i = dalsi;
        }
        vstup = vysledok;
        pozicia = novaPozicia;
        if (!odmietnute.isEmpty())
            Oznam(odmietnute);
        return Acceptable;
    }

private:
    // Said at once at the field: a character that silently vanished looks like a fault.
    void Oznam(const QStringList& odmietnute) const {
        auto* pole = qobject_cast<QWidget*>(parent());
        if (!pole)
            return;
        QToolTip::showText(pole->mapToGlobal(QPoint(0, pole->height())),
                           QStringLiteral("Tieto znaky sa nedajú uložiť: ") + odmietnute.join(u' '),
                           pole, {}, TrvanieOznamu);
    }

    static bool Prijaty(char32_t znak, QStringView text) {
        if (JeKoniecSuboru(znak) || QChar::isSurrogate(znak))
            return false;
        return znak < 0x80 || DoCp1250(text.toString().toStdString()).has_value();
    }

    // The common case, a clean text after each keystroke, is answered in one pass.
    static bool PotrebujeOpravu(const QString& text) {
        for (const QChar c : text)
            if (JeKoniecRiadka(c.unicode()) || JeKoniecSuboru(c.unicode()))
                return true;
        return PrvyZnakMimoCp1250(text.toStdString()).has_value();
    }
};

} // namespace

PoleKontaktu::PoleKontaktu(QWidget* rodic) : QLineEdit(rodic) {
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new OpravaPola(this));
}
