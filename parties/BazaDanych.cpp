/*
 * Keeps three process-wide party lists (users, contractors, typical contractors). It remembers one
 * current user and one current contractor as raw pointers into the first two lists, checked
 * against the list on every read. The picking, editing and browsing windows are installed through
 * UstawOknaStron and reached via OtwieraczeStron, and an operation that needs a missing opener
 * returns false or null. Editing works on a copy of TDane that is written back only when the
 * editor reports success. KontrolkaDanych is filled here as a plain model of row texts, party
 * pointers and a selection index.
 */
#include "parties/BazaDanych.h"

#include <algorithm>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "parties/BazyReferencyjne.h"
#include "store/RejestrKlas.h"
#include "store/RodzajeTabel.h"
#include "store/ZawartoscTabeli.h"

namespace drogowid {

namespace {

// Function-local statics give each list and each remembered pointer a single instance, created on
// first use.
OknaStron& ZainstalowaneOkna() {
  static OknaStron okna;
  return okna;
}

tQpdItem*& Uzytkownik_() {
  static tQpdItem* strona = nullptr;
  return strona;
}

tQpdItem*& Kontrahent_() {
  static tQpdItem* strona = nullptr;
  return strona;
}

// A remembered party counts only while its list still holds it.
tQpdItem* Sprawdzony(tQpdItem*& strona, const tQpdList& lista) {
  // If the list no longer holds the pointer, it is reset to null for good, so later reads skip the
  // search.
  if (strona && lista.IndexOf(strona) < 0) strona = nullptr;
  return strona;
}

// Saves the list that holds the party, if any.
void ZapiszListeStrony(const tQpdItem* strona) {
  // Each of the two lists that contains the party is saved; a party in neither list, such as a
  // typical contractor, causes no save.
  for (tQpdList* lista : {&ListaUzytkownikow(), &ListaKontrahentow()})
    if (lista->IndexOf(strona) >= 0) lista->Save();
}

struct TekstyWyszukiwania {
  const char* pusta;
  const char* podpis;
  const char* tytul;
};

tQpdItem* Znajdz(tQpdList& lista, const TekstyWyszukiwania& teksty) {
  Sprawdz(lista.Count() == 0, cp(teksty.pusta));
  const std::string szukany = WpiszTekst(cp(teksty.podpis), "Szukany tekst", "");
  // An empty answer to the prompt cancels with null.
  if (szukany.empty()) return nullptr;
  std::vector<std::string> opisy;
  std::vector<tQpdItem*> znalezione;
  for (int i = 0; i < lista.Count(); ++i) {
    tQpdItem* strona = StronaNa(lista, i);
    // Matching uses the entry's whole export string joined with '|', so a hit in any field counts.
    if (strona && Zawiera(szukany, strona->ExportString('|'))) {
      opisy.push_back(ItemHtml(*strona));
      znalezione.push_back(strona);
    }
  }
  Sprawdz(znalezione.empty(), cp("Niestety, nic nie znalazłem!"));
  // A single hit is returned without asking. Several hits go to a chooser, and a negative or
  // out-of-range choice gives null.
  if (znalezione.size() == 1) return znalezione.front();
  const int i = WybierzZListy(&opisy, cp("Znalazłem!"), cp(teksty.tytul), -1);
  return i >= 0 && i < static_cast<int>(znalezione.size()) ? znalezione[static_cast<size_t>(i)]
                                                           : nullptr;
}

bool Nowy(tQpdList& lista) {
  auto strona = NoweDane();
  if (!strona) return false;
  // The raw pointer is taken before the move so the entry can be made current after the list owns
  // it.
  tQpdItem* dodana = strona.get();
  lista.Add(std::move(strona));
  UstawBiezacaStrone(lista, dodana);
  lista.Save();
  return true;
}

}  // namespace

tQpdList& ListaUzytkownikow() {
  static tQpdList lista;
  return lista;
}

tQpdList& ListaKontrahentow() {
  static tQpdList lista;
  return lista;
}

tQpdList& ListaTypowychKontrahentow() {
  static tQpdList lista;
  return lista;
}

tQpdItem* BiezacyUzytkownik() {
  return Sprawdzony(Uzytkownik_(), ListaUzytkownikow());
}

tQpdItem* BiezacyKontrahent() {
  return Sprawdzony(Kontrahent_(), ListaKontrahentow());
}

void UstawBiezacegoUzytkownika(tQpdItem* strona) {
  Uzytkownik_() = strona;
}

void UstawBiezacegoKontrahenta(tQpdItem* strona) {
  Kontrahent_() = strona;
}

tQpdItem* BiezacaStrona(const tQpdList& lista) {
  // Only the user and contractor lists have a current party; any other list gives null here and is
  // ignored by UstawBiezacaStrone.
  if (&lista == &ListaUzytkownikow()) return BiezacyUzytkownik();
  if (&lista == &ListaKontrahentow()) return BiezacyKontrahent();
  return nullptr;
}

void UstawBiezacaStrone(const tQpdList& lista, tQpdItem* strona) {
  if (&lista == &ListaUzytkownikow()) UstawBiezacegoUzytkownika(strona);
  if (&lista == &ListaKontrahentow()) UstawBiezacegoKontrahenta(strona);
}

tQpdItem* StronaNa(tQpdList& lista, int i) {
  if (i < 0 || i >= lista.Count()) return nullptr;
  // The index is checked first, and the dynamic_cast gives null for an entry of another class.
  return dynamic_cast<tQpdItem*>(lista.Get(i));
}

void UstawOknaStron(OknaStron okna) {
  ZainstalowaneOkna() = std::move(okna);
}

const OknaStron& OtwieraczeStron() {
  return ZainstalowaneOkna();
}

void RejestrujKlasyStron() {
  // Registration is skipped when the class number is already known, so repeated calls register
  // once. The three table kinds are then limited to that class.
  if (!FindClassByNumber(tQpdItem::NumerKlasy))
    RegisterStoreClass<tQpdItem>("tQpdItem", tQpdItem::NumerKlasy);
  for (int typ : {tts_Kontrahenci, tts_Uzytkownicy, tts_TypowiKontrahenci})
    UstawKlasyTabeli(typ, {tQpdItem::NumerKlasy});
}

void OtworzBazyStron() {
  PokazStatus(cp("Odczytuję bazy użytkowników i kontrahentów..."));
  OtworzTabele(ListaUzytkownikow(), tts_Uzytkownicy);
  OtworzTabele(ListaKontrahentow(), tts_Kontrahenci);
}

void OtworzTypowychKontrahentow() {
  PokazStatus(cp("Odczytuję typowych kontrahentów..."));
  OtworzTabele(ListaTypowychKontrahentow(), tts_TypowiKontrahenci);
}

tQpdItem* DomyslnyElement(tQpdList& lista, bool lubPierwszy) {
  for (int i = 0; i < lista.Count(); ++i) {
    tQpdItem* strona = StronaNa(lista, i);
    // The first entry flagged Domyslny wins; failing that, lubPierwszy falls back to index 0.
    if (strona && strona->Domyslny) return strona;
  }
  if (lubPierwszy && lista.Count() > 0) return StronaNa(lista, 0);
  return nullptr;
}

tQpdItem* WybierzZBazy(tQpdList* lista, tQpdItem* biezacy, const std::string& tytul) {
  if (!lista) return nullptr;
  // With no current party, the default or first entry is preselected. An empty list opens the
  // browsing window instead, so entries can be added, and returns null.
  if (!biezacy && lista->Count() > 0) biezacy = DomyslnyElement(*lista, true);
  if (lista->Count() == 0) {
    PokazBazeDanych(*lista, tytul);
    return nullptr;
  }
  std::optional<tQpdItem*> wynik;
  if (OtwieraczeStron().wybierz)
    wynik = OtwieraczeStron().wybierz(*lista, biezacy, "Wybierz:  " + tytul + "...");
  if (!wynik) Blad(tytul + ": Nic nie wybrano!");
  return *wynik;
}

tQpdItem* WybierzUzytkownika() {
  tQpdItem* s = WybierzZBazy(&ListaUzytkownikow(), BiezacyUzytkownik(), cp("Użytkownicy"));
  UstawBiezacegoUzytkownika(s);
  return s;
}

tQpdItem* WybierzKontrahenta() {
  tQpdItem* s = WybierzZBazy(&ListaKontrahentow(), BiezacyKontrahent(), "Kontrahenci");
  UstawBiezacegoKontrahenta(s);
  return s;
}

bool PokazBazeDanych(tQpdList& lista, const std::string& tytul) {
  // False when no browsing window is installed, otherwise whatever that window returns.
  return OtwieraczeStron().baza && OtwieraczeStron().baza(lista, tytul + "...");
}

bool PokazUzytkownikow() {
  return PokazBazeDanych(ListaUzytkownikow(), cp("Użytkownicy"));
}

bool PokazKontrahentow() {
  return PokazBazeDanych(ListaKontrahentow(), "Kontrahenci");
}

std::unique_ptr<tQpdItem> NoweDane() {
  auto strona = std::make_unique<tQpdItem>();
  // The editor works on a copy of the new entry's data. The entry is dropped (null) when no editor
  // is installed or the edit is cancelled.
  TDane kopia = strona->Dane;
  if (!OtwieraczeStron().edytor || !OtwieraczeStron().edytor(kopia, strona.get(), "Nowe dane"))
    return nullptr;
  strona->Dane = kopia;
  return strona;
}

bool NowyUzytkownik() {
  return Nowy(ListaUzytkownikow());
}

bool NowyKontrahent() {
  return Nowy(ListaKontrahentow());
}

bool EdytujDane(tQpdItem* strona) {
  if (!strona) return false;
  TDane kopia = strona->Dane;
  if (!OtwieraczeStron().edytor || !OtwieraczeStron().edytor(kopia, strona, "Edycja danych"))
    return false;
  strona->Dane = kopia;
  // After a successful edit, the list owning the entry is saved.
  ZapiszListeStrony(strona);
  return true;
}

bool EdytujDaneRekordu(TDane& rekord) {
  TDane kopia = rekord;
  // The editor gets null as the entry, for a record not held in any list; the caller's record
  // changes only on success.
  if (!OtwieraczeStron().edytor || !OtwieraczeStron().edytor(kopia, nullptr, "Edycja danych"))
    return false;
  rekord = kopia;
  return true;
}

tQpdItem* ZnajdzUzytkownika() {
  return Znajdz(ListaUzytkownikow(), {"Baza użytkowników jest pusta!", "Znajdź użytkownika",
                                      "Wybierz użytkownika, którego mam zaznaczyć na liście"});
}

tQpdItem* ZnajdzKontrahenta() {
  return Znajdz(ListaKontrahentow(), {"Baza kontrahentów jest pusta!", "Znajdź kontrahenta",
                                      "Wybierz kontrahenta, którego mam zaznaczyć na liście"});
}

void SortujDane(tQpdList& lista, int kolumna) {
  // Taken out and put back in order: the list owns its entries throughout.
  std::vector<std::unique_ptr<TObject>> wpisy;
  while (lista.Count() > 0) wpisy.push_back(lista.Extract(0));
  // stable_sort keeps equal entries in their old order. Each entry is cast to tQpdItem for
  // CompareItems, so an entry of another class reaches it as null.
  std::stable_sort(wpisy.begin(), wpisy.end(), [kolumna](const auto& a, const auto& b) {
    return CompareItems(dynamic_cast<const tQpdItem*>(a.get()),
                        dynamic_cast<const tQpdItem*>(b.get()), kolumna) < 0;
  });
  for (auto& w : wpisy) lista.Add(std::move(w));
}

void UsunStrone(tQpdList& lista, int i) {
  tQpdItem* strona = StronaNa(lista, i);
  // The remembered pointers are cleared before Delete so they never point at a removed entry,
  // whichever list is passed.
  if (strona && Uzytkownik_() == strona) Uzytkownik_() = nullptr;
  if (strona && Kontrahent_() == strona) Kontrahent_() = nullptr;
  lista.Delete(i);
}

std::string NazwaStrony(const TDane& d) {
  // Falls back from Nazwa to Firma to ImieNazwisko; the first non-empty one wins.
  if (!d.Nazwa.empty()) return d.Nazwa;
  if (!d.Firma.empty()) return d.Firma;
  return d.ImieNazwisko;
}

std::string OpisDanych(const TDane& d) {
  return NazwaStrony(d) + "<br>" + d.Adres + ", <b>" + d.Kod + ' ' + d.Miasto + "</b><br>NIP: <b>" +
         d.NIP + "</b>";
}

std::string WierszBazy(const tQpdItem& strona) {
  const TDane& d = strona.Dane;
  std::string wynik = "-";
  // An entry with no id, name, address, postcode or town shows just "-". The default marker is
  // added either way, and "</b>" is always appended.
  if (!d.id.empty() || !d.Nazwa.empty() || !d.Adres.empty() || !d.Kod.empty() ||
      !d.Miasto.empty()) {
    const std::string kropka = cp(" · ");
    wynik = SkrotPrzedNazwa(d, true) + d.Nazwa + "<br>" + d.Adres + ", " + d.Kod + " <b>" +
            d.Miasto + "</b><br>NIP: " + d.NIP + kropka + "REGON: " + d.Regon + kropka +
            "PESEL: " + d.PEsel;
  }
  if (strona.Domyslny) wynik += cp("<br><b>· domyślny »");
  return wynik + "</b>";
}

std::string SzczegolyStrony(const tQpdItem& strona) {
  return "<br><hr><br>" + ItemHtml(strona) + "<br>" + ItemContactsHtml(strona);
}

std::string PytanieOUsuniecie(const tQpdItem& strona) {
  return cp("Czy chcesz usunąć ten element z bazy?") + "\r\n" + ItemLine(strona);
}

tQpdItem* KontrolkaDanych::Wybrana() const {
  // -1, or an index past the rows, means no selection.
  if (wybrana < 0 || wybrana >= static_cast<int>(pozycje.size())) return nullptr;
  return pozycje[static_cast<size_t>(wybrana)].strona;
}

void KontrolkaDanych::Wybierz(const tQpdItem* strona) {
  // The last matching row wins. With no match, or a null argument, the selection is left
  // unchanged.
  for (size_t i = 0; i < pozycje.size(); ++i)
    if (strona && pozycje[i].strona == strona) wybrana = static_cast<int>(i);
}

void WypelnijListeDanych(KontrolkaDanych& kontrolka, tQpdList& lista, bool wyczysc) {
  // The selected party is read before clearing so it can be selected again after the rebuild.
  tQpdItem* zapamietana = kontrolka.Wybrana();
  if (wyczysc) {
    kontrolka.pozycje.clear();
    kontrolka.wybrana = -1;
  }
  lista.Pack();
  tQpdItem* domyslna = nullptr;
  for (int i = 0; i < lista.Count(); ++i) {
    tQpdItem* strona = StronaNa(lista, i);
    if (!strona) continue;
    const TDane& d = strona->Dane;
    std::string tekst;
    // Nazwy rows show only the name. Other kinds show full HTML, and ListaZaznaczen adds the bank
    // account when one is set.
    if (kontrolka.rodzaj == RodzajKontrolkiDanych::Nazwy) {
      tekst = NazwaStrony(d);
    } else {
      tekst = ItemHtml(*strona);
      if (kontrolka.rodzaj == RodzajKontrolkiDanych::ListaZaznaczen && !d.Konto.empty())
        tekst += "<br>konto " + d.Konto + " (" + d.Bank + ')';
    }
    kontrolka.pozycje.push_back({tekst, strona});
    // The last default-flagged entry seen becomes the fallback selection.
    if (strona->Domyslny) domyslna = strona;
  }
  const auto jest = [&](const tQpdItem* s) {
    return s && std::any_of(kontrolka.pozycje.begin(), kontrolka.pozycje.end(),
                            [s](const auto& p) { return p.strona == s; });
  };
  // The earlier selection wins if it is still listed, then the default party, then the first row,
  // or -1 when the list is empty. Example: the selected party was deleted and none is default, so
  // row 0 is selected.
  if (jest(zapamietana))
    kontrolka.Wybierz(zapamietana);
  else if (jest(domyslna))
    kontrolka.Wybierz(domyslna);
  else
    kontrolka.wybrana = kontrolka.pozycje.empty() ? -1 : 0;
}

}  // namespace drogowid
