// drogowid-cli przejazd / koszt / import-przejazdow / import-kosztow: trips and costs
// added from scripts, one at a time or from a CSV file, and saved the way the program
// saves (under the file's lock, merged with what another program saved meanwhile).
// Exit codes: 0 saved, 1 refused (the reason on stderr), 2 the data file unreadable.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/KlasyProgramu.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "cli/Konsola.h"
#include "cli/Polecenia.h"
#include "store/CzytaniePliku.h"
#include "store/Foldery.h"
#include "store/QpdGenericItem.h"
#include "store/QpdList.h"
#include "store/ZapisPliku.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/ImportWpisow.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"

namespace drogowid::cli {
namespace {

// Usage line for `przejazd`: it is shown in every refusal about the command line and registered
// with the command; which options are required is enforced by the list in DodajJeden, not by the
// brackets here.
constexpr char kSkladniaPrzejazdu[] =
    "przejazd [PLIK] --samochod NUMER_REJ --od \"RRRR-MM-DD GG:MM\" [--do \"RRRR-MM-DD GG:MM\"] "
    "--km N --skad A --dokad B --cel C [--kierowca K] [--koszt K] [--prywatny] [--nazwa T] "
    "[--opis T] [--komentarz T]";
constexpr char kSkladniaKosztu[] =
    "koszt [PLIK] --samochod NUMER_REJ --data RRRR-MM-DD --kwota K [--netto N --vat V] --nazwa T "
    "[--rodzaj R] [--prywatny] [--cel C] [--opis T] [--komentarz T]";
// Rozbierz cannot tell a data file from a CSV file, so Importuj treats the last positional
// argument as the CSV and one before it as the data file.
constexpr char kSkladniaImportuPrzejazdow[] =
    "import-przejazdow [PLIK] [--samochod NUMER_REJ] PLIK.csv [--kolumny POLE=KOLUMNA,...]";
constexpr char kSkladniaImportuKosztow[] =
    "import-kosztow [PLIK] [--samochod NUMER_REJ] PLIK.csv [--kolumny POLE=KOLUMNA,...]";

// A refusal (exit 1) or an unreadable data file (exit 2), with its reason in UTF-8.
struct Przerwanie {
  // Exit code returned by Wykonaj: 1 when the command refused, 2 when the data file could not be
  // read.
  int kod;
  std::string powod;
};

// Never returns: the refusal is thrown and only Wykonaj catches it, so callers use Odmow as a
// guard with nothing after it on that branch.
[[noreturn]] void Odmow(const std::string& powodUtf8) {
  throw Przerwanie{1, powodUtf8};
}

struct OpcjePolecenia {
  std::map<std::string, std::string> opcje;  // "--km" -> value (UTF-8)
  std::set<std::string> flagi;               // "--prywatny"
  std::vector<std::string> pozycyjne;
};

// Walks the arguments left to right: flags match first, then options with a value take the next
// argument whatever it is, any other word starting with "--" is refused, and everything else is
// positional. A repeated option keeps its last value. For example, ["dane.qpd", "--km", "12",
// "--prywatny"] gives pozycyjne {dane.qpd}, opcje {--km: 12} and flagi {--prywatny}.
OpcjePolecenia Rozbierz(const Argumenty& a, const std::set<std::string>& zWartoscia,
                        const std::set<std::string>& flagi, const char* skladnia) {
  OpcjePolecenia r;
  for (size_t i = 0; i < a.size(); ++i) {
    const std::string& o = a[i];
    if (flagi.count(o)) {
      r.flagi.insert(o);
    } else if (zWartoscia.count(o)) {
      if (i + 1 >= a.size())
        Odmow("brak wartości opcji " + o + "\nużycie: drogowid-cli " + skladnia);
      r.opcje[o] = a[++i];
    } else if (o.starts_with("--")) {
      Odmow("nieznana opcja " + o + "\nużycie: drogowid-cli " + skladnia);
    } else {
      r.pozycyjne.push_back(o);
    }
  }
  return r;
}

// Converts a value to Windows-1250. When the conversion yields nothing, the command is refused,
// and the refusal names the field given in `co`.
std::string NaCp1250(const std::string& utf8, const std::string& co) {
  const auto t = Utf8NaCp1250(utf8);
  if (!t) Odmow(co + ": znak spoza strony kodowej Windows-1250.");
  return *t;
}

// The data file read as the program reads it, so that its save merges the same way.
struct DaneSamochodow {
  tQpdList lista;
  // The same path is used for loading and for saving, so the save goes back to the file that was
  // read.
  std::string plik;  // Windows-1250 path
  // Points into `lista`, which owns the car; it stays null when no registration number was given.
  TSamochod* samochod = nullptr;
};

// The car of `numerUtf8` must be in the file; with no number, only the file is read.
std::unique_ptr<DaneSamochodow> Wczytaj(const std::optional<std::string>& plikLokalny,
                                        const std::optional<std::string>& numerUtf8) {
  RejestrujKlasyProgramu();
  auto d = std::make_unique<DaneSamochodow>();
  const std::filesystem::path sciezka =
      plikLokalny ? std::filesystem::path(*plikLokalny) : PlikSamochodow();
  d->plik = ZSystemuPlikow(sciezka);
  // A missing path or a directory ends with exit 2, as does a failed load below. A car that is not
  // in the file is only a refusal, exit 1.
  if (!std::filesystem::is_regular_file(sciezka))
    throw Przerwanie{2, "Nie ma pliku danych " + sciezka.string() + "."};
  if (!d->lista.LoadFromFile(d->plik, false))
    throw Przerwanie{2, "Nie mogę odczytać pliku danych " + sciezka.string() + ": " +
                            Cp1250NaUtf8(LastStoreError())};
  // Without a number, `samochod` stays null and the import sends each row to the car named in that
  // row.
  if (!numerUtf8) return d;
  // The number is converted to Windows-1250 before the search, so a number with characters outside
  // that code page is refused rather than looked up.
  const std::string numer = NaCp1250(*numerUtf8, "Numer rejestracyjny");
  d->samochod = ZnajdzSamochod(d->lista, numer);
  if (!d->samochod)
    Odmow("Nie ma samochodu o numerze rejestracyjnym \"" + *numerUtf8 + "\" w pliku " +
          sciezka.string() + ".");
  return d;
}

// A failed save is a refusal (exit 1), not exit 2, because the file was already read successfully.
void Zapisz(DaneSamochodow& d) {
  if (!d.lista.SaveToFile(d.plik, true))
    Odmow("Nie zapisałem pliku: " + Cp1250NaUtf8(LastStoreError()));
}

// A message that begins with '%' loses that one character: "%Brak pola" becomes "Brak pola". The
// rest is converted from Windows-1250 to UTF-8.
std::string Powod(const std::exception& e) {
  std::string t = e.what();
  if (!t.empty() && t[0] == '%') t.erase(0, 1);
  return Cp1250NaUtf8(t);
}

// The console interaction object lives for the whole command. A Przerwanie carries its own exit
// code; any other std::exception gives 1.
int Wykonaj(const std::function<void()>& polecenie) {
  InterakcjaKonsoli konsola;
  try {
    polecenie();
    return 0;
  } catch (const Przerwanie& p) {
    std::fprintf(stderr, "%s\n", p.powod.c_str());
    return p.kod;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", Powod(e).c_str());
    return 1;
  }
}

// The entry is built from the options before the data file is read, so a bad value is refused
// without the file being touched.
int DodajJeden(const Argumenty& a, RodzajWpisow rodzaj) {
  const bool przejazd = rodzaj == RodzajWpisow::Przejazdy;
  const char* skladnia = przejazd ? kSkladniaPrzejazdu : kSkladniaKosztu;
  return Wykonaj([&] {
    const std::set<std::string> zWartoscia =
        przejazd
            ? std::set<std::string>{"--samochod", "--od",    "--do",   "--km",
                                    "--skad",     "--dokad", "--cel",  "--kierowca",
                                    "--koszt",    "--nazwa", "--opis", "--komentarz"}
            : std::set<std::string>{"--samochod", "--data", "--kwota", "--netto",     "--vat",
                                    "--nazwa",    "--cel",  "--opis",  "--komentarz", "--rodzaj"};
    const OpcjePolecenia r = Rozbierz(a, zWartoscia, {"--prywatny"}, skladnia);
    const std::vector<std::string> wymagane =
        przejazd
            ? std::vector<std::string>{"--samochod", "--od", "--km", "--skad", "--dokad", "--cel"}
            : std::vector<std::string>{"--samochod", "--data", "--kwota", "--nazwa"};
    for (const std::string& o : wymagane)
      if (!r.opcje.count(o))
        Odmow("brak opcji " + o + "\nużycie: drogowid-cli " + std::string(skladnia));
    // The only positional argument allowed is the data file; more than one prints the usage.
    if (r.pozycyjne.size() > 1) Odmow(std::string("użycie: drogowid-cli ") + skladnia);

    PolaWpisu pola;
    // Option names lose their "--" and become field names, so "--km 12" becomes field "km" = "12".
    // "--samochod" is left out because it selects the car and is not a field of the entry.
    for (const auto& [o, w] : r.opcje)
      if (o != "--samochod") pola[o.substr(2)] = NaCp1250(w, o);
    if (r.flagi.count("--prywatny")) pola["prywatny"] = "tak";
    std::vector<std::string> uwagi;
    std::unique_ptr<TqpdGenericItem> wpis = ZbudujWpis(rodzaj, pola, &uwagi);

    std::optional<std::string> plik;
    if (!r.pozycyjne.empty()) plik = r.pozycyjne[0];
    // Calling at() cannot throw here, because "--samochod" is in the required list checked above.
    auto d = Wczytaj(plik, r.opcje.at("--samochod"));
    tQpdList& lista = przejazd ? *d->samochod->Przejazdy : *d->samochod->Koszty;
    SprawdzMiejsceNaLiscie(lista);
    // The description is taken before release(), while `wpis` still owns the entry; after Add the
    // list owns it. The cast follows the kind that ZbudujWpis was asked for.
    const std::string opis = przejazd ? static_cast<TStalaTrasa&>(*wpis).OpisHtmlDoListy()
                                      : static_cast<TKosztSamochodu&>(*wpis).OpisHtmlDoListy();
    lista.Add(wpis.release());
    Zapisz(*d);
    // The bold tags are stripped because the description goes to a terminal, not to an HTML list.
    std::string tekst = opis;
    ZamienTekst("<b>", "", tekst);
    ZamienTekst("</b>", "", tekst);
    std::printf("%s %s\n",
                przejazd ? "Zapisano przejazd:" : "Zapisano koszt:", Cp1250NaUtf8(tekst).c_str());
    for (const std::string& u : uwagi) std::printf("%s\n", Cp1250NaUtf8(u).c_str());
  });
}

// The fields a file's columns can be named or mapped to.
std::string PomocImportu(RodzajWpisow rodzaj) {
  std::string t = "pola:";
  for (const std::string& pole : NazwyPolWpisu(rodzaj)) t += " " + pole;
  t += "\nKolumna o innej nazwie niż pole: --kolumny pole=Nazwa kolumny (kilka po przecinku).\n"
       "Bez --samochod każdy wiersz trafia do samochodu z kolumny numeru rejestracyjnego\n"
       "(samochod); z --samochod wiersze innych samochodów są pomijane i wypisywane.\n";
  return t;
}

// Parses the arguments, reads the CSV with a size limit, reads the data file, lets
// PrzygotujImportSamochodow split the rows by car and drop duplicates, checks room on every list,
// adds, then saves once. Every refusal before the adding loop leaves the file as it was.
int Importuj(const Argumenty& a, RodzajWpisow rodzaj) {
  const bool przejazdy = rodzaj == RodzajWpisow::Przejazdy;
  const char* skladnia = przejazdy ? kSkladniaImportuPrzejazdow : kSkladniaImportuKosztow;
  return Wykonaj([&] {
    const OpcjePolecenia r = Rozbierz(a, {"--samochod", "--kolumny"}, {}, skladnia);
    if (r.pozycyjne.empty() || r.pozycyjne.size() > 2)
      Odmow(std::string("użycie: drogowid-cli ") + skladnia);
    std::optional<std::string> plik;
    if (r.pozycyjne.size() == 2) plik = r.pozycyjne[0];
    const std::string csv = r.pozycyjne.back();
    std::map<std::string, std::string> kolumny;
    if (r.opcje.count("--kolumny"))
      kolumny = CzytajMapeKolumn(rodzaj, NaCp1250(r.opcje.at("--kolumny"), "--kolumny"));
    std::string bajty;
    try {
      // An unreadable CSV is a refusal (exit 1) raised before the data file is opened.
      bajty = CzytajZwyklyPlik(std::filesystem::path(csv), kMaksRozmiarPlikuWpisow);
    } catch (const std::exception& e) {
      Odmow("Nie mogę odczytać pliku " + csv + ": " + Powod(e));
    }

    std::optional<std::string> numer;
    if (r.opcje.count("--samochod")) numer = r.opcje.at("--samochod");
    auto d = Wczytaj(plik, numer);
    ImportDoSamochodow import;
    try {
      import = PrzygotujImportSamochodow(rodzaj, bajty, kolumny, d->lista, d->samochod);
    } catch (const std::exception& e) {
      // Nothing has been added yet at this point, so "Nic nie dodałem" holds.
      Odmow(csv + ": " + Powod(e) + "\nNic nie dodałem.");
    }
    // Picks the trip or cost list of a car, matching the kind being imported.
    auto lista = [&](TSamochod* s) -> tQpdList& { return przejazdy ? *s->Przejazdy : *s->Koszty; };
    // Room on every car's list first: all is added or nothing.
    for (auto& [s, i] : import.samochody)
      if (lista(s).N() + static_cast<int>(i.nowe.size()) > 32767)
        Odmow("Lista samochodu " + Cp1250NaUtf8(s->MStr[1]) +
              " zmieści najwyżej 32767 pozycji: tyle wpisów nie dodam.\nNic nie dodałem.");
    // From here on every car has room: a list of 32760 with 8 new rows (32768) was refused above.
    // The loop below therefore adds without any further check.
    size_t dodane = 0;
    int pominiete = 0;
    std::string poSamochodach;
    // The per-car summary is built for every car but printed only when no --samochod was given.
    for (auto& [s, i] : import.samochody) {
      const size_t n = i.nowe.size();
      poSamochodach += Cp1250NaUtf8(s->MStr[1]) + ": dodano " + std::to_string(n) +
                       ", pominięto takich samych: " + std::to_string(i.pominiete) + "\n";
      dodane += n;
      pominiete += i.pominiete;
      DodajWpisy(i, lista(s));
    }
    // An import made up only of duplicates saves nothing, so the data file stays untouched.
    if (dodane > 0) Zapisz(*d);
    for (const std::string& u : import.uwagi) std::printf("%s\n", Cp1250NaUtf8(u).c_str());
    std::printf("Dodano %s: %zu, pominięto takich samych jak już zapisane: %d\n",
                przejazdy ? "przejazdów" : "kosztów", dodane, pominiete);
    if (!numer) std::printf("%s", poSamochodach.c_str());
    if (!import.bezSamochodu.empty())
      std::printf("Nie dodano wierszy innych samochodów lub bez samochodu: %zu\n",
                  import.bezSamochodu.size());
    // Each row left out is listed with its line number, its registration number and the reason.
    for (const WierszBezSamochodu& w : import.bezSamochodu)
      std::printf("  wiersz %d (%s): %s - %s\n", w.linia,
                  w.numer.empty() ? "bez numeru" : Cp1250NaUtf8(w.numer).c_str(),
                  Cp1250NaUtf8(w.opis).c_str(), Cp1250NaUtf8(w.powod).c_str());
  });
}

// These objects are constructed at static initialisation, and their constructor adds each one to
// the registry that main searches by name.
Polecenie przejazd("przejazd", kSkladniaPrzejazdu,
                   [](const Argumenty& a) { return DodajJeden(a, RodzajWpisow::Przejazdy); });
Polecenie koszt("koszt", kSkladniaKosztu,
                [](const Argumenty& a) { return DodajJeden(a, RodzajWpisow::Koszty); });
// The fourth argument is printed after the usage line when the command is given --help.
Polecenie importPrzejazdow(
    "import-przejazdow", kSkladniaImportuPrzejazdow,
    [](const Argumenty& a) { return Importuj(a, RodzajWpisow::Przejazdy); },
    PomocImportu(RodzajWpisow::Przejazdy));
Polecenie importKosztow(
    "import-kosztow", kSkladniaImportuKosztow,
    [](const Argumenty& a) { return Importuj(a, RodzajWpisow::Koszty); },
    PomocImportu(RodzajWpisow::Koszty));

}  // namespace
}  // namespace drogowid::cli
