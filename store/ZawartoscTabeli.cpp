#include "store/ZawartoscTabeli.h"

#include <algorithm>
#include <map>

#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "store/Foldery.h"
#include "store/RejestrKlas.h"
#include "store/RodzajeTabel.h"
#include "store/ZapisPliku.h"

namespace drogowid {
namespace {

std::map<int, std::vector<int>>& Klasy() {
  static std::map<int, std::vector<int>> klasy;
  return klasy;
}

}  // namespace

WczytanaLista WczytajPlikListy(const std::filesystem::path& plik, bool scisle) {
  PlikDoOdczytu zrodlo{plik};
  tQpdStream s(zrodlo);
  s.UstawScisly(scisle);
  WczytanaLista w;
  w.lista = std::make_unique<tQpdList>();
  w.lista->ReadFromStream(s);
  if (s.Pozostalo() == 1) {
    auto posortowana = std::make_unique<tQpdGenericLIst>();
    posortowana->SortFlag = s.ReadByte();
    for (int i = 0; i < w.lista->N(); ++i) {
      posortowana->Add(w.lista->Get(i));
      w.lista->Put(i, nullptr);
    }
    w.lista = std::move(posortowana);
  } else {
    w.nadmiar = s.Pozostalo();
  }
  return w;
}

void UstawKlasyTabeli(int typ, std::vector<int> numeryKlas) {
  Klasy()[typ] = std::move(numeryKlas);
}

const std::vector<int>* KlasyTabeli(int typ) {
  const auto it = Klasy().find(typ);
  return it == Klasy().end() ? nullptr : &it->second;
}

std::string NiezgodnoscZTabela(int typ, tQpdList& lista) {
  const std::vector<int>* klasy = KlasyTabeli(typ);
  if (!klasy) return {};
  for (int i = 0; i < lista.N(); ++i) {
    const TObject* o = lista.Get(i);
    if (!o) continue;
    const tQpdRecObject* r = FindClassOf(*o);
    const int numer = r ? (r->Number & 0xFFFF) : 0;
    if (std::find(klasy->begin(), klasy->end(), numer) == klasy->end()) {
      std::string nazwa = PoprawnyTypTabeli(typ) ? OpisTabeli(typ).nazwaWRejestrze : "";
      return cp("pozycja ") + std::to_string(i + 1) + cp(" jest klasy ") + ClassName(*o) + " (" +
             std::to_string(numer) + cp("), a nie klasy tabeli ") + nazwa;
    }
  }
  return {};
}

void SprawdzPlikTabeli(int typ, const std::filesystem::path& plik, const std::string& opis) {
  const std::string kto = opis.empty() ? cp("Plik ") + ZSystemuPlikow(plik) : opis;
  WczytanaLista w;
  try {
    w = WczytajPlikListy(plik, true);
  } catch (const BladOdczytuStrumienia&) {
    throw Wyjatek(kto + cp(" jest uszkodzony: kończy się w środku zapisu (jest niepełny)."));
  } catch (const Wyjatek& e) {
    throw Wyjatek(kto + cp(" jest uszkodzony: ") + e.Komunikat());
  }
  if (w.nadmiar)
    throw Wyjatek(kto + cp(" jest uszkodzony: ") + std::to_string(w.nadmiar) +
                  cp(" bajtów za końcem listy."));
  const std::string niezgodnosc = NiezgodnoscZTabela(typ, *w.lista);
  if (!niezgodnosc.empty())
    throw Wyjatek(kto + cp(" należy do innej tabeli: ") + niezgodnosc + ".");
}

}  // namespace drogowid
