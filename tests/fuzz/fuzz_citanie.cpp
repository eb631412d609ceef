// Fuzz target of the readers: one input is read as a record file, as a count file, as
// bytes and as text for the code page, and as the eleven fields of a new contact. A broken
// property prints its name and aborts, which libFuzzer and the corpus replay both report.
#include "chyba_suboru.h"
#include "kodovanie.h"
#include "operacie_suborov.h"
#include "sklad.h"
#include "textovy_subor.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

// Runs each input through four independent checks, which compare what the store and the code page
// functions return with a result worked out here, and abort on the first difference. All inputs
// share one temporary folder, but every input gets a new Sklad and starts with records 1 to 3
// removed. Record 1 holds the raw input, record 2 its copy written by the store, and record 3 the
// contact built from fields. A ChybaSuboru counts as an expected outcome only inside the try
// blocks; thrown elsewhere, it escapes the target and ends the run.
void Over(bool podmienka, const char* vlastnost) {
    if (!podmienka) {
        std::fprintf(stderr, "property broken: %s\n", vlastnost);
        std::abort();
    }
}

// The stream is a temporary, so the file is flushed and closed when the statement ends, before the
// store opens it. Opening it this way also drops any earlier content.
void Zapis(const fs::path& cesta, std::string_view obsah) {
    std::ofstream(cesta, std::ios::binary).write(obsah.data(), static_cast<long>(obsah.size()));
}

std::string Citaj(const fs::path& cesta) {
    std::ifstream subor(cesta, std::ios::binary);
    return {std::istreambuf_iterator<char>(subor), {}};
}

// One store folder for the whole run, below TMPDIR (a memory file system keeps the
// fuzzer fast).
class Priecinok {
public:
    Priecinok() {
        const char* tmp = std::getenv("TMPDIR");
        std::string vzor = std::string(tmp && *tmp ? tmp : "/tmp") + "/tobrel-fuzz-XXXXXX";
        // mkdtemp replaces the six X characters in place, so it needs the writable buffer, and
        // koren_ can be set only afterwards.
        Over(::mkdtemp(vzor.data()) != nullptr, "a temporary folder can be made");
        koren_ = vzor;
        fs::create_directory(koren_ / "Kontakty");
    }
    ~Priecinok() {
        // The overload taking an error code keeps remove_all from throwing a file system error out
        // of the destructor.
        std::error_code chyba;
        fs::remove_all(koren_, chyba);
    }
    Priecinok(const Priecinok&) = delete;
    Priecinok& operator=(const Priecinok&) = delete;
    const fs::path& Koren() const { return koren_; }

private:
    fs::path koren_;
};

// Exactly eleven lines, each ended by CR LF, with no other CR, LF or 0x1A: the form the
// store writes.
bool JeTvarZaznamu(std::string_view bajty) {
    int riadkov = 0;
    for (std::size_t i = 0; i < bajty.size(); ++i) {
        const char c = bajty[i];
        // A line feed seen here stands alone, because the one in a CR LF pair is skipped together
        // with its CR below.
        if (c == '\x1A' || c == '\n')
            return false;
        if (c == '\r') {
            if (i + 1 >= bajty.size() || bajty[i + 1] != '\n')
                return false;
            ++riadkov;
            ++i;
        }
    }
    // The ending is checked too, because text after the eleventh line end does not change the
    // count: eleven bare CR LF pairs pass as eleven empty lines, but the same bytes followed by
    // "a" fail.
    return riadkov == PocetPoliKontaktu && bajty.ends_with("\r\n");
}

void OverKodovanie(std::string_view bajty) {
    const std::string text = ZCp1250(bajty);
    Over(DoCp1250(text) == std::string(bajty), "every byte reads to a character that writes back "
                                               "to the same byte");
    Over(!PrvyZnakMimoCp1250(text), "text read from bytes holds only code page characters");

    // From here the same bytes are taken as text rather than as code page bytes, so the conversion
    // may fail; both functions must then agree on it.
    const auto zakodovany = DoCp1250(bajty);
    Over(zakodovany.has_value() == !PrvyZnakMimoCp1250(bajty).has_value(),
         "a text converts exactly when no character lies outside the code page");
    if (zakodovany)
        Over(ZCp1250(*zakodovany) == bajty, "a text that converts reads back identically");
}

void OverPocet(Sklad& sklad, std::string_view bajty) {
    std::optional<std::int32_t> cislo;
    try {
        CitacTextu citac(std::string(bajty), "config.cfg");
        cislo = citac.CitajCislo();
        // The number is already assigned, so an error thrown while reading the rest of the line
        // does not withdraw it, and the store is still expected to return it.
        citac.CitajRiadok();
    } catch (const ChybaSuboru&) {
    }
    Zapis(sklad.CestaPoctu(), bajty);
    std::optional<int> pocet;
    try {
        pocet = sklad.NacitajPocet();
    } catch (const ChybaSuboru&) {
    }
    // A 5 must come back as 5, while -3 or an unreadable number must give no count, which here
    // means that NacitajPocet threw.
    Over(pocet == (cislo && *cislo >= 0 ? cislo : std::nullopt),
         "the count is the number read, unless that is negative");
    if (pocet) {
        sklad.NastavPocetKontaktov(*pocet);
        sklad.UlozPocet();
        Over(sklad.NacitajPocet() == *pocet, "a count written reads back");
    }
}

void OverZaznam(Sklad& sklad, std::string_view bajty) {
    Zapis(sklad.CestaKontaktu(1), bajty);
    // Outside any try block on purpose of the property: whatever bytes the record holds, opening
    // it must not throw.
    const Kontakt k = sklad.OtvorKontakt(1);
    bool zalomenie = false;
    for (const auto pole : PoliaKontaktu) {
        const std::string& text = k.*pole;
        Over(text.find_first_of("\r\x1A") == std::string::npos,
             "a field read holds no CR and no end-of-file byte");
        zalomenie = zalomenie || text.find('\n') != std::string::npos;
    }

    // The list build reads the record on a path of its own; it must show what OtvorKontakt
    // reads, each field cut to what a cell holds.
    int oznamov = 0;
    sklad.NastavOznamovanie([&](const std::string&) { ++oznamov; });
    // Replaces the count left by OverPocet, so that it matches the single record present. The
    // count has to be set before the list is built from it.
    Zapis(sklad.CestaPoctu(), "1\r\n");
    sklad.NastavPocetKontaktov(sklad.NacitajPocet());
    sklad.NacitajZoznam();
    Over(oznamov == 0 && sklad.PocetKontaktov() == 1, "a present record needs no repair");
    Kontakt bunky = k;
    // The cut is made on code page bytes, one per character, so it cannot split a character that
    // takes several bytes in UTF-8.
    for (const auto pole : PoliaKontaktu)
        bunky.*pole = ZCp1250(DoCp1250(k.*pole).value().substr(0, ZoznamKontaktov::NajdlhsiaBunka));
    const auto riadok = ZoznamKontaktov::TextyKontaktu(bunky);
    // Column 0 is not compared, and the expected texts start at column 1, hence the index one
    // lower.
    for (int stlpec = 1; stlpec < ZoznamKontaktov::PocetStlpcov; ++stlpec)
        Over(sklad.Zoznam().Text(1, stlpec) == riadok[static_cast<std::size_t>(stlpec - 1)],
             "the list shows the record as OtvorKontakt reads it");

    const fs::path kopia = sklad.CestaKontaktu(2);
    try {
        sklad.UlozKontakt(2, k);
        Over(!zalomenie, "a field holding a line break is refused");
        Over(sklad.OtvorKontakt(2) == k, "a record read, written and read again is the same");
        // Only input already in that form can be compared by bytes; other input may read to the
        // same contact from a different layout.
        if (JeTvarZaznamu(bajty))
            Over(Citaj(kopia) == bajty, "a record in the store's own form is written back "
                                        "byte for byte");
    } catch (const ChybaSuboru&) {
        Over(zalomenie, "a record read can be written back unless a field holds a line break");
        Over(!fs::exists(kopia), "a refused record leaves no file");
    }
}

// The input as the fields of a new contact, separated by 0xFF, a byte UTF-8 never uses.
void OverNovyKontakt(Sklad& sklad, std::string_view bajty) {
    Kontakt k;
    bool zapisatelny = true;
    for (const auto pole : PoliaKontaktu) {
        // Without a separator find returns npos, which the minimum turns into the end of the
        // input. For "ab", 0xFF, "c" the first field is "ab" and three bytes go; the second is
        // "c", the clamp removes just that one byte, and the other nine fields stay empty.
        const std::size_t koniec = std::min(bajty.find('\xFF'), bajty.size());
        k.*pole = std::string(bajty.substr(0, koniec));
        bajty.remove_prefix(std::min(koniec + 1, bajty.size()));
        zapisatelny = zapisatelny && (k.*pole).find_first_of("\r\n\x1A") == std::string::npos &&
                      DoCp1250(k.*pole).has_value();
    }
    const fs::path cesta = sklad.CestaKontaktu(3);
    try {
        sklad.UlozKontakt(3, k);
        Over(zapisatelny, "a field with a line break or a character outside the code page is "
                          "refused");
        Over(sklad.OtvorKontakt(3) == k, "a contact written reads back identically");
    } catch (const ChybaSuboru&) {
        Over(!zapisatelny, "a contact of code page characters without line breaks is written");
        Over(!fs::exists(cesta), "a refused contact leaves no file");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so it is removed on a normal exit; abort runs no destructors, so the folder remains
    // after a broken property.
    static Priecinok priecinok;
    const std::string_view bajty(reinterpret_cast<const char*>(data), size);
    Sklad sklad(priecinok.Koren());
    // Needed for the checks that a refused save leaves no file, which a record from an earlier
    // input would break.
    for (int n = 1; n <= 3; ++n)
        fs::remove(sklad.CestaKontaktu(n));

    OverKodovanie(bajty);
    OverPocet(sklad, bajty);
    OverZaznam(sklad, bajty);
    OverNovyKontakt(sklad, bajty);

    // Comes last so that it covers the saves of all the checks, refused ones included.
    for (const auto& polozka : fs::recursive_directory_iterator(priecinok.Koren()))
        Over(!JeDocasnySubor(polozka.path().filename().string()), "no temporary file is left");
    return 0;
}
