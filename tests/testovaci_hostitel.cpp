/*
 * Plays the person at the dialogs: every prompt is recorded in vyzvy, and those that need an
 * answer take it from a queue the test filled beforehand. A prompt that finds its queue empty gets
 * a refusing or empty answer and is noted in necakane. Overenie() closes a test by failing it for
 * such prompts, for unread error boxes and for answers left over.
 */
#include "testovaci_hostitel.h"

#include <QTest>

QStringList TestovaciHostitel::Texty(Druh druh) const {
    QStringList texty;
    for (const Vyzva& vyzva : vyzvy)
        if (vyzva.druh == druh)
            texty << vyzva.text;
    // Asking for the error texts marks those shown so far as read. An error that comes later
    // counts as unread again.
    if (druh == Druh::Chyba)
        precitaneChyby_ = texty.size();
    return texty;
}

// Queued answers stay, so they can be prepared before the records are cleared.
void TestovaciHostitel::Vycisti() {
    vyzvy.clear();
    zaciatkyDialogov.clear();
    necakane.clear();
    precitaneChyby_ = 0;
}

void TestovaciHostitel::Overenie() {
    QStringList neocakavane = necakane;
    qsizetype chyba = 0;
    // Only errors raise the counter. With one read and two shown, the first gives 1 > 1 and
    // passes, the second 2 > 1 and is reported.
    for (const Vyzva& vyzva : vyzvy)
        if (vyzva.druh == Druh::Chyba && ++chyba > precitaneChyby_)
            neocakavane << "error box nobody read: " + vyzva.text;
    // Two unused answers give, for example, "2 question answer(s) no prompt took".
    const auto nevzate = [&](const char* druh, qsizetype pocet) {
        if (pocet > 0)
            neocakavane << QStringLiteral("%1 %2 answer(s) no prompt took").arg(pocet).arg(druh);
    };
    nevzate("question", odpovedeOtazka.size());
    nevzate("save dialog", odpovedeUlozitAko.size());
    nevzate("print dialog", odpovedeTlac.size());
    nevzate("open address", odpovedeOtvorAdresu.size());
    nevzate("typed save dialog", odpovedeUlozitAkoTyp.size());
    nevzate("open dialog", odpovedeOtvoritSubory.size());
    // Everything is emptied before the check, because QVERIFY2 returns on failure and the next
    // test would inherit the rest.
    Vycisti();
    odpovedeOtazka.clear();
    odpovedeUlozitAko.clear();
    odpovedeTlac.clear();
    odpovedeOtvorAdresu.clear();
    odpovedeUlozitAkoTyp.clear();
    odpovedeOtvoritSubory.clear();
    QVERIFY2(neocakavane.isEmpty(), qPrintable(neocakavane.join(QStringLiteral("; "))));
}

// Answers leave in the order they were queued, one for each prompt.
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
                                        const QString& navrh, QString& vybranyFilter) {
    vyzvy.append({Druh::UlozitAkoTyp, titulok + " | " + filtre.join(";;")});
    zaciatkyDialogov.append(navrh);
    const auto odpoved =
        Odpoved(odpovedeUlozitAkoTyp, "save dialog: " + titulok, QPair<QString, QString>());
    // Set even when no answer was queued, so the caller's earlier filter does not remain.
    vybranyFilter = odpoved.second;
    return odpoved.first;
}

QStringList TestovaciHostitel::OtvoritSubory(QWidget*, const QString& titulok,
                                             const QStringList& filtre, const QString& priecinok) {
    vyzvy.append({Druh::OtvoritSubory, titulok + " | " + filtre.join(";;")});
    // Shares one list with the typed save dialog, in the order of the calls.
    zaciatkyDialogov.append(priecinok);
    return Odpoved(odpovedeOtvoritSubory, "open dialog: " + titulok, QStringList());
}

bool TestovaciHostitel::Tlac(QWidget*, QPrinter& tlaciaren) {
    vyzvy.append({Druh::Tlac, QString()});
    const bool potvrdene = Odpoved(odpovedeTlac, "print dialog", false);
    // The hook gets the printer only after a confirmed dialog.
    if (potvrdene && priTlaci)
        priTlaci(tlaciaren);
    return potvrdene;
}

void TestovaciHostitel::NastavenieTlace(QWidget*, QPrinter& tlaciaren) {
    vyzvy.append({Druh::NastavenieTlace, QString()});
    if (priNastaveni)
        priNastaveni(tlaciaren);
}

// Nothing is really opened; the queued answer says whether it succeeded.
bool TestovaciHostitel::OtvorAdresu(const QUrl& adresa) {
    vyzvy.append({Druh::OtvorAdresu, adresa.toString()});
    return Odpoved(odpovedeOtvorAdresu, "open " + adresa.toString(), false);
}
