// Faults of the host made real inside a test program: these definitions stand in for the C
// library's own, which they call unless an environment variable asks for a fault. Linked
// into a program, they take every call of the program and of the store in it.
//
//   TOBREL_BEZ_RENAMEAT2=1        renameat2 fails with EINVAL, as on a file system without
//                                 RENAME_NOREPLACE
//   TOBREL_RENAME_EIO=<path>      renameat2 of that path fails with EIO
//   TOBREL_LINK_ZLYHA=<errno>     link fails with that error number
//   TOBREL_FSYNC_EIO=<path>       fsync of that file or folder fails with EIO
//   TOBREL_FSYNC_EIO_V=<text>     fsync of every file whose path holds <text> fails with EIO
//   TOBREL_OPEN_EIO=<path>        opening that path fails with EIO, by open or by openat
//   TOBREL_OPEN_ZLYHA=<errno>|<path>  opening that path fails with that error number, as
//                                 creating a file fails on a disk without free inodes
//                                 (ENOSPC) or on a read-only file system (EROFS)
//   TOBREL_WRITE_ENOSPC=<text>    a write to a file whose path holds <text> fails with
//                                 ENOSPC, as on a disk that is full by then
//   TOBREL_UNLINK_EIO=<path>      removing that path fails with EIO
//   TOBREL_PO_FSYNC=<text>|<path> after an fsync of a file whose path holds <text>, <path>
//                                 is created, as another program writing meanwhile would
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

template <typename Funkcia> Funkcia* Skutocna(const char* meno) {
    return reinterpret_cast<Funkcia*>(dlsym(RTLD_NEXT, meno));
}

std::string CestaDeskriptora(int fd) {
    char cesta[4096];
    const std::string odkaz = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t dlzka = ::readlink(odkaz.c_str(), cesta, sizeof cesta - 1);
    return dlzka > 0 ? std::string(cesta, static_cast<std::size_t>(dlzka)) : std::string();
}

bool JeCesta(const char* premenna, const char* cesta) {
    const char* hodnota = std::getenv(premenna);
    return hodnota && cesta && std::strcmp(hodnota, cesta) == 0;
}

// The error number "<errno>|<path>" in `premenna` asks for at `cesta`, or 0.
int ChybaPreCestu(const char* premenna, const std::string& cesta) {
    const char* hodnota = std::getenv(premenna);
    if (!hodnota)
        return 0;
    const std::string_view zadanie(hodnota);
    const auto oddelovac = zadanie.find('|');
    if (oddelovac == std::string_view::npos || zadanie.substr(oddelovac + 1) != cesta)
        return 0;
    return std::atoi(std::string(zadanie.substr(0, oddelovac)).c_str());
}

void PoSynchronizacii(const std::string& cesta) {
    const char* hodnota = std::getenv("TOBREL_PO_FSYNC");
    if (!hodnota)
        return;
    const std::string_view zadanie(hodnota);
    const auto oddelovac = zadanie.find('|');
    if (oddelovac == std::string_view::npos ||
        cesta.find(zadanie.substr(0, oddelovac)) == std::string::npos)
        return;
    const std::string novy(zadanie.substr(oddelovac + 1));
    const int fd = Skutocna<int(const char*, int, ...)>("open")(novy.c_str(),
                                                                O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd >= 0) {
        const ssize_t zapisane = ::write(fd, "iny\r\n", 5);
        static_cast<void>(zapisane);
        ::close(fd);
    }
}

} // namespace

extern "C" {

int renameat2(int zdrojFd, const char* zdroj, int cielFd, const char* ciel,
              unsigned int priznaky) noexcept {
    if (std::getenv("TOBREL_BEZ_RENAMEAT2")) {
        errno = EINVAL;
        return -1;
    }
    if (zdrojFd == AT_FDCWD && JeCesta("TOBREL_RENAME_EIO", zdroj)) {
        errno = EIO;
        return -1;
    }
    return Skutocna<int(int, const char*, int, const char*, unsigned int)>("renameat2")(
        zdrojFd, zdroj, cielFd, ciel, priznaky);
}

int link(const char* zdroj, const char* ciel) noexcept {
    if (const char* chyba = std::getenv("TOBREL_LINK_ZLYHA")) {
        errno = std::atoi(chyba);
        return -1;
    }
    return Skutocna<int(const char*, const char*)>("link")(zdroj, ciel);
}

ssize_t write(int fd, const void* data, size_t dlzka) {
    if (const char* text = std::getenv("TOBREL_WRITE_ENOSPC");
        text && CestaDeskriptora(fd).find(text) != std::string::npos) {
        errno = ENOSPC;
        return -1;
    }
    return Skutocna<ssize_t(int, const void*, size_t)>("write")(fd, data, dlzka);
}

int unlink(const char* cesta) noexcept {
    if (JeCesta("TOBREL_UNLINK_EIO", cesta)) {
        errno = EIO;
        return -1;
    }
    return Skutocna<int(const char*)>("unlink")(cesta);
}

int fsync(int fd) {
    const std::string cesta = CestaDeskriptora(fd);
    const char* cast = std::getenv("TOBREL_FSYNC_EIO_V");
    if (JeCesta("TOBREL_FSYNC_EIO", cesta.c_str()) ||
        (cast && cesta.find(cast) != std::string::npos)) {
        errno = EIO;
        return -1;
    }
    const int vysledok = Skutocna<int(int)>("fsync")(fd);
    PoSynchronizacii(cesta);
    return vysledok;
}

int openat(int priecinok, const char* cesta, int priznaky, ...) {
    mode_t mod = 0;
    if ((priznaky & O_CREAT) || (priznaky & O_TMPFILE) == O_TMPFILE) {
        va_list argumenty;
        va_start(argumenty, priznaky);
        mod = static_cast<mode_t>(va_arg(argumenty, int));
        va_end(argumenty);
    }
    const std::string uplna = priecinok == AT_FDCWD || cesta[0] == '/'
                                  ? std::string(cesta)
                                  : CestaDeskriptora(priecinok) + "/" + cesta;
    if (JeCesta("TOBREL_OPEN_EIO", uplna.c_str())) {
        errno = EIO;
        return -1;
    }
    if (const int chyba = ChybaPreCestu("TOBREL_OPEN_ZLYHA", uplna)) {
        errno = chyba;
        return -1;
    }
    return Skutocna<int(int, const char*, int, ...)>("openat")(priecinok, cesta, priznaky, mod);
}

int open(const char* cesta, int priznaky, ...) {
    mode_t mod = 0;
    if ((priznaky & O_CREAT) || (priznaky & O_TMPFILE) == O_TMPFILE) {
        va_list argumenty;
        va_start(argumenty, priznaky);
        mod = static_cast<mode_t>(va_arg(argumenty, int));
        va_end(argumenty);
    }
    return openat(AT_FDCWD, cesta, priznaky, mod);
}

} // extern "C"
