// Faults made real without root: a full disk through RLIMIT_FSIZE at every byte of each
// store operation's writes, denied access in a child that has dropped to an unprivileged
// user, a file where the Kontakty folder should be and a folder, a link or a FIFO where a
// record or a settings file should be; and through zlyhania.cpp, EIO at an open or a
// folder's sync, and a file system without RENAME_NOREPLACE or hard links.
// Each fault must raise ChybaSuboru with the host's message and the file's path, and leave
// the store byte-identical or holding exactly the steps completed before it; a start
// afterwards finds every contact. The table of faults and changed files is printed at the
// end.
#include "chyba_suboru.h"
#include "nastavenia.h"
#include "odolnost/porucha.h"
#include "operacie_suborov.h"
#include "sklad.h"
#include "subory.h"
#include "velkost_pismen.h"
#include "vzor.h"
#include "zamok_priecinka.h"

#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <grp.h>
#include <optional>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::string_literals;

// Qt Test keeps the values of a data row as metatypes, so addColumn and QFETCH need these
// declarations for the standard types used as columns.
Q_DECLARE_METATYPE(std::string)
Q_DECLARE_METATYPE(std::vector<std::string>)

namespace {

using Kontakty = std::vector<Kontakt>;

// Serves as user and group alike: the child switches to it and ZmenVlastnika gives it the store.
constexpr uid_t Nikto = 65534;

// Empties the folder first, so files an earlier run added go too. Paths and contents come back;
// modes, owners and links do not, as the snapshot is written out as plain files and folders.
void Obnov(const fs::path& koren, const Snimka& snimka) {
    fs::remove_all(koren);
    fs::create_directories(koren);
    for (const auto& [cesta, obsah] : snimka) {
        // The text "<folder>" marks a folder in a snapshot, so an empty Kontakty is restored as
        // well.
        if (obsah == "<folder>")
            fs::create_directories(koren / cesta);
        else
            Zapis(koren / cesta, obsah);
    }
}

// The store opened as the program opens it on start: its contacts, or nothing when the
// start raises an error.
std::optional<Kontakty> Start(const fs::path& koren) {
    // A start may repair the store on disk, closing gaps and correcting the count. Callers
    // therefore take their snapshot before it and restore the files when they need the earlier
    // state. Other exceptions than ChybaSuboru pass through.
    try {
        Sklad sklad(koren);
        sklad.NastavPocetKontaktov(sklad.NacitajPocet());
        sklad.NacitajZoznam();
        Kontakty kontakty;
        // Each record is opened as well, so a contact that is listed but cannot be read also ends
        // in no result.
        for (int i = 1; i <= sklad.PocetKontaktov(); ++i)
            kontakty.push_back(sklad.OtvorKontakt(i));
        return kontakty;
    } catch (const ChybaSuboru&) {
        return std::nullopt;
    }
}

// Record i holds Vzor(i), which lets the tests tell by content where a record has moved. The count
// file must be there with 0 before the first add.
void Naplnit(const fs::path& koren, int pocet) {
    fs::create_directories(koren / "Kontakty");
    Zapis(koren / "config.cfg", "0\r\n");
    Sklad sklad(koren);
    for (int i = 1; i <= pocet; ++i)
        sklad.PridajKontakt(Vzor(i));
}

// The name as the second column of the contact list shows it, for comparing with Text(row, 1).
std::string Meno(int i) {
    return Vzor(i).meno + " " + Vzor(i).priezvisko;
}

// The operations of the rows, on a store of three contacts that has been started.
void Vykonaj(Sklad& sklad, const std::string& operacia) {
    // The count is set before the list is loaded. The test cases on a fresh Sklad either run this
    // operation first or set the count themselves.
    if (operacia == "start-up") {
        sklad.NastavPocetKontaktov(sklad.NacitajPocet());
        sklad.NacitajZoznam();
    } else if (operacia == "add after the start-up stopped") {
        // The failure of the start is swallowed on purpose, so that the add runs on a Sklad whose
        // list was not completed; it is the add's own error that the row expects.
        try {
            Vykonaj(sklad, "start-up");
        } catch (const ChybaSuboru&) {
        }
        sklad.PridajKontakt(Vzor(9));
    } else if (operacia == "add") {
        sklad.PridajKontakt(Vzor(9));
    } else if (operacia == "overwrite 2") {
        sklad.PrepisKontakt(2, Vzor(8));
    } else if (operacia == "batch of 3") {
        const std::vector<Kontakt> kontakty = {Vzor(5), Vzor(6), Vzor(7)};
        sklad.PridajKontakty(kontakty);
    } else if (operacia == "delete 2") {
        sklad.OdstranKontakt(2);
    } else if (operacia == "delete all") {
        sklad.OdstranVsetky();
    } else if (operacia == "delete the last 2") {
        sklad.OdstranPosledne(2);
    } else if (operacia == "open 2") {
        sklad.OtvorKontakt(2);
    } else if (operacia == "lock") {
        // A lock that is not held tells its reason through Dovod instead of an exception. Turning
        // it into a ChybaSuboru lets a row compare message and path as with the other operations.
        const ZamokPriecinka zamok(sklad.Koren());
        if (!zamok.Drzany())
            throw ChybaSuboru(zamok.Dovod(), sklad.Koren() / SuborZamku);
    } else {
        // A mistyped name raises another type than ChybaSuboru, so no test can take it for the
        // fault it waits for.
        throw std::logic_error("no such operation: " + operacia);
    }
}

// The default value means success: no error and both texts empty. A data row that expects success
// therefore has an empty message.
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
    // The child inherits the test's memory, so koren and operacia need no passing on; only the
    // outcome has to travel back.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(rura[0]);
        // An operation that waits for ever fails the test instead of stopping it.
        ::alarm(20);
        // The answer is "OK", or "E", the message and the path on lines of their own, or "X" and a
        // reason when the run itself went wrong and says nothing about the store.
        std::string sprava;
        // The order counts: groups can be dropped only while still root, and the user goes last
        // because after it the rights for the other two are gone. When the test is not run by
        // root, permission bits already apply to its user and nothing is dropped.
        if (neprivilegovany && ::getuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(Nikto) != 0 || ::setuid(Nikto) != 0)) {
            sprava = "X\ncannot drop to an unprivileged user";
        } else {
            try {
                // Sklad is made after the rights are dropped, so whatever it touches is touched as
                // the unprivileged user. The count is handed over rather than read, so an
                // unreadable config.cfg fails inside the operation under test and not before it.
                Sklad sklad(koren);
                sklad.NastavPocetKontaktov(pocet);
                Vykonaj(sklad, operacia);
                sprava = "OK";
            } catch (const ChybaSuboru& chyba) {
                sprava = "E\n" + chyba.sprava() + "\n" + chyba.cesta().string();
            } catch (const std::exception& chyba) {
                // Everything that is not a ChybaSuboru, such as an unknown operation, goes back as
                // a failure of the run.
                sprava = "X\n"s + chyba.what();
            }
        }
        // A short write counts as failure through the exit code. With _exit the child skips the
        // exit handlers and the flushing of output buffers copied from the test process, which
        // would otherwise print their content a second time.
        const bool zapisane =
            ::write(rura[1], sprava.data(), sprava.size()) == static_cast<ssize_t>(sprava.size());
        ::_exit(zapisane ? 0 : 1);
    }
    ::close(rura[1]);
    // The parent has closed its own writing end first; while it stayed open, read would never
    // report the end. Reading comes before waitpid, so a child with more to say than the pipe
    // holds cannot block both sides.
    std::string sprava;
    char blok[512];
    for (ssize_t n; (n = ::read(rura[0], blok, sizeof blok)) > 0;)
        sprava.append(blok, static_cast<std::size_t>(n));
    ::close(rura[0]);
    int stav = 0;
    ::waitpid(pid, &stav, 0);
    // A child ended by the alarm did not exit by itself, so an operation that waited for ever
    // arrives here as an exception and not as an outcome.
    if (!WIFEXITED(stav) || WEXITSTATUS(stav) != 0 || sprava.empty())
        throw std::runtime_error("the child process failed");
    // A run that went wrong raises an exception of its own, so it cannot be mistaken for an error
    // of the store.
    if (sprava.starts_with("X\n"))
        throw std::runtime_error(sprava.substr(2));
    if (sprava == "OK")
        return {};
    // The search starts at 2, behind "E" and its line break. For "E\nabc\n/x" it finds 5: the
    // message is the 3 characters from 2, the path begins at 6. The message must therefore stay on
    // one line.
    const auto riadok = sprava.find('\n', 2);
    return {true, sprava.substr(2, riadok - 2), sprava.substr(riadok + 1)};
}

// Whether a process of the unprivileged user can reach the folder at all.
bool Dosiahne(const fs::path& priecinok) {
    // Without root the child runs as the user who made the folder, so there is nothing to try.
    if (::getuid() != 0)
        return true;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Switching users cannot be undone, so it is done in a child. The access call checks the
        // real user, which setuid changes too when called by root, and it needs every folder on
        // the way to be passable.
        const bool dosiahne = ::setgroups(0, nullptr) == 0 && ::setgid(Nikto) == 0 &&
                              ::setuid(Nikto) == 0 && ::access(priecinok.c_str(), X_OK) == 0;
        ::_exit(dosiahne ? 0 : 1);
    }
    int stav = 0;
    ::waitpid(pid, &stav, 0);
    // A failed switch of user counts as not reaching the folder, and the rows that need that user
    // are then skipped.
    return WIFEXITED(stav) && WEXITSTATUS(stav) == 0;
}

// The unprivileged child must own the store; otherwise it would be refused everywhere, and not
// just where the row's fault denies access.
void ZmenVlastnika(const fs::path& koren) {
    if (::getuid() != 0)
        return;
    // The iterator below visits what lies in the folder but not the folder itself, so this call
    // cannot be left out.
    if (::chown(koren.c_str(), Nikto, Nikto) != 0)
        throw std::runtime_error("chown");
    // With lchown a symbolic link changes its own owner and its target is left alone.
    for (const auto& polozka : fs::recursive_directory_iterator(koren))
        if (::lchown(polozka.path().c_str(), Nikto, Nikto) != 0)
            throw std::runtime_error("chown");
}

// Sets a row's fault up on a started store of three contacts.
void Priprav(const fs::path& koren, const std::string& porucha) {
    const auto kontakty = koren / "Kontakty";
    // Later paths below Kontakty then lead through a plain file, which the system answers with
    // "not a directory".
    if (porucha == "file for Kontakty") {
        fs::remove_all(kontakty);
        Zapis(kontakty, "not a folder\r\n");
    } else if (porucha == "folder for record 2") {
        fs::remove(kontakty / "kon2.jdb");
        fs::create_directory(kontakty / "kon2.jdb");
    } else if (porucha == "read-only Kontakty") {
        // Without the write bit no entry can be created, renamed or removed, while the records can
        // still be read. That is why the start-up row on this fault expects success.
        fs::permissions(kontakty, fs::perms::owner_write, fs::perm_options::remove);
    } else if (porucha == "read-only Kontakty, record 2 missing") {
        fs::remove(kontakty / "kon2.jdb");
        fs::permissions(kontakty, fs::perms::owner_write, fs::perm_options::remove);
    } else if (porucha == "unlistable Kontakty, record 2 missing") {
        fs::remove(kontakty / "kon2.jdb");
        // Without an option the mode is replaced as a whole: write and search remain, reading
        // goes. Records can still be opened by name, but the folder cannot be listed.
        fs::permissions(kontakty, fs::perms::owner_write | fs::perms::owner_exec);
    } else if (porucha == "FIFO for record 2") {
        fs::remove(kontakty / "kon2.jdb");
        // Opening a FIFO for reading normally waits for a writer, and none ever comes here. The
        // alarm in VDetskomProcese ends a child that falls into that wait.
        if (::mkfifo((kontakty / "kon2.jdb").c_str(), 0600) != 0)
            throw std::runtime_error("mkfifo");
    } else if (porucha == "FIFO for config.cfg") {
        fs::remove(koren / "config.cfg");
        if (::mkfifo((koren / "config.cfg").c_str(), 0600) != 0)
            throw std::runtime_error("mkfifo");
    } else if (porucha == "link to /dev/zero for record 2") {
        fs::remove(kontakty / "kon2.jdb");
        // The device gives bytes without end, so a reader that took it for a record would not
        // reach the end of the file.
        fs::create_symlink("/dev/zero", kontakty / "kon2.jdb");
    } else if (porucha == "unreadable record 2") {
        fs::permissions(kontakty / "kon2.jdb", fs::perms::none);
    } else if (porucha == "unreadable count") {
        fs::permissions(koren / "config.cfg", fs::perms::none);
    } else if (porucha == "unreadable lock file") {
        Zapis(koren / SuborZamku, "4194304\n");
        // The mode is cleared after the content is written. Nobody but root can open the file
        // then, not even its owner.
        fs::permissions(koren / SuborZamku, fs::perms::none);
    } else if (porucha == "read-only working folder") {
        // Kontakty keeps its own mode, so records can still be removed and moved; what fails is
        // making or replacing an entry in the working folder, such as config.cfg.
        fs::permissions(koren, fs::perms::owner_write, fs::perm_options::remove);
    } else {
        throw std::logic_error("no such fault: " + porucha);
    }
}

// One line of the table printed at the end: vlozenych counts the faults that really struck, and
// zmenene gathers the files changed over all of them.
struct RiadokTabulky {
    std::string porucha;
    int vlozenych = 0;
    std::set<std::string> zmenene;
};

// One table for the whole run: plnyDisk and porucha add rows and cleanupTestCase prints them. The
// static lives inside the function, so it is made at first use.
std::vector<RiadokTabulky>& Tabulka() {
    static std::vector<RiadokTabulky> tabulka;
    return tabulka;
}

// Expected messages go through TextChyby as well, so rows name an error code and do not repeat the
// host's wording.
std::string Sprava(std::errc chyba) {
    return TextChyby(std::make_error_code(chyba));
}

} // namespace

class TestPoruchy : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    // The store of the current data row, given a new path by init before each one.
    fs::path koren_;
    // Set once in initTestCase; rows that need the unprivileged user are skipped when it is false.
    bool dosiahne_ = false;

    // Uses the path set by init. Record i holds Vzor(i), as the expected moves and contents of the
    // rows assume.
    Snimka TriKontakty() {
        VytvorPrazdnySklad(koren_);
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
        // Asked after the bits above were added, since a temporary folder is created for its owner
        // alone.
        dosiahne_ = Dosiahne(dir_.path().toStdString());
    }

    // Qt Test calls this before each data row, so links, FIFOs, modes and owners left by one row
    // do not reach the next. Just the path is chosen here; the test creates the folder.
    void init() {
        static int poradie = 0;
        koren_ = fs::path(dir_.path().toStdString()) / std::to_string(++poradie);
    }

    void cleanup() {
        // Give the folders back their permissions so that the temporary folder can go.
        std::error_code chyba;
        // The variant with an error code does not throw. A skipped row has no store folder at all,
        // and cleanup must get through that too.
        fs::permissions(koren_, fs::perms::owner_all, fs::perm_options::add, chyba);
        if (fs::exists(koren_ / "Kontakty", chyba))
            fs::permissions(koren_ / "Kontakty", fs::perms::owner_all, fs::perm_options::add,
                            chyba);
    }

    void cleanupTestCase() {
        // A row of plnyDisk adds as many faults as there were limits at which its operation
        // failed, a row of porucha adds one. Rows join the table after their checks, so a failed
        // test is missing from it.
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
        // The count is written before the record. The empty last column still demands an unchanged
        // store, so when the record fails, config.cfg must be back at its old count.
        QTest::newRow("add") << "add"s
                             << ""s << V{"config.cfg", "Kontakty/kon4.jdb"} << V{};
        // The count grows from "9\r\n" to "10\r\n", from 3 bytes to 4, so a limit of 3 already
        // stops the first write here, while it lets "4\r\n" of the row above through.
        QTest::newRow("add as contact 10")
            << "add"s
            << "nine contacts"s << V{"config.cfg", "Kontakty/kon10.jdb"} << V{};
        QTest::newRow("overwrite") << "overwrite 2"s
                                   << ""s << V{"Kontakty/kon2.jdb"} << V{};
        // Removing record 2 and moving 3 into its place are changes of names that a limit on file
        // size does not stop. Both are done when the count, written last, fails.
        QTest::newRow("delete 2 of 3")
            << "delete 2"s
            << ""s << V{"config.cfg"} << V{"Kontakty/kon2.jdb", "Kontakty/kon3.jdb"};
        QTest::newRow("delete all")
            << "delete all"s
            << ""s << V{"config.cfg"}
            << V{"Kontakty/kon1.jdb", "Kontakty/kon2.jdb", "Kontakty/kon3.jdb"};
        QTest::newRow("delete the last 2")
            << "delete the last 2"s
            << ""s << V{"config.cfg"} << V{"Kontakty/kon2.jdb", "Kontakty/kon3.jdb"};
        // The count says 4 with three records there, as an add leaves it when it is cut after its
        // first write; the start has to write 3.
        QTest::newRow("start-up after an add cut short")
            << "start-up"s
            << "count one too high"s << V{"config.cfg"} << V{};
        // Record 3 moves down to 2 before the new count is written, so a failing count leaves the
        // gap closed and the old number in config.cfg.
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
            // A fresh Sklad is told the count so that the adds become records 4 to 9.
            sklad.NastavPocetKontaktov(3);
            for (int i = 4; i <= 9; ++i)
                sklad.PridajKontakt(Vzor(i));
        } else if (priprava == "count one too high") {
            Zapis(koren_ / "config.cfg", "4\r\n");
        } else if (priprava == "record 2 missing") {
            fs::remove(koren_ / "Kontakty/kon2.jdb");
        }
        const Snimka pred = Obsah(koren_);
        // The count as it stands on disk, without a repair: 4 when it is one too high. Each Sklad
        // below begins from it.
        const int pocet = Sklad(koren_).NacitajPocet();
        // Holds contacts in spite of its name. The start may repair the files, so the next line
        // puts the prepared state back before anything is measured.
        const auto pocetStart = Start(koren_);
        Obnov(koren_, pred);

        // The same operation without a fault gives the sizes of its writes and the store
        // it should leave.
        {
            Sklad sklad(koren_);
            sklad.NastavPocetKontaktov(pocet);
            Vykonaj(sklad, operacia);
        }
        // The snapshot is taken before the start on the next line, which might change the files
        // again.
        const Snimka po = Obsah(koren_);
        const auto poStart = Start(koren_);
        // Both must hold a value. Otherwise a start that fails after a fault would equal an empty
        // one here and pass the last check of the loop.
        QVERIFY(pocetStart && poStart);
        // The loop runs up to the largest final size. At that limit every listed write fits, so
        // its last round must succeed and give the fault-free store.
        std::size_t najvacsi = 0;
        for (const auto& cesta : zapisy)
            najvacsi = std::max(najvacsi, po.at(cesta).size());

        // The state before the operation, overlaid with the finished steps. For "delete 2",
        // kon2.jdb gets the content of the former third record, kon3.jdb goes, and config.cfg
        // stays at 3.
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
            // Made before the limit applies, so opening the store is not part of the fault.
            Sklad sklad(koren_);
            sklad.NastavPocetKontaktov(pocet);
            std::optional<ChybaSuboru> chyba;
            {
                // The block ends the limit before the checks: the start further down may have to
                // write its repairs. The error is kept outside for that reason.
                PlnyDisk plny(limit);
                try {
                    Vykonaj(sklad, operacia);
                } catch (const ChybaSuboru& c) {
                    chyba = c;
                }
            }
            const Snimka stav = Obsah(koren_);
            // The first file in writing order that does not fit is the one the error must name.
            // For "add", limits 0 to 2 stop "4\r\n" and blame config.cfg; from 3 on kon4.jdb is
            // blamed, until it fits as well.
            const auto zlyhany = std::find_if(zapisy.begin(), zapisy.end(), [&](const auto& c) {
                return po.at(c).size() > limit;
            });
            if (zlyhany == zapisy.end()) {
                QVERIFY2(!chyba, chyba ? chyba->what() : "");
                QVERIFY(stav == po);
                continue;
            }
            QVERIFY2(chyba, ("no error at a limit of " + std::to_string(limit)).c_str());
            // A write beyond RLIMIT_FSIZE fails with EFBIG and not with ENOSPC, hence this
            // message.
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
            // Either state will do, but nothing between: an operation that failed may be completed
            // or dropped by the repair at the start.
            QVERIFY(kontakty == pocetStart || kontakty == poStart);
        }
        // Guards against a row that tests nothing because no limit ever struck.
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
        // For faults that the system reports: the row gives an error code and the message comes
        // from it. Leaving out the last argument demands that the operation changed nothing.
        const auto pridaj = [](const std::string& porucha, bool neprivilegovany,
                               const std::string& operacia, std::errc chyba,
                               const std::string& cesta, V zmenene = {}) {
            QTest::addRow("%s: %s", porucha.c_str(), operacia.c_str())
                << porucha << neprivilegovany << operacia << Sprava(chyba) << cesta << zmenene;
        };
        const std::string ro = "read-only Kontakty";
        // The working folder is still writable, so the count can be written before the record is
        // refused; with no changes expected it must be put back.
        pridaj(ro, true, "add", std::errc::permission_denied, "Kontakty/kon4.jdb");
        pridaj(ro, true, "overwrite 2", std::errc::permission_denied, "Kontakty/kon2.jdb");
        pridaj(ro, true, "delete 2", std::errc::permission_denied, "Kontakty/kon2.jdb");
        // The path is the last record's: deleting all goes from the highest number down, so a stop
        // midway leaves the records numbered from 1 without a gap.
        pridaj(ro, true, "delete all", std::errc::permission_denied, "Kontakty/kon3.jdb");
        pridaj(ro, true, "delete the last 2", std::errc::permission_denied, "Kontakty/kon3.jdb");
        // The empty message stands for success: a start that has nothing to repair must not write
        // into Kontakty.
        QTest::addRow("%s: start-up reads", ro.c_str()) << ro << true << "start-up"s
                                                        << ""s
                                                        << ""s << V{};
        // Closing the gap means moving record 3 to 2, which the read-only folder refuses; the
        // error names the record that was to move.
        pridaj(ro + ", record 2 missing", true, "start-up", std::errc::permission_denied,
               "Kontakty/kon3.jdb");
        pridaj("unreadable record 2", true, "open 2", std::errc::permission_denied,
               "Kontakty/kon2.jdb");
        pridaj("unreadable record 2", true, "start-up", std::errc::permission_denied,
               "Kontakty/kon2.jdb");
        pridaj("unreadable count", true, "start-up", std::errc::permission_denied, "config.cfg");
        pridaj("read-only working folder", true, "add", std::errc::permission_denied, "config.cfg");
        // Kontakty is writable here, so record 3 has taken the place of 2 before the count is
        // refused. The next start has to correct the count.
        pridaj("read-only working folder", true, "delete 2", std::errc::permission_denied,
               "config.cfg", V{"Kontakty/kon2.jdb", "Kontakty/kon3.jdb"});

        // For refusals the program words itself, where no system error code gives the text. These
        // rows all demand an unchanged store.
        const auto pridajSpravu = [](const std::string& porucha, bool neprivilegovany,
                                     const std::string& operacia, const std::string& sprava,
                                     const std::string& cesta) {
            QTest::addRow("%s: %s", porucha.c_str(), operacia.c_str())
                << porucha << neprivilegovany << operacia << sprava << cesta << V{};
        };
        // The list could not be completed, so a new row could not carry its number.
        pridajSpravu("unlistable Kontakty, record 2 missing", true,
                     "add after the start-up stopped", SpravaNeuplnyZoznam, "Kontakty");
        // Reading and overwriting must both refuse before they touch such a file: the one could
        // wait or read without end, the other would replace something that is no record.
        for (const std::string porucha : {"FIFO for record 2", "link to /dev/zero for record 2"}) {
            pridajSpravu(porucha, false, "start-up", SpravaNieObycajnySubor, "Kontakty/kon2.jdb");
            pridajSpravu(porucha, false, "open 2", SpravaNieObycajnySubor, "Kontakty/kon2.jdb");
            pridajSpravu(porucha, false, "overwrite 2", SpravaNieObycajnySubor,
                         "Kontakty/kon2.jdb");
        }
        pridajSpravu("FIFO for config.cfg", false, "start-up", SpravaNieObycajnySubor,
                     "config.cfg");
        // No program runs where its lock cannot be taken, whatever stands in the way.
        pridajSpravu("read-only working folder", true, "lock",
                     "Priečinok sa nedá uzamknúť: prístup bol odmietnutý.", SuborZamku);
        pridajSpravu("unreadable lock file", true, "lock",
                     "Priečinok sa nedá uzamknúť: súbor zámku .tobrel.lock sa nedá otvoriť "
                     "(prístup bol odmietnutý). Ak ho nedrží program iného používateľa, "
                     "odstráňte ho a spustite program znova.",
                     SuborZamku);

        const std::string subor = "file for Kontakty";
        pridaj(subor, false, "add", std::errc::not_a_directory, "Kontakty/kon4.jdb");
        pridaj(subor, false, "overwrite 2", std::errc::not_a_directory, "Kontakty/kon2.jdb");
        pridaj(subor, false, "delete 2", std::errc::not_a_directory, "Kontakty/kon2.jdb");
        pridaj(subor, false, "delete all", std::errc::not_a_directory, "Kontakty/kon3.jdb");
        pridaj(subor, false, "open 2", std::errc::not_a_directory, "Kontakty/kon2.jdb");
        // The start fails at the folder itself, before it gets to any record, so the path is
        // Kontakty and not a record below it.
        pridaj(subor, false, "start-up", std::errc::not_a_directory, "Kontakty");

        const std::string priecinok = "folder for record 2";
        pridaj(priecinok, false, "open 2", std::errc::is_a_directory, "Kontakty/kon2.jdb");
        pridaj(priecinok, false, "overwrite 2", std::errc::is_a_directory, "Kontakty/kon2.jdb");
        // Nothing may have changed: record 3 must not move while record 2 could not be removed.
        pridaj(priecinok, false, "delete 2", std::errc::is_a_directory, "Kontakty/kon2.jdb");
        // Going down from 3, the first record is deleted and then the folder at 2 stops the
        // operation. The count is written even so, because it has to follow the one delete that
        // was done.
        pridaj(priecinok, false, "delete all", std::errc::is_a_directory, "Kontakty/kon2.jdb",
               V{"Kontakty/kon3.jdb", "config.cfg"});
        pridaj(priecinok, false, "delete the last 2", std::errc::is_a_directory,
               "Kontakty/kon2.jdb", V{"Kontakty/kon3.jdb", "config.cfg"});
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
        // The owner changes before the fault is set, while the store is still ordinary files and
        // folders with their usual modes.
        if (neprivilegovany)
            ZmenVlastnika(koren_);
        Priprav(koren_, porucha);
        // Taken after the fault is in place, so the comparison shows what the operation changed
        // and not what Priprav did.
        const Snimka pred = Obsah(koren_);

        // The count of 3 is given to the child directly; rows whose operation is the start read it
        // from config.cfg again.
        const Vysledok vysledok = VDetskomProcese(koren_, 3, operacia, neprivilegovany);
        QCOMPARE(vysledok.sprava, sprava);
        if (!sprava.empty())
            QCOMPARE(vysledok.cesta, koren_ / cesta);
        const auto skutocne = Zmenene(pred, Obsah(koren_));
        // Compared as sets: which files changed matters, their order does not.
        QCOMPARE(std::set<std::string>(skutocne.begin(), skutocne.end()),
                 std::set<std::string>(zmenene.begin(), zmenene.end()));
        // Rows that expect success injected no failing step and stay out of the table.
        if (vysledok.chyba)
            Tabulka().push_back({QTest::currentDataTag(), 1, {skutocne.begin(), skutocne.end()}});
    }

    // A record that is there but does not read keeps its number and an empty row that no
    // command takes for a contact; the rows below keep their numbers, an add gets the next
    // number, and the failure is told once, however many records fail.
    void necitatelnyZaznam_data() {
        QTest::addColumn<std::string>("porucha");
        QTest::addColumn<std::vector<int>>("necitatelne");
        QTest::addColumn<std::string>("sprava");
        using V = std::vector<int>;
        const auto sprava = [](std::errc chyba) { return Sprava(chyba); };
        QTest::newRow("folder") << "folder"s << V{2} << sprava(std::errc::is_a_directory);
        // The entry exists, yet opening it says there is no such file. It must not be taken for a
        // missing record, because a gap would be closed by moving the records behind it.
        QTest::newRow("link to nowhere")
            << "link to nowhere"s << V{2} << sprava(std::errc::no_such_file_or_directory);
        // The link points to its own name, so resolving it fails with ELOOP.
        QTest::newRow("link loop")
            << "link loop"s << V{2} << sprava(std::errc::too_many_symbolic_link_levels);
        QTest::newRow("EIO") << "EIO"s << V{2} << sprava(std::errc::io_error);
        QTest::newRow("FIFO") << "FIFO"s << V{2} << std::string(SpravaNieObycajnySubor);
        // With all five unreadable the error must still come once and name the first record.
        QTest::newRow("every record a folder")
            << "folder"s << V{1, 2, 3, 4, 5} << sprava(std::errc::is_a_directory);
    }
    void necitatelnyZaznam() {
        QFETCH(std::string, porucha);
        QFETCH(std::vector<int>, necitatelne);
        QFETCH(std::string, sprava);
        Naplnit(koren_, 5);
        const auto kontakty = koren_ / "Kontakty";
        for (const int n : necitatelne) {
            const auto cesta = kontakty / ("kon" + std::to_string(n) + ".jdb");
            fs::remove(cesta);
            if (porucha == "folder")
                fs::create_directory(cesta);
            else if (porucha == "link to nowhere")
                fs::create_symlink("nowhere.jdb", cesta);
            else if (porucha == "link loop")
                fs::create_symlink(cesta.filename(), cesta);
            else if (porucha == "FIFO")
                QCOMPARE(::mkfifo(cesta.c_str(), 0600), 0);
            else
                Zapis(cesta, "unreadable\r\n");
        }
        // The error has to name the lowest unreadable record. In the EIO row it is also the one
        // path at which opening is made to fail.
        const auto prva = kontakty / ("kon" + std::to_string(necitatelne.front()) + ".jdb");
        // Declared outside the condition so that the fault lasts to the end of the test, through
        // the later add too.
        std::optional<Porucha> eio;
        if (porucha == "EIO")
            eio.emplace("TOBREL_OPEN_EIO", prva.string());

        std::vector<std::string> oznamy;
        Sklad sklad(koren_);
        sklad.NastavOznamovanie([&](const std::string& t) { oznamy.push_back(t); });
        try {
            // The start raises its error after the list is built, not instead of it; the checks
            // below use the same Sklad and find all five rows.
            Vykonaj(sklad, "start-up");
            QFAIL("an unreadable record went untold");
        } catch (const ChybaSuboru& chyba) {
            QCOMPARE(chyba.sprava(), sprava);
            QCOMPARE(chyba.cesta(), prva);
        }
        // The failure comes as the exception alone. A notice through the callback as well would
        // tell it twice.
        QCOMPARE(oznamy, std::vector<std::string>{});
        QCOMPARE(sklad.PocetKontaktov(), 5);
        const ZoznamKontaktov& zoznam = sklad.Zoznam();
        // Five contacts make seven rows: contact n stands at row n, so there is one row before the
        // first contact and an empty one, row 6, behind the last.
        QCOMPARE(zoznam.PocetRiadkov(), 7);
        for (int n = 1; n <= 5; ++n) {
            const bool necitatelny =
                std::find(necitatelne.begin(), necitatelne.end(), n) != necitatelne.end();
            QCOMPARE(zoznam.Text(n, 0), std::to_string(n) + ".");
            QCOMPARE(zoznam.Text(n, 1), necitatelny ? ""s : Meno(n));
            QCOMPARE(sklad.KontaktNaVyber(n), !necitatelny);
        }
        QVERIFY(!sklad.KontaktNaVyber(6));

        // The add goes to 6, the number after the last row, and must not fill the place of an
        // unreadable record. The reference to the list shows the new row without being fetched
        // again.
        sklad.PridajKontakt(Vzor(9));
        QCOMPARE(zoznam.Text(6, 0), "6."s);
        QCOMPARE(zoznam.Text(6, 1), Meno(9));
        QCOMPARE(sklad.OtvorKontakt(6), Vzor(9));
        QVERIFY(sklad.KontaktNaVyber(6));
        // The empty row has moved from 6 to 7 and still is no contact to choose.
        QVERIFY(!sklad.KontaktNaVyber(7));
        QCOMPARE(zoznam.Text(7, 0), ""s);
    }

    // After the rename the operation's effect is done: a folder sync that fails is told,
    // and the count and the list follow the files. Every folder whose entries changed is
    // synced: the working folder too, where a record's temporary file was.
    void synchronizaciaZlyhala_data() {
        QTest::addColumn<std::string>("operacia");
        QTest::addColumn<std::string>("priecinok");
        // The count right after the failure, in memory and in config.cfg alike; poStarte is the
        // number of contacts a start would find from the files. They differ where the count was
        // written and the record was not.
        QTest::addColumn<int>("pocet");
        QTest::addColumn<int>("riadok");
        QTest::addColumn<std::string>("text");
        QTest::addColumn<int>("poStarte");
        QTest::newRow("add, Kontakty") << "add"s
                                       << "Kontakty"s << 4 << 4 << Meno(9) << 4;
        // The count's replacement syncs the working folder before the record is written. Its
        // failure stops the add with a count of 4 and no fourth record: row 4 has no name, and a
        // start finds 3.
        QTest::newRow("add, working folder: the count first") << "add"s
                                                              << "."s << 4 << 4 << ""s << 3;
        QTest::newRow("overwrite, Kontakty") << "overwrite 2"s
                                             << "Kontakty"s << 3 << 2 << Meno(8) << 3;
        QTest::newRow("overwrite, working folder") << "overwrite 2"s
                                                   << "."s << 3 << 2 << Meno(8) << 3;
        // Row 2 is checked because the former contact 3 must now stand there, with the move done
        // despite the failed sync.
        QTest::newRow("delete, Kontakty") << "delete 2"s
                                          << "Kontakty"s << 2 << 2 << Meno(3) << 2;
        QTest::newRow("delete all, Kontakty") << "delete all"s
                                              << "Kontakty"s << 0 << 1 << ""s << 0;
        QTest::newRow("delete the last 2, Kontakty") << "delete the last 2"s
                                                     << "Kontakty"s << 1 << 1 << Meno(1) << 1;
    }
    void synchronizaciaZlyhala() {
        QFETCH(std::string, operacia);
        QFETCH(std::string, priecinok);
        QFETCH(int, pocet);
        QFETCH(int, riadok);
        QFETCH(std::string, text);
        QFETCH(int, poStarte);
        Naplnit(koren_, 3);
        Sklad sklad(koren_);
        Vykonaj(sklad, "start-up");
        // The path "." and links on the way to the temporary folder are resolved, so that the
        // injected path and the one in the error compare equal in the same form.
        const fs::path zlyhany = fs::canonical(koren_ / priecinok);
        {
            // The fault ends with this block, since the add and the start below have to succeed.
            Porucha eio("TOBREL_FSYNC_EIO", zlyhany.string());
            try {
                Vykonaj(sklad, operacia);
                QFAIL("a failed sync went untold");
            } catch (const ChybaSuboru& chyba) {
                QCOMPARE(chyba.sprava(), Sprava(std::errc::io_error));
                QCOMPARE(fs::canonical(chyba.cesta()), zlyhany);
            }
        }
        QCOMPARE(sklad.PocetKontaktov(), pocet);
        QCOMPARE(Citaj(koren_ / "config.cfg"), std::to_string(pocet) + "\r\n");
        // The list has the two rows beyond the contacts in every outcome, so a list that fell
        // behind the count is noticed.
        QCOMPARE(sklad.Zoznam().PocetRiadkov(), pocet + 2);
        QCOMPARE(sklad.Zoznam().Text(riadok, 1), text);

        // The store goes on: an add takes the next number, and a start finds the files.
        sklad.PridajKontakt(Vzor(7));
        QCOMPARE(sklad.Zoznam().Text(pocet + 1, 1), Meno(7));
        const auto kontakty = Start(koren_);
        QVERIFY(kontakty);
        // In the row where the count ran ahead, the new contact becomes record 5 and number 4 is a
        // gap. The start closes it and finds 3 + 1 contacts. In the other rows there is no gap,
        // and the count is one more than before.
        QCOMPARE(static_cast<int>(kontakty->size()), poStarte + 1);
        QCOMPARE(kontakty->back(), Vzor(7));
    }

    // A record's temporary file that cannot be made durable is never renamed into place:
    // the operation fails with the system's message and the store stays as it was.
    void synchronizaciaDocasnehoZlyhala_data() {
        QTest::addColumn<std::string>("operacia");
        QTest::newRow("add") << "add"s;
        QTest::newRow("overwrite") << "overwrite 2"s;
        QTest::newRow("batch") << "batch of 3"s;
    }
    void synchronizaciaDocasnehoZlyhala() {
        QFETCH(std::string, operacia);
        Naplnit(koren_, 3);
        Sklad sklad(koren_);
        Vykonaj(sklad, "start-up");
        {
            // The value names the temporary files of records, so the sync of the count's own
            // temporary file succeeds and the operation gets as far as the record.
            Porucha eio("TOBREL_FSYNC_EIO_V", "/" + std::string(PredponaDocasnehoSuboru) + "kon");
            try {
                Vykonaj(sklad, operacia);
                QFAIL("a failed sync of a record went untold");
            } catch (const ChybaSuboru& chyba) {
                QCOMPARE(chyba.sprava(), Sprava(std::errc::io_error));
            }
        }
        // An add writes the count first, so finding 3 in memory and on disk shows that it was
        // taken back. The batch must likewise leave none of its three contacts behind.
        QCOMPARE(sklad.PocetKontaktov(), 3);
        QCOMPARE(Citaj(koren_ / "config.cfg"), "3\r\n"s);
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(sklad.OtvorKontakt(i), Vzor(i));
        QVERIFY(!fs::exists(koren_ / "Kontakty/kon4.jdb"));
        // Both folders are searched: a failed write has to remove its temporary file wherever it
        // was made.
        for (const auto& priecinok : {koren_, koren_ / "Kontakty"})
            for (const auto& polozka : fs::directory_iterator(priecinok))
                QVERIFY2(!JeDocasnySubor(polozka.path().filename().string()),
                         polozka.path().c_str());
    }

    // Another program writes the next record while an add is under way: the add's rename
    // refuses to replace it, so the check and the write are one step.
    void pridanieSoSubehom() {
        Naplnit(koren_, 3);
        Sklad sklad(koren_);
        Vykonaj(sklad, "start-up");
        const auto iny = koren_ / "Kontakty/kon4.jdb";
        {
            // Before the "|" stands the temporary file whose sync is the moment to act, behind it
            // the file that then appears. Record 4 thus comes into being after the add has written
            // its data but before its rename.
            Porucha subeh("TOBREL_PO_FSYNC", ".tobrel-kon4.jdb|" + iny.string());
            try {
                sklad.PridajKontakt(Vzor(9));
                QFAIL("an add replaced a record written meanwhile");
            } catch (const ChybaSuboru& chyba) {
                QCOMPARE(chyba.cesta(), iny);
                QCOMPARE(chyba.sprava(), std::string(SpravaZaznamExistuje));
            }
        }
        // The other program's content must survive, and the add must take its count back to 3 and
        // remove its temporary file.
        QCOMPARE(Citaj(iny), "iny\r\n"s);
        QCOMPARE(sklad.PocetKontaktov(), 3);
        QCOMPARE(Citaj(koren_ / "config.cfg"), "3\r\n"s);
        for (const auto& polozka : fs::directory_iterator(koren_))
            QVERIFY(!JeDocasnySubor(polozka.path().filename().string()));
    }

    // Without RENAME_NOREPLACE the moves of a delete and of the start's repair go by a hard
    // link, or where there are none, by a check and a rename.
    // Renames to the right spelling cut by a failing disk: what was not renamed is offered
    // again, by the start's own listing as by a list build's before its repair, and no
    // record moves or is hidden meanwhile.
    void premenovanieCastocne() {
        fs::create_directories(koren_ / "kontakty");
        Zapis(koren_ / "CONFIG.CFG", "3\r\n");
        // Each record holds its own old name as its text, so the end of the test can tell whether
        // a record kept its number.
        for (const char* subor : {"KON1.JDB", "KON2.JDB", "KON3.JDB"})
            Zapis(koren_ / "kontakty" / subor, std::string(subor) + "\r\n");
        const auto najdene = NajdiInakPisaneNazvy(koren_);
        // The folder, the count file and the three records.
        QCOMPARE(najdene.size(), std::size_t(5));
        {
            // The path already has the folder's right name, because the folder is renamed before
            // the records inside it.
            Porucha eio("TOBREL_RENAME_EIO", (koren_ / "Kontakty/KON2.JDB").string());
            QVERIFY_THROWS_EXCEPTION(ChybaSuboru, PremenujNaSpravneNazvy(najdene));
        }
        // The folder and the count file have their names; every record is offered again.
        std::vector<std::string> zvysne;
        for (const Premenovanie& p : NajdiInakPisaneNazvy(koren_))
            zvysne.push_back(p.z.lexically_relative(koren_).generic_string());
        // Record 1 comes last on purpose: a start judges the folder by the spelling of the first
        // record, so as long as KON1.JDB is wrong, a cut series is noticed and offered again. Here
        // the first record to be renamed failed, so all three are left.
        QCOMPARE(zvysne, (std::vector<std::string>{"Kontakty/KON2.JDB", "Kontakty/KON3.JDB",
                                                   "Kontakty/KON1.JDB"}));

        // As a rename in another order would leave it: "kon1.jdb" is right, so the start
        // does not list the folder. The list build does before its repair, and a failing
        // rename leaves the numbering and the count as they were.
        fs::rename(koren_ / "Kontakty/KON1.JDB", koren_ / "Kontakty/kon1.jdb");
        // KON3.JDB alone is left with the wrong spelling, and the check on the next line finds
        // nothing to offer.
        fs::rename(koren_ / "Kontakty/KON2.JDB", koren_ / "Kontakty/kon2.jdb");
        QVERIFY(NajdiInakPisaneNazvy(koren_).empty());
        const Snimka pred = Obsah(koren_);
        int otazok = 0;
        Sklad sklad(koren_);
        // The callback agrees each time and counts the questions: one from the failing list build
        // and one from the refresh after it.
        sklad.NastavOtazkuPremenovania([&](const std::vector<Premenovanie>&) {
            ++otazok;
            return true;
        });
        sklad.NacitajPocetKontaktov();
        {
            Porucha eio("TOBREL_RENAME_EIO", (koren_ / "Kontakty/KON3.JDB").string());
            QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.NacitajZoznam());
        }
        // Had the repair run on with KON3.JDB unseen, it would have lowered the count to 2 and
        // hidden a contact.
        QCOMPARE(Obsah(koren_), pred);
        // The fault has ended, so the refresh asks again, completes the rename and only then
        // numbers the records.
        sklad.Obnov();
        QCOMPARE(otazok, 2);
        QCOMPARE(sklad.PocetKontaktov(), 3);
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(sklad.OtvorKontakt(i).meno, "KON" + std::to_string(i) + ".JDB");
        QCOMPARE(Citaj(koren_ / "config.cfg"), "3\r\n"s);
    }

    void nahradnePremenovanie_data() {
        QTest::addColumn<bool>("bezOdkazov");
        QTest::newRow("hard links") << false;
        QTest::newRow("no hard links either") << true;
    }
    void nahradnePremenovanie() {
        QFETCH(bool, bezOdkazov);
        // Lives to the end of the test, so the delete, both repairs and the last add all run
        // without the replacing-safe rename.
        Porucha bezRenameat2("TOBREL_BEZ_RENAMEAT2", "1");
        std::optional<Porucha> bezLink;
        if (bezOdkazov)
            bezLink.emplace("TOBREL_LINK_ZLYHA", std::to_string(EPERM));
        // EPERM is what link returns on a file system without hard links, and it is the answer
        // that lets a move go on by a check and a rename.
        Naplnit(koren_, 5);
        Sklad sklad(koren_);
        Vykonaj(sklad, "start-up");
        sklad.OdstranKontakt(2);
        QCOMPARE(Start(koren_), (Kontakty{Vzor(1), Vzor(3), Vzor(4), Vzor(5)}));
        // The delete left four records; without the first, the start has to move 2, 3 and 4 down
        // by one, each into the place just freed.
        fs::remove(koren_ / "Kontakty/kon1.jdb");
        QCOMPARE(Start(koren_), (Kontakty{Vzor(3), Vzor(4), Vzor(5)}));
        // The start above repaired the files through another Sklad. This one still remembers 4
        // contacts and would add the new one as 5.
        sklad.NastavPocetKontaktov(3);
        sklad.PridajKontakt(Vzor(9));
        QCOMPARE(Start(koren_), (Kontakty{Vzor(3), Vzor(4), Vzor(5), Vzor(9)}));
    }

    // A kill between the hard link and the removal of the old name leaves one file under
    // two record names; the start removes the old name, finishing the move.
    void polovicaPresunu_data() {
        // The record numbers that exist before the cut. Then zdroj is linked to ciel as well, and
        // kontakty gives the contacts a start must find, named by their former numbers.
        QTest::addColumn<std::vector<int>>("subory");
        QTest::addColumn<int>("zdroj");
        QTest::addColumn<int>("ciel");
        QTest::addColumn<std::vector<int>>("kontakty");
        using V = std::vector<int>;
        // Contact 2 of four was deleted and record 3 linked as 2. The start drops the old name 3
        // and moves 4 into it, leaving three contacts in their old order.
        QTest::newRow("a delete's move") << V{1, 3, 4} << 3 << 2 << V{1, 3, 4};
        QTest::newRow("the repair's move over a gap") << V{1, 5} << 5 << 2 << V{1, 5};
        QTest::newRow("the first move") << V{2, 3} << 2 << 1 << V{2, 3};
    }
    void polovicaPresunu() {
        QFETCH(std::vector<int>, subory);
        QFETCH(int, zdroj);
        QFETCH(int, ciel);
        QFETCH(std::vector<int>, kontakty);
        const auto kontaktyPriecinok = koren_ / "Kontakty";
        fs::create_directories(kontaktyPriecinok);
        const auto nazov = [&](int n) {
            return kontaktyPriecinok / ("kon" + std::to_string(n) + ".jdb");
        };
        Sklad sklad(koren_);
        // Written straight under their numbers, so gaps in the numbering are possible; an add
        // could not make them.
        for (const int n : subory)
            sklad.UlozKontakt(n, Vzor(n));
        fs::create_hard_link(nazov(zdroj), nazov(ciel));
        // The highest number is the count from before the cut; a kill at that point has not yet
        // written the new one.
        Zapis(koren_ / "config.cfg", std::to_string(subory.back()) + "\r\n");

        Kontakty ocakavane;
        for (const int n : kontakty)
            ocakavane.push_back(Vzor(n));
        // If both names were taken for contacts, the linked one would appear twice here.
        QCOMPARE(Start(koren_), ocakavane);
        // A link count of 1 shows that the second name is really gone, not just left out of the
        // list.
        for (const auto& polozka : fs::directory_iterator(kontaktyPriecinok))
            QCOMPARE(fs::hard_link_count(polozka.path()), std::uintmax_t{1});
        QCOMPARE(Citaj(koren_ / "config.cfg"), std::to_string(kontakty.size()) + "\r\n");
    }

    // A delete whose hard link is refused stops with a gap; the next start closes it even
    // where the file system has no hard links at all.
    void medzeraPoOdmietnutomOdkaze() {
        Porucha bezRenameat2("TOBREL_BEZ_RENAMEAT2", "1");
        Naplnit(koren_, 4);
        Sklad sklad(koren_);
        Vykonaj(sklad, "start-up");
        {
            // EIO says nothing about missing support for links, so the move may not fall back to a
            // check and a rename; the delete stops after removing record 2.
            Porucha eio("TOBREL_LINK_ZLYHA", std::to_string(EIO));
            QVERIFY_THROWS_EXCEPTION(ChybaSuboru, sklad.OdstranKontakt(2));
        }
        // The list follows the files: row 2 keeps its number without a contact, and contact 3 is
        // still at 3, as its record did not move.
        QCOMPARE(sklad.Zoznam().Text(2, 0), "2."s);
        QVERIFY(!sklad.KontaktNaVyber(2));
        QCOMPARE(sklad.Zoznam().Text(3, 1), Meno(3));
        // The rename without replacing stays switched off from the top of the test. With links
        // refused by EPERM too, the start has the check and the rename left to close the gap.
        Porucha bezOdkazov("TOBREL_LINK_ZLYHA", std::to_string(EPERM));
        QCOMPARE(Start(koren_), (Kontakty{Vzor(1), Vzor(3), Vzor(4)}));
    }

    // Contacts are personal: new store files are for their owner only, and a replaced file
    // keeps its mode, its owner and group, and a link keeps pointing where it did.
    void pravaSuborov() {
        Naplnit(koren_, 3);
        const auto kontakty = koren_ / "Kontakty";
        // Follows links, so for kon3.jdb it would give the mode of the file the link leads to.
        const auto mod = [](const fs::path& cesta) {
            return fs::status(cesta).permissions() & fs::perms::all;
        };
        QCOMPARE(mod(kontakty / "kon1.jdb"), fs::perms::owner_read | fs::perms::owner_write);

        // Reading for the group is added because a new file would not have it: if it is still
        // there after the overwrite, the mode was carried over.
        fs::permissions(kontakty / "kon1.jdb",
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        const bool root = ::getuid() == 0;
        // Giving a file away needs root, so this part and its check are left out for other users.
        if (root)
            QCOMPARE(::chown((kontakty / "kon2.jdb").c_str(), Nikto, Nikto), 0);
        fs::create_directory(koren_ / "inde");
        fs::rename(kontakty / "kon3.jdb", koren_ / "inde/k3.jdb");
        // A relative link is resolved from the folder it stands in, so this one leads from
        // Kontakty to inde/k3.jdb in the store's root.
        fs::create_symlink("../inde/k3.jdb", kontakty / "kon3.jdb");

        Sklad sklad(koren_);
        Vykonaj(sklad, "start-up");
        for (int n = 1; n <= 3; ++n)
            sklad.PrepisKontakt(n, Vzor(10 + n));
        QCOMPARE(mod(kontakty / "kon1.jdb"),
                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
        if (root) {
            struct stat stav {};
            QCOMPARE(::stat((kontakty / "kon2.jdb").c_str(), &stav), 0);
            QCOMPARE(stav.st_uid, Nikto);
            QCOMPARE(stav.st_gid, static_cast<gid_t>(Nikto));
        }
        // The overwrite must replace the file behind the link. A rename onto the link itself would
        // turn it into a plain file and leave the old data in inde.
        QVERIFY(fs::is_symlink(kontakty / "kon3.jdb"));
        QCOMPARE(sklad.OtvorKontakt(3), Vzor(13));
        QCOMPARE(mod(koren_ / "inde/k3.jdb"), fs::perms::owner_read | fs::perms::owner_write);
        QCOMPARE(Start(koren_), (Kontakty{Vzor(11), Vzor(12), Vzor(13)}));
    }

    // A settings file that is a FIFO or a device is an error, never a wait.
    void nastaveniaBezCakania_data() {
        // Each name is read by a different method of Nastavenia, which the test picks by the name.
        QTest::addColumn<std::string>("subor");
        QTest::newRow("window.cfg a FIFO") << "window.cfg"s;
        QTest::newRow("01.cfg a link to a device") << "01.cfg"s;
    }
    void nastaveniaBezCakania() {
        QFETCH(std::string, subor);
        const auto priecinok = koren_ / "Nastavenia";
        fs::create_directories(priecinok);
        if (subor == "window.cfg")
            QCOMPARE(::mkfifo((priecinok / subor).c_str(), 0600), 0);
        else
            fs::create_symlink("/dev/null", priecinok / subor);
        const Nastavenia nastavenia(koren_);
        try {
            // This runs in the test process itself, without the alarm of VDetskomProcese, so a
            // wait on the FIFO would hold up the whole test.
            if (subor == "window.cfg")
                nastavenia.NacitajOkno({});
            else
                nastavenia.StavovyRiadokZobrazeny();
            QFAIL("a settings file that is no file read as one");
        } catch (const ChybaSuboru& chyba) {
            QCOMPARE(chyba.sprava(), std::string(SpravaNieObycajnySubor));
            QCOMPARE(chyba.cesta(), priecinok / subor);
        }
    }

    // A damaged settings file is set aside only when its bytes were read: one that fails
    // to open, or that can be neither renamed nor linked, stays in its place and is told.
    void poskodeneNastaveniaBezOpravy_data() {
        QTest::addColumn<std::string>("porucha");
        QTest::addColumn<std::string>("sprava");
        // The message is the system's alone: unread bytes cannot be judged, so nothing about a
        // damaged value may be said.
        QTest::newRow("EIO at open") << "EIO"s
                                     << "Chyba vstupu alebo výstupu"s;
        QTest::newRow("no rename and no link")
            << "no rename"s
            << "Súbor neobsahuje platné číslo. Použije sa predvolená hodnota. Poškodený súbor "
               "sa nedá odložiť: Prístup bol odmietnutý."s;
    }
    void poskodeneNastaveniaBezOpravy() {
        QFETCH(std::string, porucha);
        QFETCH(std::string, sprava);
        const auto cesta = koren_ / "Nastavenia" / "02.cfg";
        fs::create_directories(cesta.parent_path());
        // The text is no number, which makes the file damaged for the reader of this setting.
        Zapis(cesta, "nie\r\n");
        const Snimka pred = Obsah(koren_);
        // All three are declared out here so that the chosen faults last until the final snapshot.
        std::optional<Porucha> open;
        std::optional<Porucha> bezRenameat2;
        std::optional<Porucha> bezLink;
        if (porucha == "EIO") {
            open.emplace("TOBREL_OPEN_EIO", cesta.string());
        } else {
            // Setting a file aside needs a rename that does not replace, or else a hard link. With
            // EACCES the link is refused for another reason than missing support, so there is no
            // further way to try.
            bezRenameat2.emplace("TOBREL_BEZ_RENAMEAT2", "1");
            bezLink.emplace("TOBREL_LINK_ZLYHA", std::to_string(EACCES));
        }
        try {
            Nastavenia(koren_).PanelZobrazeny();
            QFAIL("a settings file that failed went untold");
        } catch (const ChybaSuboru& chyba) {
            QCOMPARE(chyba.sprava(), sprava);
            QCOMPARE(chyba.cesta(), cesta);
        }
        // The file is where it was with its bytes unchanged, and no copy under another name has
        // appeared.
        QCOMPARE(Obsah(koren_), pred);
    }
};

QTEST_GUILESS_MAIN(TestPoruchy)
#include "tst_poruchy.moc"
