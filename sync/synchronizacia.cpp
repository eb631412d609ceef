/*
 * Runs one sync at a time against a CardDAV address book as a chain of callbacks, and finds the
 * address books of a server. Spusti loads the state and starts a round: list the changes, fetch
 * cards in batches, plan, write merged contacts here, send to the server, then delete and add
 * here. The steps share one Beh, which Koniec destroys, so nothing may touch it afterwards. A link
 * is saved with its goal before its contact or card is written, and OverOdkazy settles such goals
 * after an interrupted run.
 */
#include "synchronizacia.h"

#include "chyba_suboru.h"
#include "klient_carddav.h"
#include "mapovanie.h"
#include "operacie_suborov.h"
#include "plan_importu.h"
#include "sklad.h"
#include "trvala_karta.h"
#include "vcard_citanie.h"
#include "vcard_zapis.h"

#include <QUrl>

#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace {

// The labels of the fields as the choice of values shows them.
constexpr std::array<const char*, PocetPoliKontaktu> NazvyPoli = {
    "Meno", "Priezvisko", "Prezývka", "Funkcia", "Ulica", "Mesto",
    "PSČ",  "Telefón",    "E-mail",   "Web",     "Mobil",
};

// The label is found by position, so NazvyPoli has to keep the order of PoliaKontaktu; a field not
// found there gives an empty label.
QString NazovPola(std::string Kontakt::*pole) {
    for (std::size_t i = 0; i < PoliaKontaktu.size(); ++i)
        if (PoliaKontaktu[i] == pole)
            return QString::fromUtf8(NazvyPoli[i]);
    return {};
}

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// A server's card read as an import reads it.
std::optional<KartaNaServeri> KartaZoServera(const OdpovedZdroja& o) {
    // Only the first vCard of the answer is used. Nothing comes back when there is none or its
    // fields do not fit a contact, and the caller then reports the card and leaves it out of the
    // changes.
    ObsahSuboru obsah = CitajVcard(o.karta.toStdString());
    if (obsah.karty.empty())
        return std::nullopt;
    MapovanyKontakt m = Mapuj(std::move(obsah.karty.front()));
    if (!KontaktSaZmesti(m.kontakt))
        return std::nullopt;
    return KartaNaServeri{o.href.toStdString(), o.etag.toStdString(), std::move(m.kontakt),
                          std::move(m.karta), m.presny.has_value()};
}

} // namespace

// All that one sync holds, from Spusti to Koniec. A new round clears the changes and the plan but
// keeps the links, the choices made and the certificates accepted.
struct Synchronizacia::Beh {
    UcetServera ucet;
    QString heslo;
    QUrl adresar;
    std::unique_ptr<KlientCardDav> klient;
    StavSynchronizacie stav;
    std::unordered_map<std::string, std::size_t> odkazPodlaUid;
    QString novyToken;
    bool uplny = false;
    // Cards to fetch, and those fetched.
    QStringList naStiahnutie;
    ZmenyServera zmeny;
    PlanSynchronizacie plan;
    std::deque<std::size_t> naServeri; // steps still to send
    int beziaci = 0;
    int hotovych = 0;
    int odoslanychOdUlozenia = 0;
    // Something was left for the next round: a step the person's edit or a 412 stopped.
    bool nieVsetko = false;
    bool znova = false;
    // The first failure, kept while requests are still running: it stops new steps from starting,
    // and the sync ends once the running ones have answered.
    QString chyba;
    bool chybneHeslo = false;
    int kolo = 0;
    // The person's choices of this sync, by contact, field and both values: a round after
    // a 412 meets the same difference and does not ask again.
    std::map<std::tuple<std::string, int, std::string, std::string>, bool> volby;

    void NastavOdkaz(Odkaz o) {
        const auto it = odkazPodlaUid.find(o.uid);
        if (it != odkazPodlaUid.end()) {
            stav.odkazy[it->second] = std::move(o);
            return;
        }
        odkazPodlaUid.emplace(o.uid, stav.odkazy.size());
        stav.odkazy.push_back(std::move(o));
    }
    void OdstranOdkaz(const std::string& uid) {
        const auto it = odkazPodlaUid.find(uid);
        if (it == odkazPodlaUid.end())
            return;
        const std::size_t i = it->second;
        odkazPodlaUid.erase(it);
        // The last link fills the gap, so only one entry of the index changes: taking A out of A,
        // B, C leaves C, B, with C now at 0. The order of the links is therefore not kept.
        if (i + 1 != stav.odkazy.size()) {
            stav.odkazy[i] = std::move(stav.odkazy.back());
            odkazPodlaUid[stav.odkazy[i].uid] = i;
        }
        stav.odkazy.pop_back();
    }
    void IndexujOdkazy() {
        odkazPodlaUid.clear();
        for (std::size_t i = 0; i < stav.odkazy.size(); ++i)
            odkazPodlaUid[stav.odkazy[i].uid] = i;
    }
    // An absolute path takes its scheme, host and port from the address book's URL.
    QUrl Url(const std::string& href) const { return adresar.resolved(QUrl(Q(href))); }
};

Synchronizacia::Synchronizacia(Sklad& sklad, Rozhodovanie rozhodovanie, QObject* rodic)
    : QObject(rodic), sklad_(sklad), rozhodovanie_(std::move(rozhodovanie)) {}

Synchronizacia::~Synchronizacia() = default;

void Synchronizacia::Spusti(const UcetServera& ucet, const QString& heslo) {
    if (bezi_)
        return;
    bezi_ = true;
    beh_ = std::make_unique<Beh>();
    beh_->ucet = ucet;
    beh_->heslo = heslo;
    // The chosen address book goes before the address typed in. The closing slash matters:
    // HrefKarty appends the card's name straight to the path, and the stored state is matched by
    // this exact text.
    QString adresar = ucet.adresar.isEmpty() ? ucet.adresa : ucet.adresar;
    if (!adresar.endsWith('/'))
        adresar += '/';
    beh_->adresar = QUrl(adresar);
    if (const QString chyba = KlientCardDav::ChybaAdresy(beh_->adresar); !chyba.isEmpty())
        return Koniec(false, chyba);
    try {
        std::optional<StavSynchronizacie> stav = CitajStav(sklad_.Koren());
        if (!stav) {
            emit Oznam("Záznam o poslednej synchronizácii sa nedá prečítať; kontakty sa "
                       "prepoja znova podľa ich UID a zhody údajov.");
            stav = StavSynchronizacie{};
        }
        // Links of another address book must not be used here: a full listing would show none of
        // their cards, and the plan would take them for deleted and delete the contacts. An empty
        // token makes the first listing a full one.
        if (stav->adresar != beh_->adresar.toString().toStdString())
            stav = StavSynchronizacie{beh_->adresar.toString().toStdString(), {}, {}};
        beh_->stav = std::move(*stav);
    } catch (const ChybaSuboru& e) {
        return Koniec(false, QString::fromStdString(e.what()));
    }
    beh_->IndexujOdkazy();
    Kolo();
}

void Synchronizacia::Zrus() {
    if (!bezi_)
        return;
    Koniec(false, "Synchronizácia bola zrušená.");
}

void Synchronizacia::Kolo() {
    Beh& b = *beh_;
    ++b.kolo;
    ZahodKlienta();
    b.klient =
        std::make_unique<KlientCardDav>(b.ucet.pouzivatel, b.heslo, b.ucet.doverovaneOdtlacky);
    b.zmeny = {};
    b.plan = {};
    b.naStiahnutie.clear();
    b.nieVsetko = b.znova = false;
    b.hotovych = 0;
    const QString token = Q(b.stav.token);
    // An empty token asks for everything, so its answer is a full listing, as is the PROPFIND that
    // takes over when neplatnyToken is set. ZmenyNaServeri is told which it got, because only a
    // full listing shows a card to be gone by leaving it out.
    b.klient->Report(b.adresar, KlientCardDav::TeloSyncCollection(token),
                     [this, token](const VysledokPoziadavky& v) {
                         if (v.neplatnyToken)
                             return beh_->klient->Propfind(
                                 beh_->adresar, 1, KlientCardDav::TeloEtagov(),
                                 [this](const VysledokPoziadavky& v) { ZmenyNaServeri(v, true); });
                         ZmenyNaServeri(v, token.isEmpty());
                     });
}

void Synchronizacia::ZmenyNaServeri(const VysledokPoziadavky& v, bool uplny) {
    Beh& b = *beh_;
    if (!v.Uspech()) {
        if (!v.odtlacok.isEmpty() && rozhodovanie_.doverujCertifikatu &&
            rozhodovanie_.doverujCertifikatu(ServerAdresy(b.adresar), v.odtlacok)) {
            // The accepted fingerprint goes to the client made by the next Kolo. Taking one off
            // the counter makes the retry the same round: 1 falls to 0 and Kolo raises it to 1
            // again, so the question before a first sync is still asked.
            b.ucet.doverovaneOdtlacky.append(v.odtlacok);
            --b.kolo;
            return Kolo();
        }
        return Koniec(false, v.chyba, v.chybneHeslo);
    }
    Multistatus ms;
    if (!CitajMultistatus(v.telo, ms))
        return Koniec(
            false,
            QString("Server %1 poslal odpoveď, ktorej program nerozumie.").arg(b.adresar.host()));
    b.uplny = uplny;
    b.novyToken = ms.token;
    std::unordered_map<std::string, std::string> etagPodlaHref;
    for (const Odkaz& o : b.stav.odkazy)
        etagPodlaHref.emplace(o.href, o.etag);
    const QString cesta = b.adresar.path();
    std::unordered_map<std::string, bool> naServeri;
    for (const OdpovedZdroja& o : ms.odpovede) {
        QString href = QUrl(o.href).path();
        // The address book lists itself, with or without the closing slash, and may list folders;
        // neither is a card.
        if (href == cesta || href + '/' == cesta || href.endsWith('/'))
            continue;
        const std::string h = href.toStdString();
        if (o.stav == 404) {
            b.zmeny.odstranene.push_back(h);
            continue;
        }
        naServeri[h] = true;
        const auto it = etagPodlaHref.find(h);
        // Fetched when the card has no link, its ETag differs from the link's, or the server gave
        // no ETag to compare. A card with the link's ETag is left alone.
        if (it == etagPodlaHref.end() || it->second != o.etag.toStdString() || o.etag.isEmpty())
            b.naStiahnutie.append(href);
    }
    // A full listing has no entries for deleted cards, so a link whose card is not in it counts as
    // removed on the server.
    if (uplny)
        for (const Odkaz& o : b.stav.odkazy)
            if (!naServeri.count(o.href))
                b.zmeny.odstranene.push_back(o.href);
    // A link whose step a kill may have cut: its card is fetched whatever the listing says.
    for (const Odkaz& o : b.stav.odkazy)
        if ((o.ciel || o.overitTu) && !b.naStiahnutie.contains(Q(o.href)) &&
            (!uplny || naServeri.count(o.href)))
            b.naStiahnutie.append(Q(o.href));
    Stiahni();
}

void Synchronizacia::Stiahni() {
    Beh& b = *beh_;
    if (b.naStiahnutie.isEmpty())
        return Naplanuj();
    // One batch is taken off the list per request, and the answer calls Stiahni again until the
    // list is empty; only then does the planning start, with all changes in hand.
    const QStringList davka = b.naStiahnutie.mid(0, VelkostDavky);
    b.naStiahnutie = b.naStiahnutie.mid(davka.size());
    b.klient->Report(
        b.adresar, KlientCardDav::TeloMultiget(davka), [this](const VysledokPoziadavky& v) {
            Beh& b = *beh_;
            if (!v.Uspech())
                return Koniec(false, v.chyba, v.chybneHeslo);
            Multistatus ms;
            if (!CitajMultistatus(v.telo, ms))
                return Koniec(false, QString("Server %1 poslal odpoveď, ktorej program nerozumie.")
                                         .arg(b.adresar.host()));
            for (const OdpovedZdroja& o : ms.odpovede) {
                if (o.stav == 404) {
                    b.zmeny.odstranene.push_back(QUrl(o.href).path().toStdString());
                    continue;
                }
                OdpovedZdroja s = o;
                s.href = QUrl(o.href).path();
                if (auto karta = KartaZoServera(s))
                    b.zmeny.zmenene.push_back(std::move(*karta));
                else
                    emit Oznam(
                        QString("Kartu %1 na serveri %2 sa nepodarilo prečítať; ostáva, ako je.")
                            .arg(s.href, b.adresar.host()));
            }
            emit Priebeh(qint64(b.zmeny.zmenene.size()),
                         qint64(b.zmeny.zmenene.size() + b.naStiahnutie.size()));
            Stiahni();
        });
}

void Synchronizacia::Naplanuj() {
    Beh& b = *beh_;
    std::vector<KontaktTu> tu;
    try {
        // A contact left out would look deleted here.
        if (sklad_.CitajCislovaneKontakty([&](int n, Kontakt&& k) {
                tu.push_back({n, {}, std::move(k), {}});
            }) > 0)
            return Koniec(false, "Niektoré kontakty sa nedajú prečítať, preto sa synchronizácia "
                                 "nespustila: na serveri by sa odstránili.");
        std::unordered_set<std::string> uid;
        for (KontaktTu& k : tu) {
            // Links find contacts by UID alone. One that could not be saved would not be found
            // next time, and the plan would read that as a contact deleted here and delete its
            // card, so the sync stops instead.
            KartaNaVystup karta = KartaKontaktuNaVystup(sklad_, k.cislo);
            if (karta.uidNeulozeny)
                return Koniec(false, QString("UID kontaktu %1 sa nedá uložiť; synchronizácia "
                                             "sa nespustila.")
                                         .arg(k.cislo));
            // A second contact of one UID (a card imported twice) gets one of its own, so
            // that it never takes the other's card.
            if (!uid.insert(karta.karta.uid).second) {
                karta.karta.uid = NovyUid();
                sklad_.UlozKartu(k.cislo, TextZachovanejKarty(karta.karta));
                uid.insert(karta.karta.uid);
            }
            k.uid = karta.karta.uid;
            k.karta = std::move(karta.karta);
        }
    } catch (const ChybaSuboru& e) {
        return Koniec(false, QString::fromStdString(e.what()));
    }
    // Has to come before the plan, which looks only at zaklad and etag and knows nothing of goals.
    // It needs the UIDs read above and the cards fetched for the interrupted links, and may drop
    // links, so they are counted after it.
    OverOdkazy(tu);
    const int pocetNaServeri = int(b.stav.odkazy.size());
    b.plan = ZostavPlanSynchronizacie(b.stav.odkazy, tu, b.zmeny);
    PlanSynchronizacie& plan = b.plan;

    if (b.kolo == 1 && b.stav.odkazy.empty() && !tu.empty() && !b.zmeny.zmenene.empty()) {
        const PlanPrvejSynchronizacie prva{plan.naServer, plan.doAdresara, plan.prepoja,
                                           plan.najblizsiaPodoba};
        if (!rozhodovanie_.potvrdPrvu || !rozhodovanie_.potvrdPrvu(prva))
            return Koniec(false, "Synchronizácia bola zrušená.");
    }
    // The links stand for the number of cards on the server. With no one to ask, a large deletion
    // is refused, not carried out.
    if (VelkeOdstranenie(plan.odstranitNaServeri, pocetNaServeri) &&
        (!rozhodovanie_.potvrdOdstranenie ||
         !rozhodovanie_.potvrdOdstranenie(plan.odstranitNaServeri, true)))
        return Koniec(false, "Synchronizácia bola zrušená.");
    if (VelkeOdstranenie(plan.odstranitTu, int(tu.size())) &&
        (!rozhodovanie_.potvrdOdstranenie ||
         !rozhodovanie_.potvrdOdstranenie(plan.odstranitTu, false)))
        return Koniec(false, "Synchronizácia bola zrušená.");

    const auto kluc = [](const Krok& k, const RozdielPola& r) {
        const auto pole = std::find(PoliaKontaktu.begin(), PoliaKontaktu.end(), r.pole);
        return std::tuple(k.uid, int(pole - PoliaKontaktu.begin()), r.tu, r.naServeri);
    };
    std::vector<RozdielnaHodnota> rozdiely;
    for (const Krok& k : plan.kroky)
        for (const RozdielPola& r : k.rozdiely)
            if (!b.volby.count(kluc(k, r)))
                rozdiely.push_back(
                    {Q(NazovKontaktu(k.videny)), NazovPola(r.pole), Q(r.tu), Q(r.naServeri)});
    // Without a handler to ask, the values here win.
    std::vector<bool> nove(rozdiely.size(), true);
    if (!rozdiely.empty() && rozhodovanie_.vyberHodnoty) {
        std::optional<std::vector<bool>> vybrane = rozhodovanie_.vyberHodnoty(rozdiely);
        if (!vybrane)
            return Koniec(false, "Synchronizácia bola zrušená.");
        nove = std::move(*vybrane);
    }
    std::vector<bool> volby;
    std::size_t dalsia = 0;
    for (const Krok& k : plan.kroky)
        for (const RozdielPola& r : k.rozdiely) {
            // This walk meets the differences in the order they were asked about, and dalsia moves
            // only past those new to volby. With three differences, the first answered in an
            // earlier round, nove has two values: the first keeps its old answer, the second takes
            // nove[0] and the third nove[1].
            const auto [it, novy] =
                b.volby.try_emplace(kluc(k, r), dalsia < nove.size() ? bool(nove[dalsia]) : true);
            dalsia += novy;
            volby.push_back(it->second);
        }
    PouziVolby(plan, volby);
    for (const std::string& o : plan.oznamy)
        emit Oznam(Q(o));

    // What each step is to leave is kept before it starts, so that the next sync can tell
    // by both sides how far it came.
    bool kroky = false;
    for (Krok& k : plan.kroky) {
        if (k.druh == DruhKroku::NaServer) {
            // A new card has no ETag to start from, and the empty etagServera tells OverOdkazy so.
            // Goal and starting contact are the same, as nothing is written here for this step.
            k.href = HrefKarty(b.adresar.path().toStdString(), k.uid);
            b.NastavOdkaz({k.uid, k.href, {}, k.kontakt, false, k.kontakt, k.videny, {}, {}});
        } else if (k.druh == DruhKroku::Spoj) {
            const auto it = b.odkazPodlaUid.find(k.uid);
            // A known link keeps its old base beside the goal, so that a step that never began can
            // be planned again from it. A new link gets overitTu, since the contact may still
            // carry another UID or none of the card's.
            Odkaz o = it != b.odkazPodlaUid.end() ? b.stav.odkazy[it->second]
                                                  : Odkaz{k.uid, k.href, k.etag, k.naServeri, true};
            o.ciel = k.kontakt;
            o.zakladTu = k.videny;
            o.zakladServera = k.naServeri;
            o.etagServera = k.etag;
            b.NastavOdkaz(std::move(o));
        } else {
            continue;
        }
        kroky = true;
    }
    // Saved before the steps touch a contact or a card. If the state cannot be written, the sync
    // ends here, as an interruption later could not be told from an edit.
    if (kroky) {
        UlozStavBehu();
        if (!b.chyba.isEmpty())
            return Koniec(false, b.chyba);
    }
    // Here first, each contact checked to be still what the plan saw.
    for (std::size_t i = 0; i < plan.kroky.size(); ++i) {
        Krok& k = plan.kroky[i];
        if (k.druh == DruhKroku::NaServer || k.druh == DruhKroku::OdstranNaServeri) {
            b.naServeri.push_back(i);
            continue;
        }
        if (k.druh != DruhKroku::Spoj)
            continue;
        try {
            // The contact may have been edited while the server answered or a question was open.
            // It is then neither written nor sent; nieVsetko holds the token back, so that the
            // next sync meets the same server changes again.
            if (!sklad_.KontaktExistuje(k.cislo) ||
                DekodujKontakt(NacitajSubor(sklad_.CestaKontaktu(k.cislo))) != k.videny ||
                CitajZachovanuKartu(sklad_.CitajKartu(k.cislo).value_or("")).uid != k.videnyUid) {
                b.nieVsetko = true;
                continue;
            }
            PrepisZastupujuce(k.karta, k.naServeri, k.kontakt);
            if (k.kontakt != k.videny)
                sklad_.PrepisKontakt(k.cislo, k.kontakt);
            const std::string text = TextZachovanejKarty(k.karta);
            if (sklad_.CitajKartu(k.cislo) != text)
                sklad_.UlozKartu(k.cislo, text);
        } catch (const ChybaSuboru& e) {
            UlozStavBehu();
            return Koniec(false, QString::fromStdString(e.what()));
        }
        // The server already holds the result under a known ETag, so nothing is sent and the link
        // is replaced by one without a goal. Otherwise the goal stays until the server has
        // answered.
        if (k.kontakt == k.naServeri && !k.etag.empty()) {
            b.NastavOdkaz({k.uid, k.href, k.etag, k.kontakt});
            ++b.hotovych;
            continue;
        }
        b.naServeri.push_back(i);
    }
    if (!b.naServeri.empty()) {
        UlozStavBehu();
        if (!b.chyba.isEmpty())
            return Koniec(false, b.chyba);
    }
    if (b.naServeri.empty())
        return KrokyTu();
    // Starts up to Subezne requests side by side; each answer starts the next. bezi_ is tested
    // first, because a call may end the sync and take beh_ with it, which is also why b is not
    // used here.
    for (int i = 0; i < Subezne && bezi_ && !beh_->naServeri.empty(); ++i)
        DalsiKrokNaServeri();
}

// Settles each goal by comparing it with the contact here and the card just fetched, and leaves
// links with a plain base for the plan. Take "Brno" before the step and "Praha" as the goal:
// "Brno" here means not written, while "Praha", or "Nitra" from a later edit, means written. A
// link that cannot be settled is dropped, and its contact and card are paired again as if new.
void Synchronizacia::OverOdkazy(const std::vector<KontaktTu>& tu) {
    Beh& b = *beh_;
    std::unordered_map<std::string, const Kontakt*> podlaUid;
    for (const KontaktTu& k : tu)
        podlaUid.emplace(k.uid, &k.kontakt);
    std::unordered_map<std::string, const KartaNaServeri*> naServeri;
    for (const KartaNaServeri& k : b.zmeny.zmenene)
        naServeri.emplace(k.href, &k);
    std::vector<Odkaz> odkazy;
    for (Odkaz& o : b.stav.odkazy) {
        const auto itTu = podlaUid.find(o.uid);
        if (o.ciel) {
            const auto it = naServeri.find(o.href);
            const KartaNaServeri* s = it == naServeri.end() ? nullptr : it->second;
            const Kontakt* t = itTu == podlaUid.end() ? nullptr : itTu->second;
            const bool novaKarta = o.etagServera.empty();
            const bool serverMa = s && s->kontakt == *o.ciel;
            // The step writes here before it sends: a contact here as the step found it
            // was not written, and then nothing was sent either.
            const bool zapisaneTu = t && (*t == *o.ciel || *t != o.zakladTu);
            if (!t && !o.overitTu) {
                // Deleted here since: the card as the step left it, if it did.
                if (serverMa) {
                    // With the base and ETag moved up to the card as sent, the plan sees a card
                    // unchanged since and a contact deleted here, and deletes the card. With the
                    // old ETag it would take the sync's own write for a change on the server and
                    // bring the contact back.
                    o.zaklad = *o.ciel;
                    o.etag = s->etag;
                }
            } else if (zapisaneTu && serverMa) {
                o.zaklad = *o.ciel;
                o.etag = s->etag;
            } else if (zapisaneTu && !novaKarta) {
                // Written here, not sent: both sides compared with the card it started from.
                o.zaklad = o.zakladServera;
                // If the card still has this ETag, the plan finds a change only here and sends it
                // again; if it has another, the fields are merged against the card the step began
                // with.
                o.etag = o.etagServera;
            } else if (novaKarta || o.overitTu) {
                // Linked anew: by the UID or the import's rule.
                std::erase(b.zmeny.odstranene, o.href);
                continue;
            }
            // An established link whose contact was not written gets here with its base and ETag
            // untouched, so the plan simply makes the step once more.
            o.ciel.reset();
        }
        // A contact that was being added here and is not: the server's card comes again.
        if (o.overitTu && itTu == podlaUid.end()) {
            std::erase(b.zmeny.odstranene, o.href);
            continue;
        }
        o.overitTu = false;
        odkazy.push_back(std::move(o));
    }
    b.stav.odkazy = std::move(odkazy);
    b.IndexujOdkazy();
}

void Synchronizacia::DalsiKrokNaServeri() {
    Beh& b = *beh_;
    while (!b.naServeri.empty() && b.chyba.isEmpty()) {
        const std::size_t i = b.naServeri.front();
        b.naServeri.pop_front();
        Krok& k = b.plan.kroky[i];
        ++b.beziaci;
        // Handles one answer and then starts the next request itself. A DELETE answered with 404
        // counts as done, the card being gone already. After a 412 the link keeps its saved goal
        // and the other steps go on.
        const auto hotovo = [this, i](const VysledokPoziadavky& v) {
            Beh& b = *beh_;
            --b.beziaci;
            const Krok& k = b.plan.kroky[i];
            if (v.Uspech() || (k.druh == DruhKroku::OdstranNaServeri && v.kod == 404)) {
                if (k.druh == DruhKroku::OdstranNaServeri)
                    b.OdstranOdkaz(k.uid);
                else if (v.etag.isEmpty()) // to be checked by content next time
                    b.NastavOdkaz(
                        {k.uid, k.href, {}, k.kontakt, false, k.kontakt, k.kontakt, k.kontakt, {}});
                else
                    b.NastavOdkaz({k.uid, k.href, v.etag.toStdString(), k.kontakt});
                ++b.hotovych;
                // Saving once a batch instead of after each answer keeps the writes few; links not
                // yet saved still have their goals in the file and are settled by OverOdkazy.
                if (++b.odoslanychOdUlozenia >= VelkostDavky)
                    UlozStavBehu();
            } else if (v.kod == 412) {
                // Changed or made meanwhile: fetched and merged in the next round.
                b.znova = true;
            } else if (b.chyba.isEmpty()) {
                // Only the first failure is reported, and the loop above then starts nothing more.
                b.chyba = v.chyba;
                b.chybneHeslo = v.chybneHeslo;
            }
            emit Priebeh(b.hotovych, qint64(b.plan.kroky.size()));
            DalsiKrokNaServeri();
        };
        if (k.druh == DruhKroku::OdstranNaServeri) {
            b.klient->Delete(b.Url(k.href), Q(k.etag), hotovo);
        } else {
            const std::string text = KartaVcard(k.kontakt, k.cislo, VerziaVcard::V30, k.karta);
            b.klient->Put(b.Url(k.href), QByteArray::fromStdString(text), Q(k.etag), hotovo);
        }
        return;
    }
    // Several chains of requests end here, one after another. Only the last to finish, with none
    // running, may go on, so KrokyTu runs once in a round.
    if (b.beziaci > 0)
        return;
    if (!b.chyba.isEmpty()) {
        UlozStavBehu();
        return Koniec(false, b.chyba, b.chybneHeslo);
    }
    KrokyTu();
}

void Synchronizacia::KrokyTu() {
    Beh& b = *beh_;
    std::vector<const Krok*> odstranit;
    std::vector<const Krok*> pridat;
    for (const Krok& k : b.plan.kroky) {
        if (k.druh == DruhKroku::OdstranTu)
            odstranit.push_back(&k);
        else if (k.druh == DruhKroku::PridajTu)
            pridat.push_back(&k);
        else if (k.druh == DruhKroku::Zabudni)
            b.OdstranOdkaz(k.uid);
    }
    // Highest number first: should a removal shift the numbers after it, the contacts still to be
    // removed keep theirs.
    std::sort(odstranit.begin(), odstranit.end(),
              [](const Krok* a, const Krok* c) { return a->cislo > c->cislo; });
    try {
        for (const Krok* k : odstranit) {
            // Only the contact the plan saw: an edit meanwhile keeps it, and the next sync
            // brings it back to the server.
            if (!sklad_.KontaktExistuje(k->cislo) ||
                DekodujKontakt(NacitajSubor(sklad_.CestaKontaktu(k->cislo))) != k->videny ||
                CitajZachovanuKartu(sklad_.CitajKartu(k->cislo).value_or("")).uid != k->videnyUid) {
                // The link stays as well, so that the next sync still has the base to see the edit
                // against.
                b.nieVsetko = true;
                continue;
            }
            sklad_.OdstranKontakt(k->cislo);
            b.OdstranOdkaz(k->uid);
            ++b.hotovych;
        }
        // In the store's batches; each batch's links are kept once it is written.
        std::vector<Kontakt> kontakty;
        std::vector<std::string> karty;
        std::vector<std::string> uid;
        // kontakty, karty and uid run in step with pridat, so one position means the same contact
        // in all four. A card without a UID gets one here, as its link needs a key.
        for (const Krok* k : pridat) {
            ZachovanaKarta karta = k->karta;
            if (karta.uid.empty())
                karta.uid = NovyUid();
            kontakty.push_back(k->kontakt);
            karty.push_back(TextZachovanejKarty(karta));
            uid.push_back(karta.uid);
        }
        // The links are saved with overitTu before the contacts exist. After an interruption, a
        // link whose contact is missing is dropped and its card fetched and added again, instead
        // of the contact being taken for one deleted here.
        for (std::size_t i = 0; i < pridat.size(); ++i)
            b.NastavOdkaz({uid[i], pridat[i]->href, pridat[i]->etag, pridat[i]->kontakt, true});
        if (!pridat.empty()) {
            UlozStavBehu();
            if (!b.chyba.isEmpty())
                return Koniec(false, b.chyba);
        }
        std::size_t prepojene = 0;
        const auto prepoj = [&](int pridane) {
            // pridane is the number added so far, not in the last batch: after 50 and then 120,
            // the second call settles positions 50 to 119. The call made with the final result
            // covers what is left, and does no harm when nothing is. The return value says whether
            // the links could be saved.
            for (; prepojene < std::size_t(pridane); ++prepojene) {
                const Krok& k = *pridat[prepojene];
                b.NastavOdkaz({uid[prepojene], k.href, k.etag, k.kontakt});
                ++b.hotovych;
            }
            UlozStavBehu();
            emit Priebeh(b.hotovych, qint64(b.plan.kroky.size()));
            return b.chyba.isEmpty();
        };
        prepoj(sklad_.PridajKontakty(kontakty, karty, prepoj));
    } catch (const ChybaSuboru& e) {
        b.chyba = QString::fromStdString(e.what());
    }
    emit Priebeh(b.hotovych, qint64(b.plan.kroky.size()));
    // The token moves on only when every change was dealt with. With the old one the server lists
    // the same changes again, and the ETags in the links keep the finished cards from being
    // fetched twice.
    if (b.chyba.isEmpty() && !b.nieVsetko && !b.znova)
        b.stav.token = b.novyToken.toStdString();
    UlozStavBehu();
    if (!b.chyba.isEmpty())
        return Koniec(false, b.chyba);
    // A 412 means a card changed after it was listed, so the changes are fetched and merged anew,
    // for three rounds at most; a server in constant change would otherwise keep the sync going
    // without end.
    if (b.znova && b.kolo < 3)
        return Kolo();
    if (b.znova)
        return Koniec(false, QString("Kontakty sa na serveri %1 stále menia; zmeny ostali uložené "
                                     "a pošlú sa pri ďalšej synchronizácii.")
                                 .arg(b.adresar.host()));
    if (b.nieVsetko)
        return Koniec(true, "Synchronizované; kontakty zmenené počas synchronizácie sa "
                            "zosynchronizujú nabudúce.");
    Koniec(true, "Synchronizované");
}

// Does not throw: a failure goes into chyba, unless an earlier one is there, and the callers that
// must not go on without a saved state test chyba after the call.
void Synchronizacia::UlozStavBehu() {
    Beh& b = *beh_;
    b.odoslanychOdUlozenia = 0;
    try {
        UlozStav(sklad_.Koren(), b.stav);
    } catch (const ChybaSuboru& e) {
        if (b.chyba.isEmpty())
            b.chyba = QString::fromStdString(e.what());
    }
}

void Synchronizacia::ZahodKlienta() {
    // Called from the client's own callbacks: it goes once they have returned.
    if (!beh_->klient)
        return;
    beh_->klient->Zrus();
    beh_->klient.release()->deleteLater();
}

// The client is stopped first, so that no callback finds beh_ empty. The message is taken by value
// because callers pass b.chyba, which is destroyed with beh_. bezi_ is cleared before the signal,
// so that its receiver can start another sync.
void Synchronizacia::Koniec(bool uspech, QString sprava, bool chybneHeslo) {
    if (beh_)
        ZahodKlienta();
    beh_.reset();
    bezi_ = false;
    emit Skoncila(uspech, sprava, chybneHeslo);
}

namespace {

const QByteArray TeloObjavenia =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>"
    "<d:propfind xmlns:d=\"DAV:\" xmlns:c=\"urn:ietf:params:xml:ns:carddav\"><d:prop>"
    "<d:current-user-principal/><c:addressbook-home-set/><d:resourcetype/><d:displayname/>"
    "</d:prop></d:propfind>";

// Each step of the discovery: the address, then what it names, until address books show.
struct Objavenie : std::enable_shared_from_this<Objavenie> {
    // Each callback holds a shared pointer to this object, which keeps it alive between requests
    // with no other owner. The client is deleted later, not at once, since Skonci runs inside one
    // of its callbacks.
    KlientCardDav* klient = nullptr;
    std::function<void(std::vector<NajdenyAdresar>, QString)> hotovo;
    int krokov = 0;

    void Skonci(std::vector<NajdenyAdresar> adresare, QString chyba) {
        klient->deleteLater();
        hotovo(std::move(adresare), std::move(chyba));
    }

    void Skus(const QUrl& url, const QString& chybaPredtym) {
        // Six requests at most, so that addresses pointing at each other cannot go round for ever.
        if (++krokov > 6)
            return Skonci({}, chybaPredtym);
        auto ja = shared_from_this();
        klient->Propfind(url, 1, TeloObjavenia, [ja, url](const VysledokPoziadavky& v) {
            // Followed by hand, and only on the same server: the login goes nowhere else.
            if (v.kod / 100 == 3 && v.presmerovanie.scheme() == url.scheme() &&
                v.presmerovanie.host() == url.host() && v.presmerovanie.port() == url.port())
                return ja->Skus(v.presmerovanie, v.chyba);
            Multistatus ms;
            if (!v.Uspech() || !CitajMultistatus(v.telo, ms)) {
                // The well-known address is tried when the server answered but not usefully. It is
                // no help when the login was refused or no answer came, and it is not tried again
                // from itself.
                if (url.path() != "/.well-known/carddav" && !v.chybneHeslo && v.kod != 0)
                    return ja->Skus(url.resolved(QUrl("/.well-known/carddav")), v.chyba);
                return ja->Skonci(
                    {},
                    v.chyba.isEmpty()
                        ? QString("Na serveri %1 sa nenašiel adresár kontaktov.").arg(url.host())
                        : v.chyba);
            }
            std::vector<NajdenyAdresar> adresare;
            QString domov, principal;
            for (const OdpovedZdroja& o : ms.odpovede) {
                if (o.jeAdresar)
                    adresare.push_back({url.resolved(QUrl(o.href)).toString(),
                                        o.nazov.isEmpty() ? o.href : o.nazov});
                if (!o.domovAdresarov.isEmpty())
                    domov = o.domovAdresarov;
                if (!o.principal.isEmpty())
                    principal = o.principal;
            }
            if (!adresare.empty())
                return ja->Skonci(std::move(adresare), {});
            // The home of the address books is preferred, the principal being one step further
            // from them. An address equal to the one just asked is passed over, as it would give
            // the same answer again.
            const QUrl dalsi = !domov.isEmpty() && url.resolved(QUrl(domov)) != url
                                   ? url.resolved(QUrl(domov))
                                   : (!principal.isEmpty() && url.resolved(QUrl(principal)) != url
                                          ? url.resolved(QUrl(principal))
                                          : QUrl());
            if (dalsi.isEmpty())
                return ja->Skonci(
                    {}, QString("Na serveri %1 sa nenašiel adresár kontaktov.").arg(url.host()));
            ja->Skus(dalsi, {});
        });
    }
};

} // namespace

// An address without a scheme gets https. A refused address calls hotovo at once, before this
// returns; otherwise the answer comes later from a callback. The client belongs to kontext, and if
// that is destroyed first, the search ends without calling hotovo.
void NajdiAdresare(const UcetServera& ucet, const QString& heslo,
                   std::function<void(std::vector<NajdenyAdresar>, QString chyba)> hotovo,
                   QObject* kontext) {
    QString adresa = ucet.adresa.trimmed();
    if (!adresa.contains("://"))
        adresa = "https://" + adresa;
    const QUrl url(adresa);
    if (const QString chyba = KlientCardDav::ChybaAdresy(url); !chyba.isEmpty())
        return hotovo({}, chyba);
    auto objavenie = std::make_shared<Objavenie>();
    objavenie->klient = new KlientCardDav(ucet.pouzivatel, heslo, ucet.doverovaneOdtlacky, kontext);
    objavenie->hotovo = std::move(hotovo);
    objavenie->Skus(url, {});
}
