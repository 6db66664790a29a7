// The effective-rate search against the plain scan over every grid step, for a loan of
// 500 instalments at an effective rate near 30 %. Prints the ratio scan time ÷ search
// time measured in this run (the goal: at least 1000).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "base/Daty.h"
#include "finance/KalkulatorKredytu.h"
#include "finance/StopaRzeczywista.h"

namespace {

using namespace drogowid;

const PrzeplywyKredytu& Przeplywy() {
  static const PrzeplywyKredytu przeplywy = [] {
    KalkulatorKredytu k;
    k.parametry.suma = 100000;
    k.parametry.iloscRat = 500;
    k.parametry.procent = 26;
    k.parametry.prowizja = 2;
    k.parametry.oplata = 50;
    k.parametry.data = KodujDate(2024, 1, 15);
    k.parametry.formula = FormulaSplaty::Stale;
    k.Przelicz();
    return k.Przeplywy();
  }();
  return przeplywy;
}

void BM_Skan(benchmark::State& stan) {
  for (auto _ : stan) benchmark::DoNotOptimize(SkanujStopeRzeczywista(Przeplywy()));
}
BENCHMARK(BM_Skan)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Szukanie(benchmark::State& stan) {
  for (auto _ : stan) benchmark::DoNotOptimize(SzukajStopyRzeczywistej(Przeplywy()));
}
BENCHMARK(BM_Szukanie)->Unit(benchmark::kMicrosecond);

class Zapis : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> czasy;
  void ReportRuns(const std::vector<Run>& przebiegi) override {
    for (const auto& r : przebiegi) czasy[r.benchmark_name()] = r.GetAdjustedCPUTime();
    ConsoleReporter::ReportRuns(przebiegi);
  }
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  const auto krok = SzukajStopyRzeczywistej(Przeplywy());
  std::printf("effective rate: %.3f %%\n", krok ? static_cast<double>(*krok) / 1000.0 : -1.0);
  Zapis zapis;
  benchmark::RunSpecifiedBenchmarks(&zapis);
  // Both times are in their own units: convert to seconds first.
  double skan = 0, szukanie = 0;
  for (const auto& [nazwa, czas] : zapis.czasy) {
    if (nazwa.rfind("BM_Skan", 0) == 0) skan = czas / 1e3;
    if (nazwa.rfind("BM_Szukanie", 0) == 0) szukanie = czas / 1e6;
  }
  if (skan > 0 && szukanie > 0)
    std::printf("ratio scan / search: %.0f (goal >= 1000)\n", skan / szukanie);
  benchmark::Shutdown();
  return 0;
}
