#include "maintenance/MalaKopia.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "store/Foldery.h"
#include "store/Ustawienia.h"
#include "store/ZawartoscTabeli.h"

namespace drogowid {
namespace fs = std::filesystem;
namespace {

const std::string kSekcja = "Kopie zapasowe";

// "Kopia * <name>" ignoring letter case, as the Windows pattern matches.
bool MalaKopiaPliku(const std::string& nazwa, const std::string& plik) {
  const std::string n = MaleLitery(nazwa);
  const std::string poczatek = "kopia ", koniec = " " + MaleLitery(plik);
  return n.size() >= poczatek.size() + koniec.size() && n.rfind(poczatek, 0) == 0 &&
         n.compare(n.size() - koniec.size(), koniec.size(), koniec) == 0;
}

void UsunStareKopie(const std::string& plikDanych, const std::string& kopia, int poDniach) {
  const std::string folder = FolderZeSciezki(plikDanych);
  const std::string nazwa = NazwaZeSciezki(plikDanych);
  std::vector<std::string> kandydaci;
  std::error_code ec;
  for (const auto& wpis :
       fs::directory_iterator(DoSystemuPlikow(folder.empty() ? "." : folder), ec)) {
    const std::string n = ZSystemuPlikow(wpis.path().filename());
    if (MalaKopiaPliku(n, nazwa)) kandydaci.push_back(folder + n);
  }
  int usuniete = 0;
  int64_t razem = 0;
  const double dzis = Dzis();
  for (const auto& p : kandydaci) {
    if (TenSamTekst(p, kopia)) continue;
    const double czas = FileTimeOf(p);
    if (czas == 0 || dzis - czas < poDniach) continue;
    const int64_t rozmiar = FileSizeOf(p);
    std::error_code ecUsuniecia;
    if (!fs::remove(DoSystemuPlikow(p), ecUsuniecia) || ecUsuniecia) {
      Potwierdz(cp("Nie udało się usunąć pliku!") + "\r\n" + p);
      continue;
    }
    ++usuniete;
    razem += rozmiar > 0 ? rozmiar : 0;
  }
  if (usuniete > 0 && razem > 0)
    Potwierdz(cp("Usunąłem stare, niepotrzebne kopie zapasowe.") + "\r\n" +
              cp("Liczba usuniętych plików: ") + std::to_string(usuniete) + "\r\n" +
              cp("Zaoszczędziłem ogółem: ") + std::to_string(razem / 1000) + " kB");
}

// A data file holding a list without entries; such a file is a few bytes long.
bool PustaTabela(const std::string& plik) {
  if (FileSizeOf(plik) > 64) return false;
  try {
    return WczytajPlikListy(DoSystemuPlikow(plik)).lista->N() == 0;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

OpcjeKopiiZapasowych& OpcjeKopii() {
  static OpcjeKopiiZapasowych opcje;
  return opcje;
}

void WczytajOpcjeKopii() {
  auto& o = OpcjeKopii();
  const OpcjeKopiiZapasowych d;
  const auto flaga = [](const char* nazwa, bool domyslna) {
    return ParseYes(ReadSetting(kSekcja, cp(nazwa), YesNoText(domyslna)));
  };
  const auto liczba = [](const char* nazwa, int domyslna) {
    return ReadSettingInt(kSekcja, cp(nazwa), domyslna);
  };
  o.wykonujDuze = flaga("Wykonuj duże kopie", d.wykonujDuze);
  o.kasujDuzeAutomatycznie = flaga("Kasuj duże kopie automatycznie", d.kasujDuzeAutomatycznie);
  o.kasujDuzeZapytaj = flaga("Kasuj duże kopie zapytaj", d.kasujDuzeZapytaj);
  o.duzeCoDni = liczba("Duże kopie co dni", d.duzeCoDni);
  o.kasujDuzePoDniach = liczba("Kasuj duże kopie po dniach", d.kasujDuzePoDniach);
  o.sciezkaKopii = ReadSetting(kSekcja, cp("Ścieżka kopii zapasowych"), d.sciezkaKopii);
  o.wykonujMale = flaga("Wykonuj małe kopie", d.wykonujMale);
  o.kasujMaleAutomatycznie = flaga("Kasuj małe kopie automatycznie", d.kasujMaleAutomatycznie);
  o.kasujMalePoDniach = liczba("Kasuj małe kopie po dniach", d.kasujMalePoDniach);
}

void ZapiszOpcjeKopii() {
  const auto& o = OpcjeKopii();
  const auto flaga = [](const char* nazwa, bool w) {
    WriteSetting(kSekcja, cp(nazwa), YesNoText(w));
  };
  const auto liczba = [](const char* nazwa, int w) { WriteSettingInt(kSekcja, cp(nazwa), w); };
  flaga("Wykonuj duże kopie", o.wykonujDuze);
  flaga("Kasuj duże kopie automatycznie", o.kasujDuzeAutomatycznie);
  flaga("Kasuj duże kopie zapytaj", o.kasujDuzeZapytaj);
  liczba("Duże kopie co dni", o.duzeCoDni);
  liczba("Kasuj duże kopie po dniach", o.kasujDuzePoDniach);
  WriteSetting(kSekcja, cp("Ścieżka kopii zapasowych"), o.sciezkaKopii);
  flaga("Wykonuj małe kopie", o.wykonujMale);
  flaga("Kasuj małe kopie automatycznie", o.kasujMaleAutomatycznie);
  liczba("Kasuj małe kopie po dniach", o.kasujMalePoDniach);
}

std::string NazwaMalejKopii(const std::string& plikDanych, double data) {
  int rok, miesiac, dzien;
  DekodujDate(data, rok, miesiac, dzien);
  return FolderZeSciezki(plikDanych) + "Kopia " + std::to_string(rok % 100) +
         std::to_string(miesiac * 7 + dzien / 7) + " " + NazwaZeSciezki(plikDanych);
}

void MakeSmallBackup(const std::string& plikDanych) {
  const auto& o = OpcjeKopii();
  if (!o.wykonujMale || !PlikIstnieje(plikDanych)) return;
  try {
    const std::string kopia = NazwaMalejKopii(plikDanych, Dzis());
    // An emptied table (the empty data set) must not replace the copy of real data.
    if (PlikIstnieje(kopia) && PustaTabela(plikDanych)) return;
    if (!KopiujPlikAtomowo(plikDanych, kopia)) return;
    if (o.kasujMaleAutomatycznie) UsunStareKopie(plikDanych, kopia, o.kasujMalePoDniach);
  } catch (const std::exception&) {
    // A small copy that cannot be made is not reported.
  }
}

}  // namespace drogowid
