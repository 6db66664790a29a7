// The cost of the lock a save takes beside the data file, on the large-firm base
// ("Samochody.dat", about 100 MB, see DuzaBaza.h). Each figure is the median of paired
// runs made in this run, the order turned round every other run:
//  (1) SaveToFile of the base (the lock, the check whether another program wrote the
//      file, the write) / the same list written into a temporary file that replaces a
//      file of the same size beside it, as the save does without the rest (goal <= 1.2);
//  (2) SaveToFile after another program added a trip and saved (the save merges) / the
//      same plain write (reported, no goal).
// Run: build/bench/bench_blokady [folder]   (default: a fresh folder under /tmp, removed
// at the end). DROGOWID_BENCH_POWTORZENIA sets the number of paired runs (default 5).

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/DuzaBaza.h"
#include "store/BlokadaZapisu.h"
#include "store/QpdList.h"
#include "store/ZapisPliku.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/KlasySamochodow.h"

namespace fs = std::filesystem;
using namespace drogowid;
using namespace drogowid::bench;

namespace {

double Sekundy(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  const std::chrono::duration<double> czas = std::chrono::steady_clock::now() - start;
  return czas.count();
}

double Mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void ZapiszBezBlokady(tQpdList& lista, const std::string& plik) {
  PlikTymczasowy t{fs::path(plik)};
  tQpdStream s(t.Zapis());
  lista.WriteToStream(s);
  s.Oproznij();
  t.Zatwierdz();
}

// Pairs of runs, the order turned round every other run; the median of a / b.
double Para(int powtorzen, const std::function<double()>& a, const std::function<double()>& b) {
  std::vector<double> ilorazy;
  for (int i = 0; i < powtorzen; ++i) {
    double ta, tb;
    if (i % 2) {
      tb = b();
      ta = a();
    } else {
      ta = a();
      tb = b();
    }
    ilorazy.push_back(ta / tb);
  }
  return Mediana(ilorazy);
}

}  // namespace

int main(int argc, char** argv) {
  const bool wlasnyFolder = argc > 1;
  const fs::path folder =
      wlasnyFolder
          ? fs::path(argv[1])
          : fs::temp_directory_path() / ("drogowid-bench-blokady-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  ::setenv("DROGOWID_ROOT", folder.c_str(), 1);
  RejestrujKlasySamochodow();
  const char* powt = std::getenv("DROGOWID_BENCH_POWTORZENIA");
  const int powtorzen = std::max(1, powt ? std::atoi(powt) : 5);
  const std::string plik = (folder / "Samochody.dat").string();
  const std::string obok = (folder / "bez_blokady.dat").string();
  {
    tQpdList samochody;
    for (int n = 0; n < Samochodow; ++n) samochody.Add(Samochod(n));
    // The safe writer gives a table's file only to the holder of its lock.
    BlokadaZapisu blokada{fs::path(plik)};
    ZapiszBezBlokady(samochody, plik);
  }

  tQpdList lista;
  if (!lista.LoadFromFile(plik, false)) return 1;
  ZapiszBezBlokady(lista, obok);
  bool ok = true;
  const double zwykly = Para(
      powtorzen, [&] { return Sekundy([&] { ok = lista.SaveToFile(plik, false) && ok; }); },
      [&] { return Sekundy([&] { ZapiszBezBlokady(lista, obok); }); });

  // Another program adds a trip to the last car and saves before each measured save.
  tQpdList inny;
  if (!inny.LoadFromFile(plik, false)) return 1;
  int dopisanych = 0;
  const double scalony = Para(
      std::max(1, powtorzen / 2),
      [&] {
        auto t = std::make_unique<TStalaTrasa>();
        WypelnijTrase(*t, 100000 + dopisanych++);
        ZnajdzSamochod(inny, "WR " + std::to_string(10000 + Samochodow - 1))
            ->Przejazdy->Add(std::move(t));
        ok = inny.SaveToFile(plik, false) && ok;
        return Sekundy([&] { ok = lista.SaveToFile(plik, false) && ok; });
      },
      [&] { return Sekundy([&] { ZapiszBezBlokady(lista, obok); }); });

  std::printf("Samochody.dat: %ju bajtów; %d par\n", static_cast<uintmax_t>(fs::file_size(plik)),
              powtorzen);
  std::printf("(1) zapis z blokadą / zapis bez niej = %.3f (cel <= 1.2)\n", zwykly);
  std::printf("(2) zapis scalający dopisany obok przejazd / zapis bez blokady = %.3f\n", scalony);
  if (!ok) std::printf("UWAGA: któryś zapis się nie udał\n");
  if (!wlasnyFolder) fs::remove_all(folder);
  return ok ? 0 : 1;
}
