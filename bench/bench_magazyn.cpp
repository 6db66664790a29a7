// The large-firm base: 20 cars, each with 15,000 trips, 1,500 costs, a loan block and
// a depreciation block, and 1,000 fixed routes. Prints, as ratios measured in this run:
//  (1) LoadFromFile of "Samochody.dat" / reading the same bytes into memory (goal <= 2),
//  (2) SaveToFile / writing and fsyncing the same number of bytes (goal <= 2),
//  (3) memory held by the loaded list / the file's size (goal <= 2.5).
// Run: build-*/bench/bench_magazyn [folder]   (default: a fresh folder under /tmp)

#include <fcntl.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Kodowanie.h"
#include "store/QpdList.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"

namespace fs = std::filesystem;
using namespace drogowid;

namespace {

constexpr int Samochodow = 20;
constexpr int PrzejazdowNaSamochod = 15000;
constexpr int KosztowNaSamochod = 1500;
constexpr int StalychTras = 1000;
constexpr int Powtorzen = 3;

const char* const Miejsca[] = {"Radom",  "Kraków", "Warszawa",    "Łódź",
                               "Kielce", "Lublin", "Częstochowa", "Piotrków Trybunalski"};

void WypelnijTrase(TStalaTrasa& t, int i) {
  t.Str[1] = cp("Wyjazd do klienta nr ") + std::to_string(i % 977);
  t.Str[3] = cp(Miejsca[i % 8]);
  t.Str[4] = cp(Miejsca[(i / 8) % 8]) + ' ' + std::to_string(i % 50);
  t.Str[6] = cp("dojazd do klienta");
  t.Int[1] = 5 + i % 400;
}

std::unique_ptr<TSamochod> Samochod(int n) {
  auto s = std::make_unique<TSamochod>();
  s->MStr[1] = "WR " + std::to_string(10000 + n);
  s->MStr[2] = cp("Skoda Octavia 1.9 TDI");
  s->MInt[4] = 100000 + n;
  s->MCur[2] = 65'000'0000;
  s->MDate[1] = 37000 + n;
  // Parties as a load leaves them, so the file reads back and writes out the same.
  s->Wlasciciel.id = "PHU";
  s->Wlasciciel.Nazwa = s->Wlasciciel.Firma = cp("Przedsiębiorstwo Handlowe Sp. z o.o.");
  s->Wlasciciel.Adres = s->Wlasciciel.AdresWysylki = cp("ul. Żeromskiego 12");
  s->Uzytkownik.id = "JK";
  s->Uzytkownik.Nazwa = s->Uzytkownik.ImieNazwisko = "Jan Kowalski";
  s->MaKredyt = s->MaAmortyzacje = true;
  for (size_t i = 0; i < s->Kredyt.size(); ++i) s->Kredyt[i] = static_cast<unsigned char>(i);
  for (size_t i = 0; i < s->Amortyzacja.size(); ++i)
    s->Amortyzacja[i] = static_cast<unsigned char>(i / 3);
  for (int i = 0; i < PrzejazdowNaSamochod; ++i) {
    auto t = std::make_unique<TStalaTrasa>();
    WypelnijTrase(*t, i + n);
    t->Cur[1] = (i % 9000) * 100;
    t->Date[1] = 38000 + i / 10 + 0.3;
    t->Date[2] = 38000 + i / 10 + 0.4;
    s->Przejazdy->Add(std::move(t));
  }
  for (int i = 0; i < KosztowNaSamochod; ++i) {
    auto k = std::make_unique<TKosztSamochodu>();
    k->Str[1] = i % 3 ? cp("Paliwo ON") : cp("Myjnia i odkurzanie");
    k->Str[6] = cp("koszty eksploatacji pojazdu");
    k->Cur[1] = 150'0000 + i * 10;
    k->Date[1] = 38000 + i;
    s->Koszty->Add(std::move(k));
  }
  return s;
}

// The best of a few runs.
double Sekundy(const std::function<void()>& f, int powtorzen = Powtorzen) {
  double najlepszy = 1e300;
  for (int i = 0; i < powtorzen; ++i) {
    const auto start = std::chrono::steady_clock::now();
    f();
    const std::chrono::duration<double> czas = std::chrono::steady_clock::now() - start;
    najlepszy = std::min(najlepszy, czas.count());
  }
  return najlepszy;
}

std::string CzytajCaly(const fs::path& p) {
  const int fd = ::open(p.c_str(), O_RDONLY);
  if (fd < 0) std::abort();
  std::string bajty(static_cast<size_t>(fs::file_size(p)), '\0');
  size_t przeczytano = 0;
  while (przeczytano < bajty.size()) {
    const ssize_t n = ::read(fd, bajty.data() + przeczytano, bajty.size() - przeczytano);
    if (n <= 0) std::abort();
    przeczytano += static_cast<size_t>(n);
  }
  ::close(fd);
  return bajty;
}

void ZapiszISynchronizuj(const fs::path& p, const std::string& bajty) {
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) std::abort();
  size_t zapisano = 0;
  while (zapisano < bajty.size()) {
    const ssize_t n = ::write(fd, bajty.data() + zapisano, bajty.size() - zapisano);
    if (n <= 0) std::abort();
    zapisano += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) std::abort();
  ::close(fd);
}

size_t Zajete() {
  return mallinfo2().uordblks + mallinfo2().hblkhd;
}

// Runs f in a child process, as a program start would run it: a fresh heap, so the
// memory that a load takes is not already mapped by what the benchmark did before.
// The child hands back a few numbers through a pipe.
std::vector<double> WProcesie(const std::function<std::vector<double>()>& f, size_t ile) {
  int rura[2];
  if (::pipe(rura) != 0) std::abort();
  const pid_t pid = ::fork();
  if (pid < 0) std::abort();
  if (pid == 0) {
    ::close(rura[0]);
    const std::vector<double> wynik = f();
    if (::write(rura[1], wynik.data(), wynik.size() * sizeof(double)) < 0) ::_exit(2);
    ::_exit(0);
  }
  ::close(rura[1]);
  std::vector<double> wynik(ile);
  size_t przeczytano = 0;
  const size_t razem = ile * sizeof(double);
  while (przeczytano < razem) {
    const ssize_t n =
        ::read(rura[0], reinterpret_cast<char*>(wynik.data()) + przeczytano, razem - przeczytano);
    if (n <= 0) break;
    przeczytano += static_cast<size_t>(n);
  }
  ::close(rura[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (przeczytano != razem || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "proces pomiaru nie powiódł się\n");
    std::exit(1);
  }
  return wynik;
}

}  // namespace

int main(int argc, char** argv) {
  const fs::path folder =
      argc > 1 ? fs::path(argv[1])
               : fs::temp_directory_path() / ("drogowid-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  ::setenv("DROGOWID_ROOT", folder.c_str(), 1);
  RejestrujKlasySamochodow();

  const std::string plik = (folder / "Samochody.dat").string();
  const std::string trasy = (folder / cp("Stałe trasy.dat")).string();
  WProcesie(
      [&] {
        tQpdList samochody;
        for (int n = 0; n < Samochodow; ++n) samochody.Add(Samochod(n));
        tQpdList stale;
        for (int i = 0; i < StalychTras; ++i) {
          auto t = std::make_unique<TStalaTrasa>();
          WypelnijTrase(*t, i);
          stale.Add(std::move(t));
        }
        if (!samochody.SaveToFile(plik, false) || !stale.SaveToFile(trasy, false)) {
          std::fprintf(stderr, "zapis nie powiódł się: %s\n",
                       Cp1250NaUtf8(LastStoreError()).c_str());
          std::exit(1);
        }
        return std::vector<double>{};
      },
      0);
  const size_t rozmiar = static_cast<size_t>(fs::file_size(plik));

  // (1) and (3): reading the bytes, then loading the list, each time in a fresh process.
  double czytanie = 1e300, wczytanie = 1e300, pamiec = 0;
  for (int i = 0; i < Powtorzen; ++i) {
    const auto w = WProcesie(
        [&] {
          const double odczyt = Sekundy([&] { (void)CzytajCaly(plik).size(); }, 1);
          const size_t przed = Zajete();
          tQpdList lista;
          const double ladowanie = Sekundy(
              [&] {
                if (!lista.LoadFromFile(plik, false) || lista.N() != Samochodow) std::abort();
              },
              1);
          malloc_trim(0);
          return std::vector<double>{odczyt, ladowanie, static_cast<double>(Zajete() - przed)};
        },
        3);
    czytanie = std::min(czytanie, w[0]);
    wczytanie = std::min(wczytanie, w[1]);
    pamiec = w[2];
  }

  // (2) saving against writing and fsyncing the same number of bytes
  auto lista = std::make_unique<tQpdList>();
  if (!lista->LoadFromFile(plik, false)) std::abort();
  const std::string bajty = CzytajCaly(plik);
  const fs::path surowy = folder / "surowy.bin";
  const double pisanie = Sekundy([&] { ZapiszISynchronizuj(surowy, bajty); });
  const double zapis = Sekundy([&] {
    if (!lista->SaveToFile(plik, false)) std::abort();
  });
  if (CzytajCaly(plik) != bajty) {
    std::fprintf(stderr, "zapisany plik różni się od wczytanego\n");
    return 1;
  }
  // Where the saving time goes: the list body in memory, in a fresh buffer and in one
  // already mapped.
  const double cialo = Sekundy([&] {
    tQpdStream s;
    s.Reserve(bajty.size());
    lista->WriteToStream(s);
  });
  tQpdStream ponownie;
  ponownie.Reserve(bajty.size());
  lista->WriteToStream(ponownie);
  const double cialoPonownie = Sekundy([&] {
    ponownie.Seek(0);
    lista->WriteToStream(ponownie);
  });

  std::printf("Samochody.dat: %zu bajtów, %d samochodów, %d przejazdów, %d kosztów\n", rozmiar,
              Samochodow, Samochodow * PrzejazdowNaSamochod, Samochodow * KosztowNaSamochod);
  std::printf("(1) LoadFromFile %.3f s / odczyt bajtów %.3f s = %.2f (cel <= 2)\n", wczytanie,
              czytanie, wczytanie / czytanie);
  std::printf("(2) SaveToFile %.3f s / zapis z fsync %.3f s = %.2f (cel <= 2)\n", zapis, pisanie,
              zapis / pisanie);
  std::printf("    ciało listy w nowym buforze %.3f s, w buforze już zajętym %.3f s\n", cialo,
              cialoPonownie);
  std::printf("(3) pamięć listy %.0f B / rozmiar pliku = %.2f (cel <= 2.5)\n", pamiec,
              pamiec / static_cast<double>(rozmiar));

  lista.reset();
  if (argc <= 1) fs::remove_all(folder);
  return 0;
}
