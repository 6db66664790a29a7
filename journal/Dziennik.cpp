#include "journal/Dziennik.h"

#include <memory>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "store/Foldery.h"
#include "store/RejestrKlas.h"
#include "store/RodzajeTabel.h"
#include "store/ZawartoscTabeli.h"

namespace drogowid {
namespace {

struct Okna {
  std::function<void()> pokaz;
  std::function<bool(TDziennikItem&)> edytuj;
};

Okna& OknaDziennika() {
  static Okna o;
  return o;
}

std::function<bool()>& FlagaPodgladu() {
  static std::function<bool()> f;
  return f;
}

// The plan and the cash report are tables of the sibling programs with no kind of
// their own here: they live beside the journal's file and are read when first needed.
tQpdGenericLIst& ListaObok(tQpdGenericLIst& lista, const char* nazwaPliku) {
  if (lista.FileName.empty()) {
    const std::string& dziennik = ListaDziennika().FileName;
    const std::string folder = dziennik.empty() ? DataFolder() : FolderZeSciezki(dziennik);
    lista.FileName = ZUkosnikiem(folder) + cp(nazwaPliku);
    lista.LoadFromFile(lista.FileName, false);
  }
  return lista;
}

}  // namespace

tQpdGenericLIst& ListaDziennika() {
  // Never destroyed: it stays registered among the open tables until the end.
  static auto* l = new tQpdGenericLIst;
  return *l;
}

tQpdGenericLIst& ListaPlanuDziennika() {
  static auto* l = new tQpdGenericLIst;
  return ListaObok(*l, "Plan Blankora.dat");
}

tQpdGenericLIst& RaportKasowy() {
  static auto* l = new tQpdGenericLIst;
  return ListaObok(*l, "Raport kasowy.dat");
}

void RejestrujKlasyDziennika() {
  if (!FindClassByNumber(TDziennikItem::NumerKlasy))
    RegisterStoreClass<TDziennikItem>("TDziennikItem", TDziennikItem::NumerKlasy);
  UstawKlasyTabeli(tts_Dziennik_Blankora, {TDziennikItem::NumerKlasy});
}

void OtworzDziennik() {
  PokazStatus(cp("Odczytuję Dziennik Blankora..."));
  std::string plik = OpisTabeli(tts_Dziennik_Blankora).plikDomyslny;
  ListaDziennika().Open(tts_Dziennik_Blankora, plik);
}

bool& DziennikZmieniony() {
  static bool z = false;
  return z;
}

void UstawFlagePodgladu(std::function<bool()> podglad) {
  FlagaPodgladu() = std::move(podglad);
}

TDziennikItem* DodajWpisDziennika(const NowyWpisDziennika& d) {
  if (FlagaPodgladu() && FlagaPodgladu()()) return nullptr;
  std::unique_ptr<TDziennikItem> wpis;
  try {
    wpis = std::make_unique<TDziennikItem>();
    wpis->Int[0] = d.rodzaj;
    if (d.wystawca) wpis->Wystawca = *d.wystawca;
    if (d.odbiorca) wpis->Odbiorca = *d.odbiorca;
    if (d.przelew) wpis->DanePrzelewu = *d.przelew;
    if (d.wplata) wpis->DaneWplaty = *d.wplata;
    if (d.przelew && !d.odbiorca) wpis->Odbiorca.Nazwa = "ZUS";
    wpis->Str[2] = d.tresc;
    wpis->Str[5] = d.numer;
    wpis->Cur[0] = d.kwota;
    wpis->Date[0] = d.data;
    wpis->Bool[0] = d.eliksir;
    wpis->Bool[1] = d.gotowkowy;
    wpis->Bool[2] = d.drukujKwote;
    wpis->Bool[3] = d.drukujDate;
  } catch (const std::exception&) {
    return nullptr;
  }
  const bool kasowy = d.rodzaj == 7 || d.rodzaj == 8;
  if (kasowy) {
    auto kopia = std::make_unique<TDziennikItem>();
    kopia->CopyFrom(wpis.get());
    RaportKasowy().Add(kopia.release());
  }
  tQpdGenericLIst& cel = d.planowany ? ListaPlanuDziennika() : ListaDziennika();
  TDziennikItem* wynik = wpis.get();
  cel.Insert(0, wpis.release());
  if (kasowy) RaportKasowy().SaveToFile(RaportKasowy().FileName, true);
  // A journal whose file was missing at start-up is written where its kind says.
  if (cel.FileName.empty())
    cel.FileName = ResolveTableFile(tts_Dziennik_Blankora,
                                    OpisTabeli(tts_Dziennik_Blankora).plikDomyslny, false);
  cel.SaveToFile(cel.FileName, true);
  DziennikZmieniony() = true;
  return wynik;
}

void PokazDziennik() {
  if (OknaDziennika().pokaz) OknaDziennika().pokaz();
}

bool EdytujWpisDziennika(TDziennikItem& wpis) {
  return OknaDziennika().edytuj && OknaDziennika().edytuj(wpis);
}

void UstawOknaDziennika(std::function<void()> pokaz, std::function<bool(TDziennikItem&)> edytuj) {
  OknaDziennika() = {std::move(pokaz), std::move(edytuj)};
}

}  // namespace drogowid
