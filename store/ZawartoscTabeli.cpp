#include "store/ZawartoscTabeli.h"

#include <algorithm>
#include <cstring>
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

// Compares what is written with the file, piece by piece.
class PorownanieZPlikiem final : public Ujscie {
 public:
  explicit PorownanieZPlikiem(const std::filesystem::path& plik) : plik_(plik) {}
  void Zapisz(const char* bajty, size_t n) override {
    while (n > 0 && zgodne_) {
      const size_t ile = plik_.Czytaj(bufor_, std::min(n, sizeof bufor_));
      if (ile == 0 || std::memcmp(bufor_, bajty, ile) != 0) {
        zgodne_ = false;
        return;
      }
      bajty += ile;
      n -= ile;
    }
  }
  void Zakoncz() override {}
  bool Zgodne() const { return zgodne_ && plik_.Pozostalo() == 0; }

 private:
  PlikDoOdczytu plik_;
  char bufor_[1 << 14];
  bool zgodne_ = true;
};

}  // namespace

WczytanaLista WczytajPlikListy(const std::filesystem::path& plik) {
  PlikDoOdczytu zrodlo{plik};
  tQpdStream s(zrodlo);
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

void SprawdzPlikTabeli(int typ, const std::filesystem::path& plik) {
  const std::string nazwa = ZSystemuPlikow(plik);
  WczytanaLista w;
  try {
    w = WczytajPlikListy(plik);
  } catch (const Wyjatek& e) {
    throw Wyjatek(cp("Plik ") + nazwa + cp(" nie jest poprawną tabelą: ") + e.Komunikat());
  }
  if (w.nadmiar)
    throw Wyjatek(cp("Plik ") + nazwa + cp(" nie jest poprawną tabelą: ") +
                  std::to_string(w.nadmiar) + cp(" bajtów za końcem listy."));
  const std::string niezgodnosc = NiezgodnoscZTabela(typ, *w.lista);
  if (!niezgodnosc.empty())
    throw Wyjatek(cp("Plik ") + nazwa + cp(" należy do innej tabeli: ") + niezgodnosc + ".");
  // Records read what bytes there are: a cut file may still read. A whole one is written
  // back byte for byte.
  PorownanieZPlikiem p(plik);
  {
    tQpdStream s(p);
    w.lista->WriteToStream(s);
    s.Oproznij();
  }
  if (!p.Zgodne())
    throw Wyjatek(cp("Plik ") + nazwa +
                  cp(" nie jest poprawną tabelą: jest niepełny lub uszkodzony."));
}

}  // namespace drogowid
