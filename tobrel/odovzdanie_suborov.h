#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <sys/types.h>
#include <unistd.h>

// Files to import, handed by a second start on a folder to the program that already runs
// there and holds the folder's lock. They go through a local socket in the user's runtime
// folder (0700, the user's alone), named after the working folder's canonical path, so
// that every path to the folder meets the same program. The socket itself is the owner's
// only, and each side checks the other's user through the kernel (SO_PEERCRED): the
// socket is an input from outside the program.
//
// On the socket the program that listens greets first; the one that hands over then
// sends the absolute paths, each ended by a NUL byte, and one more NUL after the last;
// the listening program answers once it has taken them.

// The socket's name for the working folder `koren`; empty when the user has no runtime
// folder or the folder has no canonical path.
QString NazovZasuvky(const std::filesystem::path& koren);

// Listens, for as long as it lives, for the files that later starts on `koren` hand over.
// Made only by the program that holds the folder's lock: a socket left at the name by a
// program that died is its own to replace. Only programs of the user `vlastnik` are
// heard; any other peer is cut off before it is greeted.
class PrijimacSuborov : public QObject {
    Q_OBJECT

public:
    explicit PrijimacSuborov(const std::filesystem::path& koren, uid_t vlastnik = ::geteuid(),
                             QObject* rodic = nullptr);
    ~PrijimacSuborov() override;

    // False when the socket could not be made: later starts then cannot hand files over.
    bool Pocuva() const { return server_.isListening(); }

signals:
    // The absolute paths one start handed over, in its order.
    void Prijate(const QStringList& subory);

private:
    void PrijmiSpojenia();

    QLocalServer server_;
    uid_t vlastnik_;
};

enum class Odovzdanie {
    Odovzdane,
    // No program listens for the folder (one that is just starting or ending, one of an
    // older version) or the one listening is not the user's own.
    NikToNeprijima,
    // The program listens but did not answer in time, or broke the exchange off.
    Neodpoveda,
};

// Hands `subory` (absolute paths) to the program that listens for `koren`, waiting for
// each of its answers at most `cakanieMs`.
Odovzdanie OdovzdajSubory(const std::filesystem::path& koren, const QStringList& subory,
                          int cakanieMs = 10000);
