/*
 * Keeps a table as an owned vector of raw entry pointers, read from its file at once or, for lazy
 * kinds, on first access through `EnsureLoaded`, which `Count`, `Get`, `Put` and `WriteToStream`
 * all call. `Open` resolves the file, reads it or only remembers its name, creates a missing one
 * when allowed, and registers the list in `OpenLists` or `LazyLists`, which `SaveAll` and
 * `FindOpenList` walk. Saving takes a file lock and detects another program's save by comparing
 * the file with the remembered base bytes, or else its date and size. It merges the two, writes a
 * temporary file and commits it. After every question to the user the lock is released and the
 * save starts over.
 */
#include "store/QpdList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <random>

#include "base/BledyZapisu.h"
#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "store/BlokadaZapisu.h"
#include "store/Foldery.h"
#include "store/OdswiezanieTabel.h"
#include "store/PulaPamieci.h"
#include "store/QpdGenericItem.h"
#include "store/RodzajeTabel.h"
#include "store/ScalanieList.h"
#include "store/ZapisPliku.h"

namespace drogowid {
namespace {

// Erases every occurrence of `l`; nothing happens when it is absent.
void Usun(std::vector<tQpdList*>& lista, const tQpdList* l) {
  lista.erase(std::remove(lista.begin(), lista.end(), l), lista.end());
}

// Appends only when absent, so one list stays registered once however often it is added.
void DodajRaz(std::vector<tQpdList*>& lista, tQpdList* l) {
  if (std::find(lista.begin(), lista.end(), l) == lista.end()) lista.push_back(l);
}

// Keeps only the last two digits, zero-padded: 2024 gives "24", 7 gives "07".
std::string DwieCyfry(int v) {
  char b[8];
  std::snprintf(b, sizeof b, "%02d", v % 100);
  return b;
}

// With `pelnyRok` false and "_" the text has the form yymmdd_hhmmss; with true and "." it is
// yyyymmdd.hhmmss. Milliseconds are dropped.
std::string WzorDaty(double data, bool pelnyRok, const std::string& miedzy) {
  int r, m, d, g, mi, s, ms;
  DekodujDate(data, r, m, d);
  DekodujCzas(data, g, mi, s, ms);
  const std::string rok = pelnyRok ? std::to_string(r) : DwieCyfry(r);
  return rok + DwieCyfry(m) + DwieCyfry(d) + miedzy + DwieCyfry(g) + DwieCyfry(mi) + DwieCyfry(s);
}

// Stays empty until `UstawKopiePrzedZapisem` sets it, so callers test it before calling.
std::function<void(const std::string&)>& KopiaPrzedZapisem() {
  static std::function<void(const std::string&)> kopia;
  return kopia;
}

// Stays empty until `UstawZapisPoZapisieTabel` sets it; `SaveAll` skips it while empty.
std::function<bool()>& ZapisPoZapisieTabel() {
  static std::function<bool()> zapis;
  return zapis;
}

// The copy of a file that could not be read: "_akz_yymmdd_hhmmss_<0..78><name>.akz".
void KopiaNieczytelnego(const std::string& plik) {
  // Seeded once per process; the random number lowers the chance that two copies of one file made
  // in the same second share a name.
  static std::mt19937 los{std::random_device{}()};
  const std::string nazwa = "_akz_" + WzorDaty(Teraz(), false, "_") + "_" +
                            std::to_string(std::uniform_int_distribution<int>(0, 78)(los)) +
                            NazwaZeSciezki(plik) + ".akz";
  // The program's own folder stands for the Windows program's current folder: the
  // process's current folder here may be anything, even the build tree.
  try {
    // Reads the whole unreadable file and writes its bytes under the new name in the program
    // folder.
    ZapiszPlikBezpiecznie(DoSystemuPlikow(ProgramFolder() + nazwa),
                          CzytajCalyPlik(DoSystemuPlikow(plik)));
  } catch (const std::exception&) {
    // A failure to read or to write only shows this notice; the caller still reports the load as
    // failed.
    Potwierdz(cp("Nie udało się wykonać awaryjnej kopii zapasowej!") + "\r\n" + plik + "\r\n" +
              nazwa);
  }
}

// Opened in binary append mode, so "\r\n" reaches the file unchanged; nothing is written when the
// file cannot be opened.
void DopiszDoExce(const std::string& linia) {
  std::ofstream f(DoSystemuPlikow(ProgramFolder() + "exce.txt"), std::ios::binary | std::ios::app);
  f << linia << "\r\n";
}

}  // namespace

// ---- process-wide state ----

// Never destroyed: a table list that lives in a static object leaves these registries
// in its destructor, possibly after they would have been destroyed at exit.
std::vector<tQpdList*>& OpenLists() {
  static auto* l = new std::vector<tQpdList*>;
  return *l;
}
std::vector<tQpdList*>& LazyLists() {
  static auto* l = new std::vector<tQpdList*>;
  return *l;
}
// The reason of the last failed read or save; `Wczytaj` clears it, and `Zapisz` shows it in its
// final message.
std::string& LastStoreError() {
  static std::string t;
  return t;
}
// When set, `Open` never creates a missing file.
bool& SkipFileCreation() {
  static bool f = false;
  return f;
}
// When set, and file creation is not skipped, `Open` creates a missing file without asking.
bool& CreateFilesSilently() {
  static bool f = false;
  return f;
}

// ---- tQpdList ----

tQpdList::~tQpdList() {
  // Entries are freed first. The remembered base is dropped only for a list that has a file name.
  // Leaving both registries keeps `SaveAll` and `FindOpenList` from reaching a destroyed list.
  FreeAll();
  if (!FileName.empty()) ZapomnijPodstawe(this);
  Usun(OpenLists(), this);
  Usun(LazyLists(), this);
}

tQpdObject* tQpdList::ObjectAt(int i) {
  // Count, not n: a lazy table not read yet would look empty.
  if (i < 0 || i > Count() - 1) return nullptr;
  // Also null for an entry that is not a `tQpdObject`.
  return dynamic_cast<tQpdObject*>(Get(i));
}

TObject* tQpdList::Get(int i) {
  // Reads a lazy table before the bounds check, so an index is checked against the entries really
  // held.
  EnsureLoaded();
  if (i < 0 || i >= N())
    throw Wyjatek(cp("Indeks listy poza zakresem (") + std::to_string(i) + ")");
  return wpisy_[static_cast<size_t>(i)];
}

void tQpdList::Put(int i, TObject* wpis) {
  EnsureLoaded();
  if (i < 0 || i >= N())
    throw Wyjatek(cp("Indeks listy poza zakresem (") + std::to_string(i) + ")");
  // Replaces the pointer only: the old entry is not deleted and stays the caller's.
  wpisy_[static_cast<size_t>(i)] = wpis;
}

void tQpdList::EnsureLoaded() {
  // `NotLoaded` is cleared before reading. A failed read is not retried on every access, and a
  // `Count` or `Get` reached during the read does not start it again.
  if (!NotLoaded) return;
  NotLoaded = false;
  PokazStatus(cp("Odczytuję dane... ") + FileName);
  LoadFromFile(FileName, false);
  ZakonczStatus();
}

void tQpdList::Unload() {
  // Drops every entry, changed or not; the next access reads the file named by `FileName` again.
  FreeAll();
  NotLoaded = true;
}

TObject* tQpdList::FirstThat(int kierunek, bool (*test)(void*, TObject*), void* dane) {
  // Adapts a C-style callback: `dane` is handed back as its first argument.
  return FirstThat([&](TObject* w) { return test(dane, w); }, kierunek);
}

int32_t tQpdList::ForEach(int kierunek, int32_t (*akcja)(void*, TObject*), void* dane) {
  int32_t wynik = 0;
  // Each call overwrites `wynik`, so only the last call's result is returned, and 0 for an empty
  // list.
  ForEach([&](TObject* w) { wynik = akcja(dane, w); }, kierunek);
  return wynik;
}

TObject* tQpdList::FirstThat(const std::function<bool(TObject*)>& test, int kierunek) {
  // The count is taken once: entries added during the walk are not visited, and removing one makes
  // a later `Get` throw. Direction 0 goes forward, 1 backward, and any other value tests nothing
  // and returns null.
  const int n = Count();
  if (kierunek == 0) {
    for (int i = 0; i < n; ++i)
      if (test(Get(i))) return Get(i);
  } else if (kierunek == 1) {
    for (int i = n - 1; i >= 0; --i)
      if (test(Get(i))) return Get(i);
  }
  return nullptr;
}

void tQpdList::ForEach(const std::function<void(TObject*)>& akcja, int kierunek) {
  // Same directions and fixed count as `FirstThat`; any other direction visits nothing.
  const int n = Count();
  if (kierunek == 0) {
    for (int i = 0; i < n; ++i) akcja(Get(i));
  } else if (kierunek == 1) {
    for (int i = n - 1; i >= 0; --i) akcja(Get(i));
  }
}

void tQpdList::ReadFromStream(tQpdStream& s) {
  // The entries of a large file, and everything they hold, share large blocks of
  // memory; lists nested in them read into the same pool.
  PulaWczytywania pula(s.Pozostalo());
  // Header of three int16 values: the count, then two values that are read and ignored.
  // `WriteToStream` writes the count again and a zero.
  const int16_t n = s.ReadInt16();
  s.ReadInt16();
  s.ReadInt16();
  // Read entries are appended to those already held, not put in their place.
  if (n <= 0) return;
  // Every entry takes at least its 2-byte class number: a count the stream cannot
  // hold must not reserve memory for it.
  wpisy_.reserve(wpisy_.size() + std::min<size_t>(static_cast<size_t>(n), s.Pozostalo() / 2));
  // Each entry's ownership passes from the stream to the list. When an entry fails to read, those
  // read before it stay in the list.
  for (int i = 0; i < n; ++i) wpisy_.push_back(s.ReadObject().release());
}

void tQpdList::WriteToStream(tQpdStream& s) {
  EnsureLoaded();
  // Checked before the int16 cast, so an oversized list throws before anything is written.
  if (N() > MaksymalnaLiczbaWpisow)
    throw Wyjatek(cp("Błąd zakresu: lista ma ") + std::to_string(N()) +
                  cp(" pozycji, w pliku zmieści się najwyżej 32767."));
  const auto n = static_cast<int16_t>(N());
  // Writes the same three header fields that `ReadFromStream` reads.
  s.WriteInt16(n);
  s.WriteInt16(n);
  s.WriteInt16(0);
  for (TObject* w : wpisy_) s.WriteObject(w);
}

bool tQpdList::Save() {
  // A list without a file name counts as saved. A save always asks for the backup copy first.
  if (FileName.empty()) return true;
  return SaveToFile(FileName, true);
}

void tQpdList::FreeAll() {
  std::vector<TObject*> stare;
  // Swapping first leaves the list already empty while its entries are destroyed.
  stare.swap(wpisy_);
  for (TObject* w : stare) delete w;
}

bool tQpdList::HasEqualOther(const TObject* wpis) {
  // True only when some other entry, not the same pointer, is a generic item that `Equals` this
  // one; any other kind of entry gives false.
  const auto* g = dynamic_cast<const TqpdGenericItem*>(wpis);
  if (!g) return false;
  return FirstThat([&](TObject* w) {
           const auto* inny = dynamic_cast<const TqpdGenericItem*>(w);
           return inny && inny != g && inny->Equals(g);
         }) != nullptr;
}

std::string tQpdList::Describe() {
  // Uses `N()`, so a lazy table not read yet reports 0 entries.
  return "baza zawiera " + std::to_string(N()) + " pozycji\r\n" + DescribeFile(FileName);
}

int tQpdList::Count() {
  EnsureLoaded();
  return N();
}

int tQpdList::Add(TObject* wpis) {
  wpisy_.push_back(wpis);
  // Returns the new entry's index, the last one.
  return N() - 1;
}

void tQpdList::Insert(int i, TObject* wpis) {
  // `i == N()` is allowed and appends.
  if (i < 0 || i > N()) throw Wyjatek(cp("Indeks listy poza zakresem (") + std::to_string(i) + ")");
  wpisy_.insert(wpisy_.begin() + i, wpis);
}

std::unique_ptr<TObject> tQpdList::Extract(int i) {
  if (i < 0 || i >= N())
    throw Wyjatek(cp("Indeks listy poza zakresem (") + std::to_string(i) + ")");
  // Ownership goes to the caller; `Delete` drops the pointer it returns, so the entry is
  // destroyed.
  std::unique_ptr<TObject> w(wpisy_[static_cast<size_t>(i)]);
  wpisy_.erase(wpisy_.begin() + i);
  return w;
}

void tQpdList::Delete(int i) {
  Extract(i);
}

int tQpdList::IndexOf(const TObject* wpis) const {
  // Compares pointers only and does not read a lazy table; -1 when absent.
  const auto it = std::find(wpisy_.begin(), wpisy_.end(), wpis);
  return it == wpisy_.end() ? -1 : static_cast<int>(it - wpisy_.begin());
}

void tQpdList::Pack() {
  // Removes the null slots that `Put` or `Odbierz` users may leave.
  wpisy_.erase(std::remove(wpisy_.begin(), wpisy_.end(), nullptr), wpisy_.end());
}

std::vector<TObject*> tQpdList::Odbierz() {
  std::vector<TObject*> w;
  // Hands over the raw pointers and their ownership, leaving the list empty.
  w.swap(wpisy_);
  return w;
}

void tQpdList::Przyjmij(std::vector<TObject*> wpisy) {
  wpisy_ = std::move(wpisy);
}

void tQpdList::Open(int rodzaj, std::string& nazwaPliku) {
  // A second call does nothing, so a list reads its file and registers once.
  if (Opened) return;
  UstawKursor(kursor::Read);
  Kind = static_cast<uint8_t>(rodzaj);
  const bool leniwy = LeniwyTyp(rodzaj);
  try {
    // The resolved file name is written back through the caller's reference.
    nazwaPliku = ResolveTableFile(rodzaj, nazwaPliku, true);
    if (PlikIstnieje(nazwaPliku)) {
      if (leniwy) {
        // A lazy table only remembers its file; the first access reads it.
        NotLoaded = true;
        FileName = nazwaPliku;
      } else {
        LoadFromFile(nazwaPliku, false);
      }
    } else if (!leniwy && !SkipFileCreation() && CreateFilesSilently()) {
      SaveToFile(nazwaPliku, true);
    } else if (!leniwy && !SkipFileCreation()) {
      const std::string tekst =
          nazwaPliku +
          cp(": Nie powiodła się inicjalizacja bazy danych. Zapewne pliku nie ma "
             "jeszcze na dysku.") +
          "\r\n" +
          cp("Plik danych zostanie teraz utworzony. Następnym razem zostanie odczytany "
             "automatycznie.");
      // The key includes today's day number, so it changes from day to day.
      const std::string klucz = "plikInit" + std::to_string(static_cast<int64_t>(Dzis()));
      // While the program starts, a table that cannot be created is one line of the list
      // of what could not be written (its save gathers it), not a notice of its own.
      if (ZbieranieBledowZapisu()) {
        // Here the notice follows only a successful save; a failed save is gathered by the save
        // itself.
        if (SaveToFile(nazwaPliku, true)) PotwierdzZKluczem(tekst, klucz, true);
      } else if (PotwierdzZKluczem(tekst, klucz, true)) {
        SaveToFile(nazwaPliku, true);
      }
    }
  } catch (const std::exception&) {
  }
  // Only `OpenLists` is walked by `SaveAll`; lazy tables go to `LazyLists`.
  DodajRaz(leniwy ? LazyLists() : OpenLists(), this);
  UstawKursor(kursor::Domyslny);
  Opened = true;
}

bool tQpdList::LoadFromFile(const std::string& nazwaPliku, bool tylkoGdyPusta) {
  const PracujeNaTabeli praca;
  try {
    return Wczytaj(nazwaPliku, tylkoGdyPusta);
  } catch (const std::exception& e) {
    // Read errors are not rethrown; the reason is kept for the caller.
    LastStoreError() = e.what();
    return false;
  }
}

bool tQpdList::Wczytaj(const std::string& nazwaPliku, bool tylkoGdyPusta) {
  // A list that already holds entries reads nothing and reports success.
  if (tylkoGdyPusta && N() > 0) return true;
  LastStoreError().clear();
  // A missing file fails with `LastStoreError` left empty.
  if (!PlikIstnieje(nazwaPliku)) return false;
  // The file is read in pieces as the list is built, never held whole.
  try {
    PlikDoOdczytu plik(DoSystemuPlikow(nazwaPliku));
    tQpdStream s(plik);
    ReadFromStream(s);
    // What was read stays at hand for merging a later save (see ScalanieList.h).
    ZapamietajPodstawe(this, ::fcntl(plik.Deskryptor(), F_DUPFD_CLOEXEC, 0));
  } catch (const BladPliku& e) {
    // A file that cannot be opened only records the reason. A file whose content cannot be read,
    // in the branch below, brings a notice and the emergency copy.
    LastStoreError() = e.what();
    return false;
  } catch (const std::exception& e) {
    Potwierdz(cp("Plik istnieje, ale nie mogę go otworzyć! Tworzę awaryjną kopię zapasową.") +
              "\r\n" + e.what());
    KopiaNieczytelnego(nazwaPliku);
    return false;
  }
  // Set only on success. `Zapisz` compares these with the file when no base is remembered.
  FileName = nazwaPliku;
  FileSize = static_cast<int32_t>(FileSizeOf(nazwaPliku));
  FileDate = FileTimeOf(nazwaPliku);
  return true;
}

void UstawZapisPoZapisieTabel(std::function<bool()> zapis) {
  ZapisPoZapisieTabel() = std::move(zapis);
}

void UstawKopiePrzedZapisem(std::function<void(const std::string& plikDanych)> kopia) {
  KopiaPrzedZapisem() = std::move(kopia);
}

bool tQpdList::SaveToFile(const std::string& nazwaPliku, bool zKopia) {
  const PracujeNaTabeli praca;
  try {
    return Zapisz(nazwaPliku, zKopia);
  } catch (const std::exception& e) {
    LastStoreError() = e.what();
    return false;
  }
}

bool tQpdList::Zapisz(const std::string& nazwaPliku, bool zKopia) {
  std::string plik = nazwaPliku;
  const std::string brakSciezki =
      cp(": taka ścieżka nie istnieje. ") + cp("Zapisanie pliku nie będzie możliwe. ") + "\r\n";
  // Checked again after the first question, so the second question comes only when the folder
  // still does not exist.
  auto brakFolderu = [&] { return !PlikIstnieje(plik) && !FolderIstnieje(FolderZeSciezki(plik)); };
  if (brakFolderu() &&
      Potwierdz(plik + brakSciezki + cp("Czy mam spróbować utworzyć taką ścieżkę?"))) {
    std::error_code ec;
    std::filesystem::create_directories(DoSystemuPlikow(FolderZeSciezki(plik)), ec);
    if (!ec && FolderIstnieje(FolderZeSciezki(plik)))
      Potwierdz(cp("Ścieżka została utworzona pomyślnie."));
  }
  if (brakFolderu() &&
      Potwierdz(plik + brakSciezki +
                cp("Czy mam spróbować zapisać plik w bieżącym katalogu programu?")))
    plik = ProgramFolder() + NazwaZeSciezki(plik);

  // Nothing is written without the lock; other programs' saves wait for it. Under the
  // lock only what needs no person is decided: a question releases it, and once it is
  // answered the save starts again with the file as it is then.
  OdpowiedziScalania odpowiedzi;
  // Each flag is set once the user has agreed, so later passes do not ask the same question again.
  bool nadpiszMimoZmian = false, mimoRozmiaru = false, mimoAtrybutow = false;
  bool wynik = false;
  for (;;) {
    // Held in an optional so the lock can be released before a question and taken again on the
    // next pass.
    std::optional<BlokadaZapisu> blokada;
    try {
      blokada.emplace(DoSystemuPlikow(plik));
    } catch (const std::exception& e) {
      LastStoreError() = e.what();
      Potwierdz(cp("Niestety, zapisanie danych nie było możliwe.") + "\r\n" + LastStoreError());
      return false;
    }
    enum class Pytanie { Brak, Scalenie, Nadpisanie, Rozmiar, Atrybuty } pytanie = Pytanie::Brak;
    std::string tekstPytania;

    const bool istnieje = PlikIstnieje(plik);
    // The remembered base is used only when it belongs to this very path.
    const bool zPodstawa = MaPodstawe(this) && plik == FileName;
    // Without a base, a date or size of zero means the file was never read or saved here, so it is
    // never treated as changed.
    const bool zmieniony =
        istnieje &&
        (zPodstawa ? !PlikToPodstawa(this, DoSystemuPlikow(plik))
                   : FileDate != 0 && FileSize != 0 &&
                         (FileTimeOf(plik) != FileDate || FileSizeOf(plik) != FileSize));
    if (zmieniony) {
      // Another program saved meanwhile: its records and ours are merged. Only a file the
      // merge cannot read brings the question of old.
      const WynikScalenia scalenie =
          zPodstawa ? ScalZPlikiem(plik, odpowiedzi) : WynikScalenia::Nieczytelny;
      if (scalenie == WynikScalenia::Anulowano) {
        LastStoreError() = cp("Zapis anulowany.");
        return false;
      }
      // After a clean merge `pytanie` stays `Brak`, and the merged list is written in this same
      // pass. Once the user has agreed to overwrite, an unreadable file is simply overwritten.
      if (scalenie == WynikScalenia::Pytania)
        pytanie = Pytanie::Scalenie;
      else if (scalenie == WynikScalenia::Nieczytelny && !nadpiszMimoZmian)
        pytanie = Pytanie::Nadpisanie;
    }

    // The backup hook runs only on a pass that will write, before the temporary file exists.
    if (pytanie == Pytanie::Brak && zKopia && PlikIstnieje(plik)) {
      UstawKursor(kursor::Crd(1));
      if (KopiaPrzedZapisem()) KopiaPrzedZapisem()(plik);
      UstawKursor(kursor::Domyslny);
    }

    if (pytanie == Pytanie::Brak) {
      try {
        // The body goes straight into a temporary file beside the old one, which it
        // replaces only when everything was written and the user agreed.
        UstawKursor(kursor::Save);
        PlikTymczasowy tymczasowy(DoSystemuPlikow(plik));
        tQpdStream s(tymczasowy.Zapis());
        WriteToStream(s);
        s.Oproznij();
        const int64_t rozmiarPliku = FileSizeOf(plik);
        // Asks when the new data is less than half the old file. With a 10000-byte file, 4999
        // bytes ask (9998 < 10000), while 5000 bytes do not.
        if (!mimoRozmiaru && PlikIstnieje(plik) &&
            static_cast<int64_t>(s.Size()) * 2 < rozmiarPliku) {
          const std::string szczegol = plik + ": plik ma " + std::to_string(rozmiarPliku) +
                                       ", zapisywane dane " + std::to_string(s.Size()) +
                                       cp(" bajtów.");
          tekstPytania =
              cp("Plik, który chcesz zapisać, zawiera dużo mniej danych, niż już istniejący plik "
                 "o tej samej nazwie. Czy mimo wszystko zapisać ten plik?\r\n") +
              szczegol;
          pytanie = Pytanie::Rozmiar;
        } else if (!mimoAtrybutow && AtrybutyBlokujaZapis(plik)) {
          // The file is replaced by a rename, which its permissions would not stop: a file
          // the user keeps read-only stays unwritten.
          pytanie = Pytanie::Atrybuty;
        } else {
          // Commits the temporary file over the old one. The name, size, date and base are then
          // taken from the file just written.
          tymczasowy.Zatwierdz();
          FileName = plik;
          FileSize = static_cast<int32_t>(FileSizeOf(plik));
          FileDate = FileTimeOf(plik);
          // Still under the lock: the file is what was just written.
          ZapamietajPodstawe(this, ::open(DoSystemuPlikow(plik).c_str(), O_RDONLY | O_CLOEXEC));
          wynik = true;
        }
      } catch (const std::exception& e) {
        LastStoreError() = e.what();
      }
      UstawKursor(kursor::Domyslny);
      // The loop ends only after a write attempt, successful or not; any question falls through to
      // the handling below.
      if (pytanie == Pytanie::Brak) break;
    }

    // Released before any question, so other programs can save while the user answers.
    blokada.reset();
    if (pytanie == Pytanie::Scalenie) {
      // Declining keeps this program's changes in the list; only the file stays as the other
      // program wrote it.
      if (!ZadajPytania(odpowiedzi)) {
        LastStoreError() = cp("Zapis anulowany.");
        Potwierdz(cp("!Zmian nie zapisano w pliku ") + plik + "\r\n" +
                  cp("Pytanie o zapis zmieniony w dwóch miejscach zamknięto przyciskiem Anuluj, "
                     "więc plik został taki, jakim zapisał go inny program. Twoje zmiany są "
                     "nadal w tym programie: następny zapis zapyta o nie ponownie."));
        return false;
      }
    } else if (pytanie == Pytanie::Nadpisanie) {
      const std::string tekst =
          cp("Wykryłem próbę zapisu danych do pliku, do którego w międzyczasie zapisywała inna "
             "aplikacja. Czy zapisać plik mimo wszystko?\r\nJeśli odtwarzałeś właśnie dane z kopii "
             "zapasowej, wybierz NIE.\r\nJeśli odpowiesz OK, dane zapisane przez tę inną aplikację "
             "zostaną bezpowrotnie utracone. Jeśli naciśniesz Anuluj, utracisz dane zapisywane "
             "przez TEN program. Zapiszę tylko awaryjną kopię zapasową pod unikalną nazwą.\r\n\r\n"
             "plik: ") +
          plik;
      // Declining saves an emergency copy and returns before the failure report below.
      if (!PotwierdzZKluczem(tekst, cp("próbazapisu"), true)) {
        SaveEmergencyCopy(plik);
        return false;
      }
      nadpiszMimoZmian = true;
    } else if (pytanie == Pytanie::Rozmiar) {
      // Each shrink question is also appended to exce.txt before it is asked.
      DopiszDoExce(tekstPytania);
      if (!Potwierdz(tekstPytania)) {
        LastStoreError() = cp("Nie zapisuję nowego pliku!");
        break;
      }
      mimoRozmiaru = true;
    } else if (pytanie == Pytanie::Atrybuty) {
      // On success the next pass writes the file without checking attributes again.
      if (!EnsureWritable(plik)) {
        LastStoreError() = cp("Atrybuty pliku uniemożliwiają zapis do niego. ") + plik;
        break;
      }
      mimoAtrybutow = true;
    }
  }
  if (!wynik) {
    UstawKursor(kursor::Domyslny);
    // The reason first; the guess about the path only when there is none.
    const std::string& powod = LastStoreError();
    // When `ZbierzBladZapisu` does not take the failure, the notice below is shown at once.
    if (!ZbierzBladZapisu(plik, powod.empty() ? cp("zapis się nie udał.") : powod))
      Potwierdz(cp("Niestety, zapisanie danych nie było możliwe: ") +
                (powod.empty() ? cp("być może podałeś nieprawidłową ścieżkę.") : powod) + "\r\n" +
                cp("Jeśli problem się powtarza, skorzystaj z pomocy technicznej na stronie "
                   "producenta programu."));
  }
  return wynik;
}

tQpdList::WynikScalenia tQpdList::ScalZPlikiem(const std::string& plik,
                                               OdpowiedziScalania& odpowiedzi) {
  // Without remembered base bytes there is nothing to merge against, so the file counts as
  // unreadable.
  std::optional<std::string> bajty = BajtyPodstawy(this);
  if (!bajty) return WynikScalenia::Nieczytelny;
  // Both lists are empty lists of this list's kind, holding the base and the file as it is now on
  // disk. `Scal` merges them into this list.
  std::unique_ptr<tQpdList> podstawa = PustaListaJak(*this), ich = PustaListaJak(*this);
  try {
    tQpdStream sp(std::move(*bajty));
    podstawa->ReadFromStream(sp);
    PlikDoOdczytu naDysku(DoSystemuPlikow(plik));
    tQpdStream si(naDysku);
    ich->ReadFromStream(si);
  } catch (const std::exception&) {
    return WynikScalenia::Nieczytelny;
  }
  switch (Scal(*this, *podstawa, *ich, &odpowiedzi)) {
    case WynikScalania::Scalono:
      return WynikScalenia::Scalono;
    case WynikScalania::Pytania:
      return WynikScalenia::Pytania;
    case WynikScalania::Anulowano:
      break;
  }
  return WynikScalenia::Anulowano;
}

bool tQpdList::SaveEmergencyCopy(const std::string& nazwaPliku) {
  // The name has the form file.akz.yyyymmdd.hhmmss.
  const std::string kopia = nazwaPliku + ".akz." + WzorDaty(Teraz(), true, ".");
  try {
    // An existing name throws into the failure notice, so an earlier copy is never overwritten.
    if (std::filesystem::exists(DoSystemuPlikow(kopia))) throw Wyjatek("File already exists");
    PlikTymczasowy tymczasowy(DoSystemuPlikow(kopia));
    tQpdStream s(tymczasowy.Zapis());
    WriteToStream(s);
    s.Oproznij();
    tymczasowy.Zatwierdz();
  } catch (const std::exception& e) {
    PokazKomunikat(TytulAplikacji(), cp("Nie udało się zapisać awaryjnej kopii zapasowej."),
                   e.what() + std::string("\r\n") + "nazwa pliku: " + kopia, "", "", false, 122);
    return false;
  }
  PokazKomunikat(TytulAplikacji(),
                 cp("*Zapisałem awaryjną kopię zapasową.") + "\r\nnazwa pliku: " + kopia,
                 cp("Aby odtworzyć dane z tej kopii, skontaktuj się z pomocą techniczną "
                    "producenta programu."),
                 "", "", false, 122);
  return true;
}

bool tQpdList::ExportText(const std::string& nazwaPliku, char separator,
                          KodowanieEksportu kodowanie) {
  if (PlikIstnieje(nazwaPliku) &&
      !Potwierdz(cp("Plik już istnieje. Czy chcesz utracić jego dotychczasową zawartość?") +
                 "\r\n" + nazwaPliku))
    return false;
  try {
    std::string tekst;
    const int n = Count();
    for (int i = 0; i < n; ++i) {
      const auto* o = dynamic_cast<const tQpdObject*>(Get(i));
      if (!o) continue;
      // The title row comes from entry 0 only; when that entry is not a `tQpdObject`, no title row
      // is written.
      if (i == 0) {
        std::string tytul = o->ExportTitleString(separator);
        o->NormalizeExportString(tytul, separator);
        (tekst += tytul) += "\r\n";
      }
      std::string linia = o->ExportString(separator);
      o->NormalizeExportString(linia, separator);
      (tekst += linia) += "\r\n";
    }
    // The whole text is built in memory and converted to the chosen encoding in one step.
    ZapiszPlikBezpiecznie(DoSystemuPlikow(nazwaPliku),
                          BajtyEksportu(tekst, {"", "txt", kodowanie, false}));
  } catch (const std::exception& e) {
    Potwierdz(e.what() + std::string("\r\n") + nazwaPliku);
    return false;
  }
  Potwierdz(cp("Wyeksportowałem bazę danych do pliku:") + "\r\n" + nazwaPliku + "\r\n" +
            "rozmiar pliku wynikowego: " + SizeText(FileSizeOf(nazwaPliku)) + "\r\n" + Describe());
  return true;
}

// ---- tQpdSortedList, tQpdGenericLIst ----

tQpdSortedList* tQpdSortedList::UtworzZerowy() {
  auto* l = new tQpdSortedList;
  // `SortFlag` is set to 0 explicitly.
  l->SortFlag = 0;
  return l;
}

void tQpdSortedList::ReadFromStream(tQpdStream& s) {
  tQpdList::ReadFromStream(s);
  // The sort flag byte follows the base list's data; `WriteToStream` keeps the same order.
  s.Read(&SortFlag, 1);
}

void tQpdSortedList::WriteToStream(tQpdStream& s) {
  tQpdList::WriteToStream(s);
  s.WriteByte(SortFlag);
}

tQpdGenericLIst* tQpdGenericLIst::UtworzZerowy() {
  auto* l = new tQpdGenericLIst;
  l->SortFlag = 0;
  return l;
}

std::string tQpdGenericLIst::Describe() {
  // Size and date are those of the last read or save, and the count uses `N()`.
  return "baza zawiera " + std::to_string(N()) + " pozycji\r\nzajmuje " + SizeText(FileSize) +
         // The month after the day in the genitive ("13 grudnia"), as every other date text.
         ", ostatnio zapisana: " + FormatujDate("dddd, d mmmmm yyyy h:mm:ss", FileDate) +
         "\r\nw pliku " + FileName;
}

// ---- process-wide operations ----

bool SaveAll() {
  bool wynik = true;
  PokazStatus(cp("Zapisuję bazę danych"));
  // Walks a copy of the registry, so a list opened or destroyed during saving does not disturb the
  // loop.
  const std::vector<tQpdList*> listy = OpenLists();
  const int n = static_cast<int>(listy.size());
  for (int i = 0; i < n; ++i) {
    tQpdList* l = listy[static_cast<size_t>(i)];
    // Lazy kinds are skipped.
    if (LeniwyTyp(l->Kind)) continue;
    try {
      if (!l->Save()) wynik = false;
    } catch (const std::exception&) {
      // One table that cannot be saved must not keep the others from being saved.
      wynik = false;
    }
    if (PoprawnyTypTabeli(l->Kind)) PokazStatus(OpisTabeli(l->Kind).plikDomyslny);
    // With one list the progress is reported as (0, 0).
    PokazPostep(i, n - 1);
  }
  try {
    // The hook runs after every table, even when some failed; its false or its exception fails the
    // result.
    if (ZapisPoZapisieTabel() && !ZapisPoZapisieTabel()()) wynik = false;
  } catch (const std::exception&) {
    wynik = false;
  }
  ZakonczStatus();
  return wynik;
}

tQpdList* FindOpenList(int rodzaj) {
  // `OpenLists` is searched before `LazyLists`, and the first list of that kind is returned.
  for (auto* lista : {&OpenLists(), &LazyLists()})
    for (tQpdList* l : *lista)
      if (l->Kind == rodzaj) return l;
  return nullptr;
}

bool AtrybutyBlokujaZapis(const std::string& nazwaPliku) {
  struct stat st {};
  // A file that cannot be examined, such as a missing one, never blocks.
  if (::stat(DoSystemuPlikow(nazwaPliku).c_str(), &st) != 0) return false;
  // A name starting with a dot, or a file without the owner's write bit, blocks the save.
  return NazwaZeSciezki(nazwaPliku).starts_with(".") || (st.st_mode & S_IWUSR) == 0;
}

bool EnsureWritable(const std::string& nazwaPliku) {
  const auto sciezka = DoSystemuPlikow(nazwaPliku);
  struct stat st {};
  // A file that cannot be examined needs no change.
  if (::stat(sciezka.c_str(), &st) != 0) return true;
  const bool ukryty = NazwaZeSciezki(nazwaPliku).starts_with(".");
  const bool tylkoOdczyt = (st.st_mode & S_IWUSR) == 0;
  const bool folder = S_ISDIR(st.st_mode);
  if (!ukryty && !tylkoOdczyt) return true;
  std::string opis;
  if (ukryty) opis += "Plik ukryty. ";
  if (tylkoOdczyt) opis += "Plik tylko do odczytu. ";
  if (folder) opis += "Plik folderu. ";
  const std::string pytanie =
      cp("Atrybuty pliku uniemożliwiają zapis do niego. Taka sytuacja powstaje na przykład wtedy, "
         "gdy kopiowałeś pliki z płyty CD-ROM.\r\nCzy usunąć atrybuty uniemożliwiające zapis i "
         "kasowanie?\r\n") +
      opis + " " + nazwaPliku;
  // The mask keeps the permission, set-id and sticky bits and adds the owner's write bit; a dot
  // name is left as it is.
  if (Potwierdz(pytanie) && ::chmod(sciezka.c_str(), (st.st_mode & 07777) | S_IWUSR) == 0) {
    PotwierdzZKluczem(cp("Atrybuty pliku zostały pomyślnie zmienione."), "wyzerowanEAtrybutyPLiku",
                      true);
    return true;
  }
  Potwierdz(cp("Niestety, nie udało się zmienić atrybutów pliku. Zapis nie będzie możliwy.") +
            "\r\n" + nazwaPliku);
  return false;
}

}  // namespace drogowid
