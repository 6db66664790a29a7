#include "vehicles/DaneSamochodow.h"

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "store/RodzajeTabel.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"

namespace drogowid {
namespace {

constexpr int kNajwiecejWpisow = 32767;
// The pickers stop once they hold more than this many entries.
constexpr size_t kNajwiecejWyboru = 200;

std::unique_ptr<TeQpd_dm_Samochod>& Modul() {
  static std::unique_ptr<TeQpd_dm_Samochod> modul;
  return modul;
}

}  // namespace

TeQpd_dm_Samochod::TeQpd_dm_Samochod()
    : PlikSamochodow(cp("Samochody.dat")), PlikStalychTras(cp("Stałe trasy.dat")) {}

TeQpd_dm_Samochod::~TeQpd_dm_Samochod() = default;

TeQpd_dm_Samochod& Qpd_dm_Samochod() {
  auto& m = Modul();
  if (!m) m = std::make_unique<TeQpd_dm_Samochod>();
  return *m;
}

void ZwolnijDaneSamochodow() {
  Modul().reset();
}

void OtworzDaneSamochodow() {
  auto& m = Qpd_dm_Samochod();
  PokazStatusPusty();
  PokazStatus(cp("Rejestruję bazy danych..."));
  RejestrujKlasySamochodow();
  PokazStatus(cp("Odczytuję stałe trasy..."));
  m.ListaStalychTras.Open(tts_StaleTrasy, m.PlikStalychTras);
  PokazStatus(cp("Odczytuję Samochody..."));
  m.ListaSamochodow.Open(tts_Samochody, m.PlikSamochodow);
  ZakonczStatus();
}

void ZamknijDaneSamochodow() {
  auto& m = Qpd_dm_Samochod();
  m.PlikSamochodow.clear();
  m.PlikStalychTras.clear();
  m.ListaSamochodow.FileName.clear();
  m.ListaStalychTras.FileName.clear();
}

std::vector<TSamochod*> SamochodyListy(tQpdList& lista) {
  std::vector<TSamochod*> wynik;
  for (int i = 0; i < lista.Count(); ++i)
    if (auto* s = dynamic_cast<TSamochod*>(lista.Get(i))) wynik.push_back(s);
  return wynik;
}

TSamochod* ZnajdzSamochod(const std::string& numerRejestracyjny) {
  return ZnajdzSamochod(Qpd_dm_Samochod().ListaSamochodow, numerRejestracyjny);
}

TSamochod* ZnajdzSamochod(tQpdList& lista, const std::string& numerRejestracyjny) {
  const std::string klucz = KluczNumeruRejestracyjnego(numerRejestracyjny);
  for (TSamochod* s : SamochodyListy(lista))
    if (KluczNumeruRejestracyjnego(s->MStr[1]) == klucz) return s;
  return nullptr;
}

int OpisySamochodow(tQpdList* lista, std::vector<OpisObiektu>& opisy) {
  opisy.clear();
  for (TSamochod* s : SamochodyListy(lista ? *lista : Qpd_dm_Samochod().ListaSamochodow))
    opisy.push_back({OpisSamochodu(*s), s});
  return static_cast<int>(opisy.size());
}

TSamochod* WybierzSamochod(const std::string& zacheta) {
  auto& m = Qpd_dm_Samochod();
  m.BiezacySamochod = nullptr;
  std::vector<TSamochod*> samochody = SamochodyListy(m.ListaSamochodow);
  std::vector<std::string> pozycje;
  for (TSamochod* s : samochody) pozycje.push_back(OpisSamochodu(*s) + "<hr>");
  const int i = WybierzZListy(&pozycje, cp("Wybierz samochód"), zacheta, -1);
  if (i < 0 || i >= static_cast<int>(samochody.size())) Blad(cp("Nie wybrałeś samochodu!"));
  m.BiezacySamochod = samochody[static_cast<size_t>(i)];
  return m.BiezacySamochod;
}

namespace {

// Newest first, stopping once more than kNajwiecejWyboru entries are offered.
template <typename T>
T* WybierzNajnowszy(tQpdList* lista, const std::string& podpis, const std::string& zacheta,
                    const std::string& bladBrak) {
  std::vector<T*> obiekty;
  std::vector<std::string> pozycje;
  if (lista) {
    for (int i = lista->Count() - 1; i >= 0 && pozycje.size() <= kNajwiecejWyboru; --i) {
      auto* o = dynamic_cast<T*>(lista->Get(i));
      if (!o) continue;
      obiekty.push_back(o);
      pozycje.push_back(o->OpisHtmlDoListy() + "<hr>");
    }
  }
  const int i = WybierzZListy(&pozycje, podpis, zacheta, -1);
  if (i < 0 || i >= static_cast<int>(obiekty.size())) Blad(bladBrak);
  return obiekty[static_cast<size_t>(i)];
}

}  // namespace

TStalaTrasa* WybierzTrase(const std::string& zacheta) {
  auto& m = Qpd_dm_Samochod();
  m.OstatniaTrasa = nullptr;
  m.OstatniaTrasa = WybierzNajnowszy<TStalaTrasa>(
      &m.ListaStalychTras, cp("Wybierz trasę przejazdu"), zacheta, cp("Nie wybrałeś trasy!"));
  return m.OstatniaTrasa;
}

TKosztSamochodu* WybierzKoszt(const std::string& zacheta) {
  auto& m = Qpd_dm_Samochod();
  m.OstatniKoszt = nullptr;
  m.OstatniKoszt = WybierzNajnowszy<TKosztSamochodu>(
      m.BiezacySamochod ? m.BiezacySamochod->Koszty.get() : nullptr, cp("Wybierz koszt"), zacheta,
      cp("Nie wybrałeś kosztu!"));
  return m.OstatniKoszt;
}

void SprawdzMiejsceNaLiscie(tQpdList& lista) {
  if (lista.Count() >= kNajwiecejWpisow)
    Blad(cp("Lista jest pełna: w pliku danych zmieści się najwyżej 32767 pozycji."));
}

}  // namespace drogowid
