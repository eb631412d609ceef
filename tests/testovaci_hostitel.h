#pragma once

#include "hostitel.h"

#include <QList>
#include <QPair>
#include <QQueue>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// A host for tests: every prompt is recorded, and each answer comes from a queue the test
// fills beforehand. A prompt with no queued answer is recorded as unexpected, answered
// "cancel", and fails the test in Overenie(), as do an answer no prompt took and an error
// box the test never read.
class TestovaciHostitel : public Hostitel {
public:
    enum class Druh {
        Informacia,
        Chyba,
        Otazka,
        UlozitAko,
        Tlac,
        NastavenieTlace,
        OtvorAdresu,
        UlozitAkoTyp,
        OtvoritSubory,
    };

    struct Vyzva {
        Druh druh;
        QString text; // message text, dialog title or address
    };

    // Answers, taken in order per kind of prompt.
    QQueue<bool> odpovedeOtazka;
    QQueue<QString> odpovedeUlozitAko;
    // The file name and the chosen type, for the save dialog with a choice of types.
    QQueue<QPair<QString, QString>> odpovedeUlozitAkoTyp;
    QQueue<QStringList> odpovedeOtvoritSubory;
    QQueue<bool> odpovedeTlac;
    QQueue<bool> odpovedeOtvorAdresu;
    quint64 pamat = 0;
    // Called with the printer when the print dialog is confirmed, before printing, so a
    // test can direct the output to a PDF file.
    std::function<void(QPrinter&)> priTlaci;
    // Called with the printer from the printer setup dialog, to stand for the user's choice.
    std::function<void(QPrinter&)> priNastaveni;

    QList<Vyzva> vyzvy;
    // Where each open and typed save dialog started, in order: the open dialog's folder,
    // the save dialog's suggested file.
    QStringList zaciatkyDialogov;
    QStringList necakane;

    // Texts of the recorded prompts of one kind, in order; reading the error boxes marks
    // them as expected.
    QStringList Texty(Druh druh) const;
    // Empties the record after a test has looked at it.
    void Vycisti();
    // Fails the running test for every prompt it did not expect: one with no queued
    // answer, an answer left in a queue, an error box it did not read. Called from each
    // window test's cleanup; empties the record and the queues.
    void Overenie();

    void Informacia(QWidget* rodic, const QString& text) override;
    void Chyba(QWidget* rodic, const QString& text) override;
    bool Otazka(QWidget* rodic, const QString& text) override;
    QString UlozitAko(QWidget* rodic, const QString& titulok, const QString& filter) override;
    QString UlozitAkoTyp(QWidget* rodic, const QString& titulok, const QStringList& filtre,
                         const QString& navrh, QString& vybranyFilter) override;
    QStringList OtvoritSubory(QWidget* rodic, const QString& titulok, const QStringList& filtre,
                              const QString& priecinok) override;
    bool Tlac(QWidget* rodic, QPrinter& tlaciaren) override;
    void NastavenieTlace(QWidget* rodic, QPrinter& tlaciaren) override;
    bool OtvorAdresu(const QUrl& adresa) override;
    quint64 CelkovaPamat() override { return pamat; }

private:
    mutable qsizetype precitaneChyby_ = 0;
    template <class T> T Odpoved(QQueue<T>& rad, const QString& vyzva, T inak);
};
