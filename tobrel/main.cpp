#include "about.h"
#include "aplikacia.h"
#include "del1.h"
#include "delete.h"
#include "edit.h"
#include "hostitel.h"
#include "prev.h"
#include "pridajk.h"
#include "sklad.h"
#include "telo.h"
#include "vlast.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication aplikacia(argc, argv);
    PripravAplikaciu(aplikacia);

    Sklad sklad(".");
    QtHostitel hostitel;

    // Every window is made once, the main window first, and lives until the program ends.
    THlavneOkno HlavneOkno(sklad, hostitel);
    if (HlavneOkno.KoniecProgramu())
        return 1;
    TAboutBox AboutBox(hostitel, &HlavneOkno);
    TDelJeden DelJeden(&HlavneOkno);
    TDelKontakt DelKontakt(&HlavneOkno);
    TEditovanie Editovanie(&HlavneOkno);
    TPreview Preview(&HlavneOkno);
    TAddKontakt AddKontakt(&HlavneOkno);
    TVlastnosti Vlastnosti(hostitel, &HlavneOkno);
    HlavneOkno.NastavOkna(
        {&AboutBox, &DelJeden, &DelKontakt, &Editovanie, &Preview, &AddKontakt, &Vlastnosti});

    HlavneOkno.show();
    return QApplication::exec();
}
