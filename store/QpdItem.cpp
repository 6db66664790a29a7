/*
 * Loads, stores, exports and displays a party record: a generic item plus its own data, a fixed
 * discount, margin and payment term, an options block and optional tax data. Load and Store follow
 * one field order, with the generic groups in the middle and the tax data last, present only when
 * a flag says so; PodajPola reports the fields in that same order. Free helpers render a party as
 * HTML or as one line of text, and compare two parties by a chosen data field while ignoring
 * letter case.
 */
#include "store/QpdItem.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <map>
#include <span>

#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "store/QpdStream.h"

namespace drogowid {

namespace {

// The options as a plain read (a short stream leaves the old bytes), held only when
// they are not all zeros.
void CzytajOpcje(tQpdStream& s, BlokNaZadanie<tQpdItem::RozmiarOpcji>& opcje) {
  // The read starts from the current bytes, so a stream shorter than the block keeps the old tail.
  // An all-zero result releases the held block instead of storing zeros.
  std::array<unsigned char, tQpdItem::RozmiarOpcji> bajty = opcje.Odczyt();
  s.ReadBlock(std::span<unsigned char>(bajty));
  if (std::any_of(bajty.begin(), bajty.end(), [](unsigned char b) { return b != 0; }))
    opcje = bajty;
  else
    opcje.Zwolnij();
}

// The item's own values are raw memory copies in the format: read without a length
// check, so a short stream leaves them as they were.
template <typename T>
void CzytajSurowe(tQpdStream& s, T& wartosc) {
  s.ReadBlock(std::span<T>(&wartosc, 1));
}

std::string Email(const std::string& adres) {
  return "email: <a href=\"mailto:" + adres + "\">" + adres + "</a>";
}

// Order of two texts ignoring letter case, Polish letters after their base letters
// (a, ą, b, c, ć, ...), so the result does not depend on the machine's locale.
int PorownajBezWielkosci(std::string_view a, std::string_view b) {
  // The keys are built once. Plain Latin letters get 1000 + 4 × their alphabet position in both
  // cases, which leaves room for Polish letters at +1 or +2: "a" 1000, "ą" 1001, "b" 1004, "z"
  // 1100, "ź" 1101, "ż" 1102. Non-letters keep their byte value and sort before every letter;
  // other letters get 2000 plus their lowercase byte.
  static const std::array<int, 256> klucze = [] {
    std::array<int, 256> k{};
    for (int i = 0; i < 256; ++i) {
      const char z = static_cast<char>(i);
      k[static_cast<size_t>(i)] =
          JestLitera(z) ? 2000 + static_cast<unsigned char>(MalaLitera(z)) : i;
    }
    for (int i = 'a'; i <= 'z'; ++i)
      k[static_cast<size_t>(i)] = k[static_cast<size_t>(i - 0x20)] = 1000 + (i - 'a') * 4;
    const auto po = [&](const char* malaUtf8, char litera, int krok) {
      const char mala = cp(malaUtf8)[0];
      k[static_cast<unsigned char>(mala)] = k[static_cast<unsigned char>(WielkaLitera(mala))] =
          k[static_cast<unsigned char>(litera)] + krok;
    };
    po("ą", 'a', 1);
    po("ć", 'c', 1);
    po("ę", 'e', 1);
    po("ł", 'l', 1);
    po("ń", 'n', 1);
    po("ó", 'o', 1);
    po("ś", 's', 1);
    po("ź", 'z', 1);
    po("ż", 'z', 2);
    return k;
  }();
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int roznica =
        klucze[static_cast<unsigned char>(a[i])] - klucze[static_cast<unsigned char>(b[i])];
    if (roznica != 0) return roznica;
  }
  // When one text is a prefix of the other, the shorter sorts first ("ab" before "abc"); otherwise
  // the result is the first non-zero key difference.
  return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

}  // namespace

void tQpdItem::Load(tQpdStream& s) {
  // The read order is the file layout and must match Store field for field: flag, data, generic
  // groups, discount, margin, tax flag, payment term, options, then the tax data.
  CzytajSurowe(s, Domyslny);
  LoadDane(Dane, s);
  TqpdGenericItem::Load(s);
  CzytajSurowe(s, StalyRabat);
  CzytajSurowe(s, StalaMarza);
  CzytajSurowe(s, MaDaneSkarbowe);
  CzytajSurowe(s, StalyTerminPlatnosci);
  CzytajOpcje(s, Opcje);
  // The old tax data are dropped before the flag decides whether new ones follow, so reloading
  // from a record without them does not keep the previous ones.
  DaneSkarbowe.Zwolnij();
  if (MaDaneSkarbowe) LoadSkarbowe(DaneSkarbowe.Wlasny(), s);
}

void tQpdItem::Store(tQpdStream& s) const {
  s.WriteBool(Domyslny);
  StoreDane(Dane, s);
  TqpdGenericItem::Store(s);
  s.WriteInt32(StalyRabat);
  s.WriteInt32(StalaMarza);
  // The tax data go with the party when it has any (or had them in the file), else they
  // would be lost at the next save; a party without them is written as it always was,
  // with the flag 0 and nothing after the options.
  const bool zDanymiSkarbowymi = MaDaneSkarbowe || !SkarboweIsEmpty(DaneSkarbowe);
  s.WriteBool(zDanymiSkarbowymi);
  s.WriteInt32(StalyTerminPlatnosci);
  s.WriteBlock(std::span<const unsigned char>(Opcje.Odczyt()));
  if (zDanymiSkarbowymi) StoreSkarbowe(DaneSkarbowe, s);
}

std::string tQpdItem::ExportString(char separator) const {
  // The generic part already ends with a separator; the data line follows, and one more separator
  // closes the row, matching the extra one that ExportTitleString appends.
  return TqpdGenericItem::ExportString(separator) + DaneExportLine(Dane, separator) + separator;
}

namespace {

// The caption of an export column of a party, for the people who open the file: the
// generic elements a party uses by what they hold, the others by their kind and number,
// the fields of its data as the parties table heads them.
std::string PodpisKolumnyStrony(const std::string& nazwa) {
  static const std::map<std::string, std::string> podpisy = {
      {"s1", "imiona rodziców"},
      {"s2", "miejsce wystawienia faktury"},
      {"s3", "miejsce urodzenia"},
      {"s9", "grupa"},
      {"s10", "uwagi"},
      {"b1", "poziom cen 2"},
      {"b2", "poziom cen 3"},
      {"b3", "upoważnienie VAT"},
      {"d0", "data urodzenia"},
      {"id", "identyfikator"},
      {"Nazwa", "nazwa"},
      {"ImieNazwisko", "imię i nazwisko"},
      {"Firma", "firma"},
      {"Adres", "adres"},
      {"Kod", "kod"},
      {"Miasto", "miejscowość"},
      {"Bank", "bank"},
      {"Konto", "konto"},
      {"PEsel", "Pesel"},
      {"Dowod", "Dowód"},
      {"komorka", "komórka"},
      {"AdresWysylki", "adres wysyłki"},
      {"KodWysylki", "kod w"},
      {"MiastoWysylki", "miasto w"},
      {"samochod", "numer rejestracyjny pojazdu"},
      {"dowodWystawca", "dowód wydany przez"},
      {"dowodDataW", "data wydania dowodu"}};
  // Known names get a fixed caption passed through cp. A kind letter followed by a digit becomes
  // the kind and number, so "s4" gives "tekst 4" and "c4" gives "kwota 4". Any other name is
  // returned unchanged.
  if (const auto it = podpisy.find(nazwa); it != podpisy.end()) return cp(it->second);
  static const std::map<char, std::string> rodzaje = {
      {'s', "tekst"}, {'i', "liczba"}, {'c', "kwota"}, {'b', "znacznik"}, {'d', "data"}};
  if (nazwa.size() >= 2 && JestCyfra(nazwa[1]))
    if (const auto it = rodzaje.find(nazwa[0]); it != rodzaje.end())
      return it->second + " " + nazwa.substr(1);
  return nazwa;
}

}  // namespace

std::string tQpdItem::ExportTitleString(char separator) const {
  const std::string nazwy =
      TqpdGenericItem::ExportTitleString(separator) + DaneExportTitle(separator);
  std::string wynik;
  size_t poczatek = 0;
  // Cuts the joined titles at each separator and captions every piece; any text after the last
  // separator is not carried over.
  for (size_t koniec; (koniec = nazwy.find(separator, poczatek)) != std::string::npos;
       poczatek = koniec + 1)
    (wynik += PodpisKolumnyStrony(nazwy.substr(poczatek, koniec - poczatek))) += separator;
  return wynik + separator;
}

void tQpdItem::PodajPola(OdbiorcaPol& o) const {
  o.Flaga("Domyslny", Domyslny);
  PodajPolaDanych(o, "Dane", Dane);
  TqpdGenericItem::PodajPola(o);
  o.Liczba("StalyRabat", StalyRabat);
  o.Liczba("StalaMarza", StalaMarza);
  // The flag is reported as Store would write it, not as the member holds it, so the dump matches
  // the file.
  const bool zDanymiSkarbowymi = MaDaneSkarbowe || !SkarboweIsEmpty(DaneSkarbowe);
  o.Flaga("MaDaneSkarbowe", zDanymiSkarbowymi);
  o.Liczba("StalyTerminPlatnosci", StalyTerminPlatnosci);
  o.Blok("Opcje", std::string_view(reinterpret_cast<const char*>(Opcje.data()), Opcje.size()));
  if (zDanymiSkarbowymi) PodajPolaSkarbowych(o, "DaneSkarbowe", DaneSkarbowe);
}

void tQpdItem::CopyFrom(const TqpdGenericItem* inny) {
  TqpdGenericItem::CopyFrom(inny);
  // The party's own fields are copied only from another tQpdItem; the generic groups are copied
  // from any item.
  const auto* item = dynamic_cast<const tQpdItem*>(inny);
  if (!item) return;
  Dane = item->Dane;
  DaneSkarbowe = item->DaneSkarbowe;
  StalyRabat = item->StalyRabat;
  StalaMarza = item->StalaMarza;
  StalyTerminPlatnosci = item->StalyTerminPlatnosci;
  Opcje = item->Opcje;
  Znacznik = item->Znacznik;
  Domyslny = item->Domyslny;
}

bool tQpdItem::Equals(const TqpdGenericItem* inny) const {
  if (!TqpdGenericItem::Equals(inny)) return false;
  const auto* item = dynamic_cast<const tQpdItem*>(inny);
  if (!item) return true;
  // Domyslny, Opcje and Znacznik take no part in equality.
  return DaneEqual(Dane, item->Dane) && SkarboweEqual(DaneSkarbowe, item->DaneSkarbowe) &&
         StalyRabat == item->StalyRabat && StalaMarza == item->StalaMarza &&
         StalyTerminPlatnosci == item->StalyTerminPlatnosci;
}

std::string SkrotPrzedNazwa(const TDane& d, bool pogrubiony) {
  if (d.id.empty()) return {};
  return pogrubiony ? "<b>" + d.id + "</b>: " : d.id + ": ";
}

std::string ItemHtml(const tQpdItem& item) {
  const TDane& d = item.Dane;
  std::string wynik;
  // There are three layouts. If Nazwa differs from the firm, or from the person's name when there
  // is no firm, the person, a bold shortened Nazwa and the firm all appear. If the firm equals
  // Nazwa, only the bold shortened firm shows. With no firm and the person's name equal to Nazwa,
  // only that name shows, in bold.
  if ((!d.Firma.empty() && d.Firma != d.Nazwa) || (d.Firma.empty() && d.ImieNazwisko != d.Nazwa)) {
    wynik = SkrotPrzedNazwa(d, true) + (d.ImieNazwisko.empty() ? "" : d.ImieNazwisko + ", ") +
            "<b>" + Skroc(64, d.Nazwa) + "</b>";
    if (!d.Firma.empty()) wynik += ' ' + d.Firma;
  } else if (!d.Firma.empty()) {
    wynik = SkrotPrzedNazwa(d, false) + "<b>" + Skroc(64, d.Firma) + "</b>";
  } else {
    wynik = SkrotPrzedNazwa(d, false) + "<b>" + d.ImieNazwisko + "</b>";
  }
  wynik += "<br>" + d.Adres + ", " + d.Kod + " <b>" + d.Miasto + "</b>";
  if (HasMailingAddress(d))
    wynik += "<br>adres do korespondencji: " + d.AdresWysylki + ' ' + d.KodWysylki + ", " +
             d.MiastoWysylki;
  if (!d.NIP.empty()) wynik += "<br><b>" + d.NIP + "</b>";
  if (!d.email.empty()) wynik += Email(d.email);
  return wynik;
}

std::string ItemContactsHtml(const tQpdItem& item) {
  const TDane& d = item.Dane;
  std::string wynik;
  if (!d.email.empty()) wynik += "<br>" + Email(d.email);
  if (!d.Bank.empty() || !d.Konto.empty()) wynik += "<br>konto: " + d.Konto + " w " + d.Bank;
  // Phone, fax and mobile share one line, and each one present is followed by a comma and a space.
  if (!d.telefon.empty() || !d.faks.empty() || !d.komorka.empty()) {
    wynik += "<br>";
    if (!d.telefon.empty()) wynik += "telefon: " + d.telefon + ", ";
    if (!d.faks.empty()) wynik += "faks: " + d.faks + ", ";
    if (!d.komorka.empty()) wynik += cp("komórka: ") + d.komorka + ", ";
  }
  return wynik;
}

std::string ItemLine(const tQpdItem& item) {
  const TDane& d = item.Dane;
  const std::string kropka = cp(" • ");
  // The layout is "(id) Nazwa • Adres, Kod Miasto • NIP Regon", with the bullet passed through cp;
  // empty fields leave their separators in place.
  return '(' + d.id + ") " + d.Nazwa + kropka + d.Adres + ", " + d.Kod + ' ' + d.Miasto + kropka +
         d.NIP + ' ' + d.Regon;
}

int CompareItems(const tQpdItem* a, const tQpdItem* b, int kolumna) {
  if (!a || !b) return 0;
  // Column numbers index this table: 0 is id, 1 Nazwa, 9 NIP, 17 komorka; there are 18 columns in
  // all.
  static constexpr std::string TDane::*pola[] = {
      &TDane::id,      &TDane::Nazwa,  &TDane::ImieNazwisko, &TDane::Firma, &TDane::Adres,
      &TDane::Kod,     &TDane::Miasto, &TDane::Bank,         &TDane::Konto, &TDane::NIP,
      &TDane::Regon,   &TDane::PEsel,  &TDane::Paszport,     &TDane::Dowod, &TDane::email,
      &TDane::telefon, &TDane::faks,   &TDane::komorka};
  // Null items and columns outside 0..17 compare as equal (0).
  if (kolumna < 0 || kolumna >= static_cast<int>(std::size(pola))) return 0;
  const auto pole = pola[kolumna];
  return PorownajBezWielkosci(a->Dane.*pole, b->Dane.*pole);
}

}  // namespace drogowid
