/*
 * Turns the state of the last sync into lines of text and back, and keeps it in one file under the
 * store's root. UlozStav encodes and replaces the file; CitajStav reads it under a size limit and
 * hands the bytes to DekodujStav, which takes all of it or nothing. The writer and the reader walk
 * the same order of lines with no names on them, so a change to one needs the same change in the
 * other and a new header line.
 */
#include "stav_synchronizacie.h"

#include "chyba_suboru.h"
#include "kodovanie.h"
#include "operacie_suborov.h"
#include "textovy_subor.h"

#include <QByteArray>

#include <charconv>

namespace {

constexpr std::string_view Hlavicka = "Tobrel synchronizacia 1";
// A state of 100,000 links is a few tens of megabytes.
constexpr std::size_t NajvacsiStav = std::size_t{256} << 20;

// UIDs, addresses, ETags and tokens are the server's: written percent-encoded, so that any
// byte they hold reads back the same.
std::string Zakoduj(const std::string& text) {
    // A line break inside a value is encoded too, so a value from the server cannot split its line
    // and shift those after it.
    return QByteArray::fromStdString(text).toPercentEncoding().toStdString();
}
std::string Dekoduj(std::string_view text) {
    return QByteArray::fromPercentEncoding(QByteArray(text.data(), qsizetype(text.size())))
        .toStdString();
}

} // namespace

std::filesystem::path PriecinokSynchronizacie(const std::filesystem::path& koren) {
    return koren / "Synchronizacia";
}

std::filesystem::path CestaStavu(const std::filesystem::path& koren) {
    return PriecinokSynchronizacie(koren) / "stav.txt";
}

std::string ZakodujStav(const StavSynchronizacie& stav, const std::filesystem::path& cesta) {
    std::vector<std::string> riadky;
    // Four lines of header, then 16 for a link: five of its own and the eleven fields. A link with
    // a goal takes 34 more: three sets of fields and one ETag.
    riadky.reserve(4 + stav.odkazy.size() * (5 + PocetPoliKontaktu));
    riadky.emplace_back(Hlavicka);
    riadky.push_back(Zakoduj(stav.adresar));
    riadky.push_back(Zakoduj(stav.token));
    riadky.push_back(std::to_string(stav.odkazy.size()));
    for (const Odkaz& o : stav.odkazy) {
        riadky.push_back(Zakoduj(o.uid));
        riadky.push_back(Zakoduj(o.href));
        riadky.push_back(Zakoduj(o.etag));
        riadky.emplace_back(o.overitTu ? "1" : "0");
        riadky.emplace_back(o.ciel ? "1" : "0");
        for (const auto pole : PoliaKontaktu)
            riadky.push_back(o.zaklad.*pole);
        if (o.ciel) {
            for (const auto pole : PoliaKontaktu)
                riadky.push_back(*o.ciel.*pole);
            for (const auto pole : PoliaKontaktu)
                riadky.push_back(o.zakladTu.*pole);
            for (const auto pole : PoliaKontaktu)
                riadky.push_back(o.zakladServera.*pole);
            riadky.push_back(Zakoduj(o.etagServera));
        }
    }
    return ZakodujRiadky(riadky, cesta);
}

std::optional<StavSynchronizacie> DekodujStav(std::string_view bajty) {
    std::vector<std::string_view> riadky;
    // The last line must end in CR LF as well, so a file cut in the middle of a line is refused.
    for (std::size_t i = 0; i < bajty.size();) {
        const std::size_t koniec = bajty.find("\r\n", i);
        if (koniec == std::string_view::npos)
            return std::nullopt;
        riadky.push_back(bajty.substr(i, koniec - i));
        i = koniec + 2;
    }
    if (riadky.size() < 4 || riadky[0] != Hlavicka)
        return std::nullopt;
    std::size_t pocet = 0;
    const auto [koniec, chyba] =
        std::from_chars(riadky[3].data(), riadky[3].data() + riadky[3].size(), pocet);
    constexpr std::size_t naOdkaz = 5 + PocetPoliKontaktu;
    // The number must fill its line, so "12x" is refused. The count is held against the lines
    // really there before resize uses it: 36 lines leave room for two links at most, and a damaged
    // count cannot ask for huge memory.
    if (chyba != std::errc{} || koniec != riadky[3].data() + riadky[3].size() ||
        pocet > (riadky.size() - 4) / naOdkaz)
        return std::nullopt;
    StavSynchronizacie stav;
    stav.adresar = Dekoduj(riadky[1]);
    stav.token = Dekoduj(riadky[2]);
    stav.odkazy.resize(pocet);
    std::size_t r = 4;
    const auto priznak = [&](bool& hodnota) {
        if (riadky[r] != "0" && riadky[r] != "1")
            return false;
        hodnota = riadky[r++] == "1";
        return true;
    };
    const auto polia = [&](Kontakt& k) {
        for (const auto pole : PoliaKontaktu)
            k.*pole = ZCp1250(riadky[r++]);
    };
    for (Odkaz& o : stav.odkazy) {
        // Checked again for each link, because a goal in an earlier one takes more lines than the
        // check of the count allowed for. The reads of riadky[r] below rely on it.
        if (riadky.size() - r < naOdkaz)
            return std::nullopt;
        o.uid = Dekoduj(riadky[r++]);
        o.href = Dekoduj(riadky[r++]);
        o.etag = Dekoduj(riadky[r++]);
        bool ciel = false;
        if (!priznak(o.overitTu) || !priznak(ciel))
            return std::nullopt;
        polia(o.zaklad);
        if (ciel) {
            if (riadky.size() - r < std::size_t{3 * PocetPoliKontaktu + 1})
                return std::nullopt;
            polia(o.ciel.emplace());
            polia(o.zakladTu);
            polia(o.zakladServera);
            o.etagServera = Dekoduj(riadky[r++]);
        }
        if (o.uid.empty() || o.href.empty())
            return std::nullopt;
    }
    if (r != riadky.size())
        return std::nullopt;
    return stav;
}

std::optional<StavSynchronizacie> CitajStav(const std::filesystem::path& koren) {
    const auto subor = PrecitajSubor(CestaStavu(koren), NajvacsiStav);
    // No file is a first sync, not an error; only a file too large or unreadable as a state gives
    // nothing.
    if (!subor)
        return StavSynchronizacie{};
    if (subor->vacsi)
        return std::nullopt;
    return DekodujStav(subor->bajty);
}

void UlozStav(const std::filesystem::path& koren, const StavSynchronizacie& stav) {
    const auto priecinok = PriecinokSynchronizacie(koren);
    std::error_code kod;
    // The root is flushed only when the folder is new, so that its entry outlasts a power cut. An
    // existing folder returns false with no error code and goes straight on to the write.
    if (std::filesystem::create_directory(priecinok, kod))
        SynchronizujPriecinok(koren);
    else if (kod)
        throw ChybaSuboru(kod, priecinok);
    const auto cesta = CestaStavu(koren);
    ZapisSuborAtomicky(cesta, ZakodujStav(stav, cesta));
}

void ZabudniStav(const std::filesystem::path& koren) {
    const auto cesta = CestaStavu(koren);
    if (const std::error_code kod = OdstranAkExistuje(cesta))
        throw ChybaSuboru(kod, cesta);
    // The folder may never have been made, when no state was saved; there is then nothing to
    // flush.
    if (CestaExistuje(PriecinokSynchronizacie(koren)))
        SynchronizujPriecinok(PriecinokSynchronizacie(koren));
}
