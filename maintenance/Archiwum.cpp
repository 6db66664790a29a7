#include "maintenance/Archiwum.h"

#include <fcntl.h>
#include <libgcab.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <system_error>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "maintenance/SumyKontrolneCab.h"
#include "store/BlokadaZapisu.h"
#include "store/Foldery.h"
#include "store/ZapisPliku.h"

namespace drogowid {
namespace fs = std::filesystem;
namespace {

struct ZwolnijObiekt {
  void operator()(gpointer o) const {
    if (o) g_object_unref(o);
  }
};
template <typename T>
using Obiekt = std::unique_ptr<T, ZwolnijObiekt>;

// Throws the message with glib's reason appended, and frees the error.
[[noreturn]] void BladGlib(const std::string& komunikat, GError* blad) {
  std::string powod = blad && blad->message ? Utf8NaCp1250(blad->message).value_or("") : "";
  if (blad) g_error_free(blad);
  throw Wyjatek(powod.empty() ? komunikat : komunikat + "\r\n" + powod);
}

// A stored name: UTF-8 when it reads as such (the name flag of the format), else the
// Windows-1250 bytes of archives written on Windows.
std::string NazwaZArchiwum(const char* nazwa) {
  if (!nazwa) return {};
  const std::string bajty = nazwa;
  if (g_utf8_validate(bajty.data(), static_cast<gssize>(bajty.size()), nullptr))
    if (auto cp1250 = Utf8NaCp1250(bajty)) return *cp1250;
  return bajty;
}

// An opened cabinet; the input stream stays open for extraction.
struct OtwarteArchiwum {
  Obiekt<GFile> plik;
  Obiekt<GFileInputStream> wejscie;
  Obiekt<GCabCabinet> cab;
};

OtwarteArchiwum Otworz(const std::string& archiwum) {
  OtwarteArchiwum a;
  a.plik.reset(g_file_new_for_path(DoSystemuPlikow(archiwum).c_str()));
  GError* blad = nullptr;
  a.wejscie.reset(g_file_read(a.plik.get(), nullptr, &blad));
  if (!a.wejscie) BladGlib(cp("Nie można otworzyć archiwum ") + archiwum, blad);
  a.cab.reset(gcab_cabinet_new());
  if (!gcab_cabinet_load(a.cab.get(), G_INPUT_STREAM(a.wejscie.get()), nullptr, &blad))
    BladGlib(cp("Plik nie jest poprawnym archiwum CAB: ") + archiwum, blad);
  return a;
}

template <typename F>
void DlaKazdegoPliku(GCabCabinet* cab, F&& f) {
  GPtrArray* foldery = gcab_cabinet_get_folders(cab);
  for (guint i = 0; foldery && i < foldery->len; ++i) {
    GSList* pliki = gcab_folder_get_files(GCAB_FOLDER(g_ptr_array_index(foldery, i)));
    for (GSList* p = pliki; p; p = p->next) f(GCAB_FILE(p->data));
    g_slist_free(pliki);
  }
}

double DataPliku(GCabFile* plik) {
  GDateTime* dt = gcab_file_get_date_time(plik);
  if (!dt) return 0;
  double data = 0;
  const int rok = g_date_time_get_year(dt), miesiac = g_date_time_get_month(dt),
            dzien = g_date_time_get_day_of_month(dt);
  if (PoprawnaData(rok, miesiac, dzien))
    data = KodujDate(rok, miesiac, dzien) + KodujCzas(g_date_time_get_hour(dt),
                                                      g_date_time_get_minute(dt),
                                                      g_date_time_get_second(dt) % 60);
  g_date_time_unref(dt);
  return data;
}

// The format keeps a member's time as local time (its readers take it so); the library
// would store the file's time in UTC.
void UstawDateLokalna(GCabFile* czlonek, const std::string& sciezka) {
  struct stat st {};
  if (::stat(DoSystemuPlikow(sciezka).c_str(), &st) != 0) return;
  GDateTime* lokalny = g_date_time_new_from_unix_local(st.st_mtim.tv_sec);
  if (!lokalny) return;
  gcab_file_set_date_time(czlonek, lokalny);
  g_date_time_unref(lokalny);
}

// A private folder for one extraction, removed with everything in it. Its lock (flock)
// tells the start-up clean-up that a running copy still uses it. It is made in `gdzie`
// (the folder of the file restored: on its disk, where the clean-up looks), else in the
// temporary folder.
class FolderRoboczy {
 public:
  explicit FolderRoboczy(const fs::path& gdzie) {
    const std::string nazwa = std::string(kPrefiksFolderuRoboczego) + "XXXXXX";
    std::string wzor = (gdzie / nazwa).string();
    if (gdzie.empty() || !::g_mkdtemp(wzor.data())) {
      wzor = (fs::temp_directory_path() / nazwa).string();
      if (!::g_mkdtemp(wzor.data())) throw Wyjatek(cp("Nie można utworzyć folderu tymczasowego."));
    }
    sciezka_ = wzor;
    fd_ = ::open(sciezka_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ >= 0) ::flock(fd_, LOCK_EX | LOCK_NB);
  }
  ~FolderRoboczy() {
    std::error_code ec;
    fs::remove_all(sciezka_, ec);
    if (fd_ >= 0) ::close(fd_);
  }
  FolderRoboczy(const FolderRoboczy&) = delete;
  FolderRoboczy& operator=(const FolderRoboczy&) = delete;
  const fs::path& Sciezka() const { return sciezka_; }

 private:
  fs::path sciezka_;
  int fd_ = -1;
};

struct Wybor {
  std::string nazwa;
  bool znaleziony = false;
};

gboolean WybierzJeden(GCabFile* plik, gpointer dane) {
  auto* w = static_cast<Wybor*>(dane);
  if (w->znaleziony || !TenSamTekst(NazwaZArchiwum(gcab_file_get_name(plik)), w->nazwa))
    return FALSE;
  w->znaleziony = true;
  // Written under a fixed name: the stored name never becomes a path.
  gcab_file_set_extract_name(plik, "czlonek");
  return TRUE;
}

struct PostepZapisu {
  const std::function<void(int, int)>* postep;
  int zrobione = 0;
  int razem = 0;
};

gboolean PlikZapisany(GCabFile*, gpointer dane) {
  auto* p = static_cast<PostepZapisu*>(dane);
  if (*p->postep) (*p->postep)(p->zrobione, p->razem);
  ++p->zrobione;
  return TRUE;
}

}  // namespace

bool BezpiecznaNazwaCzlonka(const std::string& nazwa) {
  return !nazwa.empty() && nazwa != "." && nazwa != ".." &&
         nazwa.find_first_of("/\\:") == std::string::npos;
}

void SprawdzNazweCzlonka(const std::string& nazwa) {
  if (!BezpiecznaNazwaCzlonka(nazwa))
    throw Wyjatek(cp("Niedozwolona nazwa pliku w archiwum (z folderem lub ścieżką): ") + nazwa);
}

std::vector<CzlonekArchiwum> SpisArchiwum(const std::string& archiwum) {
  const OtwarteArchiwum a = Otworz(archiwum);
  std::vector<CzlonekArchiwum> spis;
  DlaKazdegoPliku(a.cab.get(), [&](GCabFile* p) {
    spis.push_back({NazwaZArchiwum(gcab_file_get_name(p)), gcab_file_get_size(p), DataPliku(p)});
  });
  return spis;
}

void UtworzArchiwum(const std::string& archiwum, const std::vector<std::string>& pliki,
                    const std::function<void(int, int)>& postep) {
  Obiekt<GCabCabinet> cab(gcab_cabinet_new());
  Obiekt<GCabFolder> folder(gcab_folder_new(GCAB_COMPRESSION_MSZIP));
  GError* blad = nullptr;
  std::set<std::string> nazwy;
  int dodane = 0;
  for (const auto& sciezka : pliki) {
    const std::string nazwa = NazwaZeSciezki(sciezka);
    if (!nazwy.insert(MaleLitery(nazwa)).second) continue;
    Obiekt<GFile> plik(g_file_new_for_path(DoSystemuPlikow(sciezka).c_str()));
    Obiekt<GCabFile> czlonek(gcab_file_new_with_file(Cp1250NaUtf8(nazwa).c_str(), plik.get()));
    if (!gcab_folder_add_file(folder.get(), czlonek.get(), FALSE, nullptr, &blad))
      BladGlib(cp("Nie można dodać pliku do archiwum: ") + sciezka, blad);
    UstawDateLokalna(czlonek.get(), sciezka);
    ++dodane;
  }
  // A cabinet without members is no valid cabinet.
  if (dodane == 0) throw Wyjatek(cp("Nie ma żadnych plików do zapisania w archiwum ") + archiwum);
  if (!gcab_cabinet_add_folder(cab.get(), folder.get(), &blad))
    BladGlib(cp("Nie można utworzyć archiwum ") + archiwum, blad);
  Obiekt<GOutputStream> wyjscie(g_memory_output_stream_new_resizable());
  PostepZapisu p{&postep, 0, dodane};
  if (!gcab_cabinet_write_simple(cab.get(), wyjscie.get(), PlikZapisany, &p, nullptr, &blad) ||
      !g_output_stream_close(wyjscie.get(), nullptr, &blad))
    BladGlib(cp("Nie udało się zapisać archiwum ") + archiwum, blad);
  if (postep) postep(dodane, dodane);
  auto* pamiec = G_MEMORY_OUTPUT_STREAM(wyjscie.get());
  ZapiszPlikBezpiecznie(
      DoSystemuPlikow(archiwum),
      std::string_view(static_cast<const char*>(g_memory_output_stream_get_data(pamiec)),
                       g_memory_output_stream_get_data_size(pamiec)));
}

int64_t LimitCzlonka(int64_t rozmiarArchiwum) {
  // MSZIP packs real data files far less than this; a run of zeros packs about 1000:1.
  return rozmiarArchiwum * kNajwiekszaKompresja + (int64_t{1} << 20);
}

bool WypakujCzlonek(const std::string& archiwum, const std::string& nazwa, const std::string& cel,
                    const std::function<void(const fs::path&)>& sprawdz) {
  SprawdzNazweCzlonka(nazwa);
  const OtwarteArchiwum a = Otworz(archiwum);
  int64_t podany = -1;
  DlaKazdegoPliku(a.cab.get(), [&](GCabFile* p) {
    if (podany < 0 && TenSamTekst(NazwaZArchiwum(gcab_file_get_name(p)), nazwa))
      podany = gcab_file_get_size(p);
  });
  if (podany < 0) return false;
  std::error_code ec;
  const auto rozmiarArchiwum = static_cast<int64_t>(fs::file_size(DoSystemuPlikow(archiwum), ec));
  const int64_t limit = LimitCzlonka(ec ? 0 : rozmiarArchiwum);
  if (podany > limit)
    throw Wyjatek(cp("Plik ") + nazwa + cp(" w archiwum podaje rozmiar ") + std::to_string(podany) +
                  cp(" bajtów, nieprawdopodobny przy archiwum o rozmiarze ") +
                  std::to_string(rozmiarArchiwum) + cp(" bajtów - nie wypakuję go."));
  SprawdzSumyKontrolneCab(DoSystemuPlikow(archiwum));
  WylaczSumyBiblioteki();
  // A check alone (no target) extracts into the temporary folder.
  FolderRoboczy roboczy(cel.empty() ? fs::path() : DoSystemuPlikow(cel).parent_path());
  Obiekt<GFile> folder(g_file_new_for_path(roboczy.Sciezka().c_str()));
  Wybor w{nazwa};
  GError* blad = nullptr;
  // The library writes the member to the disk block by block, never more than its stated size.
  if (!gcab_cabinet_extract(a.cab.get(), folder.get(), WybierzJeden, nullptr, &w, nullptr, &blad))
    BladGlib(cp("Nie udało się wypakować pliku ") + nazwa, blad);
  if (!w.znaleziony) return false;
  const fs::path wypakowany = roboczy.Sciezka() / "czlonek";
  const auto rozmiar = static_cast<int64_t>(fs::file_size(wypakowany, ec));
  if (ec || rozmiar != podany)
    throw Wyjatek(cp("Plik ") + nazwa + cp(" w archiwum jest uszkodzony: podaje ") +
                  std::to_string(podany) + cp(" bajtów, a wypakowano ") +
                  std::to_string(ec ? 0 : rozmiar) + ".");
  if (sprawdz) sprawdz(wypakowany);
  if (cel.empty()) return true;  // checked only
  // Copied in pieces: the member is never held whole in memory. A table is replaced
  // under its lock, as every save writes it.
  BlokadaZapisu blokada(DoSystemuPlikow(cel));
  PlikDoOdczytu zrodlo(wypakowany);
  PlikTymczasowy docelowy(DoSystemuPlikow(cel));
  std::vector<char> bufor(1 << 16);
  for (size_t n; (n = zrodlo.Czytaj(bufor.data(), bufor.size())) > 0;)
    docelowy.Zapis().Zapisz(bufor.data(), n);
  docelowy.Zatwierdz();
  return true;
}

}  // namespace drogowid
