#include "store/RodzajeTabel.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "store/Foldery.h"
#include "store/Rejestr.h"

namespace drogowid {
namespace fs = std::filesystem;
namespace {

std::array<OpisTypuTabeli, LiczbaTypowTabel> BudujOpisy() {
  std::array<OpisTypuTabeli, LiczbaTypowTabel> o;
  // The other modules' kinds are reserved under names of our own.
  for (int i = 0; i < LiczbaTypowTabel; ++i) {
    char nazwa[40], plik[40];
    std::snprintf(nazwa, sizeof nazwa, "tts_Zarezerwowany_%02d", i);
    std::snprintf(plik, sizeof plik, "Zarezerwowany %02d.dat", i);
    o[static_cast<size_t>(i)] = {nazwa, plik, false};
  }
  const auto ustaw = [&](int typ, const char* nazwa, const char* plik, bool leniwy) {
    o[static_cast<size_t>(typ)] = {nazwa, cp(plik), leniwy};
  };
  ustaw(tts_Brak, "tts_Brak", "ttsBrak.dat", true);
  ustaw(tts_Dziennik_Blankora, "tts_Dziennik_Blankora", "Dziennik Blankora.dat", false);
  ustaw(tts_Kontrahenci, "tts_Kontrahenci", "Kontrahenci.dat", false);
  ustaw(tts_Uzytkownicy, "tts_Uzytkownicy", "Użytkownicy.dat", false);
  ustaw(tts_Kody_Pocztowe, "tts_Kody_Pocztowe", "Kody.dat", true);
  ustaw(tts_Urzedy_Skarbowe, "tts_Urzedy_Skarbowe", "urzedy.dat", true);
  ustaw(tts_Banki, "tts_Banki", "banki.dat", true);
  ustaw(tts_UrzedySkarbowe_Nowe, "tts_UrzedySkarbowe_Nowe", "skarbowe.dat", true);
  ustaw(tts_TypowiKontrahenci, "tts_TypowiKontrahenci", "Typowi kontrahenci.dat", true);
  ustaw(tts_Samochody, "tts_Samochody", "Samochody.dat", false);
  ustaw(tts_Miasta, "tts_Miasta", "Miasta.dat", true);
  ustaw(tts_Male_Banki, "tts_Male_Banki", "Oddzialy.dat", true);
  ustaw(tts_StaleTrasy, "tts_StaleTrasy", "Stałe trasy.dat", false);
  return o;
}

struct Szukanie {
  std::vector<std::string>& lista;
  const std::string& nazwa;
  int odwiedzone = 0;
};

void Szukaj(Szukanie& s, const std::string& folder, bool podfoldery) {
  ++s.odwiedzone;
  if (s.odwiedzone <= 2) PokazStatus("Szukam " + s.nazwa + "...|w " + folder);
  UstawKursor(kursor::Crd((s.odwiedzone - 1) % 10 + 1));
  std::error_code ec;
  fs::directory_iterator it(DoSystemuPlikow(folder), ec);
  if (ec) return;                                   // a folder that cannot be searched is skipped
  std::vector<std::pair<std::string, bool>> wpisy;  // name, is a folder
  for (const auto& wpis : it) {
    std::error_code ecWpisu;
    // A link to a folder could lead back up the tree: only real folders are entered.
    const bool folderWpisu = wpis.is_directory(ecWpisu) && !wpis.is_symlink(ecWpisu);
    wpisy.emplace_back(ZSystemuPlikow(wpis.path().filename()), folderWpisu);
  }
  std::sort(wpisy.begin(), wpisy.end());
  for (const auto& [nazwa, jestFolderem] : wpisy) {
    const std::string sciezka = folder + nazwa;
    if (jestFolderem) {
      if (podfoldery) Szukaj(s, sciezka + "/", true);
    } else if (TenSamTekst(nazwa, s.nazwa) &&
               std::find(s.lista.begin(), s.lista.end(), sciezka) == s.lista.end()) {
      s.lista.push_back(sciezka);
    }
  }
}

// Step 4 of the resolution: search the likely folders and let the user choose.
std::string SzukajIWybierz(const OpisTypuTabeli& opis) {
  const std::string dane = DataFolder();
  std::string foldery = dane;
  if (dane != FolderPakietu()) {
    // The parent of the data folder: cut after its second-last separator.
    const std::string bezOstatniego = dane.substr(0, dane.size() - 1);
    foldery += ";" + FolderPakietu() + ";" + FolderZeSciezki(bezOstatniego);
  }
  std::vector<std::string> pliki;
  FindFilesNamed(pliki, opis.plikDomyslny, foldery, true);
  std::string wybrany;
  if (pliki.size() == 1) {
    wybrany = pliki.front();
  } else if (pliki.size() > 1) {
    std::vector<std::string> pozycje;
    for (const auto& p : pliki) pozycje.push_back(TekstDoHtml(DescribeFile(p)));
    const int i =
        WybierzZListy(&pozycje, "Pliki baz danych", cp("Wybierz plik, który chcesz użyć!"), -1);
    if (i >= 0 && i < static_cast<int>(pliki.size())) wybrany = pliki[static_cast<size_t>(i)];
  }
  if (wybrany.empty()) return {};
  const bool ok = Potwierdz(wybrany + cp(": Znalazłem plik z danymi. Czy mam go otworzyć?") +
                            "\r\n" + cp("Ten plik znajduje się w nieoczekiwanej lokalizacji. ") +
                            cp("Prawdopodobnie jednak zawiera potrzebne dane.") + "\r\n" +
                            cp("Naciśnij OK, aby otworzyć tę bazę. Naciśnij Anuluj, ") +
                            cp("aby zostawić ten plik w spokoju ") +
                            cp("i wybrać inną lokalizację dla nowej, pustej bazy."));
  return ok ? wybrany : std::string();
}

}  // namespace

bool PoprawnyTypTabeli(int typ) {
  return typ >= 0 && typ < LiczbaTypowTabel;
}

const OpisTypuTabeli& OpisTabeli(int typ) {
  static const auto opisy = BudujOpisy();
  if (!PoprawnyTypTabeli(typ)) throw std::out_of_range("table kind " + std::to_string(typ));
  return opisy[static_cast<size_t>(typ)];
}

std::array<std::string, LiczbaTypowTabel>& CurrentPaths() {
  static std::array<std::string, LiczbaTypowTabel> sciezki;
  return sciezki;
}

std::string KluczSciezek() {
  return cp("Software\\QPD\\ścieżki");
}

namespace {

// Steps 1 and 2 of the resolution: the remembered path, kept in its folder when that exists.
std::string ZapamietanaSciezka(const OpisTypuTabeli& opis, const std::string& sugerowana) {
  const std::string klucz = KluczSciezek();
  std::string p = RegReadText(korzen::BiezacyUzytkownik, klucz, opis.nazwaWRejestrze, sugerowana);
  p = RegReadText(korzen::LokalnaMaszyna, klucz, opis.nazwaWRejestrze, p);
  std::string plik = NazwaZeSciezki(p);
  if (plik.empty()) plik = opis.plikDomyslny;
  std::string folder = FolderZeSciezki(p);
  if (!FolderIstnieje(folder)) folder = DataFolder();
  return folder + plik;
}

}  // namespace

std::string SciezkaTabeli(int typ) {
  const std::string& p = CurrentPaths()[static_cast<size_t>(typ)];
  return p.empty() ? ZapamietanaSciezka(OpisTabeli(typ), "") : p;
}

std::string ResolveTableFile(int typ, const std::string& sugerowana, bool szukaj) {
  const OpisTypuTabeli& opis = OpisTabeli(typ);
  const std::string klucz = KluczSciezek();
  std::string p = ZapamietanaSciezka(opis, sugerowana);

  if (!PlikIstnieje(p) && szukaj) p = SzukajIWybierz(opis);
  if (!PlikIstnieje(p)) p = DataFolder() + opis.plikDomyslny;
  if (!PlikIstnieje(p) && !FolderIstnieje(FolderZeSciezki(p))) return p;

  RegWriteText(korzen::LokalnaMaszyna, klucz, opis.nazwaWRejestrze, p);
  RegWriteText(korzen::BiezacyUzytkownik, klucz, opis.nazwaWRejestrze, p);
  CurrentPaths()[static_cast<size_t>(typ)] = p;
  return p;
}

bool NowyFolderDanych(const std::vector<int>& typy) {
  const std::string klucz = KluczSciezek();
  for (int typ : typy) {
    const OpisTypuTabeli& opis = OpisTabeli(typ);
    for (auto korzen : {korzen::LokalnaMaszyna, korzen::BiezacyUzytkownik}) {
      const std::string p = RegReadText(korzen, klucz, opis.nazwaWRejestrze, std::string());
      if (!p.empty() && PlikIstnieje(p)) return false;
    }
    if (PlikIstnieje(DataFolder() + opis.plikDomyslny)) return false;
  }
  std::error_code ec;
  for (fs::directory_iterator it(DoSystemuPlikow(DataFolder()), ec), koniec; !ec && it != koniec;
       it.increment(ec))
    if (it->path().extension() == ".dat") return false;
  return true;
}

void FindFilesNamed(std::vector<std::string>& lista, const std::string& nazwa,
                    const std::string& foldery, bool podfoldery) {
  lista.clear();
  Szukanie s{lista, nazwa};
  size_t poz = 0;
  while (poz <= foldery.size()) {
    auto sr = foldery.find(';', poz);
    if (sr == std::string::npos) sr = foldery.size();
    const std::string folder = foldery.substr(poz, sr - poz);
    poz = sr + 1;
    if (!folder.empty() && FolderIstnieje(folder)) Szukaj(s, ZUkosnikiem(folder), podfoldery);
  }
  PokazStatus(cp("Zakończyłem wyszukiwanie..."));
  UstawKursor(kursor::Domyslny);
}

}  // namespace drogowid
