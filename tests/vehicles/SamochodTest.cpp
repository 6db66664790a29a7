/*
 * Checks how a car record, its fixed trips and its costs are written to and read back from a data
 * stream, byte for byte. The helpers store one object or a whole list into a `tQpdStream`, and
 * `CzytajListe` reads a list back and requires every byte to be consumed. The tests cover the
 * default layout, optional loan and depreciation blocks, truncated input, a full round trip,
 * export columns, copying and equality, list descriptions, class registration and the field walk
 * reported through `OdbiorcaPol`. Each test registers the car classes first, so lists can rebuild
 * objects of these classes while reading.
 */
#include "vehicles/Samochod.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/Kodowanie.h"
#include "finance/DaneKredytu.h"
#include "store/QpdStream.h"
#include "store/RejestrKlas.h"
#include "support/Srodowisko.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/StalaTrasa.h"

namespace drogowid {
namespace {

using test::RowneBajty;

class Samochody : public ::testing::Test {
 protected:
  // Registering before every test lets a list being read create cars, trips and costs from the
  // class numbers stored in the stream.
  void SetUp() override { RejestrujKlasySamochodow(); }
};

// An empty TDane: plain texts empty, the token texts "||" and "|".
std::string PustyTDane() {
  // 26 + 4 + 3 + 6 bytes, so each empty TDane takes 39 bytes and two of them take 78.
  return std::string(26, '\0') + std::string("\x02\x00||", 4) + std::string("\x01\x00|", 3) +
         std::string(6, '\0');
}

std::string Body(const tQpdObject& o) {
  tQpdStream s;
  o.Store(s);
  return s.Bajty();
}

// A list body holding the objects, as a data file holds it.
std::string Lista(std::vector<std::unique_ptr<TObject>> wpisy) {
  tQpdList lista;
  for (auto& w : wpisy) lista.Add(std::move(w));
  tQpdStream s;
  lista.WriteToStream(s);
  return s.Bajty();
}

std::unique_ptr<tQpdList> CzytajListe(const std::string& bajty) {
  auto lista = std::make_unique<tQpdList>();
  tQpdStream s(bajty);
  lista->ReadFromStream(s);
  // Any byte left unread means the list and the stream disagree on where an object ends.
  EXPECT_EQ(s.Pozostalo(), 0u);
  return lista;
}

TEST_F(Samochody, DomyslnySamochodNaDysku) {
  const std::string oczekiwane = std::string(6026, '\0')  // the mega item body
                                 + PustyTDane() + PustyTDane() + std::string(291, '\0')  // tax data
                                 + std::string(2, '\0')       // no loan, no schedule
                                 + std::string(199, '\0')     // reserved
                                 + std::string(5 * 6, '\0');  // five empty lists
  // Neither block flag is set on a default car, so neither the loan nor the depreciation block
  // follows the two flag bytes.
  EXPECT_TRUE(RowneBajty(Body(TSamochod{}), oczekiwane));

  std::vector<std::unique_ptr<TObject>> wpisy;
  wpisy.push_back(std::make_unique<TSamochod>());
  // A list body is its header followed by the same body bytes that `Body` produces for the car.
  EXPECT_TRUE(RowneBajty(Lista(std::move(wpisy)),
                         std::string("\x01\x00\x01\x00\x00\x00\x25\x28", 8) + oczekiwane));
}

TEST_F(Samochody, ListaZJednaDomyslnaTrasa) {
  std::vector<std::unique_ptr<TObject>> wpisy;
  wpisy.push_back(std::make_unique<TStalaTrasa>());
  const std::string bajty = Lista(std::move(wpisy));
  EXPECT_TRUE(RowneBajty(
      bajty, std::string("\x01\x00\x01\x00\x00\x00\x26\x28", 8) + std::string(253, '\0')));
  auto lista = CzytajListe(bajty);
  ASSERT_EQ(lista->N(), 1);
  EXPECT_NE(dynamic_cast<TStalaTrasa*>(lista->Get(0)), nullptr);
}

TEST_F(Samochody, SamaAmortyzacjaIdzieZarazPoListach) {
  TSamochod s;
  s.MaAmortyzacje = true;
  s.Amortyzacja[0] = 7;
  s.Amortyzacja[RozmiarDanychAmortyzacji - 1] = 9;
  s.Kredyt[0] = 5;  // no flag: not written
  const std::string bajty = Body(s);
  const std::string domyslny = Body(TSamochod{});
  // Only the depreciation block is added: the loan byte was set, but `MaKredyt` stays false.
  ASSERT_EQ(bajty.size(), domyslny.size() + RozmiarDanychAmortyzacji);
  // 6026 + 78 + 291 is the offset of the first flag byte; one further on is the depreciation flag,
  // set here.
  EXPECT_EQ(bajty[6026 + 78 + 291 + 1], '\x01');
  // The depreciation block starts right where a default body would end, that is, after the lists.
  EXPECT_EQ(bajty[domyslny.size()], '\x07');
  EXPECT_EQ(bajty.back(), '\x09');

  TSamochod po;
  // Filled with 0xEE so that the checks below prove `Load` clears a block the file lacks, rather
  // than leaving old bytes in place.
  po.Kredyt.fill(0xEE);  // whatever it held, an absent block reads as zeros
  tQpdStream strumien(bajty);
  po.Load(strumien);
  EXPECT_EQ(strumien.Pozostalo(), 0u);
  // A block not in the file takes no memory until something is written into it.
  EXPECT_FALSE(po.Kredyt.Obecny());
  EXPECT_TRUE(po.Amortyzacja.Obecny());
  // Reading through a const reference must not create the block; the `Obecny` check after it
  // confirms it is still absent.
  const TSamochod& staly = po;
  EXPECT_EQ(staly.Kredyt[RozmiarDanychKredytu - 1], 0);
  EXPECT_EQ(TDaneKredytu(staly.Kredyt), TDaneKredytu());
  EXPECT_FALSE(po.Kredyt.Obecny());
  EXPECT_FALSE(po.MaKredyt);
  EXPECT_TRUE(po.MaAmortyzacje);
  EXPECT_TRUE(std::all_of(po.Kredyt.begin(), po.Kredyt.end(), [](auto b) { return b == 0; }));
  EXPECT_EQ(po.Amortyzacja, s.Amortyzacja);
}

std::unique_ptr<TSamochod> PelnySamochod() {
  auto s = std::make_unique<TSamochod>();
  s->MStr[1] = "WR 12345";
  s->MStr[2] = "Fiat Panda";
  s->MStr[5] = "linia 1\r\nlinia 2";
  s->MInt[4] = 123456;
  s->MCur[2] = 45'000'0000;
  s->MBool[1] = true;
  s->MDate[3] = 38000.5;
  // 30001 characters, long enough to force the long text form, so that form's round trip is
  // covered too.
  s->Str[0] = std::string(30001, 'x');  // a long-form text in the base group
  // Parties as a load leaves them (no defaults left to fill in).
  s->Wlasciciel.id = "WLASC";
  s->Wlasciciel.Nazwa = cp("Właściciel");
  s->Wlasciciel.Firma = cp("Właściciel");
  s->Wlasciciel.Adres = s->Wlasciciel.AdresWysylki = "Polna 1";
  s->Uzytkownik.id = "JK";
  s->Uzytkownik.Nazwa = "Jan Kowalski";
  s->Uzytkownik.ImieNazwisko = "Jan Kowalski";
  s->Uzytkownik.Dowod = "ABC";
  s->DaneSkarboweUzytkownika.Nazwisko = "Kowalski";
  s->DaneSkarboweUzytkownika.DataUrodzenia = 29000;
  s->MaKredyt = true;
  s->MaAmortyzacje = true;
  // `i * 7` wraps within unsigned char, which gives every byte a distinct pattern and makes a
  // shifted block show up as a mismatch.
  for (size_t i = 0; i < s->Kredyt.size(); ++i) s->Kredyt[i] = static_cast<unsigned char>(i * 7);
  for (size_t i = 0; i < s->Amortyzacja.size(); ++i)
    s->Amortyzacja[i] = static_cast<unsigned char>(i * 3 + 1);
  s->Rezerwa[0] = 1;
  s->Rezerwa[198] = 2;
  for (int i = 0; i < 3; ++i) {
    auto t = std::make_unique<TStalaTrasa>();
    t->Str[1] = "Trasa " + std::to_string(i);
    t->Int[1] = 10 + i;
    t->Cur[1] = 12'3456;
    t->Date[1] = 38000 + i + 0.25;
    s->Przejazdy->Add(std::move(t));
  }
  auto k = std::make_unique<TKosztSamochodu>();
  k->Str[1] = "Paliwo";
  k->Cur[1] = 250'0000;
  s->Koszty->Add(std::move(k));
  // Reserved lists keep whatever another edition put there.
  s->Lista5->Add(std::make_unique<TKosztSamochodu>());
  return s;
}

TEST_F(Samochody, PelnySamochodWracaRownyIBajtWBajt) {
  std::vector<std::unique_ptr<TObject>> wpisy;
  wpisy.push_back(PelnySamochod());
  // A default car after the full one checks that reading the full car stops exactly at its end.
  wpisy.push_back(std::make_unique<TSamochod>());
  const std::string bajty = Lista(std::move(wpisy));

  auto lista = CzytajListe(bajty);
  ASSERT_EQ(lista->N(), 2);
  auto* po = dynamic_cast<TSamochod*>(lista->Get(0));
  ASSERT_NE(po, nullptr);
  const auto wzor = PelnySamochod();
  // Blocks and reserved bytes are compared directly as well, apart from `Equals`.
  EXPECT_TRUE(po->Equals(wzor.get()));
  EXPECT_EQ(po->Kredyt, wzor->Kredyt);
  EXPECT_EQ(po->Amortyzacja, wzor->Amortyzacja);
  EXPECT_EQ(po->Rezerwa, wzor->Rezerwa);
  ASSERT_EQ(po->Przejazdy->N(), 3);
  auto* trasa = dynamic_cast<TStalaTrasa*>(po->Przejazdy->Get(2));
  ASSERT_NE(trasa, nullptr);
  EXPECT_TRUE(trasa->Equals(dynamic_cast<TqpdGenericItem*>(wzor->Przejazdy->Get(2))));
  // 38000 + 2 + 0.25 for the third trip; the fraction must survive the round trip.
  EXPECT_EQ(trasa->Date[1], 38002.25);
  ASSERT_EQ(po->Koszty->N(), 1);
  EXPECT_EQ(dynamic_cast<TKosztSamochodu*>(po->Koszty->Get(0))->Cur[1], 250'0000);
  EXPECT_EQ(po->Lista5->N(), 1);
  EXPECT_EQ(po->Uzytkownik.Dowod, "ABC");

  tQpdStream znowu;
  lista->WriteToStream(znowu);
  // Writing the loaded list again must reproduce the input, including the reserved list and bytes.
  EXPECT_TRUE(RowneBajty(znowu.Bajty(), bajty));
}

TEST_F(Samochody, UcietyBlokZostawiaResztePusta) {
  const auto wzor = PelnySamochod();
  std::string bajty = Body(*wzor);
  // The depreciation block is the last thing written, so cutting 100 bytes keeps its first
  // `RozmiarDanychAmortyzacji - 100` bytes.
  bajty.resize(bajty.size() - 100);  // ends inside the depreciation block
  TSamochod po;
  tQpdStream s(bajty);
  EXPECT_NO_THROW(po.Load(s));
  EXPECT_EQ(po.Kredyt, wzor->Kredyt);
  // Index `RozmiarDanychAmortyzacji - 101` is the last byte kept; the next index is the first byte
  // lost and must read as zero.
  EXPECT_EQ(po.Amortyzacja[RozmiarDanychAmortyzacji - 101],
            wzor->Amortyzacja[RozmiarDanychAmortyzacji - 101]);
  EXPECT_EQ(po.Amortyzacja[RozmiarDanychAmortyzacji - 100], 0);
  EXPECT_EQ(po.Amortyzacja.back(), 0);
}

TEST_F(Samochody, EksportDoplacaStronyISkarbowe) {
  TSamochod s;
  s.Wlasciciel.id = "W";
  s.DaneSkarboweUzytkownika.resString[19] = "R";
  const std::string linia = s.ExportString('\t');
  const std::string tytul = s.ExportTitleString('\t');
  const auto tabulatory = [](const std::string& t) { return std::count(t.begin(), t.end(), '\t'); };
  // Generic and mega columns, two parties of 25 and a sep each, tax data of 42 and a sep.
  const long kolumny = 11 * 5 + 251 * 5 + 26 + 26 + 43;
  EXPECT_EQ(tabulatory(tytul), kolumny);
  EXPECT_EQ(tabulatory(linia), kolumny);
  EXPECT_NE(tytul.find("\tMd250\tid\tNazwa\t"), std::string::npos);
  EXPECT_NE(tytul.find("\tdowodDataW\t\tid\t"), std::string::npos);
  EXPECT_NE(tytul.find("\tdowodDataW\t\tNazwapelna\t"), std::string::npos);
  EXPECT_EQ(tytul.substr(tytul.size() - 13), "\tresString20\t");
  // 11 * 5 + 251 * 5 = 1310 separators come before the owner's id, which is the first party
  // column.
  EXPECT_NE(linia.find(std::string(1310, '\t') + "W\t"), std::string::npos);
  // `resString[19]` is the last exported value, and its title is `resString20`.
  EXPECT_EQ(linia.substr(linia.size() - 3), "\tR\t");
}

TEST_F(Samochody, KopiaIRownosc) {
  auto zrodlo = PelnySamochod();
  TSamochod cel;
  cel.MaKredyt = true;
  cel.Kredyt[3] = 3;
  cel.Przejazdy->Add(std::make_unique<TStalaTrasa>());
  cel.CopyFrom(zrodlo.get());
  EXPECT_EQ(cel.MStr[1], "WR 12345");
  EXPECT_EQ(cel.Wlasciciel.Nazwa, zrodlo->Wlasciciel.Nazwa);
  EXPECT_EQ(cel.DaneSkarboweUzytkownika.Nazwisko, "Kowalski");
  // The lists, flags, reserved bytes and blocks stay the target's.
  EXPECT_EQ(cel.Przejazdy->N(), 1);
  EXPECT_EQ(cel.Koszty->N(), 0);
  EXPECT_TRUE(cel.MaKredyt);
  EXPECT_FALSE(cel.MaAmortyzacje);
  EXPECT_EQ(cel.Kredyt[3], 3);
  EXPECT_EQ(cel.Rezerwa[0], 0);
  // `Equals` holds even though the trip counts, the depreciation flag and the loan block differ,
  // so it compares none of these.
  EXPECT_TRUE(cel.Equals(zrodlo.get()));

  // Parties compare ignoring letter case; any other difference counts.
  cel.Wlasciciel.Nazwa = cp("WŁAŚCICIEL");
  EXPECT_TRUE(cel.Equals(zrodlo.get()));
  cel.Uzytkownik.telefon = "1";
  EXPECT_FALSE(cel.Equals(zrodlo.get()));
  EXPECT_FALSE(cel.Equals(nullptr));

  // Copying from null resets the fields: the 30001-character text becomes empty.
  cel.CopyFrom(nullptr);
  EXPECT_EQ(cel.Str[0], "");
}

TEST_F(Samochody, OpisyDoList) {
  TSamochod s;
  s.MStr[1] = "WR 1";
  s.MStr[2] = "Fiat";
  // The register number and the make are joined with " - ".
  EXPECT_EQ(OpisSamochodu(s), "WR 1 - Fiat");

  TStalaTrasa t;
  t.Str[1] = "Do klienta";
  t.Str[3] = "Radom";
  t.Str[4] = cp("Kraków");
  t.Int[1] = 180;
  // Bold name, then origin-destination from `Str[3]` and `Str[4]`, then `Int[1]` in km.
  EXPECT_EQ(t.OpisHtmlDoListy(), cp("<b>Do klienta</b> Radom-Kraków, 180 km"));

  TKosztSamochodu k;
  k.Str[1] = "Paliwo";
  k.Str[6] = "koszt";
  k.Cur[1] = 1234'5000;
  // `Cur` holds four decimal places: 12345000 is 1234.50.
  EXPECT_EQ(k.OpisHtmlDoListy(),
            "<b>Paliwo</b> koszt, 1\xA0"
            "234,50 z\xB3");
}

TEST_F(Samochody, RejestracjaKlas) {
  // Registering again must leave each class number mapped to the same name.
  RejestrujKlasySamochodow();  // a second call is harmless
  for (auto [numer, nazwa] : {std::pair{10277, "TSamochod"}, std::pair{10278, "TStalaTrasa"},
                              std::pair{10279, "TKosztSamochodu"}, std::pair{4021, "tQpdItem"}}) {
    const auto* wpis = FindClassByNumber(numer);
    ASSERT_NE(wpis, nullptr) << numer;
    EXPECT_EQ(wpis->Nazwa, nazwa);
  }
}

// Records what a record reports, as "name=value" lines with records and lists nested.
class Zapis : public OdbiorcaPol {
 public:
  // One "prefix + name=value" entry for each reported field, in the order reported.
  std::vector<std::string> linie;
  // The names of the open records, each followed by a dot, for example "Wlasciciel.".
  std::string prefiks;
  void Tekst(std::string_view n, std::string_view w) override { Dodaj(n, std::string(w)); }
  void Liczba(std::string_view n, int64_t w) override { Dodaj(n, std::to_string(w)); }
  void Kwota(std::string_view n, int64_t w) override { Dodaj(n, std::to_string(w)); }
  void Flaga(std::string_view n, bool w) override { Dodaj(n, w ? "1" : "0"); }
  void Data(std::string_view n, double w) override { Dodaj(n, std::to_string(w)); }
  void Blok(std::string_view n, std::string_view b) override { Dodaj(n, std::to_string(b.size())); }
  void PoczatekRekordu(std::string_view n) override { prefiks += std::string(n) + '.'; }
  // Removes the innermost record name: "A.B." becomes "A." and "A." becomes "", because `rfind`
  // returns npos, and npos + 1 is 0.
  void KoniecRekordu() override {
    prefiks.pop_back();
    prefiks.erase(prefiks.rfind('.') + 1);
  }
  void Lista(std::string_view n, const tQpdList* l) override {
    // A null list is recorded as "lista -1".
    Dodaj(n, "lista " + std::to_string(l ? l->N() : -1));
  }
  bool Ma(const std::string& linia) const {
    return std::find(linie.begin(), linie.end(), linia) != linie.end();
  }

 private:
  void Dodaj(std::string_view n, const std::string& w) {
    linie.push_back(prefiks + std::string(n) + '=' + w);
  }
};

TEST_F(Samochody, PolaDoZrzutu) {
  const auto s = PelnySamochod();
  Zapis z;
  s->PodajPola(z);
  EXPECT_TRUE(z.Ma("MStr.1=WR 12345")) << z.linie.size();
  EXPECT_TRUE(z.Ma("Wlasciciel.Adres=Polna 1"));
  EXPECT_TRUE(z.Ma("Uzytkownik.Dowod=ABC"));
  EXPECT_TRUE(z.Ma("DaneSkarboweUzytkownika.Nazwisko=Kowalski"));
  EXPECT_TRUE(z.Ma("MaKredyt=1"));
  EXPECT_TRUE(z.Ma("Przejazdy=lista 3"));
  EXPECT_TRUE(z.Ma("Koszty=lista 1"));
  // Blocks are reported by size only, so these are the lengths of the loan and depreciation
  // blocks.
  EXPECT_TRUE(z.Ma("Kredyt=38764"));
  EXPECT_TRUE(z.Ma("Amortyzacja=11100"));
  // An empty prefix shows that every `PoczatekRekordu` was matched by a `KoniecRekordu`.
  EXPECT_EQ(z.prefiks, "");
}

}  // namespace
}  // namespace drogowid
