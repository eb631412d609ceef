/*
 * Reads text files from a byte string held in memory and builds the bytes of new ones. The reader
 * keeps one position that lines and numbers both advance, so the two kinds of read can be mixed,
 * and each ends at the start of a line or at the end of the text. Writing checks and converts
 * every line before any bytes are returned.
 */
#include "textovy_subor.h"

#include "chyba_suboru.h"
#include "kodovanie.h"

#include <charconv>
#include <utility>

namespace {

constexpr std::size_t NajdlhsieCislo = 32;

bool JeMedzera(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

CitacTextu::CitacTextu(std::string obsah, std::filesystem::path cesta)
    : obsah_(std::move(obsah)), cesta_(std::move(cesta)) {
    // Cutting the text here lets the other methods treat its size as the end of the file.
    if (const auto koniec = obsah_.find(KoniecSuboru); koniec != std::string::npos)
        obsah_.resize(koniec);
}

// The view points into `obsah_` and must not outlive the reader. An empty line and the end both
// give empty text, so Koniec() has to tell them apart.
std::string_view CitacTextu::CitajRiadok() {
    const std::size_t zaciatok = pozicia_;
    const std::size_t cr = obsah_.find('\r', zaciatok);
    const std::size_t koniec = cr == std::string::npos ? obsah_.size() : cr;
    // Left on the CR itself, so that the skip below consumes this line's end and not the next
    // one's.
    pozicia_ = koniec;
    PreskocZvysokRiadka();
    return std::string_view(obsah_).substr(zaciatok, koniec - zaciatok);
}

void CitacTextu::PreskocZvysokRiadka() {
    const std::size_t cr = obsah_.find('\r', pozicia_);
    if (cr == std::string::npos) {
        pozicia_ = obsah_.size();
        return;
    }
    pozicia_ = cr + 1;
    if (pozicia_ < obsah_.size() && obsah_[pozicia_] == '\n')
        ++pozicia_;
}

std::int32_t CitacTextu::CitajCislo() {
    while (pozicia_ < obsah_.size() && JeMedzera(obsah_[pozicia_]))
        ++pozicia_;
    if (Koniec())
        return 0;
    const std::size_t zaciatok = pozicia_;
    while (pozicia_ < obsah_.size() && pozicia_ - zaciatok < NajdlhsieCislo &&
           !JeMedzera(obsah_[pozicia_]))
        ++pozicia_;
    std::string_view slovo = std::string_view(obsah_).substr(zaciatok, pozicia_ - zaciatok);
    // std::from_chars accepts a minus but no plus. "+5" is read as 5, while "+-5" keeps its plus
    // and is refused.
    if (slovo.size() > 1 && slovo.front() == '+' && slovo[1] != '-')
        slovo.remove_prefix(1);
    std::int32_t cislo = 0;
    const auto [koniec, chyba] = std::from_chars(slovo.data(), slovo.data() + slovo.size(), cislo);
    // The error code catches missing digits and overflow such as 2147483648; the end pointer
    // catches "12a", where only 12 was read.
    if (chyba != std::errc() || koniec != slovo.data() + slovo.size())
        throw ChybaSuboru("Súbor neobsahuje platné číslo.", cesta_);
    PreskocZvysokRiadka();
    return cislo;
}

std::string ZakodujRiadky(std::span<const std::string> riadky, const std::filesystem::path& cesta) {
    std::string bajty;
    for (const std::string& riadok : riadky) {
        if (riadok.find_first_of(NepovoleneVRiadku) != std::string::npos)
            throw ChybaSuboru("Text obsahuje zalomenie riadka alebo znak konca súboru, "
                              "preto sa nedá uložiť.",
                              cesta);
        const auto zakodovany = DoCp1250(riadok);
        if (!zakodovany)
            throw ChybaSuboru("Znak „" + PrvyZnakMimoCp1250(riadok).value_or("?") +
                                  "“ sa nedá uložiť v kódovej stránke 1250.",
                              cesta);
        bajty += *zakodovany;
        bajty += "\r\n";
    }
    return bajty;
}

std::string RiadkyCisel(std::initializer_list<int> cisla) {
    std::string bajty;
    for (const int cislo : cisla)
        bajty += std::to_string(cislo) + "\r\n";
    return bajty;
}
