#include "maintenance/ZestawDanych.h"

#include <filesystem>
#include <vector>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "maintenance/Archiwum.h"
#include "maintenance/KopieZapasowe.h"
#include "store/Foldery.h"
#include "store/ProgramyPakietu.h"
#include "store/QpdList.h"
#include "store/RodzajeTabel.h"
#include "store/Ustawienia.h"

namespace drogowid {
namespace {

std::string& Sciezka() {
  static std::string sciezka;
  return sciezka;
}
std::function<void()>& OdswiezTytul() {
  static std::function<void()> f;
  return f;
}
std::function<void()>& OdswiezOkna() {
  static std::function<void()> f;
  return f;
}

std::string SekcjaSciezek() {
  return cp("- Ścieżki");
}

std::string WybierzPlik(bool doZapisu, const std::string& podpis) {
  ZadaniePliku z;
  z.doZapisu = doZapisu;
  z.podpis = podpis;
  z.filtr = FiltrZestawow();
  z.folder = DoSystemuPlikow(FolderZeSciezki(DomyslnyZestaw())).string();
  z.nazwa = Cp1250NaUtf8(NazwaZeSciezki(DomyslnyZestaw()));
  const auto wybrany = Uzytkownik().Plik(z);
  if (!wybrany) return {};
  return ZSystemuPlikow(*wybrany);
}

void Odswiez() {
  if (OdswiezOkna()) OdswiezOkna()();
}

// Where an open table's file goes back from a data set (its name there is this name).
std::string SciezkaOtwartej(tQpdList* l) {
  return PoprawnyTypTabeli(l->Kind) ? CurrentPaths()[static_cast<size_t>(l->Kind)] : l->FileName;
}

int TabeleWZestawie(const std::vector<CzlonekArchiwum>& spis) {
  int ile = 0;
  for (tQpdList* l : OpenLists()) {
    const std::string nazwa = NazwaZeSciezki(SciezkaOtwartej(l));
    for (const auto& c : spis)
      if (!nazwa.empty() && TenSamTekst(c.nazwa, nazwa)) {
        ++ile;
        break;
      }
  }
  return ile;
}

}  // namespace

const std::string& DataSetPath() {
  return Sciezka();
}

void WczytajZestawDanych() {
  SetDataSet(ReadSetting(SekcjaSciezek(), "Zestaw danych", ""));
}

bool ZapiszZestawPoZapisieTabel() {
  WriteSetting(SekcjaSciezek(), "Zestaw danych", DataSetPath());
  return DataSetPath().empty() || WriteDataSet();
}

std::string FiltrZestawow() {
  return "Zestawy danych qpd|*.qpd|Kopie zapasowe CAB|*.cab";
}

std::string DomyslnyZestaw() {
  return ProgramFolder() + cp("Mój zestaw danych.qpd");
}

std::string NazwaZestawuWTytule() {
  return !DataSetPath().empty() && PlikIstnieje(DataSetPath()) ? NazwaZeSciezki(DataSetPath())
                                                               : std::string();
}

bool SetDataSet(const std::string& sciezka) {
  Sciezka() = sciezka;
  if (OdswiezTytul()) OdswiezTytul()();
  return !sciezka.empty() && PlikIstnieje(sciezka);
}

bool WriteDataSet() {
  const std::string sciezka = DataSetPath();
  if (sciezka.empty()) return true;
  PokazStatus(cp("Zapisuję zestaw ") + sciezka);
  std::vector<std::string> pliki;
  for (tQpdList* l : OpenLists())
    if (!LeniwyTyp(l->Kind) && PlikIstnieje(l->FileName)) pliki.push_back(l->FileName);
  UstawKursor(kursor::Klepsydra);
  bool ok = true;
  try {
    UtworzArchiwum(sciezka, pliki);
  } catch (const Wyjatek& e) {
    ok = false;
    LogEvent("CABBER: " + e.Komunikat());
    Potwierdz(cp("%Nie udało się zapisać zestawu danych!") + "\r\n" + e.Komunikat());
  }
  UstawKursor(kursor::Domyslny);
  return ok;
}

bool SwitchDataSet(bool pytaj) {
  if (OtherSuiteProgramsRunning(false, true))
    Blad(
        cp("Nie mogę przełączyć zestawu danych, gdy są uruchomione jakiekolwiek inne programy "
           "QPD. Zamknij wszystkie!"));
  if (!DataSetPath().empty()) {
    if (pytaj &&
        !Potwierdz(cp("Czy chcesz zamknąć ten zestaw danych?") + "\r\n" +
                   cp("Obecne dane zostaną zapisane w zestawie.") + "\r\n" + DataSetPath()))
      return false;
  } else {
    if (pytaj && !Potwierdz(cp("Czy chcesz zmienić zestaw danych?") + "\r\n" +
                            cp("Obecne dane zostaną zachowane w specjalnym skompresowanym ") +
                            cp("zestawie danych, z którego będziesz mógł później z powrotem ") +
                            cp("je odczytać.")))
      return false;
    const std::string podpis = "Zapisz zestaw danych";
    const std::string wybrany = WybierzPlik(true, podpis);
    if (wybrany.empty()) Blad(podpis + ": Nie wybrano lokalizacji.");
    // A new file is created by the save below (which says why when it cannot be).
    SetDataSet(wybrany);
  }
  const bool wynik = SaveAll();
  if (wynik) LogEvent("CABBER: Zamykamy zestaw danych " + DataSetPath());
  return wynik;
}

void OtworzZestawDanych(const std::string& sciezka) {
  if (!PlikIstnieje(sciezka))
    Blad(cp("Nie ma pliku zestawu danych:") + "\r\n" + sciezka + "\r\n" +
         cp("Wybierz istniejący zestaw."));
  try {
    LogEvent("CABBER: Odtwarzamy zestaw danych " + sciezka);
    const auto spis = SpisArchiwum(sciezka);
    // A set holds the file of at least one open table (a set written here holds them all).
    if (TabeleWZestawie(spis) == 0)
      Blad(sciezka + "\r\n" + cp("Ten zestaw jest pusty lub o złym formacie!"));
    const int otwarte = static_cast<int>(OpenLists().size());
    const int pliki = static_cast<int>(spis.size());
    if (pliki != otwarte &&
        !Potwierdz(Formatuj(cp("Dotychczas używany zestaw baz zawierał %d plików, ten który "
                               "próbujesz otworzyć zawiera plików %d."),
                            otwarte, pliki) +
                   "\r\n" + cp("Czy chcesz użyć takiego zestawu danych? Bazy, których nie ") +
                   cp("będzie w zestawie, zostaną utworzone jako puste.")))
      Blad(cp("Przerwano zmianę zestawu danych."));
    int odczytane = 0, brakujace = 0;
    for (tQpdList* l : std::vector<tQpdList*>(OpenLists())) {
      const std::string p = SciezkaOtwartej(l);
      const std::string nazwa = NazwaZeSciezki(p);
      bool jest = false;
      for (const auto& c : spis) jest = jest || TenSamTekst(c.nazwa, nazwa);
      if (!p.empty() && FolderIstnieje(FolderZeSciezki(p)) && jest &&
          WypakujCzlonek(sciezka, nazwa, p)) {
        l->FreeAll();
        l->LoadFromFile(p, false);
        ++odczytane;
      } else {
        l->FreeAll();
        ++brakujace;
        LogEvent("CABBER: " + p + cp(" - nie było pliku w zestawie ") + sciezka);
      }
    }
    if (Potwierdz(cp("Odczytano zestaw danych ") + sciezka + "\r\n" +
                  Formatuj(cp("- baz odczytanych: %d, brakowało %d baz."), odczytane, brakujace) +
                  "\r\n" + cp("Czy wyświetlić szczegółowy raport?"))) {
      std::vector<std::string> linie;
      const std::string& r = RaportZdarzen();
      size_t poz = 0;
      while (poz < r.size()) {
        const auto k = r.find("\r\n", poz);
        linie.push_back(r.substr(poz, k == std::string::npos ? std::string::npos : k - poz));
        if (k == std::string::npos) break;
        poz = k + 2;
      }
      PokazListeKomunikatow("Raport", "Raport odtwarzania", linie);
    }
    SetDataSet(sciezka);
  } catch (const std::exception& e) {
    Potwierdz("!" + std::string(e.what()));
  }
  Odswiez();
}

void UseOtherDataSet() {
  if (!SwitchDataSet()) return;
  const std::string wybrany = WybierzPlik(false, "Odczytaj zestaw danych");
  if (wybrany.empty()) Blad(cp("Nie wybrano żadnego pliku."));
  OtworzZestawDanych(wybrany);
}

void UseEmptyDataSet() {
  // One question that says all that will happen.
  const std::string gdzie = DataSetPath().empty()
                                ? cp("jako zestaw danych w pliku, który teraz wybierzesz")
                                : cp("w obecnym zestawie danych ") + DataSetPath();
  if (!Potwierdz(cp("Czy użyć pustego zestawu danych?") + "\r\n" + cp("Obecne tabele zostaną ") +
                     cp("zapisane ") + gdzie +
                     cp(", a potem wszystkie opróżnione. Do tych danych ") +
                     cp("wrócisz przez \"Użyj innego zestawu danych...\"."),
                 true))
    return;
  // Only data saved in a data set may be cleared.
  if (!SwitchDataSet(false)) return;
  for (tQpdList* l : OpenLists()) l->FreeAll();
  SetDataSet("");
  SaveAll();
  Odswiez();
}

void TurnOffDataSet() {
  if (DataSetPath().empty()) Blad(cp("Zestaw danych nie był aktywny."));
  if (!Potwierdz(cp("Czy wyłączyć zestaw danych?") + "\r\n" + DataSetPath() +
                 cp("Wszystkie dane zostaną zachowane tam gdzie były, utracisz natomiast ") +
                 cp("synchronizację plików baz z plikiem zestawu danych. Wyłącz zestaw danych ") +
                 cp("tylko wtedy, jeśli nie chcesz już używać funkcji przełączania.")))
    return;
  SetDataSet("");
  SaveAll();
}

void UstawOdswiezenieTytulu(std::function<void()> odswiez) {
  OdswiezTytul() = std::move(odswiez);
}

void UstawOdswiezenieOkien(std::function<void()> odswiez) {
  OdswiezOkna() = std::move(odswiez);
}

}  // namespace drogowid
