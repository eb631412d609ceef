// Faults made real without root: a full disk through RLIMIT_FSIZE at every byte of each
// store operation's writes, denied access in a child that has dropped to an unprivileged
// user, a file where the Kontakty folder should be and a folder where a record should be.
// Each fault must raise ChybaSuboru with the host's message and the file's path, and leave
// the store byte-identical or holding exactly the steps completed before it; a start
// afterwards finds every contact. The table of faults and changed files is printed at the
// end.
#include "chyba_suboru.h"
#include "sklad.h"
#include "subory.h"

#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <grp.h>
#include <set>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::string_literals;

Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

using Kontakty = std::vector<Kontakt>;

constexpr uid_t Nikto = 65534;

Kontakt Vzor(int i) {
    const auto s = std::to_string(i);
    return {"Ján" + s,    "Nováková" + s, "Ďuro" + s,   "riaditeľ" + s,    "Hlavná " + s,
            "Žilina",     "010 0" + s,    "041 55" + s, "j" + s + "@x.sk", "www.x" + s + ".sk",
            "0905 12" + s};
}

void Obnov(const fs::path& koren, const Snimka& snimka) {
    fs::remove_all(koren);
    fs::create_directories(koren);
    for (const auto& [cesta, obsah] : snimka) {
        if (obsah == "<folder>")
            fs::create_directories(koren / cesta);
        else
            Zapis(koren / cesta, obsah);
    }
}

// The store opened as the program opens it on start: its contacts, or nothing when the
// start raises an error.
std::optional<Kontakty> Start(const fs::path& koren) {
    try {
        Sklad sklad(koren);
        sklad.NastavPocetKontaktov(sklad.NacitajPocet());
        sklad.NacitajZoznam();
        Kontakty kontakty;
        for (int i = 1; i <= sklad.PocetKontaktov(); ++i)
            kontakty.push_back(sklad.OtvorKontakt(i));
        return kontakty;
    } catch (const ChybaSuboru&) {
        return std::nullopt;
    }
}

// The operations of the rows, on a store of three contacts that has been started.
void Vykonaj(Sklad& sklad, const std::string& operacia) {
    if (operacia == "start-up") {
        sklad.NastavPocetKontaktov(sklad.NacitajPocet());
        sklad.NacitajZoznam();
    } else if (operacia == "add") {
        sklad.PridajKontakt(Vzor(9));
    } else if (operacia == "overwrite 2") {
        sklad.PrepisKontakt(2, Vzor(8));
    } else if (operacia == "delete 2") {
        sklad.OdstranKontakt(2);
    } else if (operacia == "delete all") {
        sklad.OdstranVsetky();
    } else if (operacia == "open 2") {
        sklad.OtvorKontakt(2);
    } else {
        throw std::logic_error("no such operation: " + operacia);
    }
}

struct Vysledok {
    bool chyba = false;
    std::string sprava;
    fs::path cesta;
};

// Runs the operation in a child process, unprivileged when asked: root ignores permission
// bits, so a denied access needs another user. The outcome comes back through a pipe.
Vysledok VDetskomProcese(const fs::path& koren, int pocet, const std::string& operacia,
                         bool neprivilegovany) {
    int rura[2];
    if (::pipe(rura) != 0)
        throw std::runtime_error("pipe");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(rura[0]);
        std::string sprava;
        if (neprivilegovany && ::getuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(Nikto) != 0 || ::setuid(Nikto) != 0)) {
            sprava = "X\ncannot drop to an unprivileged user";
        } else {
            try {
                Sklad sklad(koren);
                sklad.NastavPocetKontaktov(pocet);
                Vykonaj(sklad, operacia);
                sprava = "OK";
            } catch (const ChybaSuboru& chyba) {
                sprava = "E\n" + chyba.sprava() + "\n" + chyba.cesta().string();
            } catch (const std::exception& chyba) {
                sprava = "X\n"s + chyba.what();
            }
        }
        const bool zapisane =
            ::write(rura[1], sprava.data(), sprava.size()) == static_cast<ssize_t>(sprava.size());
        ::_exit(zapisane ? 0 : 1);
    }
    ::close(rura[1]);
    std::string sprava;
    char blok[512];
    for (ssize_t n; (n = ::read(rura[0], blok, sizeof blok)) > 0;)
        sprava.append(blok, static_cast<std::size_t>(n));
    ::close(rura[0]);
    int stav = 0;
    ::waitpid(pid, &stav, 0);
    if (!WIFEXITED(stav) || WEXITSTATUS(stav) != 0 || sprava.empty())
        throw std::runtime_error("the child process failed");
    if (sprava.starts_with("X\n"))
        throw std::runtime_error(sprava.substr(2));
    if (sprava == "OK")
        return {};
    const auto riadok = sprava.find('\n', 2);
    return {true, sprava.substr(2, riadok - 2), sprava.substr(riadok + 1)};
}

// Whether a process of the unprivileged user can reach the folder at all.
bool Dosiahne(const fs::path& priecinok) {
    if (::getuid() != 0)
        return true;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const bool dosiahne = ::setgroups(0, nullptr) == 0 && ::setgid(Nikto) == 0 &&
                              ::setuid(Nikto) == 0 && ::access(priecinok.c_str(), X_OK) == 0;
        ::_exit(dosiahne ? 0 : 1);
    }
    int stav = 0;
    ::waitpid(pid, &stav, 0);
    return WIFEXITED(stav) && WEXITSTATUS(stav) == 0;
}

void ZmenVlastnika(const fs::path& koren) {
    if (::getuid() != 0)
        return;
    if (::chown(koren.c_str(), Nikto, Nikto) != 0)
        throw std::runtime_error("chown");
    for (const auto& polozka : fs::recursive_directory_iterator(koren))
        if (::lchown(polozka.path().c_str(), Nikto, Nikto) != 0)
            throw std::runtime_error("chown");
}

// Sets a row's fault up on a started store of three contacts.
void Priprav(const fs::path& koren, const std::string& porucha) {
    const auto kontakty = koren / "Kontakty";
    if (porucha == "file for Kontakty") {
        fs::remove_all(kontakty);
        Zapis(kontakty, "not a folder\r\n");
    } else if (porucha == "folder for record 2") {
        fs::remove(kontakty / "kon2.jdb");
        fs::create_directory(kontakty / "kon2.jdb");
    } else if (porucha == "read-only Kontakty") {
        fs::permissions(kontakty, fs::perms::owner_write, fs::perm_options::remove);
    } else if (porucha == "read-only Kontakty, record 2 missing") {
        fs::remove(kontakty / "kon2.jdb");
        fs::permissions(kontakty, fs::perms::owner_write, fs::perm_options::remove);
    } else if (porucha == "unreadable record 2") {
        fs::permissions(kontakty / "kon2.jdb", fs::perms::none);
    } else if (porucha == "unreadable count") {
        fs::permissions(koren / "config.cfg", fs::perms::none);
    } else if (porucha == "read-only working folder") {
        fs::permissions(koren, fs::perms::owner_write, fs::perm_options::remove);
    } else {
        throw std::logic_error("no such fault: " + porucha);
    }
}

struct RiadokTabulky {
    std::string porucha;
    int vlozenych = 0;
    std::set<std::string> zmenene;
};

std::vector<RiadokTabulky>& Tabulka() {
    static std::vector<RiadokTabulky> tabulka;
    return tabulka;
}

std::string Sprava(std::errc chyba) {
    return std::make_error_code(chyba).message();
}

} // namespace

class TestPoruchy : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    fs::path koren_;
    bool dosiahne_ = false;

    Snimka TriKontakty() {
        fs::create_directories(koren_ / "Kontakty");
        Zapis(koren_ / "config.cfg", "0\r\n");
        Sklad sklad(koren_);
        for (int i = 1; i <= 3; ++i)
            sklad.PridajKontakt(Vzor(i));
        return Obsah(koren_);
    }

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        // The unprivileged child must reach the stores below the temporary folder.
        fs::permissions(dir_.path().toStdString(), fs::perms::others_exec | fs::perms::group_exec,
                        fs::perm_options::add);
        dosiahne_ = Dosiahne(dir_.path().toStdString());
    }

    void init() {
        static int poradie = 0;
        koren_ = fs::path(dir_.path().toStdString()) / std::to_string(++poradie);
    }

    void cleanup() {
        // Give the folders back their permissions so that the temporary folder can go.
        std::error_code chyba;
        fs::permissions(koren_, fs::perms::owner_all, fs::perm_options::add, chyba);
        if (fs::exists(koren_ / "Kontakty", chyba))
            fs::permissions(koren_ / "Kontakty", fs::perms::owner_all, fs::perm_options::add,
                            chyba);
    }

    void cleanupTestCase() {
        std::printf("%-58s %8s  %s\n", "fault", "injected", "files changed by it");
        int vsetky = 0;
        for (const RiadokTabulky& r : Tabulka()) {
            std::string zmenene;
            for (const auto& cesta : r.zmenene)
                zmenene += (zmenene.empty() ? "" : " ") + cesta;
            std::printf("%-58s %8d  %s\n", r.porucha.c_str(), r.vlozenych,
                        zmenene.empty() ? "none" : zmenene.c_str());
            vsetky += r.vlozenych;
        }
        std::printf("faults injected: %d\n", vsetky);
        std::fflush(stdout);
    }

    // `zapisy` are the files the operation writes, in order; `hotove` the files changed
    // by steps that precede the last write and stay done when it fails.
    void plnyDisk_data() {
        QTest::addColumn<std::string>("operacia");
        QTest::addColumn<std::string>("priprava");
        QTest::addColumn<std::vector<std::string>>("zapisy");
        QTest::addColumn<std::vector<std::string>>("hotove");
        using V = std::vector<std::string>;
        QTest::newRow("add") << "add"s
                             << ""s << V{"config.cfg", "Kontakty/kon4.jdb"} << V{};
        QTest::newRow("add as contact 10")
            << "add"s
            << "nine contacts"s << V{"config.cfg", "Kontakty/kon10.jdb"} << V{};
        QTest::newRow("overwrite") << "overwrite 2"s
                                   << ""s << V{"Kontakty/kon2.jdb"} << V{};
        QTest::newRow("delete 2 of 3")
            << "delete 2"s
            << ""s << V{"config.cfg"} << V{"Kontakty/kon2.jdb", "Kontakty/kon3.jdb"};
        QTest::newRow("delete all")
            << "delete all"s
            << ""s << V{"config.cfg"}
            << V{"Kontakty/kon1.jdb", "Kontakty/kon2.jdb", "Kontakty/kon3.jdb"};
        QTest::newRow("start-up after an add cut short")
            << "start-up"s
            << "count one too high"s << V{"config.cfg"} << V{};
        QTest::newRow("start-up closing a gap") << "start-up"s
                                                << "record 2 missing"s << V{"config.cfg"}
                                                << V{"Kontakty/kon2.jdb", "Kontakty/kon3.jdb"};
    }
    void plnyDisk() {
        QFETCH(std::string, operacia);
        QFETCH(std::string, priprava);
        QFETCH(std::vector<std::string>, zapisy);
        QFETCH(std::vector<std::string>, hotove);

        TriKontakty();
        if (priprava == "nine contacts") {
            Sklad sklad(koren_);
            sklad.NastavPocetKontaktov(3);
            for (int i = 4; i <= 9; ++i)
                sklad.PridajKontakt(Vzor(i));
        } else if (priprava == "count one too high") {
            Zapis(koren_ / "config.cfg", "4\r\n");
        } else if (priprava == "record 2 missing") {
            fs::remove(koren_ / "Kontakty/kon2.jdb");
        }
        const Snimka pred = Obsah(koren_);
        const int pocet = Sklad(koren_).NacitajPocet();
        const auto pocetStart = Start(koren_);
        Obnov(koren_, pred);

        // The same operation without a fault gives the sizes of its writes and the store
        // it should leave.
        {
            Sklad sklad(koren_);
            sklad.NastavPocetKontaktov(pocet);
            Vykonaj(sklad, operacia);
        }
        const Snimka po = Obsah(koren_);
        const auto poStart = Start(koren_);
        QVERIFY(pocetStart && poStart);
        std::size_t najvacsi = 0;
        for (const auto& cesta : zapisy)
            najvacsi = std::max(najvacsi, po.at(cesta).size());

        Snimka ocakavane = pred;
        for (const auto& cesta : hotove) {
            if (po.contains(cesta))
                ocakavane[cesta] = po.at(cesta);
            else
                ocakavane.erase(cesta);
        }

        RiadokTabulky riadok{
            "full disk at every byte: " + std::string(QTest::currentDataTag()), 0, {}};
        for (rlim_t limit = 0; limit <= najvacsi; ++limit) {
            Obnov(koren_, pred);
            Sklad sklad(koren_);
            sklad.NastavPocetKontaktov(pocet);
            std::optional<ChybaSuboru> chyba;
            {
                PlnyDisk plny(limit);
                try {
                    Vykonaj(sklad, operacia);
                } catch (const ChybaSuboru& c) {
                    chyba = c;
                }
            }
            const Snimka stav = Obsah(koren_);
            const auto zlyhany = std::find_if(zapisy.begin(), zapisy.end(), [&](const auto& c) {
                return po.at(c).size() > limit;
            });
            if (zlyhany == zapisy.end()) {
                QVERIFY2(!chyba, chyba ? chyba->what() : "");
                QVERIFY(stav == po);
                continue;
            }
            QVERIFY2(chyba, ("no error at a limit of " + std::to_string(limit)).c_str());
            QCOMPARE(chyba->sprava(), Sprava(std::errc::file_too_large));
            QCOMPARE(chyba->cesta(), koren_ / *zlyhany);
            QVERIFY2(stav == ocakavane, ("the store changed beyond the steps done at a limit of " +
                                         std::to_string(limit))
                                            .c_str());
            ++riadok.vlozenych;
            for (const auto& cesta : Zmenene(pred, stav))
                riadok.zmenene.insert(cesta);

            // The next start finds every contact, as before the operation or after it.
            const auto kontakty = Start(koren_);
            QVERIFY(kontakty == pocetStart || kontakty == poStart);
        }
        QVERIFY(riadok.vlozenych > 0);
        Tabulka().push_back(riadok);
    }

    void porucha_data() {
        QTest::addColumn<std::string>("porucha");
        QTest::addColumn<bool>("neprivilegovany");
        QTest::addColumn<std::string>("operacia");
        QTest::addColumn<std::string>("sprava");
        QTest::addColumn<std::string>("cesta");
        QTest::addColumn<std::vector<std::string>>("zmenene");
        using V = std::vector<std::string>;
        const auto pridaj = [](const std::string& porucha, bool neprivilegovany,
                               const std::string& operacia, std::errc chyba,
                               const std::string& cesta, V zmenene = {}) {
            QTest::addRow("%s: %s", porucha.c_str(), operacia.c_str())
                << porucha << neprivilegovany << operacia << Sprava(chyba) << cesta << zmenene;
        };
        const std::string ro = "read-only Kontakty";
        pridaj(ro, true, "add", std::errc::permission_denied, "Kontakty/kon4.jdb");
        pridaj(ro, true, "overwrite 2", std::errc::permission_denied, "Kontakty/kon2.jdb");
        pridaj(ro, true, "delete 2", std::errc::permission_denied, "Kontakty/kon2.jdb");
        pridaj(ro, true, "delete all", std::errc::permission_denied, "Kontakty/kon3.jdb");
        QTest::addRow("%s: start-up reads", ro.c_str()) << ro << true << "start-up"s
                                                        << ""s
                                                        << ""s << V{};
        pridaj(ro + ", record 2 missing", true, "start-up", std::errc::permission_denied,
               "Kontakty/kon3.jdb");
        pridaj("unreadable record 2", true, "open 2", std::errc::permission_denied,
               "Kontakty/kon2.jdb");
        pridaj("unreadable record 2", true, "start-up", std::errc::permission_denied,
               "Kontakty/kon2.jdb");
        pridaj("unreadable count", true, "start-up", std::errc::permission_denied, "config.cfg");
        pridaj("read-only working folder", true, "add", std::errc::permission_denied, "config.cfg");
        pridaj("read-only working folder", true, "delete 2", std::errc::permission_denied,
               "config.cfg", V{"Kontakty/kon2.jdb", "Kontakty/kon3.jdb"});

        const std::string subor = "file for Kontakty";
        pridaj(subor, false, "add", std::errc::not_a_directory, "Kontakty/kon4.jdb");
        pridaj(subor, false, "overwrite 2", std::errc::not_a_directory, "Kontakty/kon2.jdb");
        pridaj(subor, false, "delete 2", std::errc::not_a_directory, "Kontakty/kon2.jdb");
        pridaj(subor, false, "delete all", std::errc::not_a_directory, "Kontakty/kon3.jdb");
        pridaj(subor, false, "open 2", std::errc::not_a_directory, "Kontakty/kon2.jdb");
        pridaj(subor, false, "start-up", std::errc::not_a_directory, "Kontakty");

        const std::string priecinok = "folder for record 2";
        pridaj(priecinok, false, "open 2", std::errc::is_a_directory, "Kontakty/kon2.jdb");
        pridaj(priecinok, false, "overwrite 2", std::errc::is_a_directory, "Kontakty/kon2.jdb");
        pridaj(priecinok, false, "delete 2", std::errc::is_a_directory, "Kontakty/kon2.jdb");
        pridaj(priecinok, false, "delete all", std::errc::is_a_directory, "Kontakty/kon2.jdb",
               V{"Kontakty/kon3.jdb", "config.cfg"});
        pridaj(priecinok, false, "start-up", std::errc::is_a_directory, "Kontakty/kon2.jdb");
    }
    void porucha() {
        QFETCH(std::string, porucha);
        QFETCH(bool, neprivilegovany);
        QFETCH(std::string, operacia);
        QFETCH(std::string, sprava);
        QFETCH(std::string, cesta);
        QFETCH(std::vector<std::string>, zmenene);

        if (neprivilegovany && !dosiahne_)
            QSKIP("the unprivileged user cannot reach the temporary folder");
        TriKontakty();
        if (neprivilegovany)
            ZmenVlastnika(koren_);
        Priprav(koren_, porucha);
        const Snimka pred = Obsah(koren_);

        const Vysledok vysledok = VDetskomProcese(koren_, 3, operacia, neprivilegovany);
        QCOMPARE(vysledok.sprava, sprava);
        if (!sprava.empty())
            QCOMPARE(vysledok.cesta, koren_ / cesta);
        const auto skutocne = Zmenene(pred, Obsah(koren_));
        QCOMPARE(std::set<std::string>(skutocne.begin(), skutocne.end()),
                 std::set<std::string>(zmenene.begin(), zmenene.end()));
        if (vysledok.chyba)
            Tabulka().push_back({QTest::currentDataTag(), 1, {skutocne.begin(), skutocne.end()}});
    }
};

QTEST_GUILESS_MAIN(TestPoruchy)
#include "tst_poruchy.moc"
