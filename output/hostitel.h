#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <QtGlobal>

#include <exception>

class QPrinter;
class QWidget;

// Everything the program asks of the host that would block a test or leave the machine:
// the two message boxes, the question before replacing a file, the save, open, print and
// printer-setup dialogs, the shell opening a web address, and the installed memory.
// The program uses QtHostitel; tests put in a double that answers from a queue.
class Hostitel {
public:
    virtual ~Hostitel() = default;

    // The information box: the application title as caption, no icon, one OK button.
    virtual void Informacia(QWidget* rodic, const QString& text) = 0;
    // The error box: the platform's error caption and icon, one OK button.
    virtual void Chyba(QWidget* rodic, const QString& text) = 0;
    // A yes/no question with a warning icon; true for yes.
    virtual bool Otazka(QWidget* rodic, const QString& text) = 0;
    // The save dialog; the chosen file name, or empty when cancelled.
    virtual QString UlozitAko(QWidget* rodic, const QString& titulok, const QString& filter) = 0;
    // The save dialog with a choice of file types, the first one preselected, opened in the
    // folder of `navrh` with its file name suggested; the chosen file name (empty when
    // cancelled) and in `vybranyFilter` the type chosen.
    virtual QString UlozitAkoTyp(QWidget* rodic, const QString& titulok, const QStringList& filtre,
                                 const QString& navrh, QString& vybranyFilter) = 0;
    // The open dialog for one or more existing files, opened in `priecinok`; empty when
    // cancelled.
    virtual QStringList OtvoritSubory(QWidget* rodic, const QString& titulok,
                                      const QStringList& filtre, const QString& priecinok) = 0;
    // The print dialog for `tlaciaren`; true when the user confirmed.
    virtual bool Tlac(QWidget* rodic, QPrinter& tlaciaren) = 0;
    // The printer setup dialog: the printer and its page for `tlaciaren`, kept for later
    // printing.
    virtual void NastavenieTlace(QWidget* rodic, QPrinter& tlaciaren) = 0;
    // Asks the shell to open the address in the user's browser; false when it failed.
    virtual bool OtvorAdresu(const QUrl& adresa) = 0;
    // The installed physical memory in bytes.
    virtual quint64 CelkovaPamat() = 0;
};

class QtHostitel : public Hostitel {
public:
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
    quint64 CelkovaPamat() override;
};

// Runs one handler of the program: a file error, or any other failure, ends the handler
// and is shown in the error box; it never crosses Qt's event loop.
template <class Prikaz> void VykonajBezpecne(Hostitel& hostitel, QWidget* rodic, Prikaz&& prikaz) {
    try {
        prikaz();
    } catch (const std::exception& chyba) {
        hostitel.Chyba(rodic, QString::fromStdString(chyba.what()));
    }
}
