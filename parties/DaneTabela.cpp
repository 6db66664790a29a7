#include "parties/DaneTabela.h"

#include <algorithm>
#include <filesystem>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/KodowaniePliku.h"
#include "base/Teksty.h"
#include "parties/BazaDanych.h"
#include "store/CzytaniePliku.h"
#include "store/Foldery.h"
#include "store/ZapisPliku.h"

namespace drogowid {

namespace {

constexpr char kCrLf[] = "\r\n";

ZadaniePliku Zadanie(const std::string& podpis, const std::string& nazwa) {
  ZadaniePliku z;
  z.doZapisu = true;
  z.podpis = podpis;
  z.folder = DoSystemuPlikow(ProgramFolder()).string();
  z.nazwa = nazwa;
  return z;
}

std::optional<std::string> WybierzPlik(bool doZapisu, const std::string& podpis,
                                       const std::string& filtr, const std::string& nazwa) {
  ZadaniePliku z;
  z.doZapisu = doZapisu;
  z.podpis = podpis;
  z.filtr = filtr;
  z.folder = DoSystemuPlikow(ProgramFolder()).string();
  z.nazwa = nazwa;
  auto plik = Uzytkownik().Plik(z);
  if (plik && plik->empty()) plik.reset();
  return plik;
}

std::string Html(const std::string& t) {
  std::string wynik;
  for (char z : ZnakiHtml(t)) {
    if (z == '\n')
      wynik += "<br>";
    else if (z != '\r')
      wynik += z;
  }
  return wynik;
}

}  // namespace

DaneTabela::DaneTabela(tQpdList& lista) : lista_(lista) {
  Wypelnij();
  for (int i = 0; i < lista_.N(); ++i) naPoczatku_.push_back(lista_.Get(i));
}

void DaneTabela::Cofnij() {
  for (auto& [strona, dane] : przedZmiana_)
    if (lista_.IndexOf(strona) >= 0) strona->Dane = dane;
  przedZmiana_.clear();
  for (int i = lista_.N() - 1; i >= 0; --i)
    if (std::find(naPoczatku_.begin(), naPoczatku_.end(), lista_.Get(i)) == naPoczatku_.end())
      lista_.Delete(i);
  Wypelnij();
}

const std::array<std::string, DaneTabela::Kolumn>& DaneTabela::Naglowki() {
  static const std::array<std::string, Kolumn> naglowki{"identyfikator",
                                                        "nazwa",
                                                        cp("imię i nazwisko"),
                                                        "firma",
                                                        "adres",
                                                        "kod",
                                                        cp("miejscowość"),
                                                        cp("adres wysyłki"),
                                                        "kod w",
                                                        "miasto w",
                                                        "bank",
                                                        "konto",
                                                        "NIP",
                                                        "Regon",
                                                        "Pesel",
                                                        "Paszport",
                                                        cp("Dowód"),
                                                        "email",
                                                        "telefon",
                                                        "faks",
                                                        cp("komórka")};
  return naglowki;
}

std::string& DaneTabela::Pole(TDane& d, int kolumna) {
  static constexpr std::string TDane::*pola[Kolumn] = {
      &TDane::id,         &TDane::Nazwa,         &TDane::ImieNazwisko, &TDane::Firma,
      &TDane::Adres,      &TDane::Kod,           &TDane::Miasto,       &TDane::AdresWysylki,
      &TDane::KodWysylki, &TDane::MiastoWysylki, &TDane::Bank,         &TDane::Konto,
      &TDane::NIP,        &TDane::Regon,         &TDane::PEsel,        &TDane::Paszport,
      &TDane::Dowod,      &TDane::email,         &TDane::telefon,      &TDane::faks,
      &TDane::komorka};
  return d.*pola[kolumna];
}

void DaneTabela::Wypelnij() {
  strony_.clear();
  for (int i = 0; i < lista_.Count(); ++i)
    if (tQpdItem* s = StronaNa(lista_, i)) strony_.push_back(s);
}

tQpdItem* DaneTabela::Strona(int wiersz) const {
  if (wiersz < 0 || wiersz >= static_cast<int>(strony_.size())) return nullptr;
  return strony_[static_cast<size_t>(wiersz)];
}

std::string DaneTabela::Komorka(int wiersz, int kolumna) const {
  tQpdItem* s = Strona(wiersz);
  if (!s || kolumna < 0 || kolumna >= Kolumn) return {};
  return Pole(s->Dane, kolumna);
}

void DaneTabela::UstawKomorke(int wiersz, int kolumna, const std::string& tekst) {
  if (kolumna < 0 || kolumna >= Kolumn || wiersz < 0) return;
  tQpdItem* s = Strona(wiersz);
  if (!s) {
    auto nowa = std::make_unique<tQpdItem>();
    s = nowa.get();
    lista_.Add(std::move(nowa));
    strony_.push_back(s);
  }
  const bool zapamietana = std::any_of(przedZmiana_.begin(), przedZmiana_.end(),
                                       [s](const auto& p) { return p.first == s; });
  if (!zapamietana) przedZmiana_.emplace_back(s, s->Dane);
  Pole(s->Dane, kolumna) = tekst;
}

std::string TekstPlikuCp1250(const std::string& bajty) {
  std::string t = bajty;
  const bool znacznik = t.rfind("\xEF\xBB\xBF", 0) == 0;
  if (znacznik) t.erase(0, 3);
  const KodowaniePliku k = ZgadnijKodowaniePliku(t, znacznik);
  if (k.zlyBajt)
    Blad(Formatuj(cp("Błędny plik: w wierszu %d bajt 0x%.2X nie jest znakiem %s"),
                  LiniaBajtu(t, *k.zlyBajt),
                  static_cast<int>(static_cast<unsigned char>(t[*k.zlyBajt])),
                  k.utf8 ? cp("UTF-8 (plik jest zapisany w UTF-8).")
                         : cp("ani UTF-8, ani Windows-1250.")) +
         kCrLf + cp("Nic nie zostało dodane."));
  // Plain ASCII is the same in both.
  if (!k.utf8 || (!znacznik && !k.nieAscii)) return t;
  std::string wynik;
  int numer = 0;
  size_t poczatek = 0;
  while (poczatek <= t.size()) {
    size_t koniec = t.find('\n', poczatek);
    if (koniec == std::string::npos) koniec = t.size();
    ++numer;
    std::string znak;
    const auto linia = Utf8NaCp1250(std::string_view(t).substr(poczatek, koniec - poczatek), &znak);
    if (!linia)
      Blad(Formatuj(cp("Wiersz %d pliku zawiera znak, którego nie da się zapisać w polskim "
                       "kodowaniu Windows-1250: %s"),
                    numer, Utf8NaCp1250(znak).value_or("?")) +
           kCrLf + cp("Popraw plik i zaimportuj go jeszcze raz. Nic nie zostało dodane."));
    wynik += *linia;
    if (koniec < t.size()) wynik += '\n';
    poczatek = koniec + 1;
  }
  return wynik;
}

namespace {

[[noreturn]] void BlednyWiersz(int linia, const std::string& powod) {
  Blad(Formatuj(cp("Błędny plik: w wierszu %d "), linia) + powod + kCrLf +
       cp("Nic nie zostało dodane."));
}

// What no text file of parties holds: a NUL or another control byte (a binary file), or
// a CR alone (old Mac line ends, which would merge the records).
void SprawdzZnakiCSV(const std::string& t) {
  int linia = 1;
  for (size_t i = 0; i < t.size(); ++i) {
    const auto z = static_cast<unsigned char>(t[i]);
    if (z == '\n') {
      ++linia;
    } else if (z == '\r') {
      if (i + 1 >= t.size() || t[i + 1] != '\n')
        BlednyWiersz(linia, cp("wiersz kończy się samym znakiem CR (bez LF)."));
    } else if (z == 0) {
      BlednyWiersz(linia, cp("jest bajt zerowy (NUL) - to nie jest plik tekstowy."));
    } else if (z < 0x20 && z != '\t') {
      BlednyWiersz(linia, Formatuj(cp("jest znak sterujący 0x%.2x - to nie jest plik tekstowy."),
                                   static_cast<int>(z)));
    }
  }
}

}  // namespace

std::vector<std::vector<std::string>> RekordyCSV(const std::string& t, std::vector<int>* linie) {
  SprawdzZnakiCSV(t);
  std::vector<std::vector<std::string>> rekordy;
  size_t i = 0;
  int linia = 1;
  while (i < t.size()) {
    // The record's separator: TAB, or ";" when it holds no TAB and over 10 semicolons.
    int taby = 0, sredniki = 0;
    bool wCudzyslowie = false;
    for (size_t k = i; k < t.size(); ++k) {
      const char z = t[k];
      if (z == '"') wCudzyslowie = !wCudzyslowie;
      if (wCudzyslowie) continue;
      if (z == '\n') break;
      taby += z == '\t';
      sredniki += z == ';';
    }
    const char sep = taby == 0 && sredniki > 10 ? ';' : '\t';
    const int liniaRekordu = linia;
    std::vector<std::string> pola(1);
    bool poczatekPola = true;
    bool koniecRekordu = false;
    while (i < t.size() && !koniecRekordu) {
      const char z = t[i];
      if (poczatekPola && z == '"') {
        // A quoted field: up to the closing quote, "" standing for one quote.
        size_t k = i + 1;
        bool zamkniety = false;
        while (k < t.size()) {
          if (t[k] == '"') {
            if (k + 1 < t.size() && t[k + 1] == '"') {
              pola.back() += '"';
              k += 2;
              continue;
            }
            zamkniety = true;
            break;
          }
          if (t[k] == '\n') ++linia;
          pola.back() += t[k++];
        }
        if (!zamkniety)
          Blad(Formatuj(cp("Błędny plik: w wierszu %d cudzysłów nie został zamknięty."),
                        liniaRekordu) +
               kCrLf + cp("Nic nie zostało dodane."));
        i = k + 1;
        poczatekPola = false;
        continue;
      }
      poczatekPola = false;
      if (z == sep) {
        pola.emplace_back();
        poczatekPola = true;
      } else if (z == '\n') {
        ++linia;
        koniecRekordu = true;
      } else if (z != '\r' || (i + 1 < t.size() && t[i + 1] != '\n')) {
        pola.back() += z;
      }
      ++i;
    }
    const bool bezTresci = std::all_of(pola.begin(), pola.end(),
                                       [](const std::string& p) { return Przyciety(p).empty(); });
    if (bezTresci && pola.size() > 1)
      BlednyWiersz(liniaRekordu, cp("są same separatory, bez żadnych danych."));
    if (!bezTresci) {
      rekordy.push_back(std::move(pola));
      if (linie) linie->push_back(liniaRekordu);
    }
  }
  return rekordy;
}

std::vector<std::unique_ptr<tQpdItem>> StronyZCSV(const std::string& bajty) {
  std::vector<std::unique_ptr<tQpdItem>> strony;
  std::vector<int> linie;
  const auto rekordy = RekordyCSV(TekstPlikuCp1250(bajty), &linie);
  for (size_t r = 0; r < rekordy.size(); ++r) {
    const auto& pola = rekordy[r];
    if (pola.size() > kPolWierszaStrony)
      BlednyWiersz(linie[r], Formatuj(cp("jest %d pól, a dane kontrahenta mają ich %d."),
                                      static_cast<int>(pola.size()), kPolWierszaStrony));
    for (size_t k = 0; k < pola.size(); ++k)
      if (pola[k].size() > kMaksDlugoscPolaStrony)
        BlednyWiersz(linie[r], Formatuj(cp("pole %d ma %d znaków (najwyżej %d)."),
                                        static_cast<int>(k) + 1, static_cast<int>(pola[k].size()),
                                        static_cast<int>(kMaksDlugoscPolaStrony)));
    auto s = std::make_unique<tQpdItem>();
    // A TAB inside a field stands aside as \x01 while FromTabRow splits the row.
    std::string wiersz;
    for (size_t k = 0; k < pola.size(); ++k) {
      std::string p = pola[k];
      std::replace(p.begin(), p.end(), '\t', '\x01');
      wiersz += (k ? "\t" : "") + p;
    }
    FromTabRow(wiersz, s->Dane);
    for (int c = 0; c < DaneTabela::Kolumn; ++c) {
      std::string& p = DaneTabela::Pole(s->Dane, c);
      std::replace(p.begin(), p.end(), '\x01', '\t');
    }
    std::replace(s->Dane.www.begin(), s->Dane.www.end(), '\x01', '\t');
    strony.push_back(std::move(s));
  }
  return strony;
}

std::string PoleCSV(const std::string& pole, char separator) {
  if (pole.find_first_of(std::string("\"\r\n") + separator) == std::string::npos) return pole;
  std::string wynik = "\"";
  for (char z : pole) {
    if (z == '"') wynik += '"';
    wynik += z;
  }
  return wynik + '"';
}

std::string KomorkaArkusza(const std::string& pole) {
  if (pole.empty() || std::string_view("=+-@\t\r").find(pole[0]) == std::string_view::npos)
    return pole;
  return "'" + pole;
}

int DaneTabela::ImportCSV() {
  const auto plik = WybierzPlik(
      false, "Import z pliku CSV",
      "txt, csv: pliki tekstowe|*.txt;*.csv|csv: pliki CSV|*.csv|Wszystkie pliki|*.*", "");
  if (!plik) return 0;
  return ImportCSV(ZSystemuPlikow(std::filesystem::path(*plik)));
}

int DaneTabela::ImportCSV(const std::string& plik) {
  std::string bajty;
  try {
    bajty = CzytajZwyklyPlik(DoSystemuPlikow(plik), kMaksRozmiarImportuStron);
  } catch (const Wyjatek& e) {
    Blad(cp("Nie udało się odczytać pliku:") + kCrLf + plik + kCrLf + e.what());
  }
  auto strony = StronyZCSV(bajty);
  if (strony.empty()) return 0;
  // The table could not be saved any more.
  if (static_cast<int64_t>(strony.size()) + lista_.N() > MaksymalnaLiczbaWpisow)
    Blad(Formatuj(cp("Plik zawiera %d pozycji, a lista ma ich już %d. Lista może mieć najwyżej "
                     "%d pozycji."),
                  static_cast<int>(strony.size()), lista_.N(), MaksymalnaLiczbaWpisow) +
         kCrLf + cp("Nic nie zostało dodane."));
  tQpdList import;
  for (auto& s : strony) import.Add(std::move(s));
  PokazBazeDanych(import, "Import z pliku");
  int dodane = 0;
  if (Potwierdz(cp("Czy dodać wszystkie wybrane elementy do listy?"))) {
    import.Pack();
    while (import.N() > 0) {
      lista_.Add(import.Extract(0));
      ++dodane;
    }
  }
  Wypelnij();
  return dodane;
}

std::string DaneTabela::TekstEksportuCSV() const {
  std::string wynik;
  for (tQpdItem* s : strony_) {
    TDane d = s->Dane;
    for (int c = 0; c < Kolumn; ++c) Pole(d, c) = PoleCSV(Pole(d, c), '\t');
    d.www = PoleCSV(d.www, '\t');
    wynik += TabRow(d) + kCrLf;
  }
  return wynik;
}

void DaneTabela::EksportCSV() {
  // One TabRow a party: tab-separated text, whatever name the file is given.
  const auto w = WybierzPlikEksportu(Zadanie("Wybierz format zapisu...", "eksport.txt"),
                                     FormatyTekstowe("TXT: plik tekstowy", "txt"));
  if (!w) return;
  ZapiszPlikBezpiecznie(std::filesystem::path(w->plik),
                        BajtyEksportu(TekstEksportuCSV(), w->format));
}

std::string DaneTabela::Eksport(Format format) const {
  std::vector<std::vector<std::string>> wiersze;
  wiersze.emplace_back(Naglowki().begin(), Naglowki().end());
  for (tQpdItem* s : strony_) {
    std::vector<std::string> w;
    for (int c = 0; c < Kolumn; ++c) w.push_back(Pole(s->Dane, c));
    wiersze.push_back(std::move(w));
  }
  std::string wynik;
  if (format == Format::Tekst || format == Format::CSV) {
    const char sep = format == Format::CSV ? ';' : '\t';
    for (const auto& w : wiersze) {
      for (size_t c = 0; c < w.size(); ++c)
        wynik += (c ? std::string(1, sep) : "") +
                 PoleCSV(format == Format::CSV ? KomorkaArkusza(w[c]) : w[c], sep);
      wynik += kCrLf;
    }
    return wynik;
  }
  // Word and Excel open an HTML table as a document of their own.
  wynik =
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
      "charset=windows-1250\"></head><body><table border=\"1\">\r\n";
  for (size_t r = 0; r < wiersze.size(); ++r) {
    wynik += "<tr>";
    for (const auto& k : wiersze[r])
      wynik += (r ? "<td>" : "<th>") + Html(k) + (r ? "</td>" : "</th>");
    wynik += "</tr>\r\n";
  }
  return wynik + "</table></body></html>\r\n";
}

std::vector<FormatEksportu> DaneTabela::FormatyZapisu(Format format) {
  const auto html = [](const char* opis, const char* rozszerzenie) {
    // The page declares its own code page.
    return std::vector<FormatEksportu>{
        {opis, rozszerzenie, KodowanieEksportu::Windows1250, false},
        {"Wszystkie pliki", "", KodowanieEksportu::Windows1250, false}};
  };
  std::vector<FormatEksportu> f;
  switch (format) {
    case Format::Tekst:
      f = FormatyTekstowe("Pliki tekstowe", "txt");
      f.push_back(WszystkiePliki());
      return f;
    case Format::CSV:
      f = FormatyTekstowe("Pliki CSV", "csv", true);
      f.push_back(WszystkiePliki(true));
      return f;
    case Format::Word:
      return html("Pliki Worda", "doc");
    case Format::Excel:
      return html("Pliki Excela", "xls");
    case Format::Html:
      return html("Pliki Html", "htm");
  }
  return f;
}

void DaneTabela::ZapiszDoPliku(Format format) {
  struct Opis {
    const char* podpis;
    const char* nazwa;
  };
  static const Opis opisy[] = {{"Zapisz bazę do pliku", "eksport.txt"},
                               {"Zapisz bazę do pliku CSV", "eksport.csv"},
                               {"Zapisz bazę do pliku Worda", "eksport.doc"},
                               {"Zapisz bazę do pliku Excela", "eksport.xls"},
                               {"Zapisz bazę do pliku Html", "eksport.htm"}};
  const Opis& o = opisy[static_cast<int>(format)];
  const auto w = WybierzPlikEksportu(Zadanie(cp(o.podpis), o.nazwa), FormatyZapisu(format));
  if (!w) return;
  ZapiszPlikBezpiecznie(std::filesystem::path(w->plik), BajtyEksportu(Eksport(format), w->format));
}

}  // namespace drogowid
