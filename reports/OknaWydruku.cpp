#include "reports/OknaWydruku.h"

#include <cmath>

#include "base/Daty.h"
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

std::string ProponowanaNazwaPdf(const std::string& nazwaWydruku, double dzien,
                                const std::function<bool(const std::string&)>& zajeta) {
  std::string podstawa = Przyciety(nazwaWydruku);
  for (char& z : podstawa)
    if (std::string_view("/\\:*?\"<>|").find(z) != std::string_view::npos ||
        static_cast<unsigned char>(z) < 32)
      z = '-';
  if (podstawa.empty()) podstawa = "wydruk";
  int r = 0, m = 0, d = 0;
  DekodujDate(dzien, r, m, d);
  podstawa += Formatuj(" %04d-%02d-%02d", r, m, d);
  std::string nazwa = podstawa + ".pdf";
  for (int k = 2; zajeta(nazwa) && k < 10000; ++k) nazwa = Formatuj("%s (%d).pdf", podstawa, k);
  return nazwa;
}

std::optional<std::string> PlikPdfDoZapisu(
    std::string plik, const std::function<bool(const std::string&)>& istnieje) {
  const size_t ukosnik = plik.find_last_of('/');
  const size_t kropka = plik.find_last_of('.');
  if (kropka == std::string::npos || (ukosnik != std::string::npos && kropka < ukosnik))
    plik += ".pdf";
  if (istnieje(plik) && !Potwierdz(cp("Plik już istnieje:") + "\r\n" + plik + "\r\n" +
                                       cp("Zastąpić go nowym wydrukiem?"),
                                   true))
    return std::nullopt;
  return plik;
}

std::string PytanieNoweOpcje() {
  return cp(
      "Nowe opcje będą aktywne przy następnym drukowaniu.\r\nZamknąć okienko? Będziesz "
      "mógł jeszcze raz uruchomić drukowanie tak, by uwględniono nowe opcje.");
}

}  // namespace drogowid
