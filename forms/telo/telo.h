#pragma once

#include "nastavenia.h"

#include <QMainWindow>

#include <memory>

class Hostitel;
class ModelZoznamu;
class QKeyEvent;
class QLabel;
class QMenu;
class Sklad;
class TAboutBox;
class TAddKontakt;
class TDelJeden;
class TDelKontakt;
class TEditovanie;
class TPreview;
class TVlastnosti;
class VystupKontaktov;

// The dialogs the main window's commands show; they are made after the main window, once.
struct OknaProgramu {
    TAboutBox* AboutBox = nullptr;
    TDelJeden* DelJeden = nullptr;
    TDelKontakt* DelKontakt = nullptr;
    TEditovanie* Editovanie = nullptr;
    TPreview* Preview = nullptr;
    TAddKontakt* AddKontakt = nullptr;
    TVlastnosti* Vlastnosti = nullptr;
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

    void NastavOkna(const OknaProgramu& okna) { okna_ = okna; }

public slots:
    void ZobrazDoluClick();
    void ZobrPanelyClick();
    void Uloipozciuokna1Click();
    void Obnovi1Click();
    void Skoni1Click();
    void ToolButton5Click();

    void Pridaniekontaktu1Click();
    void ZoznamDblClick();
    void Vlastnosti1Click();
    void Koprovakontakt1Click();
    void Vymazakontakt1Click();
    void Vymazavetkykontakty1Click();
    void Uloiakotext1Click();
    void Object1Click();
    void Celdatabza1Click();
    void Nhad1Click();
    void Nastavenietlae1Click();
    void OprogrameTobrel1Click();
    void TARVIKsoftwarevsietiWWW1Click();

    void Hladat1Click();
    void HladanieZmenene(const QString& text);
    void HlavickaClick(int stlpec);

protected:
    void showEvent(QShowEvent* udalost) override;
    bool event(QEvent* udalost) override;
    bool eventFilter(QObject* objekt, QEvent* udalost) override;
    QMenu* createPopupMenu() override;

private:
    void FormCreate();
    void FormShow();
    void FormResize();
    void PrisposobRamu();

    void PripravPanel();
    void PripravZoznam();
    void PripravPonuky();
    void Pripoj();
    void PripravHladanie();
    // After a change of the rows as a whole: the selection back on its contact, or on the
    // row the user chose as far as the list reaches.
    void ObnovVyber();
    void ZobrazNajdene();
    void UkazTriedenie();
    bool KlavesHladania(QKeyEvent* udalost);
    // The output commands are made at their first use: the printer they keep costs the
    // start a good part of its time.
    VystupKontaktov& Vystup();

    std::unique_ptr<Ui::HlavneOkno> ui;
    Sklad& sklad_;
    Hostitel& hostitel_;
    Nastavenia nastavenia_;
    std::unique_ptr<VystupKontaktov> vystup_;
    OknaProgramu okna_;
    ModelZoznamu* model_ = nullptr;
    QMenu* PopupMenu = nullptr;
    QMenu* PopupPrint = nullptr;
    QLabel* Najdene = nullptr;
    Triedenie triedenie_;
    // Where the outer frame is to be; the frame itself is known only after the showing.
    QRect ramOkna_;
    int vybranyRiadok_ = 0;
    bool obnovujemVyber_ = false;
    bool koniecProgramu_ = false;
    bool zobrazene_ = false;
    bool ramPrisposobeny_ = false;
};
