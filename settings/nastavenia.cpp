#include "nastavenia.h"

#include "chyba_suboru.h"
#include "kodovanie.h"
#include "operacie_suborov.h"
#include "textovy_subor.h"
#include "zoznam.h"

namespace {

constexpr const char* PriecinokNastaveni = "Nastavenia";

bool NacitajPrepinac(const std::filesystem::path& cesta) {
    if (!CestaExistuje(cesta))
        return true;
    return CitacTextu(NacitajSubor(cesta), cesta).CitajCislo() != 0;
}

} // namespace

PolohaOkna StandardnaPoloha(int sirkaObrazovky, int vyskaObrazovky, int sirkaOkna, int vyskaOkna) {
    return {sirkaObrazovky / 2 - sirkaOkna / 2, vyskaObrazovky / 2 - vyskaOkna / 2, sirkaOkna,
            vyskaOkna};
}

Nastavenia::Nastavenia(std::filesystem::path koren) : koren_(std::move(koren)) {}

std::filesystem::path Nastavenia::Priecinok() const {
    return koren_ / PriecinokNastaveni;
}

std::filesystem::path Nastavenia::CestaOkna() const {
    return Priecinok() / "window.cfg";
}

std::filesystem::path Nastavenia::CestaStavovehoRiadku() const {
    return Priecinok() / "01.cfg";
}

std::filesystem::path Nastavenia::CestaPanelu() const {
    return Priecinok() / "02.cfg";
}

std::filesystem::path Nastavenia::CestaTriedenia() const {
    return Priecinok() / "03.cfg";
}

std::filesystem::path Nastavenia::CestaPriecinkaSuborov() const {
    return Priecinok() / "04.cfg";
}

bool Nastavenia::OknoExistuje() const {
    return CestaExistuje(CestaOkna());
}

PolohaOkna Nastavenia::NacitajOkno() const {
    const auto cesta = CestaOkna();
    CitacTextu citac(NacitajSubor(cesta), cesta);
    PolohaOkna poloha;
    poloha.vlavo = citac.CitajCislo();
    poloha.hore = citac.CitajCislo();
    poloha.sirka = citac.CitajCislo();
    poloha.vyska = citac.CitajCislo();
    return poloha;
}

void Nastavenia::UlozOkno(const PolohaOkna& poloha) const {
    ZapisSuborAtomicky(CestaOkna(),
                       RiadkyCisel({poloha.vlavo, poloha.hore, poloha.sirka, poloha.vyska}));
}

bool Nastavenia::StavovyRiadokZobrazeny() const {
    return NacitajPrepinac(CestaStavovehoRiadku());
}

void Nastavenia::UlozStavovyRiadok(bool zobrazeny) const {
    ZapisSuborAtomicky(CestaStavovehoRiadku(), RiadkyCisel({zobrazeny ? 1 : 0}));
}

bool Nastavenia::PanelZobrazeny() const {
    return NacitajPrepinac(CestaPanelu());
}

void Nastavenia::UlozPanel(bool zobrazeny) const {
    ZapisSuborAtomicky(CestaPanelu(), RiadkyCisel({zobrazeny ? 1 : 0}));
}

Triedenie Nastavenia::NacitajTriedenie() const {
    const auto cesta = CestaTriedenia();
    if (!CestaExistuje(cesta))
        return {};
    try {
        CitacTextu citac(NacitajSubor(cesta), cesta);
        const int stlpec = citac.CitajCislo();
        const int smer = citac.CitajCislo();
        if (stlpec < 1 || stlpec >= ZoznamKontaktov::PocetStlpcov || smer < 0 || smer > 1)
            return {};
        return {stlpec, smer == 1};
    } catch (const ChybaSuboru&) {
        return {};
    }
}

void Nastavenia::UlozTriedenie(const Triedenie& triedenie) const {
    ZapisSuborAtomicky(CestaTriedenia(),
                       RiadkyCisel({triedenie.stlpec, triedenie.zostupne ? 1 : 0}));
}

std::optional<std::string> Nastavenia::NacitajPriecinokSuborov() const {
    const auto cesta = CestaPriecinkaSuborov();
    if (!CestaExistuje(cesta))
        return std::nullopt;
    try {
        CitacTextu citac(NacitajSubor(cesta), cesta);
        const std::string priecinok = ZCp1250(citac.CitajRiadok());
        if (priecinok.empty())
            return std::nullopt;
        return priecinok;
    } catch (const ChybaSuboru&) {
        return std::nullopt;
    }
}

void Nastavenia::UlozPriecinokSuborov(const std::string& priecinok) const {
    if (!DoCp1250(priecinok) || priecinok.find_first_of(NepovoleneVRiadku) != std::string::npos)
        return;
    const auto cesta = CestaPriecinkaSuborov();
    ZapisSuborAtomicky(cesta, ZakodujRiadky(std::span(&priecinok, 1), cesta));
}

void Nastavenia::OdstranDocasneSubory() const {
    ::OdstranDocasneSubory(Priecinok());
}
