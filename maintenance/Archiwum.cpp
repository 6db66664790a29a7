#include "maintenance/Archiwum.h"

#include <libgcab.h>

#include <filesystem>
#include <memory>
#include <set>
#include <system_error>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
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

// A private folder for one extraction, removed with everything in it.
class FolderRoboczy {
 public:
  FolderRoboczy() {
    std::string wzor = (fs::temp_directory_path() / "drogowid-cab-XXXXXX").string();
    if (!::g_mkdtemp(wzor.data())) throw Wyjatek(cp("Nie można utworzyć folderu tymczasowego."));
    sciezka_ = wzor;
  }
  ~FolderRoboczy() {
    std::error_code ec;
    fs::remove_all(sciezka_, ec);
  }
  FolderRoboczy(const FolderRoboczy&) = delete;
  FolderRoboczy& operator=(const FolderRoboczy&) = delete;
  const fs::path& Sciezka() const { return sciezka_; }

 private:
  fs::path sciezka_;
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

bool WypakujCzlonek(const std::string& archiwum, const std::string& nazwa, const std::string& cel) {
  SprawdzNazweCzlonka(nazwa);
  const OtwarteArchiwum a = Otworz(archiwum);
  FolderRoboczy roboczy;
  Obiekt<GFile> folder(g_file_new_for_path(roboczy.Sciezka().c_str()));
  Wybor w{nazwa};
  GError* blad = nullptr;
  if (!gcab_cabinet_extract(a.cab.get(), folder.get(), WybierzJeden, nullptr, &w, nullptr, &blad))
    BladGlib(cp("Nie udało się wypakować pliku ") + nazwa, blad);
  if (!w.znaleziony) return false;
  ZapiszPlikBezpiecznie(DoSystemuPlikow(cel), CzytajCalyPlik(roboczy.Sciezka() / "czlonek"));
  return true;
}

}  // namespace drogowid
