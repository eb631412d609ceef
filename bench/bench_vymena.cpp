// Measures the import of 10,000 contacts from one vCard 3.0 file into an empty store (the
// file read, the plan made, the contacts added) and into a store of 100,000 (its contacts
// read for the comparison first) against writing and syncing the same 10,000 record files
// with plain system calls, and the parsing alone (the plan made from the file in memory)
// against one plain pass over its bytes. Each pair runs alternately and the median of the
// rounds is printed with the ratio and its goal. Last, the peak memory of the plan of a
// large file of tiny cards and one of tiny rows, each made in a process of its own, against
// the file's size.
#include "operacie_suborov.h"
#include "plan_importu.h"
#include "sklad.h"
#include "spolocne.h"
#include "textovy_subor.h"
#include "vcard_zapis.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int PocetKontaktov = 10000;
constexpr int KolaImportu = 5;
constexpr int KolaCitania = 9;
constexpr double CielImportu = 1.5;
constexpr double CielCitania = 50.0; // MB/s
constexpr int VelkySklad = 100000;
constexpr std::size_t VelkostVelkehoSuboru = std::size_t{64} << 20;
constexpr double CielPamate = 4.0; // times the file's size

constexpr std::array<const char*, 8> Mena = {"Ján",   "Mária", "Ľubomír", "Zuzana",
                                             "Peter", "Eva",   "Štefan",  "Katarína"};
constexpr std::array<const char*, 8> Priezviska = {"Kováč",   "Horváthová", "Ďuriš", "Tóth",
                                                   "Kráľová", "Šimko",      "Nagy",  "Ružičková"};
constexpr std::array<const char*, 6> Mesta = {"Bratislava", "Košice",          "Žilina",
                                              "Nitra",      "Banská Bystrica", "Prešov"};

// Contact i: Slovak names and places, digits that differ from contact to contact.
Kontakt VzorovyKontakt(int i) {
    const auto n = static_cast<std::size_t>(i);
    const std::string cislo = std::to_string(100000 + (i * 7919) % 900000);
    std::string psc = "0";
    psc += std::to_string(10 + i % 90);
    psc += " 01";
    return {Mena[n % Mena.size()],
            std::string(Priezviska[(n / 8) % Priezviska.size()]) + " " + std::to_string(i),
            i % 3 == 0 ? "Ďuri" : "",
            i % 4 == 0 ? "vedúci predajne" : "",
            std::string("Štúrova ").append(std::to_string(i % 200 + 1)),
            Mesta[n % Mesta.size()],
            psc,
            std::string("02 ").append(cislo),
            std::string("kontakt").append(std::to_string(i)).append("@azet.sk"),
            i % 5 == 0 ? std::string("http://www.example.sk/").append(std::to_string(i)) : "",
            std::string("0905 ").append(cislo)};
}

void ZapisSubor(const fs::path& cesta, const std::string& obsah) {
    const int fd = ::open(cesta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, obsah.data(), obsah.size()) != static_cast<ssize_t>(obsah.size()) ||
        ::fsync(fd) != 0 || ::close(fd) != 0)
        Zlyhaj("cannot write " + cesta.string());
}

fs::path PrazdnySklad(const fs::path& zaklad, int kolo, const char* druh) {
    const fs::path koren = zaklad / (std::string(druh) + std::to_string(kolo));
    fs::create_directories(koren / "Kontakty");
    ZapisSubor(koren / "config.cfg", "0\r\n");
    return koren;
}

void Vypis(const char* co, double ms, const char* zaklad, double zakladMs, double ciel) {
    std::printf("%-52s %10s   %-34s %10s   ratio %.2f (goal <= %.2f)\n", co, Trvanie(ms).c_str(),
                zaklad, Trvanie(zakladMs).c_str(), ms / zakladMs, ciel);
}

// A store of `pocet` contacts other than those imported, written plainly and unsynced: only
// its reading is measured.
fs::path NaplnenySklad(const fs::path& zaklad, int pocet) {
    const fs::path koren = zaklad / "velky";
    fs::create_directories(koren / "Kontakty");
    for (int i = 1; i <= pocet; ++i) {
        std::array<std::string, PocetPoliKontaktu> riadky;
        const Kontakt k = VzorovyKontakt(PocetKontaktov + i); // none of them imported
        for (std::size_t p = 0; p < riadky.size(); ++p)
            riadky[p] = k.*PoliaKontaktu[p];
        std::ofstream(koren / "Kontakty" / ("kon" + std::to_string(i) + ".jdb"), std::ios::binary)
            << ZakodujRiadky(riadky, "kon.jdb");
    }
    std::ofstream(koren / "config.cfg", std::ios::binary) << pocet << "\r\n";
    return koren;
}

// A file of tiny contacts, `zaciatok` and then `zaznam(i)` until it has `velkost` bytes.
fs::path DrobnyObsah(const fs::path& cesta, const std::string& zaciatok,
                     const std::function<std::string(int)>& zaznam, std::size_t velkost) {
    std::string text = zaciatok;
    for (int i = 1; text.size() < velkost; ++i)
        text += zaznam(i);
    std::ofstream(cesta, std::ios::binary) << text;
    return cesta;
}

// The plan of `subor` made in a child process (this program, run again); its peak
// resident memory in bytes.
std::size_t PamatPlanu(const fs::path& subor) {
    const pid_t dieta = ::fork();
    if (dieta < 0)
        Zlyhaj("cannot fork");
    if (dieta == 0) {
        ::execl("/proc/self/exe", "bench_vymena", "--plan", subor.c_str(), nullptr);
        ::_exit(127);
    }
    int stav = 0;
    rusage spotreba{};
    if (::wait4(dieta, &stav, 0, &spotreba) != dieta || !WIFEXITED(stav) || WEXITSTATUS(stav) != 0)
        Zlyhaj("the plan of " + subor.string() + " failed");
    return static_cast<std::size_t>(spotreba.ru_maxrss) * 1024;
}

int UrobPlan(const fs::path& subor) {
    const std::vector cesty{subor};
    const PlanImportu plan = ZostavPlan(std::span<const fs::path>(cesty), {});
    return plan.chybneSubory.empty() || plan.chybneSubory[0].dovod == "Súbor je prázdny." ? 0 : 1;
}

void VypisPamat(const char* co, const fs::path& subor, std::size_t zakladna) {
    const auto velkost = static_cast<double>(fs::file_size(subor));
    const auto pamat = static_cast<double>(PamatPlanu(subor) - zakladna);
    std::printf("%-52s %7.0f MB   %-34s %7.0f MB   ratio %.2f (goal <= %.2f)\n", co, pamat / 1e6,
                "the file's size", velkost / 1e6, pamat / velkost, CielPamate);
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--plan")
        return UrobPlan(argv[2]);
    try {
        const DocasnyPriecinok priecinok(argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path());
        const fs::path& zaklad = priecinok.Cesta();

        std::vector<Kontakt> kontakty;
        std::string vcard;
        std::vector<std::string> zaznamy;
        for (int i = 1; i <= PocetKontaktov; ++i) {
            kontakty.push_back(VzorovyKontakt(i));
            vcard += KartaVcard(kontakty.back(), i, VerziaVcard::V30);
            std::array<std::string, PocetPoliKontaktu> riadky;
            for (std::size_t p = 0; p < riadky.size(); ++p)
                riadky[p] = kontakty.back().*PoliaKontaktu[p];
            zaznamy.push_back(ZakodujRiadky(riadky, "kon.jdb"));
        }
        const fs::path subor = zaklad / "kontakty.vcf";
        ZapisSubor(subor, vcard);

        std::vector<double> importy, surove;
        for (int kolo = 0; kolo < KolaImportu; ++kolo) {
            const fs::path koren = PrazdnySklad(zaklad, kolo, "import");
            importy.push_back(Zmeraj([&] {
                Sklad sklad(koren);
                const std::vector cesty{subor};
                const PlanImportu plan = ZostavPlan(std::span<const fs::path>(cesty), {});
                if (sklad.PridajKontakty(plan.NaZapis(false)) != PocetKontaktov)
                    Zlyhaj("the import did not add every contact");
            }));
            const fs::path surovy = PrazdnySklad(zaklad, kolo, "surove");
            surove.push_back(Zmeraj([&] {
                for (int i = 0; i < PocetKontaktov; ++i)
                    ZapisSubor(surovy / "Kontakty" / ("kon" + std::to_string(i + 1) + ".jdb"),
                               zaznamy[static_cast<std::size_t>(i)]);
            }));
            for (int i = 1; i <= PocetKontaktov; i += 997)
                if (NacitajSubor(koren / "Kontakty" / ("kon" + std::to_string(i) + ".jdb")) !=
                    zaznamy[static_cast<std::size_t>(i - 1)])
                    Zlyhaj("an imported record differs from its raw copy");
            fs::remove_all(koren);
            fs::remove_all(surovy);
        }

        std::vector<double> citania, prechody;
        std::size_t riadkov = 0;
        for (int kolo = 0; kolo < KolaCitania; ++kolo) {
            citania.push_back(Zmeraj([&] {
                const SuborImportu vstup{"kontakty.vcf", vcard};
                if (ZostavPlan(std::span(&vstup, 1), {}).polozky.size() != kontakty.size())
                    Zlyhaj("the plan lost contacts");
            }));
            prechody.push_back(
                Zmeraj([&] { riadkov = std::count(vcard.begin(), vcard.end(), '\n'); }));
        }

        std::printf("%d contacts, %.1f MB of vCard 3.0, %zu lines, in %s\n", PocetKontaktov,
                    static_cast<double>(vcard.size()) / 1e6, riadkov, zaklad.c_str());
        Vypis("import into an empty store (read, plan, add)", Median(importy),
              "write+fsync of the records", Median(surove), CielImportu);
        const double mbs = static_cast<double>(vcard.size()) / 1e6 / (Median(citania) / 1000.0);
        std::printf("%-52s %10s   %-34s %10s   ratio %.2f\n", "parsing (the plan from the file)",
                    Trvanie(Median(citania)).c_str(), "one pass counting its lines",
                    Trvanie(Median(prechody)).c_str(), Median(citania) / Median(prechody));
        std::printf("parsing speed: %.1f MB/s (goal >= %.0f MB/s)\n", mbs, CielCitania);

        const fs::path velky = NaplnenySklad(zaklad, VelkySklad);
        std::vector<double> doVelkeho, suroveDoVelkeho;
        for (int kolo = 0; kolo < KolaImportu; ++kolo) {
            doVelkeho.push_back(Zmeraj([&] {
                Sklad sklad(velky);
                sklad.NacitajPocetKontaktov();
                sklad.NacitajZoznam();
                std::vector<Kontakt> existujuce;
                sklad.CitajKontakty([&](Kontakt&& k) { existujuce.push_back(std::move(k)); });
                const std::vector cesty{subor};
                const PlanImportu plan = ZostavPlan(std::span<const fs::path>(cesty), existujuce);
                if (sklad.PridajKontakty(plan.NaZapis(false)) != PocetKontaktov)
                    Zlyhaj("the import did not add every contact");
                sklad.OdstranPosledne(PocetKontaktov);
            }));
            const fs::path surovy = PrazdnySklad(zaklad, kolo, "surove");
            suroveDoVelkeho.push_back(Zmeraj([&] {
                for (int i = 0; i < PocetKontaktov; ++i)
                    ZapisSubor(surovy / "Kontakty" / ("kon" + std::to_string(i + 1) + ".jdb"),
                               zaznamy[static_cast<std::size_t>(i)]);
            }));
            fs::remove_all(surovy);
        }
        Vypis("import into a store of 100,000 (list, read, plan, add)", Median(doVelkeho),
              "write+fsync of the records", Median(suroveDoVelkeho), CielImportu);

        const fs::path prazdny = zaklad / "prazdny.vcf";
        std::ofstream(prazdny, std::ios::binary) << "";
        const std::size_t zakladna = PamatPlanu(prazdny);
        const fs::path karty = DrobnyObsah(
            zaklad / "drobne.vcf", "",
            [](int i) {
                return "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ján " + std::to_string(i) +
                       "\r\nTEL:0905 " + std::to_string(100000 + i % 900000) + "\r\nEND:VCARD\r\n";
            },
            VelkostVelkehoSuboru);
        VypisPamat("peak memory of the plan, 64 MB of tiny cards", karty, zakladna);
        const fs::path riadky = DrobnyObsah(
            zaklad / "drobne.csv", "Given Name,Family Name,Phone 1 - Value\r\n",
            [](int i) {
                return "Ján,K" + std::to_string(i) + ",0905 " +
                       std::to_string(100000 + i % 900000) + "\r\n";
            },
            VelkostVelkehoSuboru);
        VypisPamat("peak memory of the plan, 64 MB of tiny rows", riadky, zakladna);
    } catch (const std::exception& chyba) {
        std::fprintf(stderr, "%s\n", chyba.what());
        return 1;
    }
    return 0;
}
