#include "odovzdanie_suborov.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTimer>

#include <memory>
#include <optional>
#include <sys/socket.h>

namespace fs = std::filesystem;

namespace {

constexpr char Pozdrav[] = "tobrel-subory 1\n";
constexpr char Potvrdenie[] = "prijate\n";
// Far more than the paths a file manager passes at once, and little memory.
constexpr qsizetype NajvacsiaSprava = qsizetype{4} << 20;
// How long a peer may take over its message before it is cut off.
constexpr int CakanieNaSpravu = 10000;

// The user of the program at the other end of a connected local socket, from the kernel.
std::optional<uid_t> PouzivatelNaDruhejStrane(const QLocalSocket& spojenie) {
    ucred udaje{};
    socklen_t dlzka = sizeof(udaje);
    if (::getsockopt(static_cast<int>(spojenie.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &udaje,
                     &dlzka) != 0 ||
        dlzka != sizeof(udaje))
        return std::nullopt;
    return udaje.uid;
}

// A message as far as it has come: the paths once it is whole, `chybna` when it never can be.
struct Sprava {
    std::optional<QStringList> subory;
    bool chybna = false;
};

Sprava RozlozSpravu(const QByteArray& data) {
    Sprava sprava;
    if (data.size() > NajvacsiaSprava) {
        sprava.chybna = true;
        return sprava;
    }
    QStringList subory;
    for (qsizetype od = 0;;) {
        const qsizetype koniec = data.indexOf('\0', od);
        if (koniec < 0)
            return sprava;
        if (koniec == od) {
            // The empty entry ends the message; nothing may follow it.
            sprava.chybna = koniec + 1 != data.size();
            if (!sprava.chybna)
                sprava.subory = subory;
            return sprava;
        }
        // Only absolute paths: a relative one would be read from this program's folder.
        if (data.at(od) != '/') {
            sprava.chybna = true;
            return sprava;
        }
        subory << QFile::decodeName(data.mid(od, koniec - od));
        od = koniec + 1;
    }
}

enum class Odpoved { Prisla, Odpojene, Vyprsala };

// Reads until the peer has sent exactly `ocakavana`; anything else ends the exchange.
Odpoved CakajNa(QLocalSocket& spojenie, const QByteArray& ocakavana, QDeadlineTimer koniec) {
    QByteArray prijate;
    while (prijate.size() < ocakavana.size()) {
        if (spojenie.bytesAvailable() == 0 &&
            !spojenie.waitForReadyRead(static_cast<int>(koniec.remainingTime())))
            return spojenie.state() == QLocalSocket::ConnectedState ? Odpoved::Vyprsala
                                                                    : Odpoved::Odpojene;
        prijate += spojenie.read(ocakavana.size() - prijate.size());
    }
    return prijate == ocakavana ? Odpoved::Prisla : Odpoved::Odpojene;
}

} // namespace

QString NazovZasuvky(const fs::path& koren) {
    const QString behovy = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    std::error_code chyba;
    const fs::path kanonicka = fs::canonical(koren, chyba);
    if (behovy.isEmpty() || chyba)
        return {};
    const QByteArray odtlacok =
        QCryptographicHash::hash(QByteArray::fromStdString(kanonicka.string()),
                                 QCryptographicHash::Sha256)
            .toHex()
            .left(32);
    return behovy + QStringLiteral("/tobrel-") + QString::fromLatin1(odtlacok);
}

PrijimacSuborov::PrijimacSuborov(const fs::path& koren, uid_t vlastnik, QObject* rodic)
    : QObject(rodic), vlastnik_(vlastnik) {
    const QString nazov = NazovZasuvky(koren);
    if (nazov.isEmpty())
        return;
    // Made in a private folder and renamed into place once it is the owner's only.
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(nazov);
    if (server_.listen(nazov))
        connect(&server_, &QLocalServer::newConnection, this, &PrijimacSuborov::PrijmiSpojenia);
}

PrijimacSuborov::~PrijimacSuborov() = default;

void PrijimacSuborov::PrijmiSpojenia() {
    while (QLocalSocket* spojenie = server_.nextPendingConnection()) {
        connect(spojenie, &QLocalSocket::disconnected, spojenie, &QObject::deleteLater);
        if (PouzivatelNaDruhejStrane(*spojenie) != vlastnik_) {
            spojenie->abort();
            spojenie->deleteLater();
            continue;
        }
        auto* limit = new QTimer(spojenie);
        limit->setSingleShot(true);
        connect(limit, &QTimer::timeout, spojenie, &QLocalSocket::abort);
        limit->start(CakanieNaSpravu);
        struct Stav {
            QByteArray data;
            bool prijate = false;
        };
        auto stav = std::make_shared<Stav>();
        connect(spojenie, &QLocalSocket::readyRead, this, [this, spojenie, limit, stav] {
            stav->data += spojenie->readAll();
            if (stav->prijate) {
                spojenie->abort();
                return;
            }
            const Sprava sprava = RozlozSpravu(stav->data);
            if (sprava.chybna) {
                spojenie->abort();
                return;
            }
            if (!sprava.subory)
                return;
            stav->prijate = true;
            stav->data.clear();
            limit->stop();
            spojenie->write(Potvrdenie);
            spojenie->disconnectFromServer();
            if (!sprava.subory->isEmpty())
                emit Prijate(*sprava.subory);
        });
        spojenie->write(Pozdrav);
    }
}

Odovzdanie OdovzdajSubory(const fs::path& koren, const QStringList& subory, int cakanieMs) {
    const QString nazov = NazovZasuvky(koren);
    if (nazov.isEmpty())
        return Odovzdanie::NikToNeprijima;
    QLocalSocket spojenie;
    spojenie.connectToServer(nazov);
    if (!spojenie.waitForConnected(cakanieMs) || PouzivatelNaDruhejStrane(spojenie) != ::geteuid())
        return Odovzdanie::NikToNeprijima;
    // A program that is busy greets once it is free again.
    switch (CakajNa(spojenie, Pozdrav, QDeadlineTimer(cakanieMs))) {
    case Odpoved::Prisla:
        break;
    case Odpoved::Odpojene:
        return Odovzdanie::NikToNeprijima;
    case Odpoved::Vyprsala:
        return Odovzdanie::Neodpoveda;
    }
    QByteArray sprava;
    for (const QString& subor : subory)
        sprava += QFile::encodeName(subor) + '\0';
    sprava += '\0';
    spojenie.write(sprava);
    const QDeadlineTimer koniec(cakanieMs);
    while (spojenie.bytesToWrite() > 0 && !koniec.hasExpired())
        if (!spojenie.waitForBytesWritten(static_cast<int>(koniec.remainingTime())))
            break;
    // Broken off without the answer, the files were not taken: the program is ending.
    switch (CakajNa(spojenie, Potvrdenie, koniec)) {
    case Odpoved::Prisla:
        return Odovzdanie::Odovzdane;
    case Odpoved::Odpojene:
        return Odovzdanie::NikToNeprijima;
    case Odpoved::Vyprsala:
        break;
    }
    return Odovzdanie::Neodpoveda;
}
