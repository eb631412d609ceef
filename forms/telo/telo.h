#pragma once

#include "kos.h"
#include "nastavenia.h"
#include "otazka_premenovania.h"
#include "vyvoz_vcard.h"

#include <QList>
#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class Hostitel;
class ModelZoznamu;
class PrikazyVymeny;
class QKeyEvent;
class QLabel;
class QMenu;
class QTimer;
class RiadenieSynchronizacie;
class Sklad;
class TAboutBox;
class TAddKontakt;
class TDelJeden;
class TDelKontakt;
class TDuplicitneKontakty;
class TEditovanie;
class TOdstraneneKontakty;
class TPreview;
class TVlastnosti;
class VystupKontaktov;

// The dialogs the main window's commands show, lent to it all together: each is made at
// its first use, once, and owned by the program's set of windows until the program ends.
struct DialogyHlavnehoOkna {
    std::function<TAboutBox&()> AboutBox;
    std::function<TDelJeden&()> DelJeden;
    std::function<TDelKontakt&()> DelKontakt;
    std::function<TEditovanie&()> Editovanie;
    std::function<TPreview&()> Preview;
    std::function<TAddKontakt&()> AddKontakt;
    std::function<TVlastnosti&()> Vlastnosti;
};

namespace Ui {
class HlavneOkno;
}

// The main window: the contact list with the menus, toolbar and status line that carry
// every command. Its slots are the handlers of its menu items, buttons and list.
class THlavneOkno : public QMainWindow {
    Q_OBJECT

public:
    THlavneOkno(Sklad& sklad, Hostitel& hostitel, QWidget* rodic = nullptr);
    ~THlavneOkno() override;

    // True when start-up found no "config.cfg": the program ends without showing the
    // window.
    bool KoniecProgramu() const { return koniecProgramu_; }

    // The contact number N of the selected list row, also while the list shows the
    // contacts a search found or sorts them; the trailing empty row is PocetKontaktov + 1.
    int VybranyRiadok() const;

    // Lends the window its dialogs, before it is shown.
    void NastavOkna(const DialogyHlavnehoOkna& okna) { okna_.emplace(okna); }

    // How long a long command works before its progress shows, in milliseconds; tests show
    // it at once.
    void NastavOneskoreniePriebehu(int milisekundy);

    // The sync's commands, status line and questions, for the sync to be connected to.
    RiadenieSynchronizacie& Synchronizacia() { return *synchronizacia_; }

    // Files to import from outside the window (the program's arguments, or those a later
    // start on the same folder handed over): each call opens the import summary for its
    // files once the window shows and nothing else is under way, so after the start-up
    // messages and never inside another command. A window already shown comes to the front.
    void PrijmiSubory(const QStringList& subory);

public slots:
    // The handlers of the commands; each runs inside the error guard, and the menus,
    // buttons and keys reach it only through Pripoj's table.
    // Nastavenia › Zobraziť stavový riadok
    void ZobrazDoluClick();
    // Nastavenia › Zobraziť panel s nástrojmi
    void ZobrPanelyClick();
    // Nastavenia › Uložiť pozíciu a veľkosť okna
    void Uloipozciuokna1Click();
    // Nastavenia › Obnoviť; toolbar Obnoviť; F5
    void Obnovi1Click();
    // Kontakty › Skončiť
    void Skoni1Click();
    // Toolbar Tlačiť: opens the print popup
    void ToolButton5Click();

    // Kontakty › Pridať kontakt; toolbar Pridať
    void Pridaniekontaktu1Click();
    // Kontakty › Editovať kontakt; toolbar Editovať; context menu Editovať; double click
    void ZoznamDblClick();
    // Kontakty › Vlastnosti; toolbar Vlastnosti; context menu Vlastnosti
    void Vlastnosti1Click();
    // Kontakty › Kopírovať kontakt; toolbar Kopírovať; context menu Kopírovať; Ctrl+Ins
    void Koprovakontakt1Click();
    // Kontakty › Odstrániť kontakt; toolbar Odstrániť; context menu Odstrániť; Ctrl+Del
    void Vymazakontakt1Click();
    // Kontakty › Odstrániť všetky
    void Vymazavetkykontakty1Click();
    // Kontakty › Uložiť ako text...; context menu Uložiť ako text
    void Uloiakotext1Click();
    // Kontakty › Tlačiť › Vybraný kontakt; context menu Tlačiť; print popup Vybraný kontakt
    void Object1Click();
    // Kontakty › Tlačiť › Celá databáza; print popup Celá databáza
    void Celdatabza1Click();
    // Kontakty › Tlačiť › Náhľad; print popup Náhľad
    void Nhad1Click();
    // Kontakty › Nastavenie tlače
    void Nastavenietlae1Click();
    // Pomocník › O programe Tobrel
    void OprogrameTobrel1Click();
    // Pomocník › Tarvik software v sieti WWW
    void TARVIKsoftwarevsietiWWW1Click();

    // Kontakty › Hľadať (Ctrl+F): the search box, its text selected
    void Hladat1Click();
    // The search box: the list shows the contacts the text finds
    void HladanieZmenene(const QString& text);
    // A click on a column header: sorted by it, reversed, or back to the store's order
    void HlavickaClick(int stlpec);
    // Kontakty › Importovať kontakty...
    void Importovatkontakty1Click();
    // Kontakty › Exportovať do vCard... › Vybraný kontakt
    void Exportvybrany1Click();
    // Kontakty › Exportovať do vCard... › Nájdené kontakty (while a query is active)
    void Exportnajdene1Click();
    // Kontakty › Exportovať do vCard... › Celý adresár
    void Exportvsetky1Click();
    // Kontakty › Nájsť duplicitné...
    void Najstduplicitne1Click();
    // Kontakty › Späť; Ctrl+Z: undoes the last delete or import
    void Spat1Click();
    // Kontakty › Odstránené kontakty...
    void Odstranene1Click();
    // Kontakty › Synchronizovať (F9)
    void Synchronizovat1Click();
    // Nastavenia › Synchronizácia...
    void Synchronizacia1Click();

protected:
    void showEvent(QShowEvent* udalost) override;
    bool event(QEvent* udalost) override;
    bool eventFilter(QObject* objekt, QEvent* udalost) override;
    QMenu* createPopupMenu() override;

private:
    void FormCreate();
    void FormShow();
    // Asks whether the count is to be raised over the records found above it.
    void PonukniSkryteKontakty();
    void NastavPolohuOkna();
    void FormResize();
    void PrisposobRamu();

    void PripravPanel();
    void PripravZoznam();
    void PripravPonuky();
    // Keeps the current row selected and highlighted whatever emptied the view's selection.
    void DrzVyber();
    // Widens the number column to the widest number shown, and back to its width when the
    // numbers grow shorter.
    void PrisposobStlpecCisla();
    // Alt with a letter in an open menu switches to the menu bar's menu of that letter, as
    // it does from the window; it never picks an item.
    bool PrepniPonuku(const QKeyEvent& klaves);

    // Connects every command to its handler through the guard.
    void Pripoj();
    // Sets every key of the commands, here alone, and lets them through the search box.
    void NastavKlavesy();
    // Runs one handler; a failure is shown in the error box.
    void Vykonaj(void (THlavneOkno::*obsluha)());
    void PripravHladanie();
    // After a change of the rows as a whole: the selection back on its contact, or on the
    // row the user chose as far as the list reaches.
    void ObnovVyber();
    void ZobrazNajdene();
    // The list sorted as chosen, and its header showing it.
    void Zorad(const Triedenie& triedenie);
    // The output commands are made at their first use: the printer they keep costs the
    // start a good part of its time.
    VystupKontaktov& Vystup();
    // Un-minimises and raises the window, or the modal window it is waiting for.
    void DoPopredia();
    // The first files received, when the window is free to show their summary.
    void ImportujPrijate();
    // "Späť" names the step it undoes, and is disabled when there is none.
    void ObnovSpat();
    // The sync's items in groups of their own and its place in the status line.
    void PripravSynchronizaciu();

    std::unique_ptr<Ui::HlavneOkno> ui;
    Sklad& sklad_;
    Hostitel& hostitel_;
    Nastavenia nastavenia_;
    OtazkaPremenovania premenovanie_;
    std::unique_ptr<VystupKontaktov> vystup_;
    VyvozVcard vyvoz_;
    Kos kos_;
    // Contacts from other programs; a child of the window.
    PrikazyVymeny* vymena_;
    // Made at its first use; a child of the window.
    TDuplicitneKontakty* duplicity_ = nullptr;
    TOdstraneneKontakty* odstranene_ = nullptr;
    // A child of the window.
    RiadenieSynchronizacie* synchronizacia_;
    // Lent before the window shows; a command run before them fails in the error guard.
    std::optional<DialogyHlavnehoOkna> okna_;
    ModelZoznamu* model_ = nullptr;
    QMenu* PopupMenu = nullptr;
    QMenu* PopupPrint = nullptr;
    QLabel* Najdene = nullptr;
    // Where the outer frame is to be; the frame itself is known only after the showing.
    QRect ramOkna_;
    int sirkaCisla_ = 0;
    bool obnovujemVyber_ = false;
    bool koniecProgramu_ = false;
    // The start found the names right or renamed them, so the store may be read.
    bool nazvySpravne_ = true;
    // The search for names beside the right ones has told what it found.
    bool startDokonceny_ = false;
    // Commands under way, some of which let events through while they work.
    int rozpracovane_ = 0;
    int oneskoreniePriebehu_;
    // The files received, one list per arrival, and the timer that waits to import them.
    QList<QStringList> prijateSubory_;
    QTimer* cakanieNaImport_ = nullptr;
    bool zobrazene_ = false;
    bool ramPrisposobeny_ = false;
};
