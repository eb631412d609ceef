#include "program.h"

#include "about.h"
#include "del1.h"
#include "delete.h"
#include "edit.h"
#include "hostitel.h"
#include "prev.h"
#include "pridajk.h"
#include "sklad.h"
#include "vlast.h"
#include "zamok_priecinka.h"

#include <QApplication>

VsetkyOknaProgramu::VsetkyOknaProgramu(Sklad& sklad, Hostitel& hostitel)
    : HlavneOkno(sklad, hostitel), hostitel_(hostitel) {}

VsetkyOknaProgramu::~VsetkyOknaProgramu() = default;

void VsetkyOknaProgramu::Zobraz() {
    AboutBox = std::make_unique<TAboutBox>(hostitel_, &HlavneOkno);
    DelJeden = std::make_unique<TDelJeden>(&HlavneOkno);
    DelKontakt = std::make_unique<TDelKontakt>(&HlavneOkno);
    Editovanie = std::make_unique<TEditovanie>(&HlavneOkno);
    Preview = std::make_unique<TPreview>(&HlavneOkno);
    AddKontakt = std::make_unique<TAddKontakt>(&HlavneOkno);
    Vlastnosti = std::make_unique<TVlastnosti>(hostitel_, &HlavneOkno);
    HlavneOkno.NastavOkna({AboutBox.get(), DelJeden.get(), DelKontakt.get(), Editovanie.get(),
                           Preview.get(), AddKontakt.get(), Vlastnosti.get()});
    HlavneOkno.show();
}

int SpustiProgram(Hostitel& hostitel, const std::filesystem::path& koren) {
    const ZamokPriecinka zamok(koren);
    if (!zamok.Drzany()) {
        hostitel.Informacia(nullptr, QString::fromStdString(zamok.Dovod()));
        return 1;
    }
    Sklad sklad(koren);
    VsetkyOknaProgramu okna(sklad, hostitel);
    if (okna.KoniecProgramu())
        return 1;
    okna.Zobraz();
    return QApplication::exec();
}
