#pragma once

#include "kontakt.h"

#include <string>

enum class VerziaVcard { V21, V30, V40 };

// The clipboard's and drag and drop's type of a vCard.
inline constexpr const char* MimeVcard = "text/vcard";

// Contact n as one vCard: CR LF line ends, VERSION right after BEGIN, FN always, N, and
// each non-empty field in its property, one property per field whatever its bytes. 3.0
// and 4.0 escape "\ , ;", write a line break (CR LF, CR or LF) as "\n" and fold lines at
// 75 octets; 2.1 writes values with controls, line breaks or bytes beyond ASCII as
// quoted-printable UTF-8. A web page that is only "http://" and an e-mail that is only "@"
// (what the add dialog starts with) are not written.
std::string KartaVcard(const Kontakt& k, int n, VerziaVcard verzia);
