#include "program.h"

#include "about.h"
#include "del1.h"
#include "delete.h"
#include "edit.h"
#include "prev.h"
#include "pridajk.h"
#include "vlast.h"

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
