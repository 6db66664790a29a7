#include "reports/OknaWydruku.h"

#include <cmath>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"

namespace drogowid {

std::string TekstMozliwosciDrukarki(bool kolor, int szerokoscMm, int wysokoscMm) {
  return Formatuj("%s,  papier %dx%d mm",
                  kolor ? cp("może drukować w kolorze") : cp("drukarka czarno-biała!"), szerokoscMm,
                  wysokoscMm);
}

const std::string& NazwaDrukarkiPdf() {
  static const std::string nazwa = "Plik PDF";
  return nazwa;
}

PodpisyStron PodpiszStrony(int k, int n) {
  PodpisyStron p;
  p.ta = Formatuj("  strona %d z %d  ", k, n);
  p.poprzednia = k > 1 ? Formatuj("    %d < ", k - 1) : " ";
  p.nastepna = k < n ? Formatuj(" > %d    ", k + 1) : " ";
  return p;
}

namespace {
const int Procenty[] = {10, 20, 25, 35, 50, 75, 100, 125, 150, 200, 300, 400};
}

const std::vector<std::string>& PozycjePowiekszenia() {
  static const std::vector<std::string> pozycje = [] {
    std::vector<std::string> p;
    for (int z : Procenty) p.push_back(std::to_string(z) + "%");
    return p;
  }();
  return pozycje;
}

int ProcentPowiekszenia(int indeks) {
  if (indeks < 0 || indeks >= static_cast<int>(std::size(Procenty))) return 0;
  return Procenty[indeks];
}

int IndeksPowiekszenia100() {
  return 6;
}

std::string PytanieDrukuZPodgladu() {
  return cp(
      "Z uwagi na ograniczenia metaplików, wydruk z podglądu będzie gorszej jakości, niż "
      "gdybyś od razu drukował wprost z programu. Przesunięcia druku i marginesy mogą nie "
      "zostać zachowane.\r\nCzy mimo wszystko wydrukować? Naciśnij Anuluj, zamknij podgląd "
      "i wybierz ponownie funkcję drukowania, aby uzyskać wydruk najwyższej jakości.");
}

std::string KluczDrukuZPodgladu(double dzisiaj) {
  return std::to_string(static_cast<long long>(std::floor(dzisiaj)) / 50) + "_drukzpodgladu";
}

bool PotwierdzDrukZPodgladu(double dzisiaj) {
  return PotwierdzZKluczem(PytanieDrukuZPodgladu(), KluczDrukuZPodgladu(dzisiaj), true);
}

std::string PytanieNoweOpcje() {
  return cp(
      "Nowe opcje będą aktywne przy następnym drukowaniu.\r\nZamknąć okienko? Będziesz "
      "mógł jeszcze raz uruchomić drukowanie tak, by uwględniono nowe opcje.");
}

}  // namespace drogowid
