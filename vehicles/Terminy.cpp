#include "vehicles/Terminy.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "finance/DaneKredytu.h"
#include "store/QpdList.h"
#include "store/Ustawienia.h"
#include "vehicles/OknaSamochodow.h"
#include "vehicles/RozliczeniePodatkowe.h"
#include "vehicles/Samochod.h"

namespace drogowid {
namespace {

// The elements of the car that hold the dates (see vehicles/Samochod.h).
constexpr int kUzywany = 1;    // MBool
constexpr int kBadanieDo = 3;  // MDate
constexpr int kUbezpieczenieDo = 4;
constexpr int kRataDo = 7;
constexpr int kPrzegladDo = 9;
constexpr int kKwotaRaty = 4;  // MCur

std::function<void(PrzegladTerminow&)>& OknoTerminow() {
  static std::function<void(PrzegladTerminow&)> okno;
  return okno;
}

std::string NazwaTerminu(const TerminSamochodu& t) {
  switch (t.rodzaj) {
    case RodzajTerminu::Ubezpieczenie:
      return "ubezpieczenie do";
    case RodzajTerminu::Badanie:
      return "badanie techniczne do";
    case RodzajTerminu::Przeglad:
      return cp("następny przegląd do");
    case RodzajTerminu::Rata:
      return t.kwota ? "rata kredytu " + KwotaTekst(t.kwota) + " do" : "rata kredytu do";
    case RodzajTerminu::Vat26:
      return cp(
          "VAT-26 (użytek wyłącznie w działalności; nie później niż w dniu przesłania "
          "JPK_V7 za okres pierwszego wydatku) do złożenia do");
  }
  return {};
}

}  // namespace

bool NastepnaRata(const TSamochod& s, double dzis, double& data, int64_t& kwota) {
  if (s.MDate[kRataDo] != 0) {
    data = s.MDate[kRataDo];
    kwota = s.MCur[kKwotaRaty];
    return true;
  }
  if (!s.MaKredyt) return false;
  // Without the date of the next instalment, the schedule's next one; whether an earlier
  // one was paid is not known, so none is taken as past.
  const TDaneKredytu kredyt(s.Kredyt);
  if (!kredyt.Przeliczony()) return false;
  for (int k = 1; k <= kredyt.LiczbaRat(); ++k) {
    const TRataKredytu r = kredyt.Rata(k);
    if (std::floor(r.data) < std::floor(dzis)) continue;
    data = r.data;
    kwota = r.kapital + r.odsetki;
    return true;
  }
  return false;
}

std::vector<TerminSamochodu> TerminySamochodow(tQpdList& samochody, double dzis, int dni) {
  const double dzien = std::floor(dzis);
  std::vector<TerminSamochodu> wynik;
  auto dodaj = [&](TSamochod* s, RodzajTerminu rodzaj, double data, int64_t kwota) {
    if (data == 0 || !PoprawnyDzien(data)) return;
    const double d = std::floor(data);
    const double roznica = d - dzien;
    if (roznica > dni) return;
    wynik.push_back({s, rodzaj, d, static_cast<int>(std::max(roznica, -1e9)), kwota});
  };
  std::optional<ZasadyPodatkowe> zasady;
  try {
    zasady = WczytajZasadyPodatkowe();
  } catch (const Wyjatek&) {
  }
  for (int i = 0; i < samochody.N(); ++i) {
    auto* s = dynamic_cast<TSamochod*>(samochody.Get(i));
    if (!s || !s->MBool[kUzywany]) continue;
    // A rules file that lacks the rule leaves the VAT-26 date out, not the others.
    try {
      const auto vat26 = zasady ? TerminVat26Samochodu(*s, *zasady) : std::nullopt;
      if (vat26 && vat26->zlozono == 0 && vat26->termin != 0)
        dodaj(s, RodzajTerminu::Vat26, vat26->termin, 0);
    } catch (const Wyjatek&) {
    }
    dodaj(s, RodzajTerminu::Ubezpieczenie, s->MDate[kUbezpieczenieDo], 0);
    dodaj(s, RodzajTerminu::Badanie, s->MDate[kBadanieDo], 0);
    dodaj(s, RodzajTerminu::Przeglad, s->MDate[kPrzegladDo], 0);
    double rata = 0;
    int64_t kwota = 0;
    if (NastepnaRata(*s, dzis, rata, kwota)) dodaj(s, RodzajTerminu::Rata, rata, kwota);
  }
  std::stable_sort(wynik.begin(), wynik.end(),
                   [](const auto& a, const auto& b) { return a.dni < b.dni; });
  return wynik;
}

std::string OdlegloscTerminu(int dni) {
  if (dni == 0) return "dzisiaj";
  if (dni == 1) return "jutro";
  if (dni == -1) return "wczoraj";
  if (dni > 0) return Formatuj("za %d dni", dni);
  return Formatuj("%d dni po terminie", -dni);
}

std::string TytulTerminow(size_t ile, int dni) {
  const std::string okres = LiczbaZOdmiana("%d %s", "dnia", "dni", "dni", dni);
  return ile == 0 ? cp("Żaden termin nie wypada w ciągu ") + okres + cp(" ani nie minął.")
                  : cp("Terminy w ciągu ") + okres + cp(" i już minione:");
}

std::string OpisTerminu(const TerminSamochodu& t) {
  const std::string samochod = t.samochod ? OpisSamochodu(*t.samochod) : "";
  return samochod + ": " + NazwaTerminu(t) + " " + DataKrotko(t.data) + " (" +
         OdlegloscTerminu(t.dni) + ")";
}

std::string OpisTerminuHtml(const TerminSamochodu& t) {
  const std::string samochod = t.samochod ? OpisSamochodu(*t.samochod) : "";
  const std::string kolor = t.dni < 0 ? "clRed" : "clNavy";
  return "<b>" + samochod + "</b>: " + NazwaTerminu(t) + " <font color=\"" + kolor + "\"><b>" +
         DataKrotko(t.data) + "</b></font> (" + OdlegloscTerminu(t.dni) + ")";
}

const std::string& SekcjaTerminow() {
  static const std::string sekcja = "Drogowid\\Terminy";
  return sekcja;
}

UstawieniaTerminow UstawieniaTerminow::Wczytaj() {
  UstawieniaTerminow u;
  u.naStarcie = ReadSettingBool(SekcjaTerminow(), "PokazujNaStarcie", true);
  u.dni = std::clamp(ReadSettingInt(SekcjaTerminow(), "IleDni", kDomyslnieDni), 0, kMaksDni);
  return u;
}

void UstawieniaTerminow::Zapisz() const {
  WriteSettingBool(SekcjaTerminow(), "PokazujNaStarcie", naStarcie);
  WriteSettingInt(SekcjaTerminow(), "IleDni", dni);
}

PrzegladTerminow::PrzegladTerminow(tQpdList& samochody)
    : ustawienia(UstawieniaTerminow::Wczytaj()), samochody_(samochody) {
  Odswiez();
}

void PrzegladTerminow::Odswiez() {
  terminy = TerminySamochodow(samochody_, Dzis(), ustawienia.dni);
  wiersze.clear();
  for (const auto& t : terminy) wiersze.push_back(OpisTerminuHtml(t));
  tytul = TytulTerminow(terminy.size(), ustawienia.dni);
}

void PrzegladTerminow::UstawDni(int dni) {
  ustawienia.dni = std::clamp(dni, 0, UstawieniaTerminow::kMaksDni);
  ustawienia.Zapisz();
  Odswiez();
}

void PrzegladTerminow::UstawNaStarcie(bool naStarcie) {
  ustawienia.naStarcie = naStarcie;
  ustawienia.Zapisz();
}

bool PrzegladTerminow::Otworz(int wiersz) {
  if (wiersz < 0 || wiersz >= static_cast<int>(terminy.size())) return false;
  TSamochod* s = terminy[static_cast<size_t>(wiersz)].samochod;
  if (!s || !MoznaOtworzycSamochod()) return false;
  EdytujSamochod(s);
  Odswiez();
  return true;
}

bool MoznaOtworzycSamochod() {
  return static_cast<bool>(Okna().edycjaSamochodu);
}

void UstawOknoTerminow(std::function<void(PrzegladTerminow&)> okno) {
  OknoTerminow() = std::move(okno);
}

void PokazTerminy(tQpdList& samochody) {
  PrzegladTerminow przeglad(samochody);
  if (OknoTerminow()) OknoTerminow()(przeglad);
}

bool PokazTerminyNaStarcie(tQpdList& samochody) {
  PrzegladTerminow przeglad(samochody);
  if (!przeglad.ustawienia.naStarcie || przeglad.terminy.empty() || !OknoTerminow()) return false;
  OknoTerminow()(przeglad);
  return true;
}

}  // namespace drogowid
