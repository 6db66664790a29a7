/*
 * Runs the database tabs: a fixed table of tabs, each naming a table kind and its texts, and
 * methods that find that kind's open list with FindOpenList, act on it (export, clear, merge from
 * another base or a file, move or redirect data files) and then rebuild `opisy` through Odswiez.
 * Operations the host program supplies, such as editing, extracting archives, switching sets and
 * backups, go through the UslugiBazyDanych installed by UstawUslugiBazyDanych; a missing one ends
 * in Niedostepne. Failed checks stop a method through Blad, and the code after each call assumes
 * it did not go on.
 */
#include "editor/ModulBazyDanych.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <utility>

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "journal/DziennikItem.h"
#include "parties/BazyReferencyjne.h"
#include "store/BlokadaZapisu.h"
#include "store/Foldery.h"
#include "store/PlikEksportu.h"
#include "store/QpdItem.h"
#include "store/QpdList.h"
#include "store/Rejestr.h"
#include "store/RodzajeTabel.h"
#include "store/ZapisPliku.h"
#include "store/ZawartoscTabeli.h"

namespace drogowid {
namespace {

namespace fs = std::filesystem;

// A function-local static: it exists from the first use and stays empty until
// UstawUslugiBazyDanych fills it.
UslugiBazyDanych& Uslugi() {
  static UslugiBazyDanych u;
  return u;
}

// A tab index is a position in ZakladkiBazDanych; any index outside it, negative included, ends in
// Blad.
const ZakladkaBazyDanych& Zakladka(int z) {
  const auto& zakladki = ZakladkiBazDanych();
  if (z < 0 || z >= static_cast<int>(zakladki.size())) Blad(cp("Nie ma takiej bazy danych."));
  return zakladki[static_cast<size_t>(z)];
}

void Niedostepne() {
  Blad(cp("Ta funkcja nie jest dostępna w tym programie."));
}

// An operation the host program never supplied reports that it is unavailable instead of calling
// an empty function.
void Wywolaj(const std::function<void()>& f) {
  if (!f) Niedostepne();
  f();
}

// The texts that differ between the three bases that take entries from a file.
struct TekstyImportu {
  const char* juzWczytana;
  const char* innaKlasa;
  const char* pytanie;
  const char* wynik;
};

// The default branch serves the journal tab; the tabs without an import file never get here,
// because DodajZPliku stops at Niedostepne first.
TekstyImportu Teksty(int zakladka) {
  switch (zakladka) {
    case zUzytkownicy:
      return {"Nie możesz zassać już wczytanej bazy użytkowników!",
              "Ten plik nie zawiera użytkowników!",
              "</b>Lista użytkowników zawiera aktualnie <b>%d</b> pozycji.",
              "Baza użytkowników zawierała %d pozycji, teraz zawiera ich %d. Pominiętych "
              "duplikatów: %d."};
    case zKontrahenci:
      return {"Nie możesz zassać już wczytanej bazy kontrahentów!",
              "Ten plik nie zawiera kontrahentów!",
              "</b>Lista kontrahentów zawiera aktualnie <b>%d</b> pozycji.",
              "Baza kontrahentów zawierała %d pozycji, teraz zawiera ich %d. Pominiętych "
              "duplikatów: %d."};
    default:
      return {"Nie możesz zassać już wczytanej bazy Dziennika!",
              "Ten plik nie zawiera wpisów Dziennika Blankora!",
              "</b>Lista Dziennika zawiera aktualnie <b>%d</b> pozycji.",
              "Baza Dziennika zawierała %d pozycji, teraz zawiera ich %d. Pominiętych "
              "duplikatów: %d."};
  }
}

// Empty paths never match. Equal texts match at once; otherwise the filesystem decides.
// fs::equivalent with an error code returns false when either file is missing, so a file not yet
// created is never "the same".
bool TenSamPlik(const std::string& a, const std::string& b) {
  if (a.empty() || b.empty()) return false;
  if (TenSamTekst(a, b)) return true;
  std::error_code ec;
  return fs::equivalent(DoSystemuPlikow(a), DoSystemuPlikow(b), ec);
}

// Whether an entry belongs in the tab's base.
bool WlasciwaKlasa(int zakladka, const TObject* o) {
  if (zakladka == zDziennik) return dynamic_cast<const TDziennikItem*>(o) != nullptr;
  return dynamic_cast<const tQpdItem*>(o) != nullptr;
}

// The list as it would be written, compared with its file.
bool ZapisanaWPliku(tQpdList& lista) {
  // Serialises the list in memory and compares the bytes with its file. Any exception, such as an
  // unreadable file, counts as "not saved", which makes DodajZPliku undo its additions.
  try {
    tQpdStream s;
    lista.WriteToStream(s);
    return CzytajCalyPlik(DoSystemuPlikow(lista.FileName)) == s.Bajty();
  } catch (const std::exception&) {
    return false;
  }
}

// The party a source entry offers to the target base.
const TDane* DaneZrodla(const TObject* o, int cel) {
  // From a journal entry the users base takes the issuer and the contractors base the recipient; a
  // plain party entry offers its own data.
  if (const auto* w = dynamic_cast<const TDziennikItem*>(o))
    return cel == zUzytkownicy ? &w->Wystawca : &w->Odbiorca;
  if (const auto* p = dynamic_cast<const tQpdItem*>(o)) return &p->Dane;
  return nullptr;
}

// Copies one data file to its new place and checks the copy; the old file stays.
void KopiujISprawdz(const std::string& stary, const std::string& nowy) {
  // An existing target file is refused, so nothing is ever overwritten. The lock on the new path
  // covers the copy and the check. When the bytes differ or cannot be read, the copy is deleted
  // and the old file stays in use.
  if (PlikIstnieje(nowy))
    throw Wyjatek(cp("W wybranym katalogu już jest plik o tej nazwie: ") + nowy);
  BlokadaZapisu blokada(DoSystemuPlikow(nowy));
  if (!KopiujPlikAtomowo(stary, nowy))
    throw Wyjatek(cp("Nie udało się skopiować pliku ") + stary + "\r\ndo " + nowy);
  bool zgodne = false;
  try {
    zgodne = CzytajCalyPlik(DoSystemuPlikow(stary)) == CzytajCalyPlik(DoSystemuPlikow(nowy));
  } catch (const std::exception&) {
  }
  if (!zgodne) {
    std::error_code ec;
    fs::remove(DoSystemuPlikow(nowy), ec);
    throw Wyjatek(cp("Kopia pliku różni się od oryginału: ") + nowy);
  }
}

// The kind's data file is from now on the new one: the remembered path, the open list
// and the registry (both roots).
void PrzestawSciezke(int rodzaj, const std::string& nowy) {
  // Four places change in turn: the remembered path, the open list, and the registry under both
  // roots. The list's date and size are refreshed only when the file exists and the list already
  // holds a nonzero date; a date of 0 stays 0.
  CurrentPaths()[static_cast<size_t>(rodzaj)] = nowy;
  if (tQpdList* l = FindOpenList(rodzaj)) {
    l->FileName = nowy;
    if (PlikIstnieje(nowy) && l->FileDate != 0) {
      l->FileDate = FileTimeOf(nowy);
      l->FileSize = static_cast<int32_t>(FileSizeOf(nowy));
    }
  }
  const std::string& wartosc = OpisTabeli(rodzaj).nazwaWRejestrze;
  RegWriteText(korzen::LokalnaMaszyna, KluczSciezek(), wartosc, nowy);
  RegWriteText(korzen::BiezacyUzytkownik, KluczSciezek(), wartosc, nowy);
}

}  // namespace

// Built once on the first call. The order of push_back is the tab index used by every method.
const std::vector<ZakladkaBazyDanych>& ZakladkiBazDanych() {
  static const std::vector<ZakladkaBazyDanych> z = [] {
    const std::string gdzie = cp("Gdzie zapisać tę bazę danych?");
    std::vector<ZakladkaBazyDanych> w;
    w.push_back({cp("Użytkownicy"), tts_Uzytkownicy,
                 cp("  ·  Wystawcy większości dokumentów, sprzedawcy, zleceniodawcy..."),
                 cp("W tej bazie przechowywane są użytkownicy, czyli osoby i firmy wystawiające "
                    "dokumenty, prowadzące sprzedaż itd. Z reguły jest jeden użytkownik."),
                 cp("użytkownicy.txt"), gdzie, cp("Wyczyścić bazę użytkowników?"),
                 cp("użytkownicy.dat"), true});
    w.push_back({cp("Kontrahenci"), tts_Kontrahenci,
                 cp("  ·  Odbiorcy większości dokumentów, nabywcy, wykonawcy, klienci..."),
                 cp("W tej bazie przechowywane są kontrahenci, czyli klienci, odbiorcy przelewów, "
                    "pracownicy itd."),
                 "kontrahenci.txt", gdzie, cp("Wyczyścić bazę kontrahentów?"), "kontrahenci.dat",
                 true});
    w.push_back({"Dziennik Blankora", tts_Dziennik_Blankora,
                 cp("  ·  Rejestr wszystkich drukowanych dokumentów, także przelewów..."),
                 cp("W tej bazie przechowywane są informacje o wszystkich wydrukach, jakie były "
                    "wykonywane ze wszystkich naszych programów."),
                 "dziennik blankora.txt", gdzie, cp("Wyczyścić Dziennik Blankora?"),
                 "dziennik blankora.dat", true});
    // The last three tabs give empty clearing and import texts, so Wyczysc and DodajZPliku report
    // them as unavailable.
    w.push_back({"Banki", tts_Banki, cp("  ·  Podręczny słownik banków..."),
                 cp("W tej bazie przechowywana jest lista wszystkich polskich banków, wg danych z "
                    "Krajowej Izby Rozliczeniowej."),
                 cp("lista banków.txt"), cp("Gdzie zapisać listę banków?"), "", "", true});
    w.push_back({cp("Urzędy skarbowe"), tts_UrzedySkarbowe_Nowe,
                 cp("  ·  Podręczny słownik urzędów skarbowych..."),
                 cp("W tej bazie przechowywana jest lista wszystkich polskich urzędów skarbowych."),
                 cp("lista urzędów skarbowych.txt"), cp("Gdzie zapisać listę urzędów skarbowych?"),
                 "", "", true});
    w.push_back({"Kody pocztowe", tts_Kody_Pocztowe,
                 cp("  ·  Podręczny słownik kodów pocztowych (rozpoznawanie)..."),
                 cp("W tej bazie przechowywany jest podręczny słownik kodów pocztowych."),
                 cp("lista kodów.txt"), cp("Gdzie zapisać listę kodów?"), "", "", false});
    return w;
  }();
  return z;
}

void UstawUslugiBazyDanych(UslugiBazyDanych uslugi) {
  Uslugi() = std::move(uslugi);
}

const UslugiBazyDanych& UslugiBazDanych() {
  return Uslugi();
}

ModulBazyDanych::ModulBazyDanych() {
  Odswiez();
}

// One description per tab, in tab order; a base that is not open gets a placeholder, so indexes
// stay aligned.
void ModulBazyDanych::Odswiez() {
  opisy.clear();
  for (const auto& z : ZakladkiBazDanych()) {
    tQpdList* l = FindOpenList(z.rodzaj);
    opisy.push_back(l ? l->Describe() : cp("baza danych nie jest otwarta"));
  }
}

tQpdList& ModulBazyDanych::Lista(int zakladka) const {
  const ZakladkaBazyDanych& z = Zakladka(zakladka);
  tQpdList* l = FindOpenList(z.rodzaj);
  if (!l) Blad(z.nazwa + cp(": ta baza danych nie jest otwarta."));
  return *l;
}

// Both the tab's own permission and the host's editing service are needed.
void ModulBazyDanych::Edycja(int zakladka) {
  const ZakladkaBazyDanych& z = Zakladka(zakladka);
  if (!z.edycja || !Uslugi().edycja) Niedostepne();
  Uslugi().edycja(z.rodzaj);
  Odswiez();
}

// Returns what ExportText returns; a cancelled choice of file ends in Blad rather than false.
bool ModulBazyDanych::Eksport(int zakladka) {
  const ZakladkaBazyDanych& z = Zakladka(zakladka);
  tQpdList& lista = Lista(zakladka);
  ZadaniePliku p;
  p.podpis = z.tytulEksportu;
  p.folder = DoSystemuPlikow(FolderDokumentow()).string();
  p.nazwa = DoSystemuPlikow(z.plikEksportu).string();
  // The list asks itself before it replaces a file.
  p.bezPytaniaONadpisanie = true;
  const auto w = WybierzPlikEksportu(p, FormatyTekstowe("pliki tekstowe", "txt"));
  if (!w) Blad(z.tytulEksportu + ": Nie wybrano lokalizacji.");
  return lista.ExportText(ZSystemuPlikow(w->plik), '\t', w->format.kodowanie);
}

// Asks twice: first for the typed word, then for a yes/no. Returns false only when the second
// question is declined; true once the list is emptied and saved.
bool ModulBazyDanych::Wyczysc(int zakladka) {
  const ZakladkaBazyDanych& z = Zakladka(zakladka);
  if (z.pytanieCzyszczenia.empty()) Niedostepne();
  tQpdList& lista = Lista(zakladka);
  PotwierdzWpisem(z.pytanieCzyszczenia, cp("Wpisz słowo WYCZYŚĆ, aby wyczyścić tę bazę danych."),
                  cp("WYCZYŚĆ"));
  if (!Potwierdz(cp("Ale czy aby na pewno? Wszystkie dane zostaną utracone!") + "\r\n" +
                     cp("Lepiej wykonaj najpierw kopię zapasową."),
                 true))
    return false;
  // Nothing is emptied unless the emergency copy is on the disk.
  lista.EnsureLoaded();
  // EnsureLoaded ran first so that the emergency copy holds the entries. A list with no file name
  // counts as a failed copy.
  if (lista.FileName.empty() || !lista.SaveEmergencyCopy(lista.FileName))
    Blad(cp("Nie wyczyściłem bazy danych: nie udało się zapisać jej awaryjnej kopii."));
  lista.FreeAll();
  SaveAll();
  Odswiez();
  return true;
}

// Offers parties from another open base to the users or contractors base. The source is walked
// from its last entry to its first, and lines that read the same are offered once, the one nearest
// the end kept. The offer is sorted, the user picks, and the number of entries added is returned;
// 0 on cancel.
int ModulBazyDanych::DodajZInnejBazy(int zakladka, int zrodlo) {
  if (zakladka != zUzytkownicy && zakladka != zKontrahenci) Niedostepne();
  tQpdList& cel = Lista(zakladka);
  tQpdList& zrodlowa = Lista(zrodlo);
  const bool doUzytkownikow = zakladka == zUzytkownicy;
  const std::string podpis = doUzytkownikow        ? cp("Import użytkowników")
                             : zrodlo == zDziennik ? cp("Import kontrahentów")
                                                   : cp("Import kontrahentów");
  const std::string tytul = doUzytkownikow ? cp("Wybierz jednego lub kilku użytkowników")
                                           : cp("Wybierz jednego lub kilku kontrahentów");

  // The cursor changes while the offer is gathered, again while it is sorted, and goes back to the
  // default before the dialog.
  UstawKursor(kursor::Pap(1));
  std::vector<std::pair<std::string, TDane>> oferta;
  const int n = zrodlowa.Count();
  for (int i = n - 1; i >= 0; --i) {
    const TDane* d = DaneZrodla(zrodlowa.Get(i), zakladka);
    if (!d || DaneIsEmpty(*d)) continue;
    std::string linia = SkrotPrzedNazwa(*d, true);
    linia +=
        Formatuj(cp("%s • %s, %s <b>%s</b> • %s"), d->Nazwa, d->Adres, d->Kod, d->Miasto, d->NIP);
    const bool juzJest =
        std::any_of(oferta.begin(), oferta.end(), [&](const auto& o) { return o.first == linia; });
    if (!juzJest) oferta.emplace_back(std::move(linia), *d);
  }
  UstawKursor(kursor::Pap(2));
  // In Polish order of what the user reads: the short name, else the name.
  auto klucz = [](const TDane& d) { return (d.id.empty() ? d.Nazwa : d.id) + '\x01' + d.Nazwa; };
  std::stable_sort(oferta.begin(), oferta.end(), [&](const auto& a, const auto& b) {
    return PorownajPoPolsku(klucz(a.second), klucz(b.second)) < 0;
  });
  UstawKursor(kursor::Domyslny);

  ZadanieWyboru wybor;
  for (const auto& o : oferta) wybor.pozycje.push_back(o.first);
  wybor.podpis = podpis;
  wybor.tytul = tytul;
  wybor.wielokrotny = true;
  const OdpowiedzWyboru odp = Uzytkownik().Wybor(wybor);
  if (!odp.ok) return 0;
  std::vector<int> wybrane = odp.zaznaczone;
  // With nothing ticked, the highlighted row alone counts as the choice.
  if (wybrane.empty() && odp.indeks >= 0) wybrane.push_back(odp.indeks);

  int dodane = 0;
  for (int i : wybrane) {
    if (i < 0 || i >= static_cast<int>(oferta.size())) continue;
    auto strona = std::make_unique<tQpdItem>();
    strona->Dane = oferta[static_cast<size_t>(i)].second;
    // A duplicate is skipped only when the user agrees to ignore it; declining the question adds
    // it anyway.
    if (cel.HasEqualOther(strona.get()) &&
        Potwierdz(cp("Zignorować duplikat?") + "\r\n" + ItemHtml(*strona)))
      continue;
    cel.Add(std::move(strona));
    ++dodane;
  }
  // Saves even when nothing was added.
  SaveAll();
  Odswiez();
  return dodane;
}

// Lets the user pick a table file or a backup archive. An archive is first extracted to a second
// chosen path. Every entry must be of the tab's class. After one confirmation the entries not
// already present are moved in and everything is saved once, with the additions rolled back when
// the save did not reach the file. Returns false when the user cancels.
bool ModulBazyDanych::DodajZPliku(int zakladka) {
  const ZakladkaBazyDanych& z = Zakladka(zakladka);
  if (z.plikImportu.empty()) Niedostepne();
  tQpdList& lista = Lista(zakladka);
  const TekstyImportu t = Teksty(zakladka);

  ZadaniePliku p;
  p.podpis = "Import z pliku";
  p.folder = DoSystemuPlikow(ProgramFolder()).string();
  p.nazwa = DoSystemuPlikow(z.plikImportu).string();
  p.filtr = "Pliki " + z.plikImportu + "|" + z.plikImportu +
            "*|Kopie zapasowe *.cab|qpdkopia*.cab|Kopie zapasowe *.qpd|qpdkopia*.qpd";
  const auto wybrany = Uzytkownik().Plik(p);
  if (!wybrany) return false;
  std::string plik = ZSystemuPlikow(*wybrany);
  // Importing the base's own file into itself is refused.
  if (TenSamPlik(plik, lista.FileName)) Blad(cp(t.juzWczytana));

  const std::string nazwa = MaleLitery(NazwaZeSciezki(plik));
  // The name is lowercased first, so ".CAB" counts too; ".cab" or ".qpd" anywhere in the name
  // selects extraction.
  if (nazwa.find(".cab") != std::string::npos || nazwa.find(".qpd") != std::string::npos) {
    ZadaniePliku gdzie;
    gdzie.doZapisu = true;
    gdzie.podpis = cp("Gdzie wypakować ten plik?");
    gdzie.filtr = "Pliki " + z.plikImportu + "|" + z.plikImportu + "*";
    gdzie.folder = DoSystemuPlikow(FolderPulpitu()).string();
    gdzie.nazwa = p.nazwa;
    const auto cel = Uzytkownik().Plik(gdzie);
    if (!cel) return false;
    const std::string wypakowany = ZSystemuPlikow(*cel);
    // Extracting over the table's own file would replace the base being merged into.
    if (TenSamPlik(wypakowany, lista.FileName)) Blad(cp(t.juzWczytana));
    if (!Uslugi().wypakuj) Niedostepne();
    if (!Uslugi().wypakuj(plik, z.plikImportu, wypakowany))
      Blad(cp("W tym archiwum nie ma pliku ") + z.plikImportu + "\r\n" + plik);
    plik = wypakowany;
  }

  tQpdGenericLIst zPliku;
  zPliku.LoadFromFile(plik, false);
  if (zPliku.N() == 0) Blad(cp("Plik jest pusty!") + "\r\n" + plik);
  // Every entry, not only the first: an entry of another class must never reach a base.
  for (int i = 0; i < zPliku.N(); ++i)
    if (!WlasciwaKlasa(zakladka, zPliku.Get(i))) Blad(cp(t.innaKlasa));

  // The base is loaded before counting, so `przed` is its real size.
  lista.EnsureLoaded();
  const int przed = lista.N();
  if (!Potwierdz(Formatuj(cp(t.pytanie) + "\r\n" + cp("Czy dodać do nich <b>%d</b> z pliku %s?"),
                          przed, zPliku.N(), plik)))
    return false;

  std::vector<TObject*> dodane;
  int pominiete = 0;
  // Extract(0) empties the file's list one entry at a time. A duplicate is destroyed by its
  // unique_ptr at the continue; the others pass into `lista`.
  while (zPliku.N() > 0) {
    std::unique_ptr<TObject> wpis = zPliku.Extract(0);
    if (lista.HasEqualOther(wpis.get())) {
      ++pominiete;
      continue;
    }
    // Raw pointers are kept only to find these entries again for the rollback; `lista` owns them.
    dodane.push_back(wpis.get());
    lista.Add(std::move(wpis));
  }
  // One save of the merged base; when it did not reach the file, the base goes back to
  // what it was.
  SaveAll();
  if (!dodane.empty() && !ZapisanaWPliku(lista)) {
    for (TObject* w : dodane) {
      const int i = lista.IndexOf(w);
      if (i >= 0) lista.Delete(i);
    }
    Odswiez();
    Blad(cp("Nie udało się zapisać bazy danych. Pozostawiłem ją bez zmian.") + "\r\n" +
         lista.FileName);
  }
  // For example, a base of 10 and a file of 5 with 2 duplicates reports 10, 13 and 2.
  Potwierdz(Formatuj(cp(t.wynik), przed, lista.N(), pominiete));
  Odswiez();
  return true;
}

// A cancelled dialog or an empty path returns without any change.
void ModulBazyDanych::AktualizujBanki() {
  ZadaniePliku p;
  p.podpis = "Baza oddzialy.dbf w formacie txt";
  p.filtr = "Pliki tekstowe|*.txt|Wszystkie pliki|*.*";
  p.folder = DoSystemuPlikow(FolderDokumentow()).string();
  const auto plik = Uzytkownik().Plik(p);
  if (!plik || plik->empty()) return;
  ImportujBanki(ZSystemuPlikow(*plik));
  Odswiez();
}

// Moves every table's data file into a chosen folder, one table at a time, and returns the old
// paths of the files moved. A table already there is skipped; one with no file only has its path
// switched.
std::vector<std::string> ModulBazyDanych::PrzeniesBazy() {
  ZadaniePliku p;
  p.katalog = true;
  p.podpis = "Wybierz katalog";
  p.folder = DoSystemuPlikow(ProgramFolder()).string();
  const auto wybrany = Uzytkownik().Plik(p);
  if (!wybrany) return {};
  std::string folder = ZSystemuPlikow(*wybrany);
  if (!FolderIstnieje(folder)) Blad(folder + "\r\n" + "Ten katalog nie istnieje!");
  if (!PotwierdzZInfo(cp("Czy przenieść wszystkie bazy do tego katalogu?\r\n") + folder,
                      cp("Pamiętaj, że ścieżka ta musi być stale dostępna. Unikaj przenoszenia "
                         "baz danych do lokalizacji sieciowej."),
                      ""))
    return {};
  // The folder is joined directly to file names below, so it is used in its ZUkosnikiem form.
  folder = ZUkosnikiem(folder);
  // A choice not to be asked again lasts ten days, for this folder only.
  const std::string klucz =
      std::to_string(static_cast<int64_t>(Dzis()) / 10) + "przenies_" + folder;

  std::vector<std::string> przeniesione;
  for (int rodzaj = 0; rodzaj < LiczbaTypowTabel; ++rodzaj) {
    const std::string biezacy =
        ResolveTableFile(rodzaj, CurrentPaths()[static_cast<size_t>(rodzaj)], false);
    const std::string nowy = folder + NazwaZeSciezki(biezacy);
    // A file already in the chosen folder is left alone.
    if (TenSamTekst(biezacy, nowy)) continue;
    // A table without a file yet is created in the new folder when it is first saved.
    if (!PlikIstnieje(biezacy)) {
      PrzestawSciezke(rodzaj, nowy);
      continue;
    }
    // One answer covers the rest of this run and later runs in the same ten-day block: Dzis()
    // values 45671 and 45679 both give the prefix 4567.
    if (!PotwierdzZKluczem(cp("Czy na pewno przenieść ten plik?\r\n") + biezacy + "\r\ndo " + nowy,
                           klucz, true))
      continue;
    // Copied and checked first, switched then, and only then is the old file removed:
    // at any stop every table is whole where the settings say it is.
    try {
      KopiujISprawdz(biezacy, nowy);
    } catch (const Wyjatek& e) {
      Odswiez();
      std::string opis = e.Komunikat() + "\r\n";
      if (przeniesione.empty()) {
        opis += cp("Nie przeniesiono żadnego pliku.");
      } else {
        opis += cp("Przeniesione pliki:");
        for (const auto& pl : przeniesione) opis += "\r\n" + pl;
      }
      opis += "\r\n" + cp("Pozostałe bazy zostały w dotychczasowych miejscach.");
      Blad(opis);
    }
    PrzestawSciezke(rodzaj, nowy);
    std::error_code ec;
    // A failed removal is ignored: the settings already point at the checked copy, and only a
    // stale file remains.
    fs::remove(DoSystemuPlikow(biezacy), ec);
    przeniesione.push_back(biezacy);
  }
  Odswiez();
  return przeniesione;
}

// Switches tables to data files that already exist in a chosen folder, copying nothing, and
// returns the paths now used. A table whose file is absent there keeps its current path.
std::vector<std::string> ModulBazyDanych::UzyjWspolnegoFolderu() {
  ZadaniePliku p;
  p.katalog = true;
  p.podpis = cp("Wybierz wspólny folder danych");
  p.folder = DoSystemuPlikow(ProgramFolder()).string();
  const auto wybrany = Uzytkownik().Plik(p);
  if (!wybrany) return {};
  const std::string folder = ZUkosnikiem(ZSystemuPlikow(*wybrany));
  if (!FolderIstnieje(folder)) Blad(folder + "\r\n" + "Ten katalog nie istnieje!");
  // Every table the folder holds is read whole first: one damaged file changes nothing.
  std::vector<std::pair<int, std::string>> tabele;
  for (int rodzaj = 0; rodzaj < LiczbaTypowTabel; ++rodzaj) {
    // Invalid kinds and tts_Brak have no data file to look for.
    if (!PoprawnyTypTabeli(rodzaj) || rodzaj == tts_Brak) continue;
    const std::string biezacy =
        ResolveTableFile(rodzaj, CurrentPaths()[static_cast<size_t>(rodzaj)], false);
    const std::string nowy = folder + NazwaZeSciezki(biezacy);
    if (!PlikIstnieje(nowy)) continue;
    try {
      SprawdzPlikTabeli(rodzaj, DoSystemuPlikow(nowy));
    } catch (const Wyjatek& e) {
      Blad(e.Komunikat() + "\r\n" + cp("Nie zmieniłem żadnej ścieżki."));
    }
    tabele.emplace_back(rodzaj, nowy);
  }
  // A folder with none of the program's files is refused before any question is asked.
  if (tabele.empty()) Blad(folder + "\r\n" + cp("W tym folderze nie ma plików danych programu."));
  std::string lista;
  for (const auto& [rodzaj, plik] : tabele) lista += "\r\n" + NazwaZeSciezki(plik);
  if (!PotwierdzZInfo(cp("Czy używać baz danych z folderu ") + folder + "?" + lista,
                      cp("Ten program będzie zapisywał w tych plikach, tak jak inne stanowiska, "
                         "które ich używają. Żaden plik nie zostanie skopiowany ani nadpisany; "
                         "dotychczasowe pliki zostaną tam, gdzie są."),
                      ""))
    return {};
  std::vector<std::string> uzyte;
  for (const auto& [rodzaj, plik] : tabele) {
    PrzestawSciezke(rodzaj, plik);
    // Where LeniwyTyp holds, the list is only unloaded. Other lists are emptied, their date and
    // size set to 0 and read again from the shared file.
    if (tQpdList* l = FindOpenList(rodzaj)) {
      // What was read from the old file goes; the shared file is read in its place.
      if (LeniwyTyp(rodzaj)) {
        l->Unload();
      } else {
        l->FreeAll();
        l->FileDate = 0;
        l->FileSize = 0;
        l->LoadFromFile(plik, false);
      }
    }
    uzyte.push_back(plik);
  }
  Odswiez();
  return uzyte;
}

void ModulBazyDanych::UzyjInnegoZestawu() {
  Wywolaj(Uslugi().innyZestaw);
  Odswiez();
}

void ModulBazyDanych::WylaczZestaw() {
  Wywolaj(Uslugi().wylaczZestaw);
  Odswiez();
}

void ModulBazyDanych::UzyjPustegoZestawu() {
  Wywolaj(Uslugi().pustyZestaw);
  Odswiez();
}

// The only host operation here that is not followed by Odswiez.
void ModulBazyDanych::KopieZapasowe() {
  Wywolaj(Uslugi().kopieZapasowe);
}

void ModulBazyDanych::ZrobKopie() {
  Wywolaj(Uslugi().zrobKopie);
  Odswiez();
}

}  // namespace drogowid
