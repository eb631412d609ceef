#pragma once

#include "karta.h"
#include "kontakt.h"
#include "zachovana_karta.h"

#include <string>

enum class VerziaVcard { V21, V30, V40 };

// The clipboard's and drag and drop's type of a vCard.
inline constexpr const char* MimeVcard = "text/vcard";

// One contact's vCard, and what writing it had to do.
struct VcardKontaktu {
    std::string text;
    // Control characters (C0 but the tab and the line breaks), which a vCard cannot carry,
    // were left out of a value.
    bool bezRiadiacich = false;
};

// Contact n as one vCard: CR LF line ends, VERSION right after BEGIN, FN always, N, each
// non-empty field in its property (its exact text, while the record holds the closest form
// of the text kept with the card), every kept property but Tobrel's own, and the card's
// UID (a caller that gives a contact its first one keeps it with the card). A kept
// property that holds a field's value (a name or an address of more parts, nicknames, a
// property of a group) is written in that field's place, and a kept display name while
// the fields give the name they gave when it was kept; the other kept telephones,
// e-mails and addresses go without their preference, which is the field's.
// 3.0 and 4.0 escape "\ , ;", write a line break (CR LF, CR or LF) as "\n" and fold lines
// at 75 octets; 2.1 writes values with line breaks, DEL, C1 controls or bytes beyond ASCII
// as quoted-printable UTF-8. The other C0 controls (all but the tab) are left out in every
// version, which VcardKontaktu says. What the version lacks is converted: 2.1 writes
// ANNIVERSARY as X-ANNIVERSARY, several nicknames as a NICKNAME each and CATEGORIES as
// 3.0 does; 2.1 and 3.0 write a 4.0 data: URI (a photo...) as base64 with its TYPE, 4.0
// writes base64 as a data: URI. A web page that is only "http://" and an e-mail that is
// only "@" (what the add dialog starts with) are not written.
VcardKontaktu ZapisVcard(const Kontakt& k, int n, VerziaVcard verzia,
                         const ZachovanaKarta& karta = {});

// A parameter's value or a type without what none can hold: a double quote, a C0 control
// character but the tab, DEL. The reader takes a type the same way, so that it reads the
// same as in the card written of it.
std::string BezNepovolenychVParametri(std::string_view hodnota);

// The FN ZapisVcard writes of the fields: "first surname", else either of them, the
// nickname, the e-mail or "Kontakt n".
std::string ZobrazovaneMenoVcard(const Kontakt& k, int n);

// The text of ZapisVcard.
std::string KartaVcard(const Kontakt& k, int n, VerziaVcard verzia,
                       const ZachovanaKarta& karta = {});

// A property's content lines as `verzia` writes them, appended to `ciel`; whether control
// characters were left out.
bool PridajVlastnost(std::string& ciel, const Vlastnost& v, VerziaVcard verzia);
