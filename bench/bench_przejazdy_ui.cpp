// One car with 32,767 trips (the most a list can store) in a base of about 100 MB.
// Prints, as ratios measured in this run:
//  (1) filling "Przejazdy samochodu" (rows, totals, column sizes) / iterating the list
//      once (goal <= 20, and under 100 ms),
//  (2) refilling it after a filter change / iterating once (same goals),
//  (3) drawing the grid scrolled to the end / drawing it at the top (only the visible
//      rows are drawn, so about 1),
//  (4) adding a trip and saving all databases / writing the same bytes with fsync,
//  (5) deleting a trip and saving all databases / the same baseline.
// Each ratio is the median of paired runs (DROGOWID_BENCH_POWTORZENIA, default 5), printed
// with the lowest and highest pair, and the machine's load at the start and the end.
// Run: build/bench/bench_przejazdy_ui [folder]   (default: a fresh folder under /tmp)

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QPixmap>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "bench/Pomiary.h"
#include "store/QpdList.h"
#include "store/ZapisPliku.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"
#include "vehicles/WykazRekordow.h"
#include "vehicles/ui/TePrzejazdySamochodu.h"
#include "widgets/ui/TqpdHTMLComboBox.h"
#include "widgets/ui/TqpdHtmlGrid.h"
#include "widgets/ui/TqpdPanel.h"

namespace fs = std::filesystem;
using namespace drogowid;
using namespace drogowid::bench;

namespace {

constexpr int kPrzejazdow = 32767;
constexpr int kInnychSamochodow = 9;  // with 30,000 trips each: about 100 MB in all

const char* const kMiejsca[] = {"Radom",  "Kraków", "Warszawa",    "Łódź",
                                "Kielce", "Lublin", "Częstochowa", "Piotrków Trybunalski"};

std::unique_ptr<TSamochod> Samochod(int n, int przejazdow) {
  auto s = std::make_unique<TSamochod>();
  s->MStr[1] = "WR " + std::to_string(10000 + n);
  s->MStr[2] = cp("Skoda Octavia 1.9 TDI");
  s->MaKredyt = s->MaAmortyzacje = true;
  for (int i = 0; i < przejazdow; ++i) {
    auto t = std::make_unique<TStalaTrasa>();
    t->Str[1] = cp("Wyjazd do klienta nr ") + std::to_string(i % 977);
    t->Str[3] = cp(kMiejsca[i % 8]);
    t->Str[4] = cp(kMiejsca[(i / 8) % 8]) + ' ' + std::to_string(i % 50);
    t->Str[5] = cp("spotkanie handlowe");
    t->Str[6] = cp("dojazd do klienta");
    t->Int[1] = 5 + i % 400;
    t->Cur[1] = (i % 9000) * 100;
    t->Date[1] = KodujDate(2020, 1, 1) + i / 6 + 0.3;
    t->Date[2] = t->Date[1] + 0.1 + (i % 7) * 0.01;
    s->Przejazdy->Add(std::move(t));
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  const fs::path folder =
      argc > 1 ? fs::path(argv[1])
               : fs::temp_directory_path() / ("drogowid-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  ::setenv("DROGOWID_ROOT", folder.c_str(), 1);
  QApplication aplikacja(argc, argv);
  RejestrujKlasySamochodow();

  auto& m = Qpd_dm_Samochod();
  m.ListaSamochodow.Add(Samochod(0, kPrzejazdow - 1));
  for (int n = 1; n <= kInnychSamochodow; ++n) m.ListaSamochodow.Add(Samochod(n, 30000));
  auto* samochod = static_cast<TSamochod*>(m.ListaSamochodow.Get(0));
  tQpdList& przejazdy = *samochod->Przejazdy;

  const int powtorzen = Powtorzen();
  const std::string obciazenieNaStarcie = Obciazenie();
  // The baseline: one pass over the list reading what the totals need, the fastest of a
  // few in a row (the list in the cache, as the fill finds it).
  volatile double suma = 0;
  auto przejscie = [&] {
    double najszybsze = 1e300;
    for (int p = 0; p < 5; ++p)
      najszybsze =
          std::min(najszybsze, Sekundy([&] {
                     double s = 0;
                     for (int i = 0; i < przejazdy.Count(); ++i) {
                       const auto* t = static_cast<const TStalaTrasa*>(przejazdy.Get(i));
                       s += t->Int[1] + static_cast<double>(t->Cur[1]) + (t->Date[2] - t->Date[1]);
                     }
                     suma = s;
                   }));
    return najszybsze;
  };

  TePrzejazdySamochodu okno(przejazdy);
  okno.resize(1200, 700);
  okno.show();
  QApplication::processEvents();
  // Each ratio pairs its work with a baseline measured just before it.
  std::vector<double> wypelnienie, wypelnienieMs, wiersze, kolumny, filtr, filtrMs;
  for (int i = 0; i < powtorzen; ++i) {
    const double p = przejscie();
    const double w = Sekundy([&] { okno.Wypelnij(); });
    wypelnienie.push_back(w / p);
    wypelnienieMs.push_back(w * 1e3);
  }
  WykazPrzejazdow wykaz(&przejazdy);
  for (int i = 0; i < powtorzen; ++i) {
    wiersze.push_back(Sekundy([&] { wykaz.Wypelnij({}, Dzis()); }) * 1e3);
    kolumny.push_back(Sekundy([&] { okno.sg->DopasujKolumny(2, 40); }) * 1e3);
  }
  okno.pFiltr->Rozwin();
  int okres = 0;
  for (int i = 0; i < powtorzen; ++i) {
    const double p = przejscie();
    const double w = Sekundy([&] {
      // Alternates a year and the whole base, so each run refills for real.
      okres = okres ? 0 : 202100;
      okno.cbOkres->UstawIndeks(okres ? 2 : 0);
      okno.Wypelnij();
    });
    filtr.push_back(w / p);
    filtrMs.push_back(w * 1e3);
  }
  okno.pFiltr->Zwin();
  okno.Wypelnij();

  QPixmap obraz(okno.sg->viewport()->size());
  std::vector<double> rysowanie;
  for (int i = 0; i < powtorzen; ++i) {
    okno.sg->scrollToTop();
    const double gora = Sekundy([&] { okno.sg->viewport()->render(&obraz); });
    okno.sg->scrollToBottom();
    const double dol = Sekundy([&] { okno.sg->viewport()->render(&obraz); });
    rysowanie.push_back(dol / gora);
  }

  const std::string plik = (folder / "Samochody.dat").string();
  m.ListaSamochodow.FileName = plik;
  m.ListaSamochodow.Kind = 38;
  OpenLists().push_back(&m.ListaSamochodow);
  m.ListaSamochodow.SaveToFile(plik, false);
  const size_t rozmiar = static_cast<size_t>(fs::file_size(plik));
  const std::string bajty = CzytajCalyPlik(fs::path(plik));
  std::vector<double> dodanie, usuniecie;
  for (int i = 0; i < powtorzen; ++i) {
    const double zapis = Sekundy([&] { ZapiszISynchronizuj(folder / "porownanie.dat", bajty); });
    dodanie.push_back(Sekundy([&] {
                        auto t = std::make_unique<TStalaTrasa>();
                        t->Str[1] = "nowy";
                        t->Int[1] = 1;
                        przejazdy.Add(std::move(t));
                        if (!SaveAll()) std::abort();
                        przejazdy.Delete(przejazdy.Count() - 1);
                      }) /
                      zapis);
  }
  for (int i = 0; i < powtorzen; ++i) {
    const double zapis = Sekundy([&] { ZapiszISynchronizuj(folder / "porownanie.dat", bajty); });
    usuniecie.push_back(Sekundy([&] {
                          auto kopia = std::make_unique<TStalaTrasa>();
                          kopia->CopyFrom(static_cast<TStalaTrasa*>(przejazdy.Get(0)));
                          przejazdy.Delete(0);
                          if (!SaveAll()) std::abort();
                          przejazdy.Insert(0, kopia.release());
                        }) /
                        zapis);
  }

  std::printf("przejazdów: %d, baza: %.1f MB; %d par, mediana (najmniej–najwięcej)\n",
              przejazdy.Count(), rozmiar / 1e6, powtorzen);
  std::printf("obciążenie na starcie: %s\n", obciazenieNaStarcie.c_str());
  std::printf("(1) wypełnienie okna / jedno przejście listy: %s (cel <= 20); %s ms\n",
              MedianaZRozrzutem(wypelnienie, 1).c_str(),
              MedianaZRozrzutem(wypelnienieMs, 1).c_str());
  std::printf("    w tym wiersze i sumy: %s ms, szerokości kolumn: %s ms\n",
              MedianaZRozrzutem(wiersze, 1).c_str(), MedianaZRozrzutem(kolumny, 1).c_str());
  std::printf("(2) ponowne wypełnienie po zmianie filtru / przejście listy: %s; %s ms\n",
              MedianaZRozrzutem(filtr, 1).c_str(), MedianaZRozrzutem(filtrMs, 1).c_str());
  std::printf("(3) rysowanie na końcu listy / na początku: %s\n",
              MedianaZRozrzutem(rysowanie).c_str());
  std::printf(
      "(4) dodanie przejazdu i zapis wszystkiego / zapis tych bajtów z fsync: %s (cel <= 2)\n",
      MedianaZRozrzutem(dodanie).c_str());
  std::printf("(5) usunięcie przejazdu i zapis wszystkiego / zapis tych bajtów z fsync: %s\n",
              MedianaZRozrzutem(usuniecie).c_str());
  std::printf("obciążenie na końcu: %s\n", Obciazenie().c_str());
  OpenLists().clear();
  ZwolnijDaneSamochodow();
  fs::remove_all(folder);
  return suma < 0 ? 1 : 0;
}
