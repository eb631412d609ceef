// The sync with a local Radicale against the raw requests doing the same work, at a given
// number of contacts (10,000 unless told):
//   - the first sync from the server into an empty store against raw addressbook-multiget
//     requests of the same batches and writing the same records and cards; goal <= 1.5;
//   - the first sync from the store to an empty address book against raw PUTs of the same
//     cards with the same parallelism; goal <= 1.5;
//   - a sync with one change on each side against its raw requests (one sync-collection,
//     one multiget, one PUT); goal <= 2.
//
//   bench_sync [contacts] [folder] [parts: any of "dole", "hore", "zmeny"; all unless told]
#include "carddav_server.h"
#include "klient_carddav.h"
#include "mapovanie.h"
#include "sklad.h"
#include "spolocne.h"
#include "synchronizacia.h"
#include "vcard_citanie.h"
#include "vcard_zapis.h"
#include "vzorove_kontakty.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <deque>

using namespace carddav;
namespace fs = std::filesystem;

namespace {

// The new address book is a sibling of the server's own: with s.adresar ending in "/a/b/", the
// name "plny" gives "/a/plny/". The closing slash matters, since the callers resolve card names
// such as "bench-1.vcf" against this URL, and without it the name would replace "plny" instead of
// going inside it.
QUrl Adresar(const Server& s, const QString& nazov) {
    return s.adresar.resolved(QUrl("../" + nazov + "/"));
}

// An extended MKCOL that names both resource types, so the server makes an address book and not a
// plain folder. The name must be new: MKCOL on an existing collection is refused, and the
// benchmark fails.
void VytvorAdresar(const QUrl& url) {
    const Odpoved o =
        Poziadaj("MKCOL", url,
                 "<?xml version=\"1.0\"?><d:mkcol xmlns:d=\"DAV:\" "
                 "xmlns:c=\"urn:ietf:params:xml:ns:carddav\">"
                 "<d:set><d:prop><d:resourcetype><d:collection/><c:addressbook/></d:resourcetype>"
                 "</d:prop></d:set></d:mkcol>",
                 "application/xml");
    // Integer division keeps the class of the status: 201 gives 2 and passes, 405 gives 4 and
    // fails.
    if (o.kod / 100 != 2)
        Zlyhaj("MKCOL " + url.toString().toStdString() + ": " + std::to_string(o.kod));
}

// Makes the folders itself, so `koren` may be a path that does not exist yet. The count is saved
// before the list is loaded, while a store copied from another one reads its count at that point.
Sklad PrazdnySklad(const fs::path& koren) {
    fs::create_directories(koren / "Kontakty");
    Sklad sklad(koren);
    sklad.UlozPocet();
    sklad.NacitajZoznam();
    return sklad;
}

// A whole sync; fails the benchmark when it does not succeed.
void Synchronizuj(Sklad& sklad, const QUrl& adresar) {
    Rozhodovanie r;
    // Says yes to the plan of a first sync, as nobody is there to answer during a measurement.
    r.potvrdPrvu = [](const PlanPrvejSynchronizacie&) { return true; };
    Synchronizacia sync(sklad, r);
    QEventLoop slucka;
    QString chyba;
    QObject::connect(&sync, &Synchronizacia::Skoncila, &slucka,
                     [&](bool uspech, const QString& sprava, bool) {
                         // An empty `chyba` means success further down, so a failure that comes
                         // without a message gets "?" and is not lost.
                         if (!uspech)
                             chyba = sprava.isEmpty() ? "?" : sprava;
                         slucka.quit();
                     });
    sync.Spusti({adresar.toString(), "jana", adresar.toString(), {}}, Heslo);
    // The sync may already be over when Spusti returns. Its quit() then came before the loop ran
    // and had no effect, so exec() would wait for a signal that does not come again.
    if (sync.Bezi())
        slucka.exec();
    if (!chyba.isEmpty())
        Zlyhaj("sync: " + chyba.toStdString());
}

// Raw requests through the same client, `subezne` at once; waits for all.
void Poziadavky(std::deque<std::function<void(KlientCardDav::Spatne)>> poziadavky, int subezne) {
    QEventLoop slucka;
    int beziace = 0;
    std::string chyba;
    // Fills the free places up to `subezne` and is called again by each answer. With three
    // requests and `subezne` 2, two start at once, the first answer starts the third, and the last
    // answer finds nothing running and quits the loop. `subezne` must be at least 1, or the loop
    // quits with nothing sent.
    std::function<void()> dalsia = [&] {
        while (beziace < subezne && !poziadavky.empty()) {
            // The request leaves the queue and is counted before it is called, because its answer
            // may come within the call and enter `dalsia` again, which changes both the queue and
            // `beziace`.
            auto p = std::move(poziadavky.front());
            poziadavky.pop_front();
            ++beziace;
            p([&](const VysledokPoziadavky& v) {
                // The first error is kept and the remaining requests still go out; the failure is
                // reported after the loop, when no callback can refer to these locals any more.
                if (!v.Uspech() && chyba.empty())
                    chyba = "raw request: " + v.chyba.toStdString();
                --beziace;
                dalsia();
            });
        }
        if (beziace == 0)
            slucka.quit();
    };
    // Queued, so that the first call runs inside exec(). Called directly, an empty queue would
    // quit a loop not yet running, and exec() would then not return.
    QMetaObject::invokeMethod(&slucka, dalsia, Qt::QueuedConnection);
    slucka.exec();
    if (!chyba.empty())
        Zlyhaj(chyba);
}

// One raw REPORT of `telo` on the address book, its answer read.
Multistatus Report(KlientCardDav& klient, const QUrl& adresar, const QByteArray& telo) {
    Multistatus odpoved;
    Poziadavky({[&](KlientCardDav::Spatne hotovo) {
                   // `hotovo` is captured by value because the answer can come after the outer
                   // lambda has returned. `odpoved` may be held by reference, as Poziadavky
                   // returns after the answer.
                   klient.Report(adresar, telo, [&, hotovo](const VysledokPoziadavky& v) {
                       CitajMultistatus(v.telo, odpoved);
                       hotovo(v);
                   });
               }},
               1);
    return odpoved;
}

// The cards of the address book by raw multiget requests of `VelkostDavky`, their records
// and cards written.
void StiahniSurovo(const QUrl& adresar, const fs::path& koren) {
    KlientCardDav klient("jana", Heslo, {});
    // The empty token asks for an initial sync, which lists the whole address book; the cards
    // themselves come in the multigets below.
    const Multistatus zoznam = Report(klient, adresar, KlientCardDav::TeloSyncCollection({}));
    QStringList hrefy;
    for (const OdpovedZdroja& o : zoznam.odpovede)
        hrefy << o.href;
    std::vector<Kontakt> kontakty;
    std::vector<std::string> karty;
    // The batches go one after another, each waiting for its answer. mid() shortens the last one:
    // 250 hrefs in batches of 100 would make 100, 100 and 50.
    for (qsizetype i = 0; i < hrefy.size(); i += Synchronizacia::VelkostDavky) {
        const Multistatus ms =
            Report(klient, adresar,
                   KlientCardDav::TeloMultiget(hrefy.mid(i, Synchronizacia::VelkostDavky)));
        for (const OdpovedZdroja& o : ms.odpovede) {
            ObsahSuboru obsah = CitajVcard(o.karta.toStdString());
            MapovanyKontakt m = Mapuj(std::move(obsah.karty.front()));
            // The two vectors grow together, so the same index in both means the same contact when
            // PridajKontakty takes them.
            kontakty.push_back(std::move(m.kontakt));
            karty.push_back(TextZachovanejKarty(m.karta));
        }
    }
    Sklad sklad = PrazdnySklad(koren);
    sklad.PridajKontakty(kontakty, karty);
}

// Contact i's card as the phone changes it in round `zmena`.
QByteArray ZmenenaKarta(int i, int zmena) {
    // The UID stays the one KartyKontaktov gave the contact, so this is a new version of the same
    // card. `zmena` goes into the text to make versions differ: 3 gives "na telefóne 3", -3 gives
    // "na telefóne -3".
    Kontakt k = vzorove::VzorovyKontakt(i);
    k.funkcia = "na telefóne " + std::to_string(zmena);
    ZachovanaKarta karta;
    karta.uid = "bench-" + std::to_string(i);
    return QByteArray::fromStdString(KartaVcard(k, i, VerziaVcard::V30, karta));
}

// Contacts count from 1 and the vector from 0: element 0 holds the card with UID "bench-1", which
// PosliSurovo stores as "bench-1.vcf". The changes made later find a card by that name.
std::vector<QByteArray> KartyKontaktov(int pocet) {
    std::vector<QByteArray> karty;
    for (int i = 1; i <= pocet; ++i) {
        ZachovanaKarta karta;
        karta.uid = "bench-" + std::to_string(i);
        karty.push_back(QByteArray::fromStdString(
            KartaVcard(vzorove::VzorovyKontakt(i), i, VerziaVcard::V30, karta)));
    }
    return karty;
}

// The lambdas hold `klient`, `karty` and `adresar` by reference, which is sound because Poziadavky
// waits for all of them; `i` is copied, as the loop moves on before they run.
void PosliSurovo(const QUrl& adresar, const std::vector<QByteArray>& karty) {
    KlientCardDav klient("jana", Heslo, {});
    std::deque<std::function<void(KlientCardDav::Spatne)>> poziadavky;
    for (std::size_t i = 0; i < karty.size(); ++i)
        poziadavky.push_back([&, i](KlientCardDav::Spatne hotovo) {
            klient.Put(adresar.resolved(QUrl(QString("bench-%1.vcf").arg(i + 1))), karty[i], {},
                       hotovo);
        });
    Poziadavky(std::move(poziadavky), Synchronizacia::Subezne);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        // A count that is not a number makes stoi throw, which ends in the catch below with exit
        // code 1.
        const int pocet = argc > 1 ? std::stoi(argv[1]) : 10'000;
        // The parts are looked up as substrings, so the separator between them does not matter.
        const std::string casti = argc > 3 ? argv[3] : "dole hore zmeny";
        const DocasnyPriecinok priecinok(argc > 2 ? fs::path(argv[2]) : fs::temp_directory_path());
        auto s = Spusti("radicale");
        if (!s)
            Zlyhaj("Radicale did not start");
        const std::vector<QByteArray> karty = KartyKontaktov(pocet);
        int cislo = 0;
        // Gives a new path at each call, "1", "2" and so on, without creating it. A first sync
        // needs a store that no earlier round has touched.
        const auto novy = [&] { return priecinok.Cesta() / std::to_string(++cislo); };

        // The address book every download round reads.
        const QUrl plny = Adresar(*s, "plny");
        VytvorAdresar(plny);
        PosliSurovo(plny, karty);
        if (casti.find("dole") != std::string::npos) {
            auto dole = MerajStridavo(NajmenejKol,
                                      {
                                          [&] {
                                              // The store is made before Zmeraj starts, so its
                                              // creation is not in the sync's time.
                                              Sklad sklad = PrazdnySklad(novy());
                                              return Zmeraj([&] { Synchronizuj(sklad, plny); });
                                          },
                                          [&] {
                                              const fs::path koren = novy();
                                              return Zmeraj([&] { StiahniSurovo(plny, koren); });
                                          },
                                      });
            VypisPomer(std::to_string(pocet) + " contacts from the server into an empty store",
                       dole[0], "raw multiget and records", dole[1], 1.5);
        }

        if (casti.find("hore") != std::string::npos) {
            // Each upload round into an address book of its own.
            Sklad zdroj = PrazdnySklad(novy());
            std::vector<Kontakt> kontakty;
            for (int i = 1; i <= pocet; ++i)
                kontakty.push_back(vzorove::VzorovyKontakt(i));
            zdroj.PridajKontakty(kontakty);
            zdroj.NacitajZoznam();
            int adresarov = 0;
            auto hore = MerajStridavo(
                NajmenejKol,
                {
                    [&] {
                        const fs::path koren = novy();
                        // A sync changes the store it runs on, so each round works on a fresh copy
                        // and `zdroj` itself is never synced. The copy's count and list are loaded
                        // before the clock starts.
                        fs::copy(zdroj.Koren(), koren, fs::copy_options::recursive);
                        Sklad sklad(koren);
                        sklad.NacitajPocetKontaktov();
                        sklad.NacitajZoznam();
                        // Both lambdas share the counter, so a name is not used twice: if the sync
                        // takes "hore1", the raw upload that follows takes "hore2".
                        const QUrl url = Adresar(*s, QString("hore%1").arg(++adresarov));
                        VytvorAdresar(url);
                        return Zmeraj([&] { Synchronizuj(sklad, url); });
                    },
                    [&] {
                        const QUrl url = Adresar(*s, QString("hore%1").arg(++adresarov));
                        VytvorAdresar(url);
                        return Zmeraj([&] { PosliSurovo(url, karty); });
                    },
                });
            VypisPomer(std::to_string(pocet) + " contacts from the store to an empty server",
                       hore[0], "raw PUTs", hore[1], 1.5);
        }

        if (casti.find("zmeny") != std::string::npos) {
            // One change on each side of the linked store and address book.
            Sklad sklad = PrazdnySklad(novy());
            // The first, full sync runs unmeasured and links the store with `plny`; the measured
            // ones start from that state.
            Synchronizuj(sklad, plny);
            // Shared by both lambdas, so each run changes a card that no earlier run has changed.
            int zmena = 0;
            const auto ZmenNaTelefone = [&](int i) {
                const QUrl url = plny.resolved(QUrl(QString("bench-%1.vcf").arg(i)));
                if (Poziadaj("PUT", url, ZmenenaKarta(i, i)).kod / 100 != 2)
                    Zlyhaj("the phone's change was refused");
            };
            auto zmeny = MerajStridavo(
                NajmenejKol,
                {
                    [&] {
                        ++zmena;
                        ZmenNaTelefone(zmena);
                        // The store's changes go down from the end while the phone's go up from
                        // "bench-1": at 10,000 contacts the first run edits index 9,999. `pocet`
                        // must not be smaller than the highest `zmena`, or the index turns
                        // negative.
                        Kontakt k = sklad.OtvorKontakt(pocet - zmena);
                        k.funkcia = "zmena " + std::to_string(zmena);
                        sklad.PrepisKontakt(pocet - zmena, k);
                        return Zmeraj([&] { Synchronizuj(sklad, plny); });
                    },
                    [&] {
                        KlientCardDav klient("jana", Heslo, {});
                        // The token before the phone's change, as the sync holds it.
                        const Multistatus pred =
                            Report(klient, plny, KlientCardDav::TeloSyncCollection({}));
                        // The change has to follow the request for the token, or the
                        // sync-collection below would have nothing new to report.
                        ++zmena;
                        const QString href = QString("bench-%1.vcf").arg(zmena);
                        ZmenNaTelefone(zmena);
                        return Zmeraj([&] {
                            const Multistatus zmenene =
                                Report(klient, plny, KlientCardDav::TeloSyncCollection(pred.token));
                            // Multiget names a card by its path on the server; the path of `plny`
                            // ends in a slash, so the file name can simply be appended.
                            const Multistatus karta = Report(
                                klient, plny, KlientCardDav::TeloMultiget({plny.path() + href}));
                            if (karta.odpovede.empty())
                                Zlyhaj("the changed card was not fetched");
                            // The upload replaces the card just fetched and passes that card's
                            // etag. The negated number makes its text differ from what the phone
                            // has just written, so the PUT carries a real change.
                            Poziadavky({[&](KlientCardDav::Spatne hotovo) {
                                           klient.Put(plny.resolved(QUrl(href)),
                                                      ZmenenaKarta(zmena, -zmena),
                                                      karta.odpovede.front().etag, hotovo);
                                       }},
                                       1);
                        });
                    },
                });
            VypisPomer("one change on each side at " + std::to_string(pocet) + " contacts",
                       zmeny[0], "its raw requests", zmeny[1], 2.0);
        }
    } catch (const std::exception& chyba) {
        std::fprintf(stderr, "%s\n", chyba.what());
        return 1;
    }
    return 0;
}
