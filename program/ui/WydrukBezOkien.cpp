#include "program/ui/WydrukBezOkien.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/KlasyProgramu.h"
#include "base/CichaInterakcja.h"
#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "finance/DaneAmortyzacji.h"
#include "finance/DaneKredytu.h"
#include "finance/HarmonogramAmortyzacji.h"
#include "finance/KalkulatorKredytu.h"
#include "finance/ui/WydrukiFinansow.h"
#include "program/UslugiProgramu.h"
#include "reports/ui/Drukarka.h"
#include "store/QpdList.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/EwidencjaVat.h"
#include "vehicles/FiltrListy.h"
#include "vehicles/Kilometrowka.h"
#include "vehicles/RozliczeniePodatkowe.h"
#include "vehicles/Samochod.h"
#include "vehicles/WykazRekordow.h"
#include "vehicles/WykazSamochodow.h"
#include "vehicles/ui/PodlaczWydruki.h"
#include "vehicles/ui/WydrukWykazow.h"
#include "widgets/Znaczniki.h"

namespace drogowid {
namespace {

constexpr char kSkladnia[] =
    "użycie: drogowid --pdf WYJSCIE.pdf --wykaz samochody|przejazdy|koszty [--samochod "
    "NUMER_REJ] [--okres RRRR|RRRRMM] [--nazwa TEKST] [--podatkowe]\n"
    "       drogowid --pdf WYJSCIE.pdf --harmonogram kredytu|amortyzacji --samochod NUMER_REJ\n"
    "       drogowid --pdf WYJSCIE.pdf --wykaz vat --samochod NUMER_REJ --okres RRRRMM|RRRRKn\n"
    "       drogowid --pdf WYJSCIE.pdf --wykaz kilometrowka --samochod NUMER_REJ --okres RRRRMM\n"
    "       drogowid --pdf WYJSCIE.pdf --wykaz podatki [--samochod NUMER_REJ] --okres "
    "RRRR|RRRRMM|RRRRKn\n"
    "       drogowid --pdf WYJSCIE.pdf --wykaz vat26 --samochod NUMER_REJ\n";

// Messages go to stderr; every question is answered with Cancel, so nothing waits for a
// person and no missing file is created.
class InterakcjaBezOkien final : public CichaInterakcja {
 public:
  OdpowiedzKomunikatu Komunikat(const ZadanieKomunikatu& z) override {
    std::fprintf(stderr, "%s\n", Cp1250NaUtf8(znaczniki::TekstBezZnacznikow(z.tresc)).c_str());
    return {z.widocznyAnuluj ? WynikDialogu::Anuluj : WynikDialogu::OK, false, false};
  }
};

struct Polecenie {
  std::string pdf;
  std::string wykaz;        // samochody, przejazdy, koszty, vat, kilometrowka, podatki, vat26
  std::string harmonogram;  // kredytu, amortyzacji
  std::optional<std::string> samochod;
  std::string okres;
  FiltrListy filtr;
};

int BladWydruku(const std::string& utf8) {
  std::fprintf(stderr, "%s\n", utf8.c_str());
  return 1;
}

// Nothing when the command line is wrong.
std::optional<Polecenie> Czytaj(int argc, char** argv) {
  Polecenie p;
  for (int i = 1; i < argc; ++i) {
    const std::string o = argv[i];
    const bool maWartosc = i + 1 < argc;
    if (o == "--podatkowe") {
      p.filtr.tylkoSluzbowe = true;
    } else if (!maWartosc) {
      return std::nullopt;
    } else if (o == "--pdf") {
      p.pdf = argv[++i];
    } else if (o == "--wykaz") {
      p.wykaz = argv[++i];
    } else if (o == "--harmonogram") {
      p.harmonogram = argv[++i];
    } else if (o == "--samochod") {
      p.samochod = argv[++i];
    } else if (o == "--okres") {
      p.okres = argv[++i];
    } else if (o == "--nazwa") {
      const auto nazwa = Utf8NaCp1250(argv[++i]);
      if (!nazwa) return std::nullopt;
      p.filtr.nazwa = *nazwa;
    } else {
      return std::nullopt;
    }
  }
  const bool ewidencja = p.wykaz == "vat" || p.wykaz == "kilometrowka";
  const bool podatki = p.wykaz == "podatki";
  const bool wykaz = p.wykaz == "samochody" || p.wykaz == "przejazdy" || p.wykaz == "koszty" ||
                     ewidencja || podatki || p.wykaz == "vat26";
  const bool harmonogram = p.harmonogram == "kredytu" || p.harmonogram == "amortyzacji";
  if (p.pdf.empty() || wykaz == harmonogram) return std::nullopt;
  if (!p.wykaz.empty() && p.wykaz != "samochody" && !podatki && !p.samochod) return std::nullopt;
  if (podatki && p.okres.empty()) return std::nullopt;
  if (harmonogram && !p.samochod) return std::nullopt;
  if (ewidencja && p.okres.empty()) return std::nullopt;
  return p;
}

int Drukuj(Polecenie& p) {
  const double dzis = Dzis();
  double odDnia = 0, doDnia = 0;
  if (p.wykaz == "vat") {
    if (!OkresEwidencji(p.okres, odDnia, doDnia))
      return BladWydruku("Niepoprawny okres \"" + p.okres +
                         "\": podaj miesiąc RRRRMM albo kwartał RRRRKn.");
  } else if (p.wykaz == "kilometrowka") {
    // The allowance is settled per month: a quarter is refused.
    if (!OkresEwidencji(p.okres, odDnia, doDnia) || PierwszyDzienMiesiaca(doDnia) != odDnia)
      return BladWydruku("Niepoprawny okres \"" + p.okres +
                         "\": kilometrówkę drukuje się za miesiąc, podaj RRRRMM.");
  } else if (p.wykaz == "podatki") {
    const bool rok = p.okres.size() == 4 &&
                     p.okres.find_first_not_of("0123456789") == std::string::npos &&
                     std::stoi(p.okres) >= 1900;
    if (rok) {
      odDnia = KodujDate(std::stoi(p.okres), 1, 1);
      doDnia = KodujDate(std::stoi(p.okres), 12, 31);
    } else if (!OkresEwidencji(p.okres, odDnia, doDnia)) {
      return BladWydruku("Niepoprawny okres \"" + p.okres +
                         "\": podaj rok RRRR, miesiąc RRRRMM albo kwartał RRRRKn.");
    }
  } else if (p.wykaz == "vat26") {
  } else if (!p.okres.empty() && !KodOkresu(p.okres, dzis, p.filtr.okres))
    return BladWydruku("Niepoprawny okres \"" + p.okres +
                       "\": podaj rok RRRR albo miesiąc RRRRMM.");
  p.filtr.otwarty = p.filtr.tylkoSluzbowe || !p.filtr.nazwa.empty() || p.filtr.okres != 0;

  // The output must be writable before anything is laid out.
  {
    const std::filesystem::path wyjscie(p.pdf);
    std::error_code blad;
    const bool byl = std::filesystem::exists(wyjscie, blad);
    const bool mozna = static_cast<bool>(std::ofstream(wyjscie, std::ios::binary | std::ios::app));
    if (!byl) std::filesystem::remove(wyjscie, blad);
    if (!mozna) return BladWydruku("Nie można zapisać pliku " + p.pdf + ".");
  }

  RejestrujKlasyProgramu();
  SkipFileCreation() = true;
  OtworzDaneSamochodow();
  WczytajUstawieniaWydrukow();
  UstawTytulAplikacji("Drogowid");

  TSamochod* samochod = nullptr;
  if (p.samochod) {
    const auto numer = Utf8NaCp1250(*p.samochod);
    if (numer) samochod = ZnajdzSamochod(*numer);
    if (!samochod)
      return BladWydruku("Nie ma samochodu o numerze rejestracyjnym \"" + *p.samochod + "\".");
  }

  TDrukarka& d = Drukarka();
  d.UstawPlikPdf(std::filesystem::absolute(p.pdf).string());
  d.bezDialogu = true;
  bool wydrukowano = false;
  if (p.wykaz == "vat") {
    const EwidencjaVat ewidencja(*samochod, odDnia, doDnia, RozliczeniaKwartalne(*samochod));
    ewidencja.SprawdzOkres(dzis);
    ewidencja.SprawdzKompletnosc();
    wydrukowano = DrukujWykazRekordow(ewidencja.Tabela(), ewidencja.Wydruk());
  } else if (p.wykaz == "kilometrowka") {
    const Kilometrowka kilometrowka(*samochod, odDnia, doDnia);
    kilometrowka.SprawdzKompletnosc();
    wydrukowano = DrukujWykazRekordow(kilometrowka.Tabela(), kilometrowka.Wydruk());
  } else if (p.wykaz == "podatki") {
    std::vector<std::string> bledy;
    const ZasadyPodatkowe zasady = WczytajZasadyPodatkowe(&bledy);
    for (const auto& b : bledy) std::fprintf(stderr, "%s\n", Cp1250NaUtf8(b).c_str());
    const WydrukRozliczeniaPodatkowego wydruk(Qpd_dm_Samochod().ListaSamochodow, samochod, odDnia,
                                              doDnia, dzis, zasady);
    wydrukowano = DrukujWykazRekordow(wydruk.Tabela(), wydruk.Wydruk());
  } else if (p.wykaz == "vat26") {
    const FormularzVat26 formularz(*samochod, WczytajZasadyPodatkowe());
    formularz.SprawdzKompletnosc();
    wydrukowano = DrukujWykazRekordow(formularz.Tabela(), formularz.Wydruk());
  } else if (p.wykaz == "samochody") {
    WykazSamochodow wykaz;
    wykaz.Wypelnij();
    wydrukowano = DrukujWykazRekordow(wykaz.Tabela(), wykaz.Wydruk(dzis));
  } else if (!p.wykaz.empty()) {
    std::unique_ptr<WykazRekordow> wykaz;
    if (p.wykaz == "przejazdy")
      wykaz = std::make_unique<WykazPrzejazdow>(samochod->Przejazdy.get());
    else
      wykaz = std::make_unique<WykazKosztow>(samochod->Koszty.get());
    wykaz->Wypelnij(p.filtr, dzis);
    const std::string tylko = cp(p.wykaz == "koszty" ? "tylko podatkowe" : "tylko służbowe");
    wydrukowano = DrukujWykazRekordow(wykaz->Tabela(), wykaz->Wydruk(p.filtr.Opis(dzis, tylko)));
  } else if (p.harmonogram == "kredytu") {
    if (!samochod->MaKredyt)
      return BladWydruku("Samochód " + *p.samochod + " nie ma zapisanego kredytu.");
    KalkulatorKredytu k{TDaneKredytu(samochod->Kredyt)};
    k.Pokaz();
    wydrukowano = DrukujHarmonogramKredytu(k);
  } else {
    HarmonogramAmortyzacji h{TDaneAmortyzacji(samochod->Amortyzacja)};
    if (!samochod->MaAmortyzacje || !h.siatkaWidoczna)
      return BladWydruku("Samochód " + *p.samochod +
                         " nie ma zapisanego harmonogramu amortyzacji.");
    h.srodek = samochod->MStr[1] + " " + samochod->MStr[2];
    wydrukowano = DrukujHarmonogramAmortyzacji(h, h.OpisWydruku());
  }
  if (!wydrukowano) return BladWydruku("Nie udało się zapisać pliku " + p.pdf + ".");
  return 0;
}

}  // namespace

const char* SkladniaWydrukuBezOkien() {
  return kSkladnia;
}

bool JestWydrukBezOkien(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]) == "--pdf") return true;
  return false;
}

int WydrukBezOkien(int argc, char** argv) {
  auto polecenie = Czytaj(argc, argv);
  if (!polecenie) {
    std::fputs(kSkladnia, stderr);
    return 2;
  }
  // No display is needed: the printer writes a file.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication aplikacja(argc, argv);
  InstalujUslugiProgramu();
  InterakcjaBezOkien interakcja;
  UstawUzytkownika(&interakcja);
  int kod = 1;
  try {
    kod = Drukuj(*polecenie);
  } catch (const std::exception& e) {
    kod = BladWydruku(Cp1250NaUtf8(e.what()));
  }
  ZamknijDaneSamochodow();
  UstawUzytkownika(nullptr);
  return kod;
}

}  // namespace drogowid
