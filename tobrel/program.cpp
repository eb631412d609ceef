/*
 * Starts the program on one working folder and keeps its windows alive. SpustiProgram first takes
 * the folder's lock or, failing that, passes the files to import on to the program that holds it.
 * With the lock held it listens for later starts, opens the store, builds the windows, gives the
 * main window the files gathered so far and enters the event loop. VsetkyOknaProgramu joins the
 * main window's sync controller to the sync itself: questions and hooks run through callbacks,
 * progress and results through signals.
 */
#include "program.h"

#include "hostitel.h"
#include "odovzdanie_suborov.h"
#include "riadenie_synchronizacie.h"
#include "sklad.h"
#include "zamok_priecinka.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>

#include <optional>

DialogyProgramu::DialogyProgramu(Hostitel& hostitel, THlavneOkno& hlavneOkno)
    : hostitel_(hostitel), hlavneOkno_(hlavneOkno) {}

// Builds no dialog yet: each is made when the window first calls its function. The functions
// capture this, so the object must stay at its address for as long as the window may use them.
DialogyHlavnehoOkna DialogyProgramu::Pozicaj() {
    return {[this]() -> TAboutBox& { return AboutBox(); },
            [this]() -> TDelJeden& { return DelJeden(); },
            [this]() -> TDelKontakt& { return DelKontakt(); },
            [this]() -> TEditovanie& { return Editovanie(); },
            [this]() -> TPreview& { return Preview(); },
            [this]() -> TAddKontakt& { return AddKontakt(); },
            [this]() -> TVlastnosti& { return Vlastnosti(); }};
}

// The check before emplace matters here and in the six getters below: emplace on a filled optional
// would destroy the dialog, along with its fields' text and any reference already given out.
TAboutBox& DialogyProgramu::AboutBox() {
    return aboutBox_ ? *aboutBox_ : aboutBox_.emplace(hostitel_, &hlavneOkno_);
}

TDelJeden& DialogyProgramu::DelJeden() {
    return delJeden_ ? *delJeden_ : delJeden_.emplace(&hlavneOkno_);
}

TDelKontakt& DialogyProgramu::DelKontakt() {
    return delKontakt_ ? *delKontakt_ : delKontakt_.emplace(&hlavneOkno_);
}

TEditovanie& DialogyProgramu::Editovanie() {
    return editovanie_ ? *editovanie_ : editovanie_.emplace(&hlavneOkno_);
}

TPreview& DialogyProgramu::Preview() {
    return preview_ ? *preview_ : preview_.emplace(&hlavneOkno_);
}

TAddKontakt& DialogyProgramu::AddKontakt() {
    return addKontakt_ ? *addKontakt_ : addKontakt_.emplace(&hlavneOkno_);
}

TVlastnosti& DialogyProgramu::Vlastnosti() {
    return vlastnosti_ ? *vlastnosti_ : vlastnosti_.emplace(hostitel_, &hlavneOkno_);
}

namespace {

// The questions of a sync, each asked by the main window's sync in a window of its own.
Rozhodovanie OtazkyOkna(RiadenieSynchronizacie& riadenie) {
    return {
        [&riadenie](const PlanPrvejSynchronizacie& plan) {
            return riadenie.PotvrdPrvuSynchronizaciu(plan);
        },
        [&riadenie](int pocet, bool naServeri) {
            return riadenie.PotvrdOdstranenie(pocet, naServeri);
        },
        [&riadenie](
            const std::vector<RozdielnaHodnota>& hodnoty) -> std::optional<std::vector<bool>> {
            const auto vybrane = riadenie.VyberHodnoty(hodnoty);
            // No choice is passed on as nullopt, which keeps it distinct from an empty list of
            // answers.
            if (!vybrane)
                return std::nullopt;
            std::vector<bool> tu;
            tu.reserve(vybrane->size());
            // One answer per value, in the same order: Tu gives true and anything else false, so
            // Tu, other, Tu becomes true, false, true.
            for (const PlatnaHodnota hodnota : *vybrane)
                tu.push_back(hodnota == PlatnaHodnota::Tu);
            return tu;
        },
        [&riadenie](const QString& server, const QString& odtlacok) {
            return riadenie.DoverujCertifikatu(server, odtlacok);
        },
    };
}

} // namespace

// The main window has to be built before synchronizacia_, whose questions keep a reference to the
// window's sync controller.
VsetkyOknaProgramu::VsetkyOknaProgramu(Sklad& sklad, Hostitel& hostitel)
    : HlavneOkno(sklad, hostitel), hostitel_(hostitel),
      synchronizacia_(sklad, OtazkyOkna(HlavneOkno.Synchronizacia())) {
    PripojSynchronizaciu(sklad.Koren());
}

void VsetkyOknaProgramu::PripojSynchronizaciu(const std::filesystem::path& koren) {
    RiadenieSynchronizacie& riadenie = HlavneOkno.Synchronizacia();
    // The last hook copies koren, because the hooks outlive this call and the reference might not.
    riadenie.NastavHaky({
        [this](const UcetServera& ucet, const QString& heslo) {
            synchronizacia_.Spusti(ucet, heslo);
        },
        [this] { synchronizacia_.Zrus(); },
        [this](const UcetServera& ucet, const QString& heslo,
               const std::function<void(const std::vector<NajdenyAdresar>&, const QString&)>&
                   odpoved) { NajdiAdresare(ucet, heslo, odpoved, &synchronizacia_); },
        [koren] { ZabudniStav(koren); },
    });
    // A lambda stands between the two because the counts are narrowed from qint64 to int. With
    // riadenie as context, the connection ends when it is destroyed.
    QObject::connect(
        &synchronizacia_, &Synchronizacia::Priebeh, &riadenie,
        [&riadenie](qint64 hotovo, qint64 spolu) { riadenie.Priebeh(int(hotovo), int(spolu)); });
    QObject::connect(&synchronizacia_, &Synchronizacia::Skoncila, &riadenie,
                     &RiadenieSynchronizacie::Skoncila);
    QObject::connect(&synchronizacia_, &Synchronizacia::Oznam, &riadenie,
                     &RiadenieSynchronizacie::Oznam);
}

VsetkyOknaProgramu::~VsetkyOknaProgramu() = default;

void VsetkyOknaProgramu::Zobraz() {
    // The dialogs are lent before the window shows, so its commands find them ready. Meant to be
    // called once: another emplace would destroy the existing dialogs.
    HlavneOkno.NastavOkna(dialogy_.emplace(hostitel_, HlavneOkno).Pozicaj());
    HlavneOkno.show();
}

namespace {

// What a start with files says when the program holding the folder did not take them.
QString NeodovzdaneSubory(const ZamokPriecinka& zamok, Odovzdanie odovzdanie) {
    // The arg call applies to the literal alone, so a percent sign in the lock's reason is left as
    // it is.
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
    // Set once, outside the loop, so the 3 seconds cover all the tries together. It is checked
    // only between tries: a single handover may take longer by its own timeout.
    const QDeadlineTimer koniecCakania(CakanieNaDrzitela);
    std::optional<ZamokPriecinka> zamok;
    for (;;) {
        // Each round tries the lock afresh, since the holder may have ended meanwhile; this start
        // then goes on as the holder.
        zamok.emplace(koren);
        if (zamok->Drzany())
            break;
        // Waiting helps only when there are files to hand over and another program is there to
        // take them.
        if (subory.isEmpty() || !zamok->DrziInyProgram()) {
            hostitel.Informacia(nullptr, QString::fromStdString(zamok->Dovod()));
            return 1;
        }
        const Odovzdanie odovzdanie = OdovzdajSubory(koren, subory);
        if (odovzdanie == Odovzdanie::Odovzdane)
            return 0;
        // Only NikToNeprijima is tried again. A program that listens but did not answer may
        // already have the paths, and another try could hand them over twice.
        if (odovzdanie == Odovzdanie::Neodpoveda || koniecCakania.hasExpired()) {
            hostitel.Informacia(nullptr, NeodovzdaneSubory(*zamok, odovzdanie));
            return 1;
        }
        QThread::msleep(100);
    }

    // Listens before anything is shown: the start-up messages may wait for the person, and
    // what arrives meanwhile is kept for the window.
    PrijimacSuborov prijimac(koren);
    // This start's own files come first, then each batch in order of arrival: a start with A,
    // handed B and C together meanwhile, holds two entries, A and then B with C.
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
    // Disconnected before the list is walked: a batch still appended during the loop below would
    // change the list under it, and would also reach the window directly.
    QObject::disconnect(zber);
    QObject::connect(&prijimac, &PrijimacSuborov::Prijate, &okna.HlavneOkno,
                     &THlavneOkno::PrijmiSubory);
    for (const QStringList& prijate : predOknom)
        okna.HlavneOkno.PrijmiSubory(prijate);
    okna.Zobraz();
    // On return the locals go in reverse order: windows, store, listener and the lock last, so the
    // folder stays held until nothing here uses it.
    return QApplication::exec();
}
