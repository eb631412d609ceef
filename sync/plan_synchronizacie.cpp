/*
 * Compares what the last sync left with both sides as they are now and lists the steps that bring
 * them together; nothing is written or sent here. ZostavPlanSynchronizacie first walks the links,
 * choosing a step by whether the contact and the card are still there and changed. It then pairs
 * what has no link by UID, next by the import's rule, and passes the rest across. PouziVolby
 * belongs after the plan and before its steps, as it follows the order in which the plan lists the
 * differing fields.
 */
#include "plan_synchronizacie.h"

#include "plan_importu.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

namespace {

// Field by field from what both sides held at the last sync: the side that changed a field
// gives it; both changed differently: listed, the value here kept until chosen.
Kontakt Zluc(const Kontakt& zaklad, const Kontakt& tu, const Kontakt& server,
             std::vector<RozdielPola>& rozdiely) {
    // Starting from the contact here settles two cases at once: both sides agree, or only this
    // side changed. With the base "Brno", "Brno" here and "Praha" on the server, the server's
    // value is taken; with "Nitra" here, the field is listed and "Nitra" stays for now. An emptied
    // field counts as a change too.
    Kontakt vysledok = tu;
    for (const auto pole : PoliaKontaktu) {
        if (tu.*pole == server.*pole || server.*pole == zaklad.*pole)
            continue;
        if (tu.*pole == zaklad.*pole)
            vysledok.*pole = server.*pole;
        else
            rozdiely.push_back({pole, tu.*pole, server.*pole});
    }
    return vysledok;
}

// Two contacts linked with nothing in common to compare with: a field one side leaves
// empty takes the other's value.
Kontakt Doplnene(const Kontakt& tu, const Kontakt& server, std::vector<RozdielPola>& rozdiely) {
    // Without a base an empty field cannot be told from a deleted one, so no value gives way to an
    // empty one. Two different values are listed, the one here kept until PouziVolby.
    Kontakt vysledok = tu;
    for (const auto pole : PoliaKontaktu) {
        if (tu.*pole == server.*pole || (server.*pole).empty())
            continue;
        if ((tu.*pole).empty())
            vysledok.*pole = server.*pole;
        else
            rozdiely.push_back({pole, tu.*pole, server.*pole});
    }
    return vysledok;
}

// A step of a contact here, with what it was when the plan saw it.
Krok KrokKontaktu(DruhKroku druh, const KontaktTu& tu) {
    // The copies in videny and videnyUid are compared with the store again before the contact is
    // changed or deleted, as it may be edited after the plan is made.
    Krok k;
    k.druh = druh;
    k.uid = tu.uid;
    k.cislo = tu.cislo;
    k.videny = tu.kontakt;
    k.videnyUid = tu.uid;
    return k;
}

Krok Spoj(const KontaktTu& tu, const KartaNaServeri& server, Kontakt kontakt,
          std::vector<RozdielPola> rozdiely) {
    Krok k = KrokKontaktu(DruhKroku::Spoj, tu);
    k.naServeri = server.kontakt;
    k.kontakt = std::move(kontakt);
    k.karta = server.karta;
    k.karta.uid = tu.uid;
    k.href = server.href;
    k.etag = server.etag;
    k.rozdiely = std::move(rozdiely);
    return k;
}

// href and etag stay empty: the address of a new card is made from the UID later, and an empty
// ETag marks a card the server does not have yet.
Krok NaServer(const KontaktTu& tu) {
    Krok k = KrokKontaktu(DruhKroku::NaServer, tu);
    k.kontakt = tu.kontakt;
    k.karta = tu.karta;
    k.karta.uid = tu.uid;
    return k;
}

Krok PridajTu(const KartaNaServeri& server) {
    Krok k;
    k.druh = DruhKroku::PridajTu;
    k.uid = server.karta.uid;
    k.naServeri = server.kontakt;
    k.kontakt = server.kontakt;
    k.karta = server.karta;
    k.href = server.href;
    k.etag = server.etag;
    return k;
}

} // namespace

PlanSynchronizacie ZostavPlanSynchronizacie(const std::vector<Odkaz>& odkazy,
                                            const std::vector<KontaktTu>& tu,
                                            const ZmenyServera& server) {
    PlanSynchronizacie plan;
    std::unordered_map<std::string, const KontaktTu*> tuPodlaUid;
    for (const KontaktTu& k : tu)
        if (!k.uid.empty())
            tuPodlaUid.try_emplace(k.uid, &k);
    std::unordered_map<std::string, const KartaNaServeri*> zmenenePodlaHref;
    for (const KartaNaServeri& k : server.zmenene)
        zmenenePodlaHref.try_emplace(k.href, &k);
    const std::unordered_set<std::string> odstranene(server.odstranene.begin(),
                                                     server.odstranene.end());

    // Noted for every link, whatever its step, so that the second half does not pair the same
    // contact or card again.
    std::unordered_set<std::string> prepojeneUid;
    std::unordered_set<std::string> prepojeneHref;
    for (const Odkaz& o : odkazy) {
        prepojeneUid.insert(o.uid);
        prepojeneHref.insert(o.href);
        const auto itTu = tuPodlaUid.find(o.uid);
        const KontaktTu* kTu = itTu == tuPodlaUid.end() ? nullptr : itTu->second;
        const auto itServer = zmenenePodlaHref.find(o.href);
        // A card listed again with the ETag the link already has is the sync's own.
        const KartaNaServeri* kServer =
            itServer == zmenenePodlaHref.end() || itServer->second->etag == o.etag
                ? nullptr
                : itServer->second;
        const bool odstranenyNaServeri = !kServer && odstranene.count(o.href) > 0;
        if (kTu && kServer) {
            std::vector<RozdielPola> rozdiely;
            Kontakt kontakt = Zluc(o.zaklad, kTu->kontakt, kServer->kontakt, rozdiely);
            plan.kroky.push_back(Spoj(*kTu, *kServer, std::move(kontakt), std::move(rozdiely)));
        } else if (kTu && odstranenyNaServeri) {
            // Deletion there against a change here: a contact that differs from the base goes out
            // as a new card, an untouched one is deleted here too.
            if (kTu->kontakt != o.zaklad) {
                plan.oznamy.push_back("Kontakt „" + NazovKontaktu(kTu->kontakt) +
                                      "“ bol na serveri odstránený, ale tu sa zmenil, preto "
                                      "sa na server vráti.");
                plan.kroky.push_back(NaServer(*kTu));
            } else {
                Krok k = KrokKontaktu(DruhKroku::OdstranTu, *kTu);
                k.href = o.href;
                plan.kroky.push_back(std::move(k));
                ++plan.odstranitTu;
            }
        } else if (kTu) {
            // Changed only here. The step is built as for a new card, then turned into a Spoj: the
            // base stands for the server's fields, and the link's ETag lets the server refuse the
            // write if the card changed meanwhile. A contact equal to the base gets no step.
            if (kTu->kontakt != o.zaklad) {
                Krok k = NaServer(*kTu);
                k.druh = DruhKroku::Spoj;
                k.naServeri = o.zaklad;
                k.href = o.href;
                k.etag = o.etag;
                plan.kroky.push_back(std::move(k));
            }
        } else if (kServer) {
            plan.oznamy.push_back("Kontakt „" + NazovKontaktu(kServer->kontakt) +
                                  "“ bol tu odstránený, ale na serveri sa zmenil, preto sa "
                                  "do adresára vráti.");
            Krok k = PridajTu(*kServer);
            k.uid = o.uid;
            k.karta.uid = o.uid;
            plan.kroky.push_back(std::move(k));
        } else if (odstranenyNaServeri) {
            Krok k;
            k.druh = DruhKroku::Zabudni;
            k.uid = o.uid;
            k.href = o.href;
            plan.kroky.push_back(std::move(k));
        } else {
            // Neither here nor among the server's changes: the contact was deleted here and the
            // card is as the last sync left it, so the card goes as well.
            Krok k;
            k.druh = DruhKroku::OdstranNaServeri;
            k.uid = o.uid;
            k.naServeri = o.zaklad;
            k.href = o.href;
            k.etag = o.etag;
            plan.kroky.push_back(std::move(k));
            ++plan.odstranitNaServeri;
        }
    }

    // What has no link yet: the same UID first, then the import's rule.
    std::vector<const KontaktTu*> volneTu;
    for (const KontaktTu& k : tu)
        if (k.uid.empty() || !prepojeneUid.count(k.uid))
            volneTu.push_back(&k);
    std::vector<const KartaNaServeri*> volneNaServeri;
    for (const KartaNaServeri& k : server.zmenene)
        if (!prepojeneHref.count(k.href))
            volneNaServeri.push_back(&k);

    std::unordered_map<std::string, std::size_t> volnePodlaUid;
    for (std::size_t i = 0; i < volneNaServeri.size(); ++i)
        if (!volneNaServeri[i]->karta.uid.empty())
            volnePodlaUid.try_emplace(volneNaServeri[i]->karta.uid, i);
    std::vector<bool> pouzityServer(volneNaServeri.size(), false);
    std::vector<const KontaktTu*> bezUid;
    for (const KontaktTu* k : volneTu) {
        const auto it = k->uid.empty() ? volnePodlaUid.end() : volnePodlaUid.find(k->uid);
        if (it == volnePodlaUid.end() || pouzityServer[it->second]) {
            bezUid.push_back(k);
            continue;
        }
        pouzityServer[it->second] = true;
        std::vector<RozdielPola> rozdiely;
        Kontakt kontakt = Doplnene(k->kontakt, volneNaServeri[it->second]->kontakt, rozdiely);
        plan.kroky.push_back(
            Spoj(*k, *volneNaServeri[it->second], std::move(kontakt), std::move(rozdiely)));
        ++plan.prepoja;
    }

    // The search answers with positions in adresar, which leaves out the cards linked above;
    // zvysneServer leads back to volneNaServeri. With three free cards and the first taken it
    // holds 1 and 2, so an answer of 1 means card 2.
    std::vector<std::size_t> zvysneServer;
    std::vector<Kontakt> adresar;
    for (std::size_t i = 0; i < volneNaServeri.size(); ++i)
        if (!pouzityServer[i]) {
            zvysneServer.push_back(i);
            adresar.push_back(volneNaServeri[i]->kontakt);
        }
    std::vector<Kontakt> hladane;
    for (const KontaktTu* k : bezUid)
        hladane.push_back(k->kontakt);
    const auto najdene = NajdiVAdresari(hladane, adresar);
    for (std::size_t i = 0; i < bezUid.size(); ++i) {
        const KontaktTu& k = *bezUid[i];
        // Two contacts may match one card: the first takes it, the next goes out as a new card
        // instead of being linked to it too.
        if (najdene[i] && !pouzityServer[zvysneServer[*najdene[i]]]) {
            const std::size_t s = zvysneServer[*najdene[i]];
            pouzityServer[s] = true;
            std::vector<RozdielPola> rozdiely;
            Kontakt kontakt = Doplnene(k.kontakt, volneNaServeri[s]->kontakt, rozdiely);
            Krok krok = Spoj(k, *volneNaServeri[s], std::move(kontakt), std::move(rozdiely));
            // The step and its card take the card's UID, while videnyUid keeps the old one, by
            // which the contact is still recognised before it is written.
            if (!volneNaServeri[s]->karta.uid.empty())
                krok.uid = krok.karta.uid = volneNaServeri[s]->karta.uid;
            plan.kroky.push_back(std::move(krok));
            ++plan.prepoja;
        } else {
            plan.kroky.push_back(NaServer(k));
            ++plan.naServer;
        }
    }
    for (std::size_t i = 0; i < volneNaServeri.size(); ++i) {
        if (pouzityServer[i])
            continue;
        plan.kroky.push_back(PridajTu(*volneNaServeri[i]));
        ++plan.doAdresara;
        if (volneNaServeri[i]->priblizny)
            ++plan.najblizsiaPodoba;
    }
    return plan;
}

void PouziVolby(PlanSynchronizacie& plan, const std::vector<bool>& tu) {
    // One counter runs over the fields of all steps. With two fields in the first step and one in
    // the second, tu[2] decides the second step's; if tu holds only two choices, that field keeps
    // the value here.
    std::size_t i = 0;
    for (Krok& k : plan.kroky)
        for (const RozdielPola& r : k.rozdiely) {
            k.kontakt.*r.pole = i < tu.size() && !tu[i] ? r.naServeri : r.tu;
            ++i;
        }
}

bool VelkeOdstranenie(int odstranit, int pocet) {
    // Multiplied instead of divided, so that no remainder is lost: 4 of 12 passes, 4 of 11 needs
    // asking, and 11 needs it whatever pocet is. Nothing to delete does not ask, even with pocet
    // 0.
    return odstranit > 10 || (odstranit > 0 && 3 * odstranit > pocet);
}

std::string HrefKarty(const std::string& adresar, const std::string& uid) {
    std::string href = adresar;
    // Taken as unsigned bytes, since a negative char would print as more than two digits and not
    // fit in kod: "a@b" gives "a%40b.vcf".
    for (const unsigned char c : uid) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_') {
            href += static_cast<char>(c);
        } else {
            char kod[4];
            std::snprintf(kod, sizeof kod, "%%%02X", c);
            href += kod;
        }
    }
    return href + ".vcf";
}
