// drogowid-cli przejazdy / koszty / samochody / podatki: the mileage record, the running
// costs, the car register and the cars' tax figures as their windows and printouts show
// them (the same row classes), as tab-separated UTF-8 with the mark-up left out.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/KlasyProgramu.h"
#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "cli/Konsola.h"
#include "cli/Polecenia.h"
#include "store/QpdList.h"
#include "store/QpdStream.h"
#include "store/RodzajeTabel.h"
#include "store/ZapisPliku.h"
#include "store/ZawartoscTabeli.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/RozliczeniePodatkowe.h"
#include "vehicles/Samochod.h"
#include "vehicles/WykazRekordow.h"
#include "vehicles/WykazSamochodow.h"
#include "widgets/Znaczniki.h"

namespace drogowid::cli {
namespace {

constexpr char kSkladniaPrzejazdow[] =
    "przejazdy [PLIK] --samochod NUMER_REJ [--okres RRRR|RRRRMM] [--nazwa TEKST] [--podatkowe]";
constexpr char kSkladniaKosztow[] =
    "koszty [PLIK] --samochod NUMER_REJ [--okres RRRR|RRRRMM] [--nazwa TEKST] [--podatkowe]";
constexpr char kSkladniaSamochodow[] = "samochody [PLIK]";
constexpr char kSkladniaPodatkow[] = "podatki [PLIK] --rok RRRR [--samochod NUMER_REJ]";

std::unique_ptr<tQpdList> WczytajSamochody(const std::string& plik) {
  RejestrujKlasyProgramu();
  WczytanaLista w = WczytajPlikListy(std::filesystem::path(plik));
  // A file of another table would read as no cars at all.
  const std::string niezgodnosc = NiezgodnoscZTabela(tts_Samochody, *w.lista);
  if (!niezgodnosc.empty())
    throw Wyjatek(cp("Plik ") + Utf8NaCp1250(plik).value_or(plik) +
                  cp(" nie jest plikiem samochodów: ") + niezgodnosc + ".");
  return std::move(w.lista);
}

// Without a file the commands read the program's own car data file.
Argumenty ZPlikiemDanych(const Argumenty& a) {
  if (!a.empty() && !a[0].starts_with("--")) return a;
  Argumenty z{PlikSamochodow().string()};
  z.insert(z.end(), a.begin(), a.end());
  return z;
}

// A cell as the grid shows it: mark-up left out, its lines joined by " / ".
std::string Komorka(const std::string& znaczniki) {
  std::string tekst = znaczniki::TekstBezZnacznikow(znaczniki);
  Przytnij(tekst);
  ZamienTekst("\r\n", " / ", tekst);
  for (char& c : tekst)
    if (c == '\t') c = ' ';
  return Cp1250NaUtf8(tekst);
}

void Drukuj(const std::vector<WierszWykazu>& tabela) {
  for (const auto& wiersz : tabela) {
    std::string linia;
    for (size_t k = 0; k < wiersz.size(); ++k) {
      if (k) linia += '\t';
      linia += Komorka(wiersz[k]);
    }
    std::printf("%s\n", linia.c_str());
  }
}

int RokDzis() {
  int r = 0, m = 0, d = 0;
  DekodujDate(Dzis(), r, m, d);
  return r;
}

int Blad(const std::string& komunikatUtf8) {
  std::fprintf(stderr, "%s\n", komunikatUtf8.c_str());
  return 1;
}

int Lista(const Argumenty& argumenty, bool przejazdy) {
  const Argumenty a = ZPlikiemDanych(argumenty);
  const char* skladnia = przejazdy ? kSkladniaPrzejazdow : kSkladniaKosztow;
  if (a.empty()) return BladUzycia(skladnia);
  std::optional<std::string> numer;
  FiltrListy filtr;
  for (size_t i = 1; i < a.size(); ++i) {
    const std::string& o = a[i];
    const bool maWartosc = i + 1 < a.size();
    if (o == "--podatkowe") {
      filtr.tylkoSluzbowe = true;
    } else if (o == "--samochod" && maWartosc) {
      numer = Utf8NaCp1250(a[++i]);
      if (!numer) return Blad("Numer rejestracyjny spoza strony kodowej Windows-1250.");
    } else if (o == "--nazwa" && maWartosc) {
      const auto nazwa = Utf8NaCp1250(a[++i]);
      if (!nazwa) return Blad("Nazwa spoza strony kodowej Windows-1250.");
      filtr.nazwa = *nazwa;
    } else if (o == "--okres" && maWartosc) {
      const std::string okres = a[++i];
      if (!KodOkresu(okres, Dzis(), filtr.okres))
        return Blad("Niepoprawny okres \"" + okres + "\": podaj rok RRRR (od 1991 do " +
                    std::to_string(RokDzis() + 1) + ") albo miesiąc RRRRMM tych lat.");
    } else {
      return BladUzycia(skladnia);
    }
  }
  if (!numer) return BladUzycia(skladnia);
  // Any filter given stands for the open filter panel.
  filtr.otwarty = filtr.tylkoSluzbowe || !filtr.nazwa.empty() || filtr.okres != 0;

  InterakcjaKonsoli konsola;
  auto lista = WczytajSamochody(a[0]);
  TSamochod* samochod = ZnajdzSamochod(*lista, *numer);
  if (!samochod)
    return Blad("Nie ma samochodu o numerze rejestracyjnym \"" + Cp1250NaUtf8(*numer) +
                "\" w pliku " + a[0] + ".");
  std::unique_ptr<WykazRekordow> wykaz;
  if (przejazdy)
    wykaz = std::make_unique<WykazPrzejazdow>(samochod->Przejazdy.get());
  else
    wykaz = std::make_unique<WykazKosztow>(samochod->Koszty.get());
  wykaz->Wypelnij(filtr, Dzis());
  Drukuj(wykaz->Tabela());
  return 0;
}

int Samochody(const Argumenty& argumenty) {
  const Argumenty a = ZPlikiemDanych(argumenty);
  if (a.size() != 1) return BladUzycia(kSkladniaSamochodow);
  InterakcjaKonsoli konsola;
  auto lista = WczytajSamochody(a[0]);
  WykazSamochodow wykaz(lista.get());
  wykaz.Wypelnij();
  Drukuj(wykaz.Tabela());
  std::printf("%s\n", Komorka(wykaz.Podsumowanie()).c_str());
  return 0;
}

// One line per car (or the one car): the figures of "Rozliczenie podatkowe samochodu".
int Podatki(const Argumenty& argumenty) {
  const Argumenty a = ZPlikiemDanych(argumenty);
  if (a.empty()) return BladUzycia(kSkladniaPodatkow);
  std::optional<std::string> numer;
  int rok = 0;
  for (size_t i = 1; i < a.size(); i += 2) {
    if (i + 1 >= a.size()) return BladUzycia(kSkladniaPodatkow);
    const std::string& o = a[i];
    const std::string& wartosc = a[i + 1];
    if (o == "--samochod" && !numer) {
      numer = Utf8NaCp1250(wartosc);
      if (!numer) return BladUzycia(kSkladniaPodatkow);
    } else if (o == "--rok" && rok == 0) {
      const bool cyfry =
          wartosc.size() == 4 && wartosc.find_first_not_of("0123456789") == std::string::npos;
      rok = cyfry ? std::stoi(wartosc) : 0;
      if (rok < 1900) return Blad("Niepoprawny rok \"" + wartosc + "\": podaj rok RRRR.");
    } else {
      return BladUzycia(kSkladniaPodatkow);
    }
  }
  if (rok == 0) return BladUzycia(kSkladniaPodatkow);

  InterakcjaKonsoli konsola;
  auto lista = WczytajSamochody(a[0]);
  const TSamochod* samochod = nullptr;
  if (numer) {
    samochod = ZnajdzSamochod(*lista, *numer);
    if (!samochod)
      return Blad("Nie ma samochodu o numerze rejestracyjnym \"" + Cp1250NaUtf8(*numer) +
                  "\" w pliku " + a[0] + ".");
  }
  std::vector<std::string> bledy;
  const ZasadyPodatkowe zasady = WczytajZasadyPodatkowe(&bledy);
  for (const auto& b : bledy) std::fprintf(stderr, "%s\n", Cp1250NaUtf8(b).c_str());
  const WydrukRozliczeniaPodatkowego wydruk(*lista, samochod, KodujDate(rok, 1, 1),
                                            KodujDate(rok, 12, 31), Dzis(), zasady);
  Drukuj(wydruk.TabelaPolecenia());
  return 0;
}

Wykonanie Chronione(int (*polecenie)(const Argumenty&)) {
  return [polecenie](const Argumenty& a) {
    try {
      return polecenie(a);
    } catch (const std::exception& e) {
      std::fprintf(stderr, "błąd: %s\n", Cp1250NaUtf8(e.what()).c_str());
      return 1;
    }
  };
}

Polecenie przejazdy("przejazdy", kSkladniaPrzejazdow,
                    Chronione([](const Argumenty& a) { return Lista(a, true); }));
Polecenie koszty("koszty", kSkladniaKosztow,
                 Chronione([](const Argumenty& a) { return Lista(a, false); }));
Polecenie samochody("samochody", kSkladniaSamochodow, Chronione(Samochody));
Polecenie podatki("podatki", kSkladniaPodatkow, Chronione(Podatki));

}  // namespace
}  // namespace drogowid::cli
