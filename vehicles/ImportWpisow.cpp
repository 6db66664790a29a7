/*
 * Turns text tables of trips or car costs into records for the cars' lists. CzytajPlikWpisow
 * checks the bytes' encoding, picks the separator, splits quoted rows and matches header columns
 * to fixed field names, giving each data row as named fields in Windows-1250. Rozdziel builds
 * every row's record through the trip or cost editor, stops at the first bad row with its row
 * number, and sends each record to a list by the row's registration number. Records equal to ones
 * already on that list are counted and dropped. PrzygotujImport serves one car's list and
 * PrzygotujImportSamochodow every car, and nothing reaches a list until DodajWpisy moves the
 * prepared records onto it. Amounts and kilometres are read as whole ten-thousandths.
 */
#include "vehicles/ImportWpisow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <unordered_set>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/KodowaniePliku.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "store/QpdList.h"
#include "store/QpdStream.h"
#include "vehicles/EdycjaKosztu.h"
#include "vehicles/EdycjaTrasy.h"
#include "vehicles/ImportFaktur.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"

namespace drogowid {
namespace {

// The fixed field names of each kind of record; column mappings, header matching and the rows'
// PolaWpisu keys all use these names.
const std::vector<std::string>& NazwyPol(RodzajWpisow rodzaj) {
  static const std::vector<std::string> przejazdy = {
      "nazwa", "od",       "do",   "km",        "skad",       "dokad",      "cel",     "kierowca",
      "koszt", "prywatny", "opis", "komentarz", "godzina_od", "godzina_do", "samochod"};
  static const std::vector<std::string> koszty = {"nazwa", "data",      "kwota",   "netto",
                                                  "vat",   "rodzaj",    "cel",     "prywatny",
                                                  "opis",  "komentarz", "samochod"};
  // Any kind other than trips gets the cost fields.
  return rodzaj == RodzajWpisow::Przejazdy ? przejazdy : koszty;
}

// Column names exports give the fields (as matched: see NazwaKolumny, units in brackets
// left out).
const std::map<std::string, std::string>& InneNazwyKolumn(RodzajWpisow rodzaj) {
  // Keys are in the form NazwaKolumny gives, because header names are turned into that form before
  // they are looked up here.
  static const std::map<std::string, std::string> wspolne = {
      {"nr rejestracyjny", "samochod"}, {"numer rejestracyjny", "samochod"},
      {"rejestracja", "samochod"},      {"nr rej", "samochod"},
      {"nr rej.", "samochod"},          {"numer rej.", "samochod"},
      {"pojazd", "samochod"},           {"numer pojazdu", "samochod"},
  };
  static const std::map<std::string, std::string> przejazdy = [] {
    auto m = wspolne;
    // map::insert keeps an entry that is already there, so a key shared with wspolne keeps
    // wspolne's field.
    m.insert({{"data rozpoczecia", "od"},
              {"data wyjazdu", "od"},
              {"data startu", "od"},
              {"poczatek", "od"},
              {"data zakonczenia", "do"},
              {"data przyjazdu", "do"},
              {"koniec", "do"},
              {"godzina rozpoczecia", "godzina_od"},
              {"czas rozpoczecia", "godzina_od"},
              {"godzina wyjazdu", "godzina_od"},
              {"godzina startu", "godzina_od"},
              {"godzina zakonczenia", "godzina_do"},
              {"czas zakonczenia", "godzina_do"},
              {"godzina przyjazdu", "godzina_do"},
              {"dystans", "km"},
              {"odleglosc", "km"},
              {"kilometry", "km"},
              {"liczba km", "km"},
              {"miejsce rozpoczecia", "skad"},
              {"miejsce startu", "skad"},
              {"adres poczatkowy", "skad"},
              {"miejsce zakonczenia", "dokad"},
              {"miejsce docelowe", "dokad"},
              {"adres koncowy", "dokad"},
              {"cel podrozy", "cel"},
              {"cel wyjazdu", "cel"},
              {"cel przejazdu", "cel"},
              {"prywatna", "prywatny"},
              {"przejazd prywatny", "prywatny"}});
    return m;
  }();
  static const std::map<std::string, std::string> koszty = [] {
    auto m = wspolne;
    m.insert({{"data transakcji", "data"},
              {"data zakupu", "data"},
              {"data operacji", "data"},
              {"produkt", "nazwa"},
              {"towar", "nazwa"},
              {"nazwa produktu", "nazwa"},
              {"wartosc brutto", "kwota"},
              {"kwota brutto", "kwota"},
              {"brutto", "kwota"},
              {"wartosc", "kwota"},
              {"wartosc netto", "netto"},
              {"kwota netto", "netto"},
              {"kwota vat", "vat"},
              {"wartosc vat", "vat"},
              {"rodzaj kosztu", "rodzaj"},
              {"kategoria", "rodzaj"}});
    return m;
  }();
  return rodzaj == RodzajWpisow::Przejazdy ? przejazdy : koszty;
}

// Names of columns that may hold a trip's type; not taken unless their values say it.
bool KolumnaTypu(const std::string& nazwa) {
  // Only trip imports look these names up, and only for header columns that matched no field.
  static const std::unordered_set<std::string> nazwy = {
      "typ",      "typ przejazdu", "rodzaj przejazdu", "rodzaj", "charakter przejazdu",
      "sluzbowy", "sluzbowa",      "sluzbowy/prywatny"};
  return nazwy.count(nazwa) > 0;
}

// These columns must be in the header. A row's empty cell is refused later, when its record is
// built.
const std::vector<std::string>& WymaganeKolumny(RodzajWpisow rodzaj) {
  static const std::vector<std::string> przejazdy = {"od", "km", "skad", "dokad"};
  static const std::vector<std::string> koszty = {"nazwa", "data", "kwota"};
  return rodzaj == RodzajWpisow::Przejazdy ? przejazdy : koszty;
}

// A column name as it is matched: small letters, Polish letters without their marks,
// no blanks around.
std::string NazwaKolumny(const std::string& tekst) {
  // Makes the name small letters and trims it, so "  Data Zakupu " and "data zakupu" match.
  std::string t = MaleLitery(tekst);
  Przytnij(t);
  // Each byte found in z is swapped for the byte at the same place in na, so both strings must
  // keep the same length and order.
  static const std::string z = "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF", na = "acelnoszz";
  for (char& c : t) {
    const size_t i = z.find(c);
    if (i != std::string::npos) c = na[i];
  }
  return t;
}

// The name without a unit at its end: "Dystans [km]" is "dystans".
std::string BezJednostki(std::string t) {
  // The unit is dropped only from a name that ends in a bracket. A name made only of the bracketed
  // part (p == 0) stays whole, so the name never becomes empty.
  if (!t.empty() && (t.back() == ']' || t.back() == ')')) {
    const size_t p = t.find_last_of(t.back() == ']' ? '[' : '(');
    if (p != std::string::npos && p > 0) {
      t.resize(p);
      Przytnij(t);
    }
  }
  return t;
}

// A field missing from the row, because the header has no column for it or the row is short, reads
// as an empty text.
std::string Pole(const PolaWpisu& pola, const std::string& nazwa) {
  const auto it = pola.find(nazwa);
  if (it == pola.end()) return {};
  std::string t = it->second;
  Przytnij(t);
  return t;
}

// A text field as long as the editors and printouts can show.
std::string TekstPola(const PolaWpisu& pola, const std::string& nazwa) {
  std::string t = Pole(pola, nazwa);
  // Comments have their own limit. Every other text field shares kMaksDlugoscPolaWpisu.
  const size_t maks = nazwa == "komentarz" ? kMaksDlugoscKomentarzaWpisu : kMaksDlugoscPolaWpisu;
  if (t.size() > maks)
    throw Wyjatek(cp("pole \"") + nazwa + cp("\" ma ") + std::to_string(t.size()) +
                  cp(" znaków (najwyżej ") + std::to_string(maks) + ")");
  return t;
}

// A trip's type by its word: 1 private, 0 business, -1 not such a word.
int SlowoTypu(const std::string& t) {
  // Callers pass words already in NazwaKolumny form, so "Prywatny" and "P" both arrive here as
  // small letters.
  if (t == "prywatny" || t == "prywatna" || t == "private" || t == "p") return 1;
  if (t == "sluzbowy" || t == "sluzbowa" || t == "business" || t == "s" || t == "firmowy") return 0;
  return -1;
}

bool CzytajTak(const std::string& tekst, bool& tak) {
  // Case, blanks around the word and Polish marks do not matter: "TAK" and " Tak " read the same.
  const std::string t = NazwaKolumny(tekst);
  // Type words come first, so "prywatny" means yes and "sluzbowy" means no.
  if (const int typ = SlowoTypu(t); typ >= 0) {
    tak = typ == 1;
    return true;
  }
  // An empty cell reads as no, so a trip with no private flag is a business trip.
  if (t.empty() || t == "nie" || t == "0" || t == "false" || t == "n" || t == "no") {
    tak = false;
    return true;
  }
  if (t == "tak" || t == "1" || t == "true" || t == "t" || t == "yes" || t == "x") {
    tak = true;
    return true;
  }
  return false;
}

// The kind a cost's cell names: the kind's own name, or a word the guess knows
// ("ON", "Pb95", "myjnia", "OC"...); a word of no kind is refused.
RodzajKosztu RodzajZKomorki(const std::string& tekst) {
  // The cell is compared with the normalized name of every kind in kRodzajeKosztow before any
  // guess is made.
  const std::string t = NazwaKolumny(tekst);
  for (RodzajKosztu r : kRodzajeKosztow)
    if (t == NazwaKolumny(NazwaRodzajuKosztu(r))) return r;
  // "inne" is caught before the guess, because an Inny result from the guess is taken below as an
  // unknown word.
  if (t == "inne") return RodzajKosztu::Inny;
  if (t == "amortyzacja") return RodzajKosztu::Amortyzacja;
  const RodzajKosztu r = ZgadnijRodzajKosztu(tekst);
  if (r == RodzajKosztu::Inny)
    throw Wyjatek(cp("nieznany rodzaj kosztu \"") + tekst +
                  cp("\" (paliwo, serwis, OC, AC, leasing, amortyzacja, inny)"));
  return r;
}

// A date field, joined with its time field when the file gives the time apart (a time
// without a date takes the day of `dzien`). `zGodzina`: the field holds an hour too (a
// trip); a cost's field is a day only.
double DataPola(const PolaWpisu& pola, const std::string& nazwa, bool wymagana,
                const std::string& godzina = {}, double dzienGodziny = 0, bool zGodzina = true) {
  // With a time field: "2024-03-01" and "08:15" become "2024-03-01 08:15" before they are read.
  std::string t = Pole(pola, nazwa);
  const std::string g = godzina.empty() ? std::string() : Pole(pola, godzina);
  if (!g.empty()) {
    // Only the arrival date borrows a day this way: ZbudujPrzejazd passes the departure here, so
    // an arrival time alone gets the departure's day.
    if (t.empty() && dzienGodziny != 0) {
      int r = 0, m = 0, d = 0;
      DekodujDate(std::floor(dzienGodziny), r, m, d);
      char b[16];
      std::snprintf(b, sizeof b, "%04d-%02d-%02d", r, m, d);
      t = b;
    }
    // A time with neither a date nor a day to borrow is dropped, and the field then counts as
    // empty.
    if (!t.empty()) t += " " + g;
  }
  if (t.empty()) {
    if (wymagana) throw Wyjatek(cp("brak pola \"") + nazwa + "\"");
    return 0;
  }
  double d = 0;
  if (!CzytajDate(t, d))
    throw Wyjatek(cp("niepoprawna data \"") + t + cp("\" w polu \"") + nazwa +
                  (zGodzina ? cp("\" (RRRR-MM-DD GG:MM lub DD.MM.RRRR GG:MM)")
                            : cp("\" (RRRR-MM-DD lub DD.MM.RRRR)")));
  // Day 0 is "no date" in the records: the years a car record can have exclude it.
  int rok = 0, miesiac = 0, dzien = 0;
  // The range check uses only the day. A time of day cannot move the year.
  DekodujDate(std::floor(d), rok, miesiac, dzien);
  const int ostatni = OstatniRokWpisu();
  // The last year allowed is the next calendar year (OstatniRokWpisu), so dates a little ahead of
  // today pass.
  if (rok < kPierwszyRokWpisu || rok > ostatni)
    throw Wyjatek(cp("data \"") + t + cp("\" w polu \"") + nazwa + cp("\" spoza lat ") +
                  std::to_string(kPierwszyRokWpisu) + "-" + std::to_string(ostatni));
  return d;
}

// An amount from -maks (0 when it cannot be negative) to maks.
int64_t KwotaPola(const PolaWpisu& pola, const std::string& nazwa, int64_t maks, bool ujemna) {
  // An empty cell gives 0, so a missing optional amount is zero rather than an error.
  const std::string t = Pole(pola, nazwa);
  int64_t k = 0;
  if (!t.empty() && !CzytajKwote(t, k))
    throw Wyjatek(cp("niepoprawna kwota \"") + t + cp("\" w polu \"") + nazwa + "\"");
  if (k < 0 && !ujemna) throw Wyjatek(cp("kwota w polu \"") + nazwa + cp("\" nie może być ujemna"));
  // The bound is checked on both sides. For example, with maks of 1 000 zł (10 000 000 units), -1
  // 000,01 zł is refused even where negatives are allowed.
  if (k > maks || k < -maks)
    throw Wyjatek(cp("kwota ") + KwotaTekst(k) + cp(" w polu \"") + nazwa +
                  cp("\" poza zakresem (do ") + KwotaTekst(maks) + ")");
  return k;
}

bool FlagaPola(const PolaWpisu& pola, const std::string& nazwa) {
  bool tak = false;
  // Any text CzytajTak does not know is refused, so a stray word never quietly counts as business.
  if (!CzytajTak(Pole(pola, nazwa), tak))
    throw Wyjatek(cp("niepoprawna wartość \"") + Pole(pola, nazwa) + cp("\" w polu \"") + nazwa +
                  cp("\" (tak lub nie)"));
  return tak;
}

std::unique_ptr<TqpdGenericItem> ZbudujPrzejazd(const PolaWpisu& pola,
                                                std::vector<std::string>* uwagi) {
  // The record is filled and checked by the same editor class a user works with. Its fields are
  // filled here instead of from a window.
  EdycjaTrasy e(nullptr, true, 0);
  e.cbSkad = TekstPola(pola, "skad");
  e.cbDokad = TekstPola(pola, "dokad");
  e.eNazwa = TekstPola(pola, "nazwa");
  // A trip has a name in the editor; from a script or a logger it is its way.
  if (e.eNazwa.empty() && !e.cbSkad.empty() && !e.cbDokad.empty())
    e.eNazwa = e.cbSkad + " - " + e.cbDokad;
  e.cbCel = TekstPola(pola, "cel");
  e.eKierowca = TekstPola(pola, "kierowca");
  e.eOpisPodatkowy = TekstPola(pola, "opis");
  e.eKomentarz = TekstPola(pola, "komentarz");
  e.cbPrywatna = FlagaPola(pola, "prywatny");
  const std::string km = Pole(pola, "km");
  int64_t kmJednostki = 0;
  // Kilometres are read with CzytajKwote, so "12,5" and "1 234,5" work. The limit of 10000·10^6
  // units is one million km.
  if (!km.empty() &&
      (!CzytajKwote(km, kmJednostki) || kmJednostki < 0 || kmJednostki > 10000LL * 1000000))
    throw Wyjatek(cp("niepoprawna liczba kilometrów \"") + km + "\"");
  // The record holds whole kilometres: a logger's fraction is rounded half up.
  e.eOdlegosc = static_cast<int>((kmJednostki + 5000) / 10000);
  // Rounding example: "12,5" is 125000 units, and (125000 + 5000) / 10000 gives 13 km. The note is
  // added only when there was a fraction.
  if (kmJednostki % 10000 != 0 && uwagi)
    uwagi->push_back(km + cp(" km zaokrąglono do ") + std::to_string(e.eOdlegosc) + " km");
  // A departure is required. An arrival is optional and gives 0 when absent.
  const double od = DataPola(pola, "od", true, "godzina_od");
  const double doKiedy = DataPola(pola, "do", false, "godzina_do", od);
  // An arrival equal to the departure passes. Only an earlier one is refused.
  if (doKiedy != 0 && doKiedy < od) throw Wyjatek(cp("przyjazd przed wyjazdem"));
  e.eWyjazdDzien = std::floor(od);
  e.eWyjazdGodzina = LiczbaZGodziny(od);
  e.ePrzyjazdDzien = std::floor(doKiedy);
  e.ePrzyjazdGodzina = doKiedy != 0 ? LiczbaZGodziny(doKiedy) : 0;
  // The trip cost cannot be negative and is handed to the editor in zł, as a double.
  e.eKoszt = static_cast<double>(KwotaPola(pola, "koszt", kMaksKosztuPrzejazdu, false)) / 10000.0;
  // OK runs the editor's own steps on the filled fields. The built record is then taken from the
  // editor.
  e.OK();
  return e.ZabierzNowy();
}

std::unique_ptr<TqpdGenericItem> ZbudujKoszt(const PolaWpisu& pola) {
  EdycjaKosztu e(nullptr, 0);
  e.eNazwa = TekstPola(pola, "nazwa");
  e.cbCel = TekstPola(pola, "cel");
  e.eOpisPodatkowy = TekstPola(pola, "opis");
  e.eKomentarz = TekstPola(pola, "komentarz");
  e.cbPrywatna = FlagaPola(pola, "prywatny");
  // The check is made here, because KwotaPola would read an empty cell as 0.
  if (Pole(pola, "kwota").empty()) throw Wyjatek(cp("brak pola \"kwota\""));
  // Negative amounts are allowed, so a correction can lower costs.
  const int64_t kwota = KwotaPola(pola, "kwota", kMaksKwotyKosztu, true);
  e.eKwota = static_cast<double>(kwota) / 10000.0;
  e.eData = std::floor(DataPola(pola, "data", true, {}, 0, false));
  // Net and VAT must come together: one of them alone is refused.
  const bool maNetto = !Pole(pola, "netto").empty(), maVat = !Pole(pola, "vat").empty();
  if (maNetto != maVat) throw Wyjatek(cp("kwotę netto i VAT podaje się razem"));
  // When both are absent, both read as 0, and the sign check below then passes for any amount.
  const int64_t netto = KwotaPola(pola, "netto", kMaksKwotyKosztu, true),
                vat = KwotaPola(pola, "vat", kMaksKwotyKosztu, true);
  // The parts of a cost (or of a correction's minus) have the sign of the whole.
  if ((kwota >= 0 && (netto < 0 || vat < 0)) || (kwota < 0 && (netto > 0 || vat > 0)))
    throw Wyjatek(cp("kwota netto ") + KwotaTekst(netto) + " i VAT " + KwotaTekst(vat) +
                  cp(" muszą mieć znak kwoty ") + KwotaTekst(kwota));
  // The sum must match to the unit: netto 100,00 plus VAT 23,00 must give kwota 123,00.
  if (maNetto && netto + vat != kwota)
    throw Wyjatek(cp("kwota netto ") + KwotaTekst(netto) + " i VAT " + KwotaTekst(vat) +
                  cp(" nie dają kwoty ") + KwotaTekst(kwota));
  const std::string r = Pole(pola, "rodzaj");
  // An explicit kind must be known, or the row is refused. With no kind cell, the kind is guessed
  // from the cost's name, and an unknown name then gives Inny.
  const RodzajKosztu rodzaj = r.empty() ? ZgadnijRodzajKosztu(e.eNazwa) : RodzajZKomorki(r);
  e.OK();
  std::unique_ptr<TKosztSamochodu> k = e.ZabierzNowy();
  // The editor keeps amounts in zł: the exact amount typed is stored.
  k->Cur[1] = kwota;
  // With net and VAT, both go with the record. Otherwise only the kind and the gross amount are
  // given.
  if (maNetto)
    UstawNettoIVatKosztu(*k, netto, vat, rodzaj);
  else
    UstawKwotyKosztu(*k, KwotyKosztu{.rodzaj = rodzaj, .brutto = kwota});
  return k;
}

// The prefix put in front of each message about a row, for example "wiersz 7: ".
std::string TekstWiersza(int linia) {
  return "wiersz " + std::to_string(linia) + ": ";
}

std::string Bajt(char c) {
  char b[8];
  // The cast to unsigned char keeps bytes above 0x7F from printing as negative numbers. The char
  // value -1, for example, gives "0xFF".
  std::snprintf(b, sizeof b, "0x%02X", static_cast<unsigned char>(c));
  return b;
}

// Whether the file is UTF-8 (base/KodowaniePliku.h); a byte that is neither is refused
// with its line.
bool JestUtf8(const std::string& t, bool znacznik) {
  // When a byte fits neither encoding, the message names its line and its value in hex.
  const KodowaniePliku k = ZgadnijKodowaniePliku(t, znacznik);
  if (k.zlyBajt)
    throw Wyjatek(TekstWiersza(LiniaBajtu(t, *k.zlyBajt)) + cp("bajt ") + Bajt(t[*k.zlyBajt]) +
                  (k.utf8 ? cp(" nie jest znakiem UTF-8 (plik jest zapisany w UTF-8)")
                          : cp(" nie jest znakiem ani UTF-8, ani Windows-1250")));
  return k.utf8;
}

struct Wiersz {
  int linia;
  std::vector<std::string> pola;
};

// Rows of the file, fields unquoted; a quoted field may hold the separator, doubled
// quotes and line breaks. A quote anywhere else is refused with its line.
std::vector<Wiersz> Wiersze(const std::string& t, char sep) {
  // A small state machine: inside quotes, right after a closing quote, or in plain text. Line
  // numbers count every line break, including those inside quoted fields.
  std::vector<Wiersz> w;
  Wiersz biezacy{1, {}};
  std::string pole;
  // byloPole records that the row has a field even if that field is empty, so ";" alone gives a
  // row of two empty fields, while a blank line gives no row.
  bool wCudzyslowie = false, byloPole = false, poCudzyslowie = false;
  int linia = 1, liniaCudzyslowu = 0;
  // Each row's number is the line where that row starts, so a message points to the right line
  // even after a field that spans several lines.
  auto zly = [&](const char* powod) { throw Wyjatek(TekstWiersza(linia) + cp(powod)); };
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (wCudzyslowie) {
      if (c == '"') {
        // Inside quotes a doubled quote is one quote character, and a single quote closes the
        // field.
        if (i + 1 < t.size() && t[i + 1] == '"') {
          pole += '"';
          ++i;
        } else {
          wCudzyslowie = false;
          poCudzyslowie = true;
        }
      } else {
        if (c == '\n') ++linia;
        pole += c;
      }
      continue;
    }
    if (c == '"') {
      // An opening quote may follow only blanks, which are thrown away. One inside text, or a
      // second quote after a closed field, is refused.
      if (poCudzyslowie || pole.find_first_not_of(" \t") != std::string::npos)
        zly("cudzysłów w środku pola (pole z cudzysłowem ujmuje się całe w cudzysłów, a "
            "cudzysłów w nim podwaja)");
      pole.clear();
      wCudzyslowie = true;
      byloPole = true;
      liniaCudzyslowu = linia;
    } else if (c == sep) {
      biezacy.pola.push_back(pole);
      pole.clear();
      byloPole = true;
      poCudzyslowie = false;
    } else if (c == '\n' || c == '\r') {
      // "\r\n", a lone "\r" and a lone "\n" each end one line.
      if (c == '\r' && i + 1 < t.size() && t[i + 1] == '\n') ++i;
      if (byloPole || !pole.empty()) {
        biezacy.pola.push_back(pole);
        w.push_back(std::move(biezacy));
      }
      pole.clear();
      byloPole = false;
      poCudzyslowie = false;
      ++linia;
      biezacy = Wiersz{linia, {}};
    } else if (poCudzyslowie && c != ' ' && c != '\t') {
      zly("tekst po cudzysłowie zamykającym pole");
    } else if (!poCudzyslowie) {
      pole += c;
    }
  }
  // The line given is where the unclosed quote opened, since the parser has reached the end of the
  // text by now.
  if (wCudzyslowie)
    throw Wyjatek(TekstWiersza(liniaCudzyslowu) + cp("cudzysłów otwarty tutaj nie jest zamknięty"));
  // The last row needs no line break after it.
  if (byloPole || !pole.empty()) {
    biezacy.pola.push_back(pole);
    w.push_back(std::move(biezacy));
  }
  return w;
}

char Separator(const std::string& t) {
  // Only the first line, the header, decides. Separators inside quotes are not counted.
  const std::string pierwsza = t.substr(0, t.find('\n'));
  size_t srednikow = 0, przecinkow = 0;
  bool wCudzyslowie = false;
  for (char c : pierwsza) {
    if (c == '"') wCudzyslowie = !wCudzyslowie;
    if (wCudzyslowie) continue;
    if (c == ';') ++srednikow;
    if (c == ',') ++przecinkow;
  }
  // On a tie, including a header with neither sign, the separator is a semicolon.
  return srednikow >= przecinkow ? ';' : ',';
}

}  // namespace

// Reads an amount in ten-thousandths of a unit, with up to four decimals. Blanks may appear
// anywhere, and a currency word may end it.
bool CzytajKwote(const std::string& tekst, int64_t& kwota) {
  std::string t;
  for (char c : tekst)
    if (c != ' ' && c != '\xA0' && c != '\t') t += c;
  const std::string male = MaleLitery(t);
  // The currency word is cut only when something is left in front of it. The size check means a
  // text made only of the word is kept and then fails as no number.
  for (const char* waluta : {"z\xB3", "zl", "pln"})
    if (male.size() > std::strlen(waluta) && male.ends_with(waluta)) {
      t.resize(t.size() - std::strlen(waluta));
      break;
    }
  bool minus = false;
  size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) minus = t[i++] == '-';
  // With both "." and ",", or one of them more than once, all but a last different one
  // part thousands: "1.234,50", "1,234.50", "1.234.567".
  const size_t ostatni = t.find_last_of(".,");
  // A single separator that appears once is decimal: "1.234" reads as 1,234 zł (12340 units), not
  // as one thousand.
  char tysiace = 0;
  if (ostatni != std::string::npos) {
    const char inny = t[ostatni] == '.' ? ',' : '.';
    if (t.find(inny) != std::string::npos)
      tysiace = inny;
    else if (t.find(t[ostatni]) != ostatni)
      tysiace = t[ostatni];
  }
  if (tysiace) {
    // When the last separator is itself the thousands sign, as in "1.234.567", the whole text is
    // grouped. Otherwise grouping stops at the decimal sign.
    const size_t koniec = t[ostatni] == tysiace ? t.size() : ostatni;
    std::string calosc;
    size_t grupa = 0;
    bool pierwsza = true;
    for (size_t j = i; j < koniec; ++j) {
      if (t[j] == tysiace) {
        // Groups must be well formed: the first has 1 to 3 digits and the others exactly 3, so
        // "12.34.567" is refused.
        if (grupa == 0 || grupa > 3 || (!pierwsza && grupa != 3)) return false;
        pierwsza = false;
        grupa = 0;
      } else {
        calosc += t[j];
        ++grupa;
      }
    }
    if (grupa != 3) return false;
    // "1.234,50" becomes "1234,50" here, and the plain reading below then gives 12345000.
    t = t.substr(0, i) + calosc + t.substr(koniec);
  }
  int64_t calosc = 0, ulamek = 0;
  int cyfrCalosci = 0, cyfrUlamka = 0;
  for (; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++cyfrCalosci) {
    // This check keeps the whole part to at most twelve digits, so the multiplication by 10000
    // below cannot overflow int64_t.
    if (calosc > 99999999999LL) return false;
    calosc = calosc * 10 + (t[i] - '0');
  }
  if (i < t.size() && (t[i] == ',' || t[i] == '.')) {
    for (++i; i < t.size() && t[i] >= '0' && t[i] <= '9'; ++i, ++cyfrUlamka) {
      // A fifth decimal is refused rather than rounded.
      if (cyfrUlamka == 4) return false;
      ulamek = ulamek * 10 + (t[i] - '0');
    }
  }
  // Nothing may follow the number, and at least one digit is needed: "-" alone and "," alone are
  // refused, while ",5" is read as 5000.
  if (i != t.size() || cyfrCalosci + cyfrUlamka == 0) return false;
  // The fraction is padded to four digits: ",5" gives 5000 and ",05" gives 500.
  for (int k = cyfrUlamka; k < 4; ++k) ulamek *= 10;
  kwota = (calosc * 10000 + ulamek) * (minus ? -1 : 1);
  return true;
}

bool CzytajDate(const std::string& tekst, double& data) {
  std::string t = tekst;
  Przytnij(t);
  int r = 0, m = 0, d = 0, g = 0, mi = 0, s = 0, n = 0;
  const char* c = t.c_str();
  int przeczytane = 0;
  // ISO form must be exactly ten characters, "2024-03-01". The dotted form takes one- or two-digit
  // day and month and a four-digit year, "1.3.2024".
  if (std::sscanf(c, "%4d-%2d-%2d%n", &r, &m, &d, &przeczytane) == 3 && przeczytane == 10) {
  } else if (std::sscanf(c, "%2d.%2d.%4d%n", &d, &m, &r, &przeczytane) == 3 && przeczytane >= 8 &&
             r >= 1000) {
  } else {
    return false;
  }
  // The date may be followed by "T" or a blank and then a time, as in "2024-03-01T08:15".
  std::string czas = t.substr(static_cast<size_t>(przeczytane));
  if (!czas.empty() && (czas[0] == 'T' || czas[0] == ' ')) czas.erase(0, 1);
  Przytnij(czas);
  if (!czas.empty()) {
    // The first %n marks the end after the minutes, and the second, if seconds follow, moves it
    // on. n must cover the whole rest, so nothing may trail the time.
    const int p = std::sscanf(czas.c_str(), "%2d:%2d%n:%2d%n", &g, &mi, &n, &s, &n);
    if (p < 2 || static_cast<size_t>(n) != czas.size() || g > 23 || mi > 59 || s > 59 || g < 0 ||
        mi < 0 || s < 0)
      return false;
    if (p == 2) s = 0;
  }
  // Dates like 31.02 pass the scan and are refused here.
  if (!PoprawnaData(r, m, d)) return false;
  data = KodujDate(r, m, d) + KodujCzas(g, mi, s);
  return true;
}

int OstatniRokWpisu() {
  // The year of today's date plus one.
  int rok = 0, miesiac = 0, dzien = 0;
  DekodujDate(std::floor(Teraz()), rok, miesiac, dzien);
  return rok + 1;
}

std::unique_ptr<TqpdGenericItem> ZbudujWpis(RodzajWpisow rodzaj, const PolaWpisu& pola,
                                            std::vector<std::string>* uwagi) {
  // Only trips give notes, such as rounded kilometres. Costs never add any.
  return rodzaj == RodzajWpisow::Przejazdy ? ZbudujPrzejazd(pola, uwagi) : ZbudujKoszt(pola);
}

const std::vector<std::string>& NazwyPolWpisu(RodzajWpisow rodzaj) {
  return NazwyPol(rodzaj);
}

// Reads "pole=kolumna" pairs. Field names are normalized and must be known fields. Column names
// are kept as typed and are normalized only when matched to the header. A field given twice keeps
// its last column.
std::map<std::string, std::string> CzytajMapeKolumn(RodzajWpisow rodzaj, const std::string& tekst) {
  std::map<std::string, std::string> mapa;
  const auto& nazwy = NazwyPol(rodzaj);
  // A comma ends a pair only before another field's name: "kwota=Wartość, zł" is one pair.
  auto koniecPary = [&](size_t od) {
    // For example, "kwota=Wartość, zł,data=Dzień" splits at the second comma only, because only
    // there does a field name with "=" follow.
    for (size_t k = tekst.find(',', od); k != std::string::npos; k = tekst.find(',', k + 1)) {
      const size_t r = tekst.find('=', k + 1);
      // A comma followed only by commas and blanks ends the pair, so a trailing ", " is not glued
      // to the column name.
      if (tekst.find_first_not_of(" ,", k) == std::string::npos) return k;
      if (r != std::string::npos &&
          std::find(nazwy.begin(), nazwy.end(), NazwaKolumny(tekst.substr(k + 1, r - k - 1))) !=
              nazwy.end())
        return k;
    }
    return tekst.size();
  };
  size_t p = 0;
  // The loop runs while p is at most the text's size and stops once p passes the end. Empty pieces
  // between commas are skipped.
  while (p <= tekst.size()) {
    const size_t k = koniecPary(p);
    const std::string para = tekst.substr(p, k - p);
    p = k + 1;
    if (para.empty()) continue;
    const size_t r = para.find('=');
    if (r == std::string::npos)
      throw Wyjatek(cp("niepoprawne przypisanie kolumny \"") + para + cp("\" (pole=kolumna)"));
    const std::string pole = NazwaKolumny(para.substr(0, r));
    if (std::find(nazwy.begin(), nazwy.end(), pole) == nazwy.end())
      throw Wyjatek(cp("nieznane pole \"") + pole + "\"");
    mapa[pole] = para.substr(r + 1);
  }
  return mapa;
}

namespace {

struct WierszWpisu {
  int linia;
  PolaWpisu pola;
};

// The rows of the file as fields, the header's columns matched to them.
std::vector<WierszWpisu> CzytajPlikWpisow(RodzajWpisow rodzaj, const std::string& bajty,
                                          const std::map<std::string, std::string>& kolumny) {
  // Three leading bytes are cut off when present, and their presence is passed on to the encoding
  // check.
  std::string t = bajty;
  const bool znacznik = t.starts_with("\xEF\xBB\xBF");
  if (znacznik) t.erase(0, 3);
  // A NUL byte is refused at once, with its line, before any other check.
  if (const size_t nul = t.find('\0'); nul != std::string::npos)
    throw Wyjatek(TekstWiersza(LiniaBajtu(t, nul)) + cp("bajt NUL (to nie jest plik tekstowy)"));
  const bool utf8 = JestUtf8(t, znacznik);
  const char sep = Separator(t);
  std::vector<Wiersz> wiersze = Wiersze(t, sep);
  // A file with no rows at all has no header, so it is refused.
  if (wiersze.empty()) throw Wyjatek(cp("Plik jest pusty: brak wiersza z nazwami kolumn."));
  // Conversion is done per field, after splitting, so a row's number is known when a character has
  // no Windows-1250 form.
  for (auto& w : wiersze)
    for (auto& p : w.pola) {
      if (!utf8) continue;
      std::string niepasujacy;
      auto cp1250 = Utf8NaCp1250(p, &niepasujacy);
      if (!cp1250)
        throw Wyjatek(TekstWiersza(w.linia) + cp("znak spoza strony kodowej Windows-1250: ") +
                      niepasujacy);
      p = *cp1250;
    }

  // Which column holds which field: the names mapped first, then the fields' own names,
  // then the names exports use for the fields not mapped.
  std::map<std::string, std::string> szukane;  // column name as matched -> field
  std::set<std::string> zmapowane;
  for (const auto& [pole, kolumna] : kolumny) zmapowane.insert(pole);
  for (const auto& [nazwa, pole] : InneNazwyKolumn(rodzaj))
    if (!zmapowane.count(pole)) szukane[nazwa] = pole;
  for (const std::string& pole : NazwyPol(rodzaj))
    if (!zmapowane.count(pole)) szukane[pole] = pole;
  // Mapped columns are put in last, so a mapped column wins over a column name that otherwise
  // means another field.
  for (const auto& [pole, kolumna] : kolumny) szukane[NazwaKolumny(kolumna)] = pole;
  std::map<size_t, std::string> polaKolumn;
  const Wiersz& naglowek = wiersze.front();
  std::map<std::string, size_t> kolumnyPol;
  std::vector<size_t> kolumnyTypu;
  for (size_t k = 0; k < naglowek.pola.size(); ++k) {
    const std::string nazwa = NazwaKolumny(naglowek.pola[k]);
    auto it = szukane.find(nazwa);
    // The exact name is tried first, then the name without its unit, so "Kwota [zł]" finds
    // "kwota".
    if (it == szukane.end()) it = szukane.find(BezJednostki(nazwa));
    if (it == szukane.end()) {
      if (rodzaj == RodzajWpisow::Przejazdy && KolumnaTypu(nazwa)) kolumnyTypu.push_back(k);
      continue;
    }
    // Two columns giving the same field are refused, and their positions in the message count from
    // 1.
    if (const auto [jest, nowe] = kolumnyPol.emplace(it->second, k); !nowe)
      throw Wyjatek(TekstWiersza(naglowek.linia) + cp("pole \"") + it->second +
                    cp("\" ma dwie kolumny (") + std::to_string(jest->second + 1) + " i " +
                    std::to_string(k + 1) + ")");
    polaKolumn[k] = it->second;
  }
  // A type column not mapped: taken when its words say which trip is private, refused
  // when they do not (a private trip must never go silently into the business record).
  for (size_t k : kolumnyTypu) {
    // A mapped or named "prywatny" column always wins. After the first type column is taken, this
    // check ends the loop.
    if (kolumnyPol.count("prywatny")) break;
    const std::string nazwa = NazwaKolumny(naglowek.pola[k]);
    // A column named "sluzbowy" or "sluzbowa" is refused whatever it holds, since its yes and no
    // would read the reverse of "prywatny".
    bool slowa = nazwa != "sluzbowy" && nazwa != "sluzbowa";
    // Every data row is checked. Empty cells pass, but any word that is not a type word refuses
    // the column.
    for (size_t i = 1; i < wiersze.size() && slowa; ++i) {
      const auto& pola = wiersze[i].pola;
      const std::string w = k < pola.size() ? NazwaKolumny(pola[k]) : std::string();
      slowa = w.empty() || SlowoTypu(w) >= 0;
    }
    if (!slowa)
      throw Wyjatek(TekstWiersza(naglowek.linia) + cp("kolumna \"") + naglowek.pola[k] +
                    cp("\" wygląda na typ przejazdu, ale jej wartości nie mówią, który "
                       "przejazd jest prywatny: przypisz ją polu \"prywatny\" (prywatny=") +
                    naglowek.pola[k] +
                    cp("; tak, 1, prywatny, P znaczą przejazd prywatny, nie, 0, służbowy, S - "
                       "służbowy)"));
    kolumnyPol.emplace("prywatny", k);
    polaKolumn[k] = "prywatny";
  }
  // Required columns are checked after the type column is chosen.
  for (const std::string& wymagane : WymaganeKolumny(rodzaj))
    if (!kolumnyPol.count(wymagane))
      throw Wyjatek(
          TekstWiersza(naglowek.linia) + cp("brak kolumny \"") + wymagane +
          cp("\" (nazwy kolumn w pierwszym wierszu; kolumnę o innej nazwie przypisz polu)"));

  std::vector<WierszWpisu> wynik;
  // Row 0 is the header. Each data row keeps its line number and only the cells of matched
  // columns.
  for (size_t i = 1; i < wiersze.size(); ++i) {
    WierszWpisu w{wiersze[i].linia, {}};
    for (const auto& [k, pole] : polaKolumn)
      if (k < wiersze[i].pola.size()) w.pola[pole] = wiersze[i].pola[k];
    wynik.push_back(std::move(w));
  }
  return wynik;
}

// A record as it is compared with those already on a list. The kind of a cost is left
// out: a file imported before kinds were read is not added again.
std::string KluczWpisu(TObject& w) {
  // A record is compared by its written bytes, so two records match only when every stored element
  // matches.
  tQpdStream s;
  auto* koszt = dynamic_cast<TKosztSamochodu*>(&w);
  // The cost's kind is zeroed just while the record is written and then restored, so the record is
  // left as it was.
  const int32_t rodzaj = koszt ? koszt->Int[kElementRodzajuKosztu] : 0;
  if (koszt) koszt->Int[kElementRodzajuKosztu] = 0;
  s.WriteObject(&w);
  if (koszt) koszt->Int[kElementRodzajuKosztu] = rodzaj;
  return s.Zabierz();
}

std::string OpisWpisu(const TqpdGenericItem& w) {
  // A record that is not a trip is taken to be a cost. The list's description has its bold tags
  // removed for plain text.
  std::string t = dynamic_cast<const TStalaTrasa*>(&w)
                      ? static_cast<const TStalaTrasa&>(w).OpisHtmlDoListy()
                      : static_cast<const TKosztSamochodu&>(w).OpisHtmlDoListy();
  ZamienTekst("<b>", "", t);
  ZamienTekst("</b>", "", t);
  return t;
}

// Where a row goes: its list and import, or none (with the reason).
struct CelWiersza {
  const tQpdList* lista = nullptr;
  ImportWpisow* import = nullptr;
  std::string powod;
};

// Builds each row's record (the first bad row stops all) and hands it to the list
// `cel` names; rows for no list go to `poza`.
void Rozdziel(RodzajWpisow rodzaj, const std::vector<WierszWpisu>& wiersze,
              const std::function<CelWiersza(const std::string& numer)>& cel,
              std::vector<WierszBezSamochodu>& poza, std::vector<std::string>& uwagi) {
  // Per list, the keys of the records already on it, read once on the list's first use.
  std::map<const tQpdList*, std::unordered_set<std::string>> istniejace;
  for (const WierszWpisu& w : wiersze) {
    std::unique_ptr<TqpdGenericItem> wpis;
    std::vector<std::string> uwagiWiersza;
    try {
      // Every row's record is built before its car is checked, so a bad row stops the import even
      // when it belongs to no car.
      wpis = ZbudujWpis(rodzaj, w.pola, &uwagiWiersza);
    } catch (const std::exception& e) {
      std::string powod = e.what();
      // A leading '%' of the message is dropped before the row prefix is put in front of it.
      if (!powod.empty() && powod[0] == '%') powod.erase(0, 1);
      throw Wyjatek(TekstWiersza(w.linia) + powod);
    }
    // The registration number is read as the row has it. The cel function matches it by
    // KluczNumeruRejestracyjnego.
    const std::string numer = Pole(w.pola, "samochod");
    const CelWiersza c = cel(numer);
    if (!c.lista) {
      poza.push_back({w.linia, numer, OpisWpisu(*wpis), c.powod});
      continue;
    }
    // Notes are kept only for rows that reach a list. A row with no list keeps its description and
    // reason in `poza`.
    for (const std::string& u : uwagiWiersza) uwagi.push_back(TekstWiersza(w.linia) + u);
    auto [it, nowa] = istniejace.try_emplace(c.lista);
    if (nowa)
      for (int i = 0; i < c.lista->N(); ++i)
        it->second.insert(KluczWpisu(*const_cast<tQpdList*>(c.lista)->Get(i)));
    // A record equal to one already on the list is only counted in pominiete.
    if (it->second.count(KluczWpisu(*wpis))) {
      ++c.import->pominiete;
      continue;
    }
    c.import->nowe.push_back(std::move(wpis));
  }
}

}  // namespace

ImportWpisow PrzygotujImport(RodzajWpisow rodzaj, const std::string& bajty,
                             const std::map<std::string, std::string>& kolumny,
                             const tQpdList& lista, const std::string& numerSamochodu) {
  // One list: a row with no number always goes to it. A row with a number goes there only when its
  // key equals the chosen car's, and with an empty `klucz` only rows with no number do.
  ImportWpisow import;
  const std::string klucz = KluczNumeruRejestracyjnego(numerSamochodu);
  Rozdziel(
      rodzaj, CzytajPlikWpisow(rodzaj, bajty, kolumny),
      [&](const std::string& numer) {
        if (numer.empty() || (!klucz.empty() && KluczNumeruRejestracyjnego(numer) == klucz))
          return CelWiersza{&lista, &import, {}};
        return CelWiersza{nullptr, nullptr, cp("inny samochód")};
      },
      import.inne, import.uwagi);
  return import;
}

ImportDoSamochodow PrzygotujImportSamochodow(RodzajWpisow rodzaj, const std::string& bajty,
                                             const std::map<std::string, std::string>& kolumny,
                                             tQpdList& samochody, TSamochod* tylko) {
  // Cars are found by their registration key. For a key two cars share, emplace keeps the first
  // car.
  std::map<std::string, TSamochod*> wgNumeru;
  for (int i = 0; i < samochody.N(); ++i)
    if (auto* s = dynamic_cast<TSamochod*>(samochody.Get(i)))
      wgNumeru.emplace(KluczNumeruRejestracyjnego(s->MStr[1]), s);
  ImportDoSamochodow wynik;
  std::map<TSamochod*, size_t> miejsca;
  // The imports are kept by index: the vector grows while rows are handed out.
  std::vector<std::unique_ptr<ImportWpisow>> importy;
  Rozdziel(
      rodzaj, CzytajPlikWpisow(rodzaj, bajty, kolumny),
      [&](const std::string& numer) {
        // A row with no number goes to `tylko`. Without `tylko` it goes nowhere.
        TSamochod* s = tylko;
        if (!numer.empty()) {
          const auto it = wgNumeru.find(KluczNumeruRejestracyjnego(numer));
          if (it == wgNumeru.end())
            return CelWiersza{nullptr, nullptr, cp("w pliku danych nie ma takiego samochodu")};
          // With `tylko`, a row naming any other known car is set aside, never added to it.
          if (tylko && it->second != tylko)
            return CelWiersza{nullptr, nullptr, cp("inny samochód niż wybrany")};
          s = it->second;
        }
        if (!s) return CelWiersza{nullptr, nullptr, cp("wiersz nie podaje samochodu")};
        // Each car gets one import on its first row. Imports are held through unique_ptr, so the
        // pointer handed out stays valid as the vector grows.
        auto [it, nowe] = miejsca.emplace(s, importy.size());
        if (nowe) importy.push_back(std::make_unique<ImportWpisow>());
        const tQpdList* lista =
            rodzaj == RodzajWpisow::Przejazdy ? s->Przejazdy.get() : s->Koszty.get();
        return CelWiersza{lista, importy[it->second].get(), {}};
      },
      wynik.bezSamochodu, wynik.uwagi);
  // miejsca is ordered by pointer, so the cars are put back in the order of their first rows
  // before the results are built.
  std::vector<TSamochod*> kolejnosc(importy.size());
  for (const auto& [s, i] : miejsca) kolejnosc[i] = s;
  for (size_t i = 0; i < importy.size(); ++i)
    wynik.samochody.emplace_back(kolejnosc[i], std::move(*importy[i]));
  return wynik;
}

void DodajWpisy(ImportWpisow& import, tQpdList& lista) {
  // The limit is checked before anything is added, so a list is never left half filled.
  if (lista.N() + static_cast<int>(import.nowe.size()) > 32767)
    throw Wyjatek(cp("Lista zmieści najwyżej 32767 pozycji: tyle wpisów już nie dodam."));
  // The list takes ownership of each record, and `nowe` is emptied, so calling again adds nothing
  // twice.
  for (auto& w : import.nowe) lista.Add(w.release());
  import.nowe.clear();
}

}  // namespace drogowid
