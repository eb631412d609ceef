#include "program.h"

#include "hostitel.h"
#include "odovzdanie_suborov.h"
#include "sklad.h"
#include "zamok_priecinka.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <optional>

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

namespace {

// What a start with files says when the program holding the folder did not take them.
QString NeodovzdaneSubory(const ZamokPriecinka& zamok, Odovzdanie odovzdanie) {
    return QString::fromStdString(zamok.Dovod()) +
           QStringLiteral("\n\nSúbory na import sa mu nepodarilo odovzdať, lebo %1. Otvorte "
                          "ich v ňom príkazom „Importovať kontakty...“ v ponuke „Kontakty“.")
               .arg(odovzdanie == Odovzdanie::Neodpoveda
                        ? QStringLiteral("neodpovedá")
                        : QStringLiteral("od iného spustenia súbory neprijíma"));
}

} // namespace

int SpustiProgram(Hostitel& hostitel, const std::filesystem::path& koren,
                  const QStringList& subory) {
    // The program holding the folder may be just starting or ending, when it takes no
    // files yet or any more; a moment later it takes them, or the folder is free.
    constexpr int CakanieNaDrzitela = 3000;
    const QDeadlineTimer koniecCakania(CakanieNaDrzitela);
    std::optional<ZamokPriecinka> zamok;
    for (;;) {
        zamok.emplace(koren);
        if (zamok->Drzany())
            break;
        if (subory.isEmpty() || !zamok->DrziInyProgram()) {
            hostitel.Informacia(nullptr, QString::fromStdString(zamok->Dovod()));
            return 1;
        }
        const Odovzdanie odovzdanie = OdovzdajSubory(koren, subory);
        if (odovzdanie == Odovzdanie::Odovzdane)
            return 0;
        if (odovzdanie == Odovzdanie::Neodpoveda || koniecCakania.hasExpired()) {
            hostitel.Informacia(nullptr, NeodovzdaneSubory(*zamok, odovzdanie));
            return 1;
        }
        QThread::msleep(100);
    }

    // Listens before anything is shown: the start-up messages may wait for the person, and
    // what arrives meanwhile is kept for the window.
    PrijimacSuborov prijimac(koren);
    QList<QStringList> predOknom;
    if (!subory.isEmpty())
        predOknom.append(subory);
    const QMetaObject::Connection zber = QObject::connect(
        &prijimac, &PrijimacSuborov::Prijate,
        [&predOknom](const QStringList& odovzdane) { predOknom.append(odovzdane); });
    Sklad sklad(koren);
    VsetkyOknaProgramu okna(sklad, hostitel);
    if (okna.KoniecProgramu())
        return 1;
    QObject::disconnect(zber);
    QObject::connect(&prijimac, &PrijimacSuborov::Prijate, &okna.HlavneOkno,
                     &THlavneOkno::PrijmiSubory);
    for (const QStringList& prijate : predOknom)
        okna.HlavneOkno.PrijmiSubory(prijate);
    okna.Zobraz();
    return QApplication::exec();
}
