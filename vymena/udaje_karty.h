#pragma once

#include "karta.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What a contact's kept card says beyond the eleven fields, in Slovak, as a person reads
// it in the properties window. The card itself is never changed here.
//
// Shown, in this order: "Narodeniny" (BDAY) and "Výročie" (ANNIVERSARY, X-ANNIVERSARY and
// the like) as Slovak dates, "Organizácia" and "Oddelenie" (ORG's first part and the
// rest), "Telefón", "E-mail", "Adresa" (ADR as a Slovak postal address), "Web" (URL),
// "Okamžité správy" (IMPP and the X-AIM, X-JABBER, X-SKYPE... of older cards), "Poznámka"
// (NOTE), "Skupiny" (every CATEGORIES together), then every other property with a text
// value, labelled "Vzťah" (RELATED), "Prezývka" (NICKNAME), "Funkcia" (TITLE), "Rola"
// (ROLE) or by its own name ("X-SPOUSE", "GENDER"), so that nothing the person brought is
// hidden. The photo (PHOTO embedded as base64 or a data: URI) comes as image bytes; a photo
// given by an address is shown as that address, never fetched.
//
// Not shown, as they say nothing to a person: VERSION, PRODID, REV, UID, KIND, SOURCE,
// CLIENTPIDMAP, XML, the program's own X-TOBREL-..., the bookkeeping of other programs
// (X-ABUID, X-ABSHOWAS, X-IRMC-LUID, X-MOZILLA-HTML), an X-ABLABEL (it names its group's
// kind instead), and binary values other than the photo (KEY, LOGO, SOUND).
//
// Kinds, from TYPE, in parentheses after the label ("Telefón (práca, fax)"):
//   work "práca", home "domov", cell "mobil", fax "fax", pager "pager", other "iné",
//   text "SMS", video "video", textphone "textový telefón", car "auto", isdn "ISDN",
//   modem and bbs "modem", msg "odkazovač", main "hlavné", intl "zahraničná",
//   dom "vnútroštátna", postal "poštová", parcel "balíky"; for RELATED: spouse
//   "manžel/manželka", child "dieťa", parent "rodič", sibling "súrodenec", friend
//   "priateľ", colleague and co-worker "kolega", neighbor "sused", kin "príbuzný",
//   emergency "v núdzi". voice, internet and pref add nothing; any other type is shown
//   as written, without a leading "x-". A group's X-ABLABEL ("_$!<Mobile>!$_" or a label
//   of the person's own) names the kind when it is there.

// One item: its label without the colon ("Telefón (práca)") and its value.
struct UdajKarty {
    std::string nazov;
    std::string hodnota;
};

struct UdajeKarty {
    std::vector<UdajKarty> udaje;
    // The bytes of the embedded photo (JPEG, PNG... as the card holds it); nothing
    // without one.
    std::optional<std::string> fotografia;

    bool Prazdne() const { return udaje.empty() && !fotografia; }
};

UdajeKarty UdajeNaUkazanie(const Karta& karta);

// A vCard date as a Slovak one: "19800312" and "1980-03-12" give "12. 3. 1980", "--0312"
// and "--03-12" give "12. 3.", "1980-03" gives "marec 1980"; a time after "T" is shown
// when it is not midnight ("12. 3. 1980 14:30"). Anything else (a text value, a date
// that does not exist) is shown as written.
std::string DatumSlovensky(std::string_view hodnota);

// The kinds of a property's TYPE list, as above: "práca, fax"; empty when none says
// anything.
std::string DruhySlovensky(const std::vector<std::string>& typy);

// The parts of ADR (post office box, extended address, street, town, region, postal code,
// country) as one line of a Slovak postal address: "Hlavná 5, byt 12, 040 01 Košice,
// Slovensko"; empty parts are left out.
std::string AdresaSlovensky(const std::vector<std::string>& casti);
