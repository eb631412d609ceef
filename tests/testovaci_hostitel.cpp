#include "testovaci_hostitel.h"

QStringList TestovaciHostitel::Texty(Druh druh) const {
    QStringList texty;
    for (const Vyzva& vyzva : vyzvy)
        if (vyzva.druh == druh)
            texty << vyzva.text;
    return texty;
}

void TestovaciHostitel::Vycisti() {
    vyzvy.clear();
    necakane.clear();
}

template <class T> T TestovaciHostitel::Odpoved(QQueue<T>& rad, const QString& vyzva, T inak) {
    if (rad.isEmpty()) {
        necakane << vyzva;
        return inak;
    }
    return rad.dequeue();
}

void TestovaciHostitel::Informacia(QWidget*, const QString& text) {
    vyzvy.append({Druh::Informacia, text});
}

void TestovaciHostitel::Chyba(QWidget*, const QString& text) {
    vyzvy.append({Druh::Chyba, text});
}

bool TestovaciHostitel::Otazka(QWidget*, const QString& text) {
    vyzvy.append({Druh::Otazka, text});
    return Odpoved(odpovedeOtazka, "question: " + text, false);
}

QString TestovaciHostitel::UlozitAko(QWidget*, const QString& titulok, const QString& filter) {
    vyzvy.append({Druh::UlozitAko, titulok + " | " + filter});
    return Odpoved(odpovedeUlozitAko, "save dialog: " + titulok, QString());
}

QString TestovaciHostitel::UlozitAkoTyp(QWidget*, const QString& titulok, const QStringList& filtre,
                                        QString& vybranyFilter) {
    vyzvy.append({Druh::UlozitAkoTyp, titulok + " | " + filtre.join(";;")});
    const auto odpoved =
        Odpoved(odpovedeUlozitAkoTyp, "save dialog: " + titulok, QPair<QString, QString>());
    vybranyFilter = odpoved.second;
    return odpoved.first;
}

QStringList TestovaciHostitel::OtvoritSubory(QWidget*, const QString& titulok,
                                             const QStringList& filtre) {
    vyzvy.append({Druh::OtvoritSubory, titulok + " | " + filtre.join(";;")});
    return Odpoved(odpovedeOtvoritSubory, "open dialog: " + titulok, QStringList());
}

bool TestovaciHostitel::Tlac(QWidget*, QPrinter& tlaciaren) {
    vyzvy.append({Druh::Tlac, QString()});
    const bool potvrdene = Odpoved(odpovedeTlac, "print dialog", false);
    if (potvrdene && priTlaci)
        priTlaci(tlaciaren);
    return potvrdene;
}

void TestovaciHostitel::NastavenieTlace(QWidget*, QPrinter& tlaciaren) {
    vyzvy.append({Druh::NastavenieTlace, QString()});
    if (priNastaveni)
        priNastaveni(tlaciaren);
}

bool TestovaciHostitel::OtvorAdresu(const QUrl& adresa) {
    vyzvy.append({Druh::OtvorAdresu, adresa.toString()});
    return Odpoved(odpovedeOtvorAdresu, "open " + adresa.toString(), false);
}
