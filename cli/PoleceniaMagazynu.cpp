// Commands over data files: sprawdz, zrzut, przepisz, eksport. They read a file with
// the store's own reader, but without the program's rescue steps (no copies, no
// questions): a file that does not read whole is only reported.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "app/KlasyProgramu.h"
#include "base/Interakcja.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "cli/Konsola.h"
#include "cli/Polecenia.h"
#include "store/BlokadaZapisu.h"
#include "store/QpdList.h"
#include "store/RejestrKlas.h"
#include "store/ZapisPliku.h"
#include "store/ZawartoscTabeli.h"

namespace drogowid::cli {
namespace {

namespace fs = std::filesystem;

WczytanaLista Wczytaj(const std::string& plik) {
  RejestrujKlasyProgramu();
  return WczytajPlikListy(fs::path(plik));
}

// ---- sprawdz ----

// Collects the class numbers of every object in a list, nested lists included. A record
// reports every list it holds (see OdbiorcaPol), so a class whose first record reported
// none is not asked again: a large base is mostly such records.
class ZbieraczKlas final : public OdbiorcaPol {
 public:
  std::set<int> numery;

  void Lista(const tQpdList& l) {
    for (int i = 0; i < l.N(); ++i) Obiekt(const_cast<tQpdList&>(l).Get(i));
  }
  void Obiekt(const TObject* o) {
    if (!o) return;
    const std::type_info* typ = &typeid(*o);
    Klasa* k = typ == ostatniTyp_ ? ostatnia_ : nullptr;
    bool nowa = false;
    if (!k) {
      auto [it, wstawiona] = klasy_.try_emplace(std::type_index(*typ));
      k = &it->second;
      nowa = wstawiona;
      ostatniTyp_ = typ;
      ostatnia_ = k;
    }
    if (nowa) {
      if (const auto* r = FindClassOf(*o)) numery.insert(r->Number & 0xFFFF);
      k->lista = dynamic_cast<const tQpdList*>(o) != nullptr;
    }
    if (k->lista) {
      Lista(static_cast<const tQpdList&>(*o));
      return;
    }
    if (!k->maListy) return;
    const auto* r = dynamic_cast<const tQpdObject*>(o);
    if (!r) return;
    const size_t przed = list_;
    r->PodajPola(*this);
    // `k` stays valid: the map's elements do not move.
    if (nowa && list_ == przed) k->maListy = false;
  }

  void Tekst(std::string_view, std::string_view) override {}
  void Liczba(std::string_view, int64_t) override {}
  void Kwota(std::string_view, int64_t) override {}
  void Flaga(std::string_view, bool) override {}
  void Data(std::string_view, double) override {}
  void Blok(std::string_view, std::string_view) override {}
  void PoczatekRekordu(std::string_view) override {}
  void KoniecRekordu() override {}
  void Lista(std::string_view, const tQpdList* l) override {
    ++list_;
    if (l) Lista(*l);
  }

 private:
  struct Klasa {
    bool lista = false;   // a list: its entries are visited
    bool maListy = true;  // a record that may hold lists
  };
  std::unordered_map<std::type_index, Klasa> klasy_;
  const std::type_info* ostatniTyp_ = nullptr;  // records of one class come in runs
  Klasa* ostatnia_ = nullptr;
  size_t list_ = 0;  // lists reported so far
};

// "0,312": seconds or megabytes with the Polish decimal comma.
std::string Dziesietnie(double v, int miejsc) {
  char b[64];
  std::snprintf(b, sizeof b, "%.*f", miejsc, v);
  std::string t = b;
  std::replace(t.begin(), t.end(), '.', ',');
  return t;
}

int Sprawdz(const Argumenty& argumenty) {
  Argumenty a;
  bool czas = false;
  for (const auto& x : argumenty) {
    if (x == "--czas")
      czas = true;
    else
      a.push_back(x);
  }
  if (a.empty()) return BladUzycia("sprawdz [--czas] PLIK...");
  int wynik = 0;
  for (const auto& plik : a) {
    const auto start = std::chrono::steady_clock::now();
    try {
      const WczytanaLista w = Wczytaj(plik);
      ZbieraczKlas z;
      z.Lista(*w.lista);
      std::string klasy;
      for (int n : z.numery) {
        if (!klasy.empty()) klasy += ", ";
        klasy += std::to_string(n);
        if (const auto* k = FindClassByNumber(n)) klasy += " " + Cp1250NaUtf8(k->Nazwa);
      }
      std::printf("%s: %d pozycji%s; klasy: %s", plik.c_str(), w.lista->N(),
                  dynamic_cast<tQpdSortedList*>(w.lista.get()) ? " (lista sortowana)" : "",
                  klasy.empty() ? "brak" : klasy.c_str());
      if (w.nadmiar) std::printf("; %zu bajtów za końcem listy", w.nadmiar);
      std::printf("\n");
    } catch (const std::exception& e) {
      std::printf("%s: %s\n", plik.c_str(), Cp1250NaUtf8(e.what()).c_str());
      wynik = 1;
    }
    if (czas) {
      // The time of this file (reading and checking it, freeing the list included) and
      // the process's peak memory so far.
      const std::chrono::duration<double> s = std::chrono::steady_clock::now() - start;
      rusage zuzycie{};
      ::getrusage(RUSAGE_SELF, &zuzycie);
      std::printf("  czas: %s s; pamięć szczytowa: %s MB\n", Dziesietnie(s.count(), 3).c_str(),
                  Dziesietnie(static_cast<double>(zuzycie.ru_maxrss) / 1024.0, 1).c_str());
    }
  }
  return wynik;
}

// ---- zrzut ----

void Zrzut(std::string& json, const TObject* o);

// Writes a record's fields as JSON members. Inside an element group or an embedded
// record only the non-empty values are written; a record's own fields always are.
class ZapisJson final : public OdbiorcaPol {
 public:
  explicit ZapisJson(std::string& json) : json_(json) {}

  void Tekst(std::string_view nazwa, std::string_view w) override {
    if (Pomin(w.empty())) return;
    Nazwa(nazwa);
    TekstJson(json_, Cp1250NaUtf8(w));
  }
  void Liczba(std::string_view nazwa, int64_t w) override {
    if (Pomin(w == 0)) return;
    Nazwa(nazwa);
    json_ += std::to_string(w);
  }
  void Kwota(std::string_view nazwa, int64_t w) override {
    if (Pomin(w == 0)) return;
    Nazwa(nazwa);
    TekstJson(json_, KwotaDziesietnie(w));
  }
  void Flaga(std::string_view nazwa, bool w) override {
    if (Pomin(!w)) return;
    Nazwa(nazwa);
    json_ += w ? "true" : "false";
  }
  void Data(std::string_view nazwa, double w) override {
    if (Pomin(w == 0)) return;
    Nazwa(nazwa);
    json_ += LiczbaJson(w);
  }
  void Blok(std::string_view nazwa, std::string_view bajty) override {
    if (Pomin(bajty.find_first_not_of('\0') == std::string_view::npos)) return;
    Nazwa(nazwa);
    static const char* cyfry = "0123456789abcdef";
    json_ += '"';
    for (unsigned char b : bajty) {
      json_ += cyfry[b >> 4];
      json_ += cyfry[b & 15];
    }
    json_ += '"';
  }
  void PoczatekRekordu(std::string_view nazwa) override {
    Nazwa(nazwa);
    json_ += '{';
    pierwszy_.push_back(true);
  }
  void KoniecRekordu() override {
    json_ += '}';
    pierwszy_.pop_back();
  }
  void Lista(std::string_view nazwa, const tQpdList* l) override {
    Nazwa(nazwa);
    ZrzutListy(json_, l);
  }

  static void ZrzutListy(std::string& json, const tQpdList* l) {
    if (!l) {
      json += "null";
      return;
    }
    json += '[';
    for (int i = 0; i < l->N(); ++i) {
      if (i) json += ',';
      Zrzut(json, const_cast<tQpdList*>(l)->Get(i));
    }
    json += ']';
  }

 private:
  bool Pomin(bool pusty) const { return pusty && pierwszy_.size() > 1; }
  void Nazwa(std::string_view nazwa) {
    if (!pierwszy_.back()) json_ += ',';
    pierwszy_.back() = false;
    TekstJson(json_, nazwa);
    json_ += ':';
  }

  std::string& json_;
  std::vector<bool> pierwszy_{false};  // the record's own object already has "klasa"
};

void Zrzut(std::string& json, const TObject* o) {
  if (!o) {
    json += "null";
    return;
  }
  const auto* k = FindClassOf(*o);
  json += "{\"klasa\":" + std::to_string(k ? (k->Number & 0xFFFF) : 0);
  if (const auto* l = dynamic_cast<const tQpdList*>(o)) {
    json += ",\"pozycje\":";
    ZapisJson::ZrzutListy(json, l);
  } else if (const auto* r = dynamic_cast<const tQpdObject*>(o)) {
    ZapisJson z(json);
    r->PodajPola(z);
  }
  json += '}';
}

int ZrzutPolecenie(const Argumenty& a) {
  if (a.size() != 1) return BladUzycia("zrzut PLIK");
  const WczytanaLista w = Wczytaj(a[0]);
  std::string json;
  ZapisJson::ZrzutListy(json, w.lista.get());
  json += '\n';
  std::fwrite(json.data(), 1, json.size(), stdout);
  return 0;
}

// ---- przepisz ----

int Przepisz(const Argumenty& a) {
  if (a.size() != 2) return BladUzycia("przepisz WE WY");
  std::error_code ec;
  if (fs::exists(fs::path(a[1]), ec)) {
    std::fprintf(stderr, "%s: plik już istnieje, nie nadpisuję go\n", a[1].c_str());
    return 1;
  }
  const WczytanaLista w = Wczytaj(a[0]);
  if (w.nadmiar)
    std::fprintf(stderr, "uwaga: %zu bajtów za końcem listy w %s pominięto\n", w.nadmiar,
                 a[0].c_str());
  tQpdStream s;
  w.lista->WriteToStream(s);
  // The copy may be a table of the program: written under its lock, as every table is.
  BlokadaZapisu blokada{fs::path(a[1])};
  ZapiszPlikBezpiecznie(fs::path(a[1]), s.Bajty());
  return 0;
}

// ---- eksport ----

int Eksport(const Argumenty& a) {
  if (a.size() != 2 && a.size() != 4) return BladUzycia("eksport PLIK WY [--separator ZNAK]");
  char separator = '\t';
  if (a.size() == 4) {
    if (a[2] != "--separator") return BladUzycia("eksport PLIK WY [--separator ZNAK]");
    const auto znak =
        a[3] == "\\t" || a[3] == "TAB" ? std::optional<std::string>("\t") : Utf8NaCp1250(a[3]);
    if (!znak || znak->size() != 1) {
      std::fprintf(stderr, "separator musi być jednym znakiem\n");
      return 2;
    }
    separator = (*znak)[0];
  }
  const auto wy = Utf8NaCp1250(a[1]);
  if (!wy) {
    std::fprintf(stderr, "%s: nazwa pliku spoza strony kodowej Windows-1250\n", a[1].c_str());
    return 1;
  }
  const WczytanaLista w = Wczytaj(a[0]);
  w.lista->FileName = Utf8NaCp1250(a[0]).value_or("");
  InterakcjaKonsoli konsola;
  return w.lista->ExportText(*wy, separator) ? 0 : 1;
}

// The store's messages are Windows-1250; the console gets UTF-8.
Wykonanie Chronione(int (*polecenie)(const Argumenty&)) {
  return [polecenie](const Argumenty& a) {
    try {
      return polecenie(a);
    } catch (const Wyjatek& e) {
      std::fprintf(stderr, "błąd: %s\n", Cp1250NaUtf8(e.what()).c_str());
      return 1;
    }
  };
}

Polecenie sprawdz("sprawdz", "sprawdz [--czas] PLIK...", Chronione(Sprawdz));
Polecenie zrzut("zrzut", "zrzut PLIK", Chronione(ZrzutPolecenie));
Polecenie przepisz("przepisz", "przepisz WE WY", Chronione(Przepisz));
Polecenie eksport("eksport", "eksport PLIK WY [--separator ZNAK]", Chronione(Eksport));

}  // namespace
}  // namespace drogowid::cli
