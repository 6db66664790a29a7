// The large-firm base, measured as a user meets it: whole processes, from exec to exit.
// The base: 20 cars, each with 15,000 trips, 1,500 costs, a loan block and a
// depreciation block ("Samochody.dat", about 100 MB), and 1,000 fixed routes. Each
// figure is the median of paired runs made in this run:
//  (1) `drogowid-cli sprawdz` of the base / a program that reads the same records from
//      SQLite into memory with prepared statements (goal <= 0.34), and / a program that
//      only read()s the file into one fresh buffer (goal <= 2);
//  (2) peak memory of that `sprawdz` / the file's size (goal <= 2), and for files built
//      to cost much memory: (peak - peak for an empty file) / size (goal <= 4);
//  (3) SaveToFile of the whole base / writing the same bytes with fsync (goal <= 2),
//      and the same after adding one trip;
//  (4) `drogowid-cli przepisz` of the base gives the same bytes (a check, not a ratio).
// Run: build/bench/bench_magazyn [folder]   (default: a fresh folder under /tmp, removed
// at the end). DROGOWID_BENCH_POWTORZENIA sets the number of paired runs (default 5),
// DROGOWID_BENCH_CLI another drogowid-cli to measure. Each ratio is printed as its median
// with the lowest and highest pair, and the machine's load at the start and the end.
// The same program, called as `bench_magazyn --czytaj PLIK` or `--sqlite BAZA`, is the
// baseline that it measures; `--baza PLIK SAMOCHODOW` writes a base of that many cars
// (for profiling the reader).

#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Kodowanie.h"
#include "bench/DuzaBaza.h"
#include "bench/Pomiary.h"
#include "store/BlokadaZapisu.h"
#include "store/QpdItem.h"
#include "store/QpdList.h"
#include "store/ZapisPliku.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"

extern char** environ;

namespace fs = std::filesystem;
using namespace drogowid;
using namespace drogowid::bench;

namespace {

void Zapisz(tQpdList& lista, const std::string& plik) {
  tQpdStream s;
  lista.WriteToStream(s);
  // A table's file is written under its lock, here as everywhere.
  BlokadaZapisu blokada{fs::path(plik)};
  ZapiszPlikBezpiecznie(fs::path(plik), s.Bajty());
}

// ---- the SQLite base with the same records ----

void Sql(sqlite3* db, const char* sql) {
  char* blad = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &blad) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s\n", blad ? blad : "?");
    std::exit(1);
  }
}

sqlite3_stmt* Przygotuj(sqlite3* db, const char* sql) {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
    std::exit(1);
  }
  return st;
}

void Krok(sqlite3_stmt* st) {
  if (sqlite3_step(st) != SQLITE_DONE) std::exit(1);
  sqlite3_reset(st);
}

void Tekst(sqlite3_stmt* st, int kolumna, const std::string& cp1250) {
  const std::string t = Cp1250NaUtf8(cp1250);
  sqlite3_bind_text(st, kolumna, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
}

void ZapiszSqlite(const tQpdList& samochody, const std::string& plik) {
  fs::remove(plik);
  sqlite3* db = nullptr;
  if (sqlite3_open(plik.c_str(), &db) != SQLITE_OK) std::exit(1);
  Sql(db,
      "CREATE TABLE samochody(id INTEGER PRIMARY KEY, rejestracja TEXT, marka TEXT, "
      "licznik INTEGER, wartosc INTEGER, rejestrowany REAL, wlasciciel TEXT, uzytkownik TEXT, "
      "kredyt BLOB, amortyzacja BLOB);"
      "CREATE TABLE przejazdy(samochod INTEGER, nazwa TEXT, komentarz TEXT, skad TEXT, "
      "dokad TEXT, cel TEXT, opis TEXT, km INTEGER, koszt INTEGER, prywatny INTEGER, "
      "wyjazd REAL, przyjazd REAL);"
      "CREATE TABLE koszty(samochod INTEGER, nazwa TEXT, komentarz TEXT, cel TEXT, opis TEXT, "
      "kwota INTEGER, prywatny INTEGER, data REAL);"
      "BEGIN");
  sqlite3_stmt* s = Przygotuj(db, "INSERT INTO samochody VALUES(?,?,?,?,?,?,?,?,?,?)");
  sqlite3_stmt* p = Przygotuj(db, "INSERT INTO przejazdy VALUES(?,?,?,?,?,?,?,?,?,?,?,?)");
  sqlite3_stmt* k = Przygotuj(db, "INSERT INTO koszty VALUES(?,?,?,?,?,?,?,?)");
  auto& lista = const_cast<tQpdList&>(samochody);
  for (int n = 0; n < lista.N(); ++n) {
    const auto& car = dynamic_cast<const TSamochod&>(*lista.Get(n));
    sqlite3_bind_int(s, 1, n);
    Tekst(s, 2, car.MStr[1]);
    Tekst(s, 3, car.MStr[2]);
    sqlite3_bind_int(s, 4, car.MInt[4]);
    sqlite3_bind_int64(s, 5, car.MCur[2]);
    sqlite3_bind_double(s, 6, car.MDate[1]);
    Tekst(s, 7, car.Wlasciciel.Nazwa);
    Tekst(s, 8, car.Uzytkownik.Nazwa);
    sqlite3_bind_blob(s, 9, car.Kredyt.data(), static_cast<int>(car.Kredyt.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_blob(s, 10, car.Amortyzacja.data(), static_cast<int>(car.Amortyzacja.size()),
                      SQLITE_TRANSIENT);
    Krok(s);
    for (int i = 0; i < car.Przejazdy->N(); ++i) {
      const auto& t = dynamic_cast<const TStalaTrasa&>(*car.Przejazdy->Get(i));
      sqlite3_bind_int(p, 1, n);
      for (int j = 1; j <= 6; ++j) Tekst(p, j + 1, t.Str[static_cast<size_t>(j)]);
      sqlite3_bind_int(p, 8, t.Int[1]);
      sqlite3_bind_int64(p, 9, t.Cur[1]);
      sqlite3_bind_int(p, 10, t.Bool[1]);
      sqlite3_bind_double(p, 11, t.Date[1]);
      sqlite3_bind_double(p, 12, t.Date[2]);
      Krok(p);
    }
    for (int i = 0; i < car.Koszty->N(); ++i) {
      const auto& c = dynamic_cast<const TKosztSamochodu&>(*car.Koszty->Get(i));
      sqlite3_bind_int(k, 1, n);
      Tekst(k, 2, c.Str[1]);
      Tekst(k, 3, c.Str[2]);
      Tekst(k, 4, c.Str[5]);
      Tekst(k, 5, c.Str[6]);
      sqlite3_bind_int64(k, 6, c.Cur[1]);
      sqlite3_bind_int(k, 7, c.Bool[1]);
      sqlite3_bind_double(k, 8, c.Date[1]);
      Krok(k);
    }
  }
  sqlite3_finalize(s);
  sqlite3_finalize(p);
  sqlite3_finalize(k);
  Sql(db, "COMMIT");
  sqlite3_close(db);
}

// What a program on SQLite would hold in memory.
struct PrzejazdSql {
  std::string nazwa, komentarz, skad, dokad, cel, opis;
  int32_t km = 0;
  int64_t koszt = 0;
  bool prywatny = false;
  double wyjazd = 0, przyjazd = 0;
};
struct KosztSql {
  std::string nazwa, komentarz, cel, opis;
  int64_t kwota = 0;
  bool prywatny = false;
  double data = 0;
};
struct SamochodSql {
  std::string rejestracja, marka, wlasciciel, uzytkownik;
  int32_t licznik = 0;
  int64_t wartosc = 0;
  double rejestrowany = 0;
  std::vector<unsigned char> kredyt, amortyzacja;
  std::vector<PrzejazdSql> przejazdy;
  std::vector<KosztSql> koszty;
};

std::string Kolumna(sqlite3_stmt* st, int i) {
  const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
  return t ? std::string(t, static_cast<size_t>(sqlite3_column_bytes(st, i))) : std::string();
}

std::vector<unsigned char> Blob(sqlite3_stmt* st, int i) {
  const auto* b = static_cast<const unsigned char*>(sqlite3_column_blob(st, i));
  return std::vector<unsigned char>(b, b + sqlite3_column_bytes(st, i));
}

int CzytajSqlite(const char* plik) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(plik, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return 1;
  std::vector<SamochodSql> samochody;
  sqlite3_stmt* s = Przygotuj(db, "SELECT * FROM samochody ORDER BY id");
  while (sqlite3_step(s) == SQLITE_ROW) {
    SamochodSql c;
    c.rejestracja = Kolumna(s, 1);
    c.marka = Kolumna(s, 2);
    c.licznik = sqlite3_column_int(s, 3);
    c.wartosc = sqlite3_column_int64(s, 4);
    c.rejestrowany = sqlite3_column_double(s, 5);
    c.wlasciciel = Kolumna(s, 6);
    c.uzytkownik = Kolumna(s, 7);
    c.kredyt = Blob(s, 8);
    c.amortyzacja = Blob(s, 9);
    samochody.push_back(std::move(c));
  }
  sqlite3_finalize(s);
  sqlite3_stmt* p = Przygotuj(db, "SELECT * FROM przejazdy ORDER BY rowid");
  while (sqlite3_step(p) == SQLITE_ROW) {
    PrzejazdSql t;
    t.nazwa = Kolumna(p, 1);
    t.komentarz = Kolumna(p, 2);
    t.skad = Kolumna(p, 3);
    t.dokad = Kolumna(p, 4);
    t.cel = Kolumna(p, 5);
    t.opis = Kolumna(p, 6);
    t.km = sqlite3_column_int(p, 7);
    t.koszt = sqlite3_column_int64(p, 8);
    t.prywatny = sqlite3_column_int(p, 9) != 0;
    t.wyjazd = sqlite3_column_double(p, 10);
    t.przyjazd = sqlite3_column_double(p, 11);
    samochody.at(static_cast<size_t>(sqlite3_column_int(p, 0))).przejazdy.push_back(std::move(t));
  }
  sqlite3_finalize(p);
  sqlite3_stmt* k = Przygotuj(db, "SELECT * FROM koszty ORDER BY rowid");
  while (sqlite3_step(k) == SQLITE_ROW) {
    KosztSql c;
    c.nazwa = Kolumna(k, 1);
    c.komentarz = Kolumna(k, 2);
    c.cel = Kolumna(k, 3);
    c.opis = Kolumna(k, 4);
    c.kwota = sqlite3_column_int64(k, 5);
    c.prywatny = sqlite3_column_int(k, 6) != 0;
    c.data = sqlite3_column_double(k, 7);
    samochody.at(static_cast<size_t>(sqlite3_column_int(k, 0))).koszty.push_back(std::move(c));
  }
  sqlite3_finalize(k);
  sqlite3_close(db);
  size_t przejazdow = 0;
  for (const auto& c : samochody) przejazdow += c.przejazdy.size();
  return przejazdow == static_cast<size_t>(Samochodow) * PrzejazdowNaSamochod ? 0 : 1;
}

// The file's bytes into one fresh buffer.
int CzytajPlik(const char* plik) {
  const int fd = ::open(plik, O_RDONLY);
  if (fd < 0) return 1;
  const auto rozmiar = static_cast<size_t>(fs::file_size(plik));
  std::unique_ptr<char[]> bufor(new char[rozmiar]);
  size_t przeczytano = 0;
  while (przeczytano < rozmiar) {
    const ssize_t n = ::read(fd, bufor.get() + przeczytano, rozmiar - przeczytano);
    if (n <= 0) return 1;
    przeczytano += static_cast<size_t>(n);
  }
  ::close(fd);
  // Keeps the read from being dropped.
  return bufor[rozmiar / 2] == 1 && bufor[rozmiar - 1] == 2 ? 3 : 0;
}

// ---- measuring ----

struct Przebieg {
  double sekundy = 0;
  double procesor = 0;  // user + system seconds: less moved by other work on the machine
  double pamiec = 0;    // peak resident bytes
};

// Runs a program to its end; its time from start to exit and its peak memory.
Przebieg Uruchom(const std::vector<std::string>& argumenty) {
  std::vector<char*> argv;
  for (const auto& a : argumenty) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t akcje;
  posix_spawn_file_actions_init(&akcje);
  posix_spawn_file_actions_addopen(&akcje, 1, "/dev/null", O_WRONLY, 0);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &akcje, nullptr, argv.data(), environ) != 0) {
    std::fprintf(stderr, "nie mogę uruchomić %s\n", argv[0]);
    std::exit(1);
  }
  int status = 0;
  rusage zuzycie{};
  ::wait4(pid, &status, 0, &zuzycie);
  const std::chrono::duration<double> czas = std::chrono::steady_clock::now() - start;
  posix_spawn_file_actions_destroy(&akcje);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "%s zakończył się błędem\n", argv[0]);
    std::exit(1);
  }
  const auto sekundy = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return {czas.count(), sekundy(zuzycie.ru_utime) + sekundy(zuzycie.ru_stime),
          static_cast<double>(zuzycie.ru_maxrss) * 1024.0};
}

// Runs f in a child process, so that the benchmark itself stays small (a child's peak
// memory counts the memory of the process it was started from). The child hands back
// a few numbers through a pipe.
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

bool TeSameBajty(const fs::path& a, const fs::path& b) {
  return fs::file_size(a) == fs::file_size(b) && CzytajCalyPlik(a) == CzytajCalyPlik(b);
}

// Files built to cost as much memory per byte as each kind of entry can.
struct Wrogi {
  const char* opis;
  std::function<std::unique_ptr<tQpdList>()> zbuduj;
};

std::unique_ptr<tQpdList> Listy(int ile, const std::function<std::unique_ptr<TObject>()>& wpis) {
  auto lista = std::make_unique<tQpdList>();
  while (ile > 0) {
    auto w = std::make_unique<tQpdList>();
    for (int i = 0; i < std::min(ile, 32767); ++i) w->Add(wpis());
    ile -= 32767;
    lista->Add(std::move(w));
  }
  return lista;
}

const std::vector<Wrogi>& WrogiePliki() {
  static const std::vector<Wrogi> pliki = {
      {"samochody bez bloków",
       [] { return Listy(3000, [] { return std::make_unique<TSamochod>(); }); }},
      {"puste pozycje ogólne",
       [] { return Listy(65000, [] { return std::make_unique<TqpdGenericItem>(); }); }},
      {"puste pozycje mega",
       [] { return Listy(3000, [] { return std::make_unique<tQpdMegaItem>(); }); }},
      {"puste strony", [] { return Listy(32000, [] { return std::make_unique<tQpdItem>(); }); }},
      {"puste listy", [] { return Listy(1'000'000, [] { return std::make_unique<tQpdList>(); }); }},
      {"gołe obiekty",
       [] { return Listy(2'000'000, [] { return std::make_unique<tQpdObject>(); }); }},
  };
  return pliki;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--czytaj") == 0) return CzytajPlik(argv[2]);
  if (argc == 3 && std::strcmp(argv[1], "--sqlite") == 0) return CzytajSqlite(argv[2]);
  if (argc == 4 && std::strcmp(argv[1], "--baza") == 0) {
    // A base of fewer cars of the same kind, for profiling the reader.
    RejestrujKlasySamochodow();
    tQpdList samochody;
    for (int n = 0; n < std::atoi(argv[3]); ++n) samochody.Add(Samochod(n));
    Zapisz(samochody, argv[2]);
    return 0;
  }

  const bool wlasnyFolder = argc > 1;
  const fs::path folder =
      wlasnyFolder ? fs::path(argv[1])
                   : fs::temp_directory_path() / ("drogowid-bench-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  ::setenv("DROGOWID_ROOT", folder.c_str(), 1);
  RejestrujKlasySamochodow();
  const int powtorzen = Powtorzen();
  const std::string obciazenieNaStarcie = Obciazenie();

  const std::string ja = fs::canonical("/proc/self/exe").string();
  // Another build of drogowid-cli can be measured in its place (to compare steps).
  const char* innyCli = std::getenv("DROGOWID_BENCH_CLI");
  const std::string cli = innyCli ? innyCli : DROGOWID_CLI;
  const std::string plik = (folder / "Samochody.dat").string();
  const std::string sqlite = (folder / "Samochody.sqlite").string();
  const std::string pusty = (folder / "pusty.dat").string();
  WProcesie(
      [&] {
        if (!fs::exists(plik) || !fs::exists(sqlite)) {
          tQpdList samochody;
          for (int n = 0; n < Samochodow; ++n) samochody.Add(Samochod(n));
          Zapisz(samochody, plik);
          ZapiszSqlite(samochody, sqlite);
          tQpdList stale;
          for (int i = 0; i < StalychTras; ++i) {
            auto t = std::make_unique<TStalaTrasa>();
            WypelnijTrase(*t, i);
            stale.Add(std::move(t));
          }
          Zapisz(stale, (folder / cp("Stałe trasy.dat")).string());
        }
        tQpdList l;
        Zapisz(l, pusty);
        for (size_t i = 0; i < WrogiePliki().size(); ++i) {
          const std::string nazwa = (folder / ("wrogi" + std::to_string(i) + ".dat")).string();
          if (!fs::exists(nazwa)) Zapisz(*WrogiePliki()[i].zbuduj(), nazwa);
        }
        return std::vector<double>{};
      },
      0);
  const auto rozmiar = static_cast<double>(fs::file_size(plik));

  // (1), (2): paired runs, the order turned round every other run.
  std::vector<double> doSqlite, doOdczytu, pamieci, czasy, procesorDoSqlite, procesorDoOdczytu;
  for (int i = 0; i < powtorzen; ++i) {
    std::vector<std::function<Przebieg()>> kolejka = {[&] {
                                                        return Uruchom({ja, "--czytaj", plik});
                                                      },
                                                      [&] {
                                                        return Uruchom({ja, "--sqlite", sqlite});
                                                      },
                                                      [&] {
                                                        return Uruchom({cli, "sprawdz", plik});
                                                      }};
    if (i % 2) std::reverse(kolejka.begin(), kolejka.end());
    std::vector<Przebieg> w;
    for (auto& f : kolejka) w.push_back(f());
    if (i % 2) std::reverse(w.begin(), w.end());
    doOdczytu.push_back(w[2].sekundy / w[0].sekundy);
    doSqlite.push_back(w[2].sekundy / w[1].sekundy);
    pamieci.push_back(w[2].pamiec / rozmiar);
    czasy.push_back(w[2].sekundy);
    procesorDoOdczytu.push_back(w[2].procesor / w[0].procesor);
    procesorDoSqlite.push_back(w[2].procesor / w[1].procesor);
  }
  std::printf("Samochody.dat: %.0f bajtów, %d samochodów, %d przejazdów, %d kosztów; %d par\n",
              rozmiar, Samochodow, Samochodow * PrzejazdowNaSamochod,
              Samochodow * KosztowNaSamochod, powtorzen);
  std::printf("Mediana par (najmniej–najwięcej); obciążenie na starcie: %s\n",
              obciazenieNaStarcie.c_str());
  std::printf("(1) sprawdz %s s\n", MedianaZRozrzutem(czasy, 3).c_str());
  std::printf("    / SQLite = %s (cel <= 0.34)\n", MedianaZRozrzutem(doSqlite).c_str());
  std::printf("    / odczyt bajtów = %s (cel <= 2)\n", MedianaZRozrzutem(doOdczytu).c_str());
  std::printf("    czas procesora: / SQLite = %s, / odczyt bajtów = %s\n",
              MedianaZRozrzutem(procesorDoSqlite).c_str(),
              MedianaZRozrzutem(procesorDoOdczytu).c_str());
  std::printf("(2) pamięć szczytowa / rozmiar pliku = %s (cel <= 2)\n",
              MedianaZRozrzutem(pamieci).c_str());

  std::vector<double> podstawa;
  for (int i = 0; i < powtorzen; ++i) podstawa.push_back(Uruchom({cli, "sprawdz", pusty}).pamiec);
  const double pamiecPusta = Mediana(podstawa);
  for (size_t i = 0; i < WrogiePliki().size(); ++i) {
    const std::string nazwa = (folder / ("wrogi" + std::to_string(i) + ".dat")).string();
    const auto r = static_cast<double>(fs::file_size(nazwa));
    const Przebieg p = Uruchom({cli, "sprawdz", nazwa});
    std::printf("    %-22s %9.0f bajtów: (szczyt - %.1f MB) / rozmiar = %.2f (cel <= 4)\n",
                WrogiePliki()[i].opis, r, pamiecPusta / 1e6, (p.pamiec - pamiecPusta) / r);
  }

  // (3) saving, against writing and fsyncing the same number of bytes
  const auto zapisy = WProcesie(
      [&] {
        // On a copy, so the base stays as it was built.
        const std::string kopia = (folder / "zapis.dat").string();
        fs::copy_file(plik, kopia, fs::copy_options::overwrite_existing);
        tQpdList lista;
        if (!lista.LoadFromFile(kopia, false)) std::abort();
        const std::string bajty = CzytajCalyPlik(kopia);
        const fs::path surowy = folder / "surowy.bin";
        std::vector<double> calosc, poJednym;
        for (int i = 0; i < powtorzen; ++i) {
          const double pisanie = Sekundy([&] { ZapiszISynchronizuj(surowy, bajty); });
          const double zapis = Sekundy([&] {
            if (!lista.SaveToFile(kopia, false)) std::abort();
          });
          calosc.push_back(zapis / pisanie);
        }
        if (CzytajCalyPlik(kopia) != bajty) {
          std::fprintf(stderr, "zapisany plik różni się od wczytanego\n");
          std::exit(1);
        }
        auto& samochod = dynamic_cast<TSamochod&>(*lista.Get(0));
        for (int i = 0; i < powtorzen; ++i) {
          auto t = std::make_unique<TStalaTrasa>();
          WypelnijTrase(*t, i);
          samochod.Przejazdy->Add(std::move(t));
          const double zapis = Sekundy([&] {
            if (!lista.SaveToFile(kopia, false)) std::abort();
          });
          const std::string nowe = CzytajCalyPlik(kopia);
          const double pisanie = Sekundy([&] { ZapiszISynchronizuj(surowy, nowe); });
          poJednym.push_back(zapis / pisanie);
        }
        fs::remove(surowy);
        fs::remove(kopia);
        calosc.insert(calosc.end(), poJednym.begin(), poJednym.end());
        return calosc;
      },
      2 * static_cast<size_t>(powtorzen));
  const auto srodek = zapisy.begin() + powtorzen;
  std::printf("(3) SaveToFile / zapis z fsync = %s (cel <= 2)\n",
              MedianaZRozrzutem({zapisy.begin(), srodek}).c_str());
  std::printf("    po dodaniu przejazdu = %s (cel <= 2)\n",
              MedianaZRozrzutem({srodek, zapisy.end()}).c_str());

  // (4) the base written back by `przepisz` is the same file
  const std::string przepisany = (folder / "przepisany.dat").string();
  fs::remove(przepisany);
  WProcesie(
      [&] {
        tQpdList lista;
        if (!lista.LoadFromFile(plik, false)) std::abort();
        Zapisz(lista, przepisany);
        return std::vector<double>{};
      },
      0);
  const std::string przepisanyCli = (folder / "przepisany-cli.dat").string();
  fs::remove(przepisanyCli);
  Uruchom({cli, "przepisz", plik, przepisanyCli});
  const bool zgodne = TeSameBajty(plik, przepisany) && TeSameBajty(plik, przepisanyCli);
  std::printf("(4) przepisz: %s\n", zgodne ? "te same bajty" : "RÓŻNE BAJTY");
  std::printf("obciążenie na końcu: %s\n", Obciazenie().c_str());
  fs::remove(przepisany);
  fs::remove(przepisanyCli);

  if (!wlasnyFolder) fs::remove_all(folder);
  return zgodne ? 0 : 1;
}
