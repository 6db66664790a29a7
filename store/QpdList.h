#pragma once
// Persistent lists and their data files.
//
// A list owns its entries (persistent objects or nested lists). Its body in a stream:
// the count n (16-bit), n again, 0, then n object references; a sorted list adds its
// SortFlag byte. A data file holds exactly one list body. Loading and saving a file
// never throw: they answer false and tell the user through the common dialogs.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "store/PlikEksportu.h"
#include "store/QpdObject.h"
#include "store/QpdStream.h"

namespace drogowid {

class TqpdGenericItem;
struct OdpowiedziScalania;

// A list body counts its entries in 16 bits: no list holds more.
inline constexpr int MaksymalnaLiczbaWpisow = 32767;

class tQpdList : public TObject {
 public:
  // Ordered so that the small fields share one word: a file of many nested lists holds
  // one of these per list.
  std::string FileName;    // Windows-1250 path text as the registry keeps it
  double FileDate = 0;     // modification time at the last load or save; 0 = unknown
  int32_t FileSize = 0;    // size at the last load or save; 0 = unknown
  uint8_t Kind = 0;        // table kind; 0 for lists that are not tables
  bool NotLoaded = false;  // a lazy table not read yet
  bool Opened = false;

  tQpdList() = default;
  // FreeAll, and leaves OpenLists / LazyLists.
  ~tQpdList() override;
  tQpdList(const tQpdList&) = delete;
  tQpdList& operator=(const tQpdList&) = delete;

  // null for an index out of range or an entry that is no tQpdObject.
  virtual tQpdObject* ObjectAt(int i);
  // EnsureLoaded, then the entry at i (0..n-1; out of range raises Wyjatek).
  virtual TObject* Get(int i);
  // EnsureLoaded, then replaces the pointer at i; the old entry is NOT destroyed and
  // the list takes ownership of the new one (null leaves an empty slot, see Pack).
  virtual void Put(int i, TObject* wpis);
  virtual void EnsureLoaded();
  // Destroys the entries and marks the list NotLoaded, so the next use reads the file.
  virtual void Unload();
  // direction 0 first to last, 1 last to first; any other visits nothing.
  virtual TObject* FirstThat(int kierunek, bool (*test)(void* dane, TObject* wpis), void* dane);
  virtual int32_t ForEach(int kierunek, int32_t (*akcja)(void* dane, TObject* wpis), void* dane);
  virtual TObject* FirstThat(const std::function<bool(TObject*)>& test, int kierunek = 0);
  virtual void ForEach(const std::function<void(TObject*)>& akcja, int kierunek = 0);
  // Appends the entries of one list body; entries already there stay.
  virtual void ReadFromStream(tQpdStream& strumien);
  virtual void WriteToStream(tQpdStream& strumien);
  // SaveToFile(FileName, true); true without writing when FileName is empty.
  virtual bool Save();
  virtual void FreeAll();
  // Another entry (a different instance) Equals the generic item.
  virtual bool HasEqualOther(const TObject* wpis);
  virtual std::string Describe();

  // EnsureLoaded, then n. N() gives n without loading.
  int Count();
  int N() const { return static_cast<int>(wpisy_.size()); }
  // Takes ownership; returns the index.
  int Add(TObject* wpis);
  int Add(std::unique_ptr<TObject> wpis) { return Add(wpis.release()); }
  void Insert(int i, TObject* wpis);
  // Removes the slot at i and hands its entry back (destroys nothing).
  std::unique_ptr<TObject> Extract(int i);
  // Removes and destroys the entry at i.
  void Delete(int i);
  int IndexOf(const TObject* wpis) const;
  // Removes the empty slots, keeping the order of the others.
  void Pack();
  // Hands every entry over, leaving the list empty (destroys nothing).
  std::vector<TObject*> Odbierz();
  // Takes these entries, in this order, in place of the present ones (which it must
  // no longer hold: see Odbierz).
  void Przyjmij(std::vector<TObject*> wpisy);

  // Opens a table: resolves its file, reads it (a lazy kind only on first use), offers
  // to create a missing one, and registers the list in OpenLists or LazyLists.
  void Open(int rodzaj, std::string& nazwaPliku);
  bool LoadFromFile(const std::string& nazwaPliku, bool tylkoGdyPusta);
  bool SaveToFile(const std::string& nazwaPliku, bool zKopia);
  // The list body under the file name + ".akz.yyyymmdd.hhnnss".
  bool SaveEmergencyCopy(const std::string& nazwaPliku);
  // Lines of text in `kodowanie` (UTF-8 for other programs, Windows-1250 for the suite's).
  bool ExportText(const std::string& nazwaPliku, char separator,
                  KodowanieEksportu kodowanie = KodowanieEksportu::Windows1250);

 protected:
  std::vector<TObject*> wpisy_;

 private:
  bool Wczytaj(const std::string& nazwaPliku, bool tylkoGdyPusta);
  bool Zapisz(const std::string& nazwaPliku, bool zKopia);
  enum class WynikScalenia { Scalono, Anulowano, Nieczytelny, Pytania };
  // Merges what another program saved in `plik` since this list read it; questions
  // not answered in `odpowiedzi` are left there (Pytania).
  WynikScalenia ScalZPlikiem(const std::string& plik, OdpowiedziScalania& odpowiedzi);
};

class tQpdSortedList : public tQpdList {
 public:
  uint8_t SortFlag = 1;

  static tQpdSortedList* UtworzZerowy();
  void ReadFromStream(tQpdStream& strumien) override;
  void WriteToStream(tQpdStream& strumien) override;
};

// A list of generic items.
class tQpdGenericLIst : public tQpdSortedList {
 public:
  static tQpdGenericLIst* UtworzZerowy();
  std::string Describe() override;
};

// Tables opened with Open, in opening order (not owned).
std::vector<tQpdList*>& OpenLists();
std::vector<tQpdList*>& LazyLists();
// Text of the last exception caught by LoadFromFile or SaveToFile.
std::string& LastStoreError();
// While set, Open never offers to create a missing file.
bool& SkipFileCreation();
// While set, Open creates a missing file without asking (a data folder used for the
// first time: its empty tables are expected, not a fault).
bool& CreateFilesSilently();

// Taken of a data file before it is replaced (the small copy). The backups live above
// the store, so the program installs it at start-up; without it no copy is taken.
void UstawKopiePrzedZapisem(std::function<void(const std::string& plikDanych)> kopia);

// Run by SaveAll after the tables are written (the data set archive lives above the
// store, so the program installs it at start-up); false makes SaveAll answer false.
void UstawZapisPoZapisieTabel(std::function<bool()> zapis);

// Saves every open table that is not lazy, then runs the step above; false when one
// failed.
bool SaveAll();
// OpenLists first, then LazyLists, by Kind; null when none.
tQpdList* FindOpenList(int rodzaj);
// May the file be written? Offers to clear a read-only or hidden file's attributes.
bool EnsureWritable(const std::string& nazwaPliku);
// Whether EnsureWritable would ask.
bool AtrybutyBlokujaZapis(const std::string& nazwaPliku);

}  // namespace drogowid
