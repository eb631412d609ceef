#include "otazka_premenovania.h"

#include "hostitel.h"
#include "sklad.h"

#include <QString>
#include <QWidget>

#include <algorithm>
#include <filesystem>

namespace {

// The first few pairs of names, one a line, each in `vzor` (%1 the name found, %2 the
// right one), and how many more there are.
QString ZoznamNazvov(const std::vector<Premenovanie>& nazvy, const std::filesystem::path& koren,
                     const QString& vzor) {
    constexpr std::size_t Ukazanych = 8;
    QString text;
    for (std::size_t i = 0; i < std::min(nazvy.size(), Ukazanych); ++i)
        text += QStringLiteral("\n") +
                vzor.arg(QString::fromStdString(nazvy[i].z.lexically_relative(koren).string()),
                         QString::fromStdString(nazvy[i].na.lexically_relative(koren).string()));
    if (nazvy.size() > Ukazanych)
        text += QStringLiteral("\n… a ďalšie (%1)").arg(nazvy.size() - Ukazanych);
    return text;
}

// The question before names spelled otherwise are renamed, with the first few renames.
QString TextOtazky(const std::vector<Premenovanie>& premenovania,
                   const std::filesystem::path& koren) {
    return QStringLiteral("Niektoré názvy v priečinku majú iné veľké a malé písmená, než "
                          "program očakáva (priečinok je asi skopírovaný z Windows):\n") +
           ZoznamNazvov(premenovania, koren, QStringLiteral("%1 → %2")) +
           QStringLiteral("\n\nPremenovať ich na správne názvy? Žiadny súbor sa "
                          "neprepíše. Kým sa nepremenujú, kontakty sa nenačítajú.");
}

// What stays unread when the renames are declined, and what the person can do.
QString OdmietnutePremenovanie(bool priStarte) {
    return QStringLiteral("Názvy sa nepremenovali, a tak program nečíta %1: hľadá ich len pod "
                          "názvami s takými veľkými a malými písmenami, aké sám používa. Zoznam "
                          "kontaktov ostane prázdny a kontakty sa nedajú pridávať ani meniť%2. "
                          "Žiadny súbor sa nezmenil. Premenovanie sa ponúkne znova po stlačení "
                          "F5 a pri ďalšom spustení; názvy môžete premenovať aj sami.")
        .arg(priStarte ? QStringLiteral("kontakty ani nastavenia") : QStringLiteral("kontakty"),
             priStarte ? QStringLiteral("; okno má predvolenú polohu a vzhľad") : QString());
}

// The names beside their right spelling that are never read, and what to do with them.
QString NazvyVedlaSpravnych(const std::vector<Premenovanie>& vedla,
                            const std::filesystem::path& koren) {
    return QStringLiteral("Tieto názvy sa od tých, ktoré program číta, líšia len veľkými a "
                          "malými písmenami, a preto ich program nečíta:\n") +
           ZoznamNazvov(vedla, koren, QStringLiteral("%1 (číta sa %2)")) +
           QStringLiteral("\n\nAk je v nich niečo, čo chcete zachovať, porovnajte ich so "
                          "súbormi so správnymi názvami a chýbajúce údaje zapíšte do kontaktov "
                          "v programe. Potom ich z priečinka presuňte inam alebo vymažte; "
                          "program ich nemení.");
}

} // namespace

OtazkaPremenovania::OtazkaPremenovania(Sklad& sklad, Hostitel& hostitel, QWidget& okno)
    : sklad_(sklad), hostitel_(hostitel), okno_(okno) {
    sklad_.NastavOtazkuPremenovania([this](const std::vector<Premenovanie>& premenovania) {
        return PonukniPremenovanie(premenovania, false);
    });
}

OtazkaPremenovania::~OtazkaPremenovania() {
    if (hladanieNazvov_.joinable())
        hladanieNazvov_.join();
    sklad_.NastavOtazkuPremenovania(nullptr);
}

bool OtazkaPremenovania::OpravNazvy(bool priStarte) {
    bool spravne = false;
    VykonajBezpecne(hostitel_, &okno_, [this, priStarte, &spravne] {
        const std::vector<Premenovanie> premenovania = NajdiInakPisaneNazvy(sklad_.Koren());
        if (!premenovania.empty()) {
            if (!PonukniPremenovanie(premenovania, priStarte))
                return;
            PremenujNaSpravneNazvy(premenovania);
        }
        spravne = true;
    });
    if (!spravne)
        sklad_.ZabudniZoznam();
    return spravne;
}

bool OtazkaPremenovania::PonukniPremenovanie(const std::vector<Premenovanie>& premenovania,
                                             bool priStarte) {
    if (hostitel_.Otazka(&okno_, TextOtazky(premenovania, sklad_.Koren())))
        return true;
    hostitel_.Informacia(&okno_, OdmietnutePremenovanie(priStarte));
    return false;
}

void OtazkaPremenovania::HladajNazvyVedlaSpravnych(std::function<void()> potom) {
    // Every folder is listed whole, which a large store must not wait for.
    hladanieNazvov_ = std::thread([this, koren = sklad_.Koren(), potom = std::move(potom)] {
        std::vector<Premenovanie> vedla;
        try {
            vedla = NajdiNazvyVedlaSpravnych(koren);
        } catch (const std::exception&) {
            // Nothing to tell: what the start itself reads is checked there.
        }
        // Told in any case: files to import wait until the start has said all it has to.
        QMetaObject::invokeMethod(
            &okno_,
            [this, vedla = std::move(vedla), potom] {
                if (!vedla.empty())
                    hostitel_.Informacia(&okno_, NazvyVedlaSpravnych(vedla, sklad_.Koren()));
                potom();
            },
            Qt::QueuedConnection);
    });
}
