// Drives a store through a random sequence of adds, imports, imports taken back,
// overwrites, merges of duplicates, deletes and delete-alls, with and without the trash,
// undos, and restores and removals for good from the trash until it is killed. The crash test
// kills it at random moments and checks the store against the log this program keeps.
//
//   havaria <store folder> <log file> <seed> <operations>
//
// The program first opens the store as Tobrel does on start (count, list build with its
// repairs), then writes one byte "r" to stdout and starts. Each operation is logged, and
// the log synced, before it starts ("Z ..." line) and after it has ended ("H" line); right
// before it starts, its letter (P add, I import, R import taken back, U overwrite, L merge,
// O delete, V delete all, D delete into the trash, W delete all into the trash, B undo,
// N restore from the trash, T remove from the trash for good) goes to stdout, so that the
// test can aim a kill at an operation of one kind. O and V are an older copy's, which knows
// nothing of the trash. An undo logs what it will do: "x" nothing (no step, or one that
// no longer applies), "i" and a count for the import it takes back to the trash, "d", the
// number and the contacts it brings back from the trash there; a restore and a removal
// log their contact. An import taken back is cancelled after its first batch and what it added is
// removed again; the removal is logged ("S" line) and announced ("S") when it starts.
// Fields are logged as "x" followed by the hex of their UTF-8 bytes; an import logs the
// number of its contacts and then their fields, a merge the count and the numbers of its
// contacts and then the merged fields. Half the contacts added or imported bring a whole
// card, named uniquely over every run; its name ("k" and the name, "k" alone for none)
// follows the contact's fields, and an overwrite and a merge keep the card of the contact
// they write.
#include "chyba_suboru.h"
#include "duplicity.h"
#include "karta_havarie.h"
#include "kodovanie.h"
#include "kos.h"
#include "sklad.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Small enough that every record file stays short and the kills stay quick to check.
constexpr int NajviacKontaktov = 12;

class Dennik {
public:
    explicit Dennik(const char* cesta)
        : fd_(::open(cesta, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644)) {
        if (fd_ < 0)
            throw ChybaSuboru(std::error_code(errno, std::generic_category()), cesta);
    }
    ~Dennik() { ::close(fd_); }
    Dennik(const Dennik&) = delete;
    Dennik& operator=(const Dennik&) = delete;

    // One write per line, so that a kill leaves at most the last line cut short.
    void Zapis(const std::string& riadok) {
        const std::string s = riadok + "\n";
        if (::write(fd_, s.data(), s.size()) != static_cast<ssize_t>(s.size()) || ::fsync(fd_) != 0)
            throw ChybaSuboru(std::error_code(errno, std::generic_category()), "log");
    }

    // Logs the operation, then announces it on stdout.
    void Zacni(const std::string& riadok) {
        Zapis(riadok);
        Oznam(riadok[2]);
    }

    // Logs and announces the start of an import's removal.
    void ZacniOdstranenie() {
        Zapis("S");
        Oznam('S');
    }

private:
    static void Oznam(char druh) {
        if (::write(STDOUT_FILENO, &druh, 1) != 1)
            throw ChybaSuboru(std::error_code(errno, std::generic_category()), "stdout");
    }

    int fd_;
};

std::string Hex(const std::string& text) {
    static constexpr char cislice[] = "0123456789abcdef";
    std::string vysledok = "x";
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        vysledok += cislice[b >> 4];
        vysledok += cislice[b & 0xF];
    }
    return vysledok;
}

std::string Polia(const Kontakt& k) {
    std::string riadok;
    for (const auto pole : PoliaKontaktu)
        riadok.append(" ").append(Hex(k.*pole));
    return riadok;
}

// Any byte the store can write and read back: all of code page 1250 except the line ends
// and the end-of-file byte. A quarter of the fields are empty.
Kontakt NahodnyKontakt(std::mt19937& nahoda) {
    std::uniform_int_distribution<int> dlzka(0, 9);
    std::uniform_int_distribution<int> bajt(1, 255);
    Kontakt k;
    for (const auto pole : PoliaKontaktu) {
        std::string bajty;
        int n = dlzka(nahoda);
        n = n < 3 ? 0 : n - 2;
        while (static_cast<int>(bajty.size()) < n) {
            const int b = bajt(nahoda);
            if (b != '\r' && b != '\n' && b != 0x1A)
                bajty += static_cast<char>(b);
        }
        k.*pole = ZCp1250(bajty);
    }
    return k;
}

std::string Karta(const std::string& karta) {
    return karta.empty() ? " k" : " k" + NazovKartyHavarie(karta);
}

// Kept small too, so that reading it for a restore stays quick.
constexpr std::size_t NajviacVKose = 30;

// Two or three of the numbers 1 .. pocet, each once, in any order.
std::vector<int> DveAzTriCisla(int pocet, std::mt19937& nahoda) {
    std::vector<int> cisla(static_cast<std::size_t>(pocet));
    for (int i = 0; i < pocet; ++i)
        cisla[static_cast<std::size_t>(i)] = i + 1;
    std::shuffle(cisla.begin(), cisla.end(), nahoda);
    cisla.resize(std::min<std::size_t>(cisla.size(),
                                       std::uniform_int_distribution<std::size_t>(2, 3)(nahoda)));
    return cisla;
}

void Spusti(Sklad& sklad, Kos& kos, Dennik& dennik, std::mt19937& nahoda, long operacii,
            const std::string& beh) {
    std::uniform_int_distribution<int> volba(0, 99);
    std::size_t vKose = kos.Obsah().size();
    long kariet = 0;
    // A card for half the contacts, as the name logged and the text stored.
    const auto novaKarta = [&](std::string& text) {
        text.clear();
        if (nahoda() % 2)
            return std::string(" k");
        const std::string nazov = beh + "." + std::to_string(++kariet);
        text = KartaHavarie(nazov);
        return " k" + nazov;
    };
    for (long i = 0; i < operacii; ++i) {
        const int pocet = sklad.PocetKontaktov();
        const int v = volba(nahoda);
        const int n = pocet > 0 ? std::uniform_int_distribution<int>(1, pocet)(nahoda) : 0;
        if (pocet == 0 || (v < 40 && pocet < NajviacKontaktov)) {
            const Kontakt k = NahodnyKontakt(nahoda);
            std::string karta;
            const std::string riadok = "Z P" + Polia(k) + novaKarta(karta);
            dennik.Zacni(riadok);
            sklad.PridajKontakt(k, karta);
        } else if (v < 58 && pocet < NajviacKontaktov) {
            // Several batches of a few contacts, so that kills meet every step of a batch.
            const bool zrusit = v >= 50;
            std::vector<Kontakt> kontakty(
                static_cast<std::size_t>(std::uniform_int_distribution<int>(1, 9)(nahoda)));
            std::vector<std::string> karty(kontakty.size());
            std::string riadok =
                std::string(zrusit ? "Z R " : "Z I ") + std::to_string(kontakty.size());
            for (std::size_t j = 0; j < kontakty.size(); ++j) {
                kontakty[j] = NahodnyKontakt(nahoda);
                riadok += Polia(kontakty[j]) + novaKarta(karty[j]);
            }
            dennik.Zacni(riadok);
            if (zrusit) {
                const int pridane = sklad.PridajKontakty(
                    kontakty, karty, [](int) { return false; }, 3);
                dennik.ZacniOdstranenie();
                sklad.OdstranPosledne(pridane);
            } else {
                const int pridane = sklad.PridajKontakty(kontakty, karty, {}, 3);
                kos.ZaznamenajImport(pocet + 1, pridane);
            }
        } else if (v < 64 || (v < 72 && pocet < 2)) {
            const Kontakt k = NahodnyKontakt(nahoda);
            dennik.Zacni("Z U " + std::to_string(n) + Polia(k));
            sklad.PrepisKontakt(n, k);
        } else if (v < 72) {
            // Two or three contacts anywhere in the store, in any order, as a group comes.
            const std::vector<int> cisla = DveAzTriCisla(pocet, nahoda);
            const Kontakt k = NahodnyKontakt(nahoda);
            std::string riadok = "Z L " + std::to_string(cisla.size());
            for (const int c : cisla)
                riadok += " " + std::to_string(c);
            dennik.Zacni(riadok + Polia(k));
            ZlucKontakty(sklad, cisla, k);
        } else if (v < 76) {
            // New cards for two or three contacts anywhere in the store, saved together in
            // batches of two, so that kills meet every step of a batch.
            const std::vector<int> cisla = DveAzTriCisla(pocet, nahoda);
            std::vector<std::string> karty;
            std::string riadok = "Z K " + std::to_string(cisla.size());
            for (const int c : cisla) {
                const std::string nazov = beh + "." + std::to_string(++kariet);
                karty.push_back(KartaHavarie(nazov));
                riadok += " " + std::to_string(c) + " k" + nazov;
            }
            dennik.Zacni(riadok);
            sklad.UlozKarty(cisla, karty, 2);
        } else if (vKose > NajviacVKose || (v >= 93 && v < 96 && vKose > 0)) {
            auto obsah = kos.Obsah();
            const auto& o =
                obsah[std::uniform_int_distribution<std::size_t>(0, obsah.size() - 1)(nahoda)];
            const bool natrvalo = v < 93 || v > 94;
            dennik.Zacni((natrvalo ? "Z T" : "Z N") + Polia(o.kontakt) + Karta(o.karta));
            if (natrvalo)
                kos.OdstranNatrvalo({&o, 1});
            else
                kos.Obnov({&o, 1});
            --vKose;
        } else if (v < 80) {
            dennik.Zacni("Z O " + std::to_string(n));
            sklad.OdstranKontakt(n);
        } else if (v < 86) {
            dennik.Zacni("Z D " + std::to_string(n));
            kos.OdstranKontakt(n);
            ++vKose;
        } else if (v < 88) {
            dennik.Zacni("Z W");
            kos.OdstranVsetky();
            vKose += static_cast<std::size_t>(pocet);
        } else if (v < 93) {
            std::string riadok = "Z B x";
            if (!kos.Kroky().empty() && kos.Plati(kos.Kroky().back())) {
                const KrokSpat& krok = kos.Kroky().back();
                if (krok.druh == KrokSpat::Druh::Import) {
                    riadok = "Z B i " + std::to_string(krok.pocet);
                    vKose += static_cast<std::size_t>(krok.pocet);
                } else {
                    riadok =
                        "Z B d " + std::to_string(krok.cislo) + " " + std::to_string(krok.pocet);
                    auto obsah = kos.Obsah();
                    std::erase_if(obsah,
                                  [&](const auto& o) { return o.priecinok != krok.priecinok; });
                    std::sort(obsah.begin(), obsah.end(),
                              [](const auto& a, const auto& b) { return a.cislo < b.cislo; });
                    for (const auto& o : obsah)
                        riadok += Polia(o.kontakt) + Karta(o.karta);
                    vKose -= obsah.size();
                }
            }
            dennik.Zacni(riadok);
            kos.Spat();
        } else {
            dennik.Zacni("Z V");
            sklad.OdstranVsetky();
        }
        dennik.Zapis("H");
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: havaria <store folder> <log file> <seed> <operations>\n");
        return 2;
    }
    try {
        Dennik dennik(argv[2]);
        std::mt19937 nahoda(static_cast<std::mt19937::result_type>(std::stoul(argv[3])));
        Sklad sklad(argv[1]);
        if (!sklad.PocetExistuje()) {
            std::fprintf(stderr, "%s\n", SpravaChybaPoctu);
            return 1;
        }
        sklad.NastavPocetKontaktov(sklad.NacitajPocet());
        sklad.NacitajZoznam();
        if (::write(STDOUT_FILENO, "r", 1) != 1)
            return 1;
        Kos kos(sklad);
        Spusti(sklad, kos, dennik, nahoda, std::stol(argv[4]), argv[3]);
    } catch (const std::exception& chyba) {
        std::fprintf(stderr, "%s\n", chyba.what());
        return 1;
    }
    return 0;
}
