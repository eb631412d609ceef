#include "program.h"

#include "hostitel.h"
#include "sklad.h"
#include "zamok_priecinka.h"

#include <QApplication>

DialogyProgramu::DialogyProgramu(Hostitel& hostitel, THlavneOkno& hlavneOkno)
    : AboutBox(hostitel, &hlavneOkno), DelJeden(&hlavneOkno), DelKontakt(&hlavneOkno),
      Editovanie(&hlavneOkno), Preview(&hlavneOkno), AddKontakt(&hlavneOkno),
      Vlastnosti(hostitel, &hlavneOkno) {}

DialogyHlavnehoOkna DialogyProgramu::Pozicaj() {
    return {AboutBox, DelJeden, DelKontakt, Editovanie, Preview, AddKontakt, Vlastnosti};
}

VsetkyOknaProgramu::VsetkyOknaProgramu(Sklad& sklad, Hostitel& hostitel)
    : HlavneOkno(sklad, hostitel), hostitel_(hostitel) {}

VsetkyOknaProgramu::~VsetkyOknaProgramu() = default;

void VsetkyOknaProgramu::Zobraz() {
    HlavneOkno.NastavOkna(dialogy_.emplace(hostitel_, HlavneOkno).Pozicaj());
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
