#pragma once

#include "kontakt.h"
#include "zachovana_karta.h"

#include <optional>
#include <string>
#include <vector>

// The plan of one sync with a CardDAV address book, made before anything is written on
// either side: from what the last sync left (the links), the contacts here and the cards
// the server changed, the list of what goes where. Plain data; no network, no files.

// A contact tied to its card on the server by its permanent UID, as the last sync left
// it: the card's address and ETag, and the eleven fields both sides then held, against
// which a change on either side is found.
// A link is kept before the step that changes it, so that a kill cannot leave the step
// done and unknown: `ciel` the fields both sides were to hold after it, the contact here
// and the server's card it started from (empty ETag: a new card); `overitTu` a link whose
// contact here may
// not carry its UID yet (being added, or linked now). The next sync checks both sides of
// such a link before it plans.
struct Odkaz {
    std::string uid;
    std::string href;
    std::string etag;
    Kontakt zaklad;
    bool overitTu = false;
    std::optional<Kontakt> ciel = std::nullopt;
    Kontakt zakladTu = {};
    Kontakt zakladServera = {};
    std::string etagServera = {};

    bool operator==(const Odkaz&) const = default;
};

// A contact here, as the store holds it now.
struct KontaktTu {
    int cislo = 0;
    std::string uid;
    Kontakt kontakt;
    ZachovanaKarta karta;
};

// A card the server holds and changed since the last sync (or every card it holds, when
// there is no last sync), read into the eleven fields and the rest.
struct KartaNaServeri {
    std::string href;
    std::string etag;
    Kontakt kontakt;
    ZachovanaKarta karta;
    // Some field holds the closest form code page 1250 has of the card's text.
    bool priblizny = false;
};

struct ZmenyServera {
    std::vector<KartaNaServeri> zmenene;
    std::vector<std::string> odstranene; // hrefs
};

// A field both sides changed to different values since the last sync (or that differs
// between two contacts linked now), for the person to choose.
struct RozdielPola {
    std::string Kontakt::*pole = nullptr;
    std::string tu;
    std::string naServeri;
};

enum class DruhKroku {
    NaServer,         // a new card: PUT If-None-Match: * at the address from the UID
    Spoj,             // both sides hold the contact: each gets `kontakt` where it differs
    OdstranNaServeri, // DELETE If-Match the link's ETag
    PridajTu,         // a new contact here with the server's card
    OdstranTu,        // contact `cislo` deleted
    Zabudni,          // the link of a contact gone on both sides
};

struct Krok {
    DruhKroku druh = DruhKroku::Spoj;
    std::string uid;
    // The contact here the step acts on; 0 for none.
    int cislo = 0;
    // The contact here as the plan saw it and the UID of its card then, checked again
    // before it is changed. A contact linked to a card of another UID takes the card's.
    Kontakt videny;
    std::string videnyUid;
    // The fields of the server's card as the plan saw them.
    Kontakt naServeri;
    // The fields both sides hold after the step.
    Kontakt kontakt;
    // The card both sides keep beside the fields: the server's when it changed, else the
    // one here, with the properties of the fields edited to `kontakt` when it is sent.
    ZachovanaKarta karta;
    std::string href;
    std::string etag; // the server's ETag the step rests on; empty for a new card
    // Fields to choose before the step is taken.
    std::vector<RozdielPola> rozdiely;
};

struct PlanSynchronizacie {
    std::vector<Krok> kroky;
    // A deletion on one side met a change on the other: the change wins; one notice each.
    std::vector<std::string> oznamy;
    int odstranitNaServeri = 0;
    int odstranitTu = 0;
    // What a first sync shows before it starts.
    int naServer = 0;
    int doAdresara = 0;
    int prepoja = 0;
    int najblizsiaPodoba = 0;
};

// `odkazy` as the last sync left them (none for a first sync); `tu` every contact here;
// `server` what the server changed. A link whose contact and card both changed merges
// field by field: a field changed on one side takes that side's value, one changed on
// both to different values is listed in the step's rozdiely. A contact deleted on one
// side and changed on the other comes back with a notice. Contacts and cards with no link
// are linked by the same UID, else by the import's rule for one already there (the contact
// here taking the card's UID, which the phone knows it by), and their differing fields
// listed; the rest go to the other side.
PlanSynchronizacie ZostavPlanSynchronizacie(const std::vector<Odkaz>& odkazy,
                                            const std::vector<KontaktTu>& tu,
                                            const ZmenyServera& server);

// The person's choice for each field listed in the steps' rozdiely, in plan order (true:
// the value here), put into the steps' fields; a missing choice keeps the value here.
void PouziVolby(PlanSynchronizacie& plan, const std::vector<bool>& tu);

// A deletion plan that needs asking first: more than 10 contacts, or more than a third of
// the `pocet` a side holds.
bool VelkeOdstranenie(int odstranit, int pocet);

// Where a new card of this UID goes in the address book `adresar` (an absolute path
// ending in "/"): the UID with every character but letters, digits, "-" and "_"
// percent-encoded, and ".vcf".
std::string HrefKarty(const std::string& adresar, const std::string& uid);
