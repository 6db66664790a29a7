#include <gtest/gtest.h>
#include <zip.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "store/Foldery.h"
#include "store/QpdList.h"
#include "support/Srodowisko.h"
#include "vehicles/FakturaKsef.h"
#include "vehicles/ImportFaktur.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/Samochod.h"

namespace drogowid {
namespace {

constexpr char kFirma[] = "1234563218";
constexpr char kStacja[] = "9876543210";

struct Linia {
  std::string nazwa;
  std::string netto = "100.00";
  std::string stawka = "23";
  std::string dodatek;  // extra elements after P_12 (KursWaluty, StanPrzed)
  std::string indeks;
};

// An invoice written the way the structure wants it; each field can be changed.
struct Wzor {
  bool fa2 = false;
  std::string nabywca = std::string("<NIP>") + kFirma + "</NIP>";
  std::string numer = "FP/1/2026";
  std::string waluta = "PLN";
  std::string sumy = "<P_13_1>200.00</P_13_1><P_14_1>46.00</P_14_1><P_15>246.00</P_15>";
  std::string rodzaj = "VAT";
  std::string korekta;  // elements after RodzajFaktury
  std::string opis;     // DodatkowyOpis elements
  std::vector<Linia> linie{{"Olej napędowy"}, {"Olej napędowy"}};
  std::string stopka;

  std::string Xml() const {
    std::string x =
        std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Faktura xmlns=\"") +
        (fa2 ? kPrzestrzenFa2 : kPrzestrzenFa3) + "\"><Naglowek>" +
        "<KodFormularza kodSystemowy=\"FA (" + (fa2 ? "2" : "3") +
        ")\" wersjaSchemy=\"1-0E\">FA</KodFormularza><WariantFormularza>" + (fa2 ? "2" : "3") +
        "</WariantFormularza><DataWytworzeniaFa>2026-03-02T10:15:00Z</"
        "DataWytworzeniaFa></Naglowek>"
        "<Podmiot1><DaneIdentyfikacyjne><NIP>" +
        kStacja +
        "</NIP><Nazwa>Stacja Żuraw</Nazwa></DaneIdentyfikacyjne><Adres><KodKraju>PL</"
        "KodKraju><AdresL1>Kraków</AdresL1></Adres></Podmiot1>"
        "<Podmiot2><DaneIdentyfikacyjne>" +
        nabywca + "</DaneIdentyfikacyjne>" + (fa2 ? "" : "<JST>2</JST><GV>2</GV>") +
        "</Podmiot2><Fa><KodWaluty>" + waluta + "</KodWaluty><P_1>2026-03-02</P_1><P_2>" + numer +
        "</P_2>" + sumy +
        "<Adnotacje><P_16>2</P_16><P_17>2</P_17><P_18>2</P_18><P_18A>2</"
        "P_18A><Zwolnienie><P_19N>1</"
        "P_19N></Zwolnienie><NoweSrodkiTransportu><P_22N>1</P_22N></NoweSrodkiTransportu>"
        "<P_23>2</P_23><PMarzy><P_PMarzyN>1</P_PMarzyN></PMarzy></Adnotacje><RodzajFaktury>" +
        rodzaj + "</RodzajFaktury>" + korekta + opis;
    int nr = 0;
    for (const auto& l : linie)
      x += "<FaWiersz><NrWierszaFa>" + std::to_string(++nr) + "</NrWierszaFa><P_7>" + l.nazwa +
           "</P_7>" + (l.indeks.empty() ? "" : "<Indeks>" + l.indeks + "</Indeks>") + "<P_11>" +
           l.netto + "</P_11><P_12>" + l.stawka + "</P_12>" + l.dodatek + "</FaWiersz>";
    x += "</Fa>";
    if (!stopka.empty())
      x +=
          "<Stopka><Informacje><StopkaFaktury>" + stopka + "</StopkaFaktury></Informacje></Stopka>";
    return x + "</Faktura>";
  }
};

std::string Opis(const std::string& wartosc, int wiersz = 0) {
  return "<DodatkowyOpis>" +
         (wiersz ? "<NrWiersza>" + std::to_string(wiersz) + "</NrWiersza>" : std::string()) +
         "<Klucz>Pojazd</Klucz><Wartosc>" + wartosc + "</Wartosc></DodatkowyOpis>";
}

std::string Blad(const std::string& xml) {
  try {
    CzytajFakture(xml);
  } catch (const Wyjatek& e) {
    return Cp1250NaUtf8(e.what());
  }
  return "";
}

class ImportFakturTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RejestrujKlasySamochodow();
    for (const char* numer : {"KR 12345", "WA 777", "KR 1234"}) {
      auto s = std::make_unique<TSamochod>();
      s->MStr[1] = numer;
      samochody.Add(std::move(s));
    }
  }
  TSamochod* Auto(int i) { return static_cast<TSamochod*>(samochody.ObjectAt(i)); }
  ImportFaktur Import(TSamochod* domyslny = nullptr) {
    return ImportFaktur(samochody, {kFirma}, domyslny);
  }
  const FakturaDoImportu& Jedna(ImportFaktur& imp, const Wzor& w) {
    imp.DodajPlik("f.xml", w.Xml());
    return imp.Faktury().back();
  }

  test::FolderTestowy folder;
  tQpdList samochody;
};

TEST(CzytnikFaktur, CzytaElementyKosztu) {
  const std::string bajty =
      test::CzytajPlik(std::string(DROGOWID_TEST_DATA) + "/faktury/paliwo_fa3.xml");
  const FakturaKsef f = CzytajFakture(bajty);
  EXPECT_EQ(f.wariant, WariantFaktury::FA3);
  EXPECT_EQ(f.nipSprzedawcy, kStacja);
  EXPECT_EQ(f.nazwaSprzedawcy, cp("Stacja Paliw Żuraw Sp. z o.o."));
  EXPECT_EQ(f.nipNabywcy, kFirma);
  EXPECT_EQ(f.numer, "FP/123/2026");
  EXPECT_EQ(f.dataWystawienia, KodujDate(2026, 3, 2));
  EXPECT_EQ(f.dataSprzedazy, KodujDate(2026, 3, 1));
  EXPECT_EQ(f.netto, 2000000);
  EXPECT_EQ(f.vat, 460000);
  EXPECT_EQ(f.brutto, 2460000);
  ASSERT_EQ(f.wiersze.size(), 1u);
  EXPECT_EQ(f.wiersze[0].nazwa, cp("Olej napędowy ON"));
  EXPECT_EQ(f.wiersze[0].ilosc, "32.5");
  ASSERT_EQ(f.opisy.size(), 1u);
  EXPECT_EQ(f.opisy[0].wartosc, "kr 12345");
}

// Each fault is refused with the element that is wrong.
TEST(CzytnikFaktur, NiepoprawneNazywajaElement) {
  const Wzor dobry;
  auto zmien = [&](const std::string& co, const std::string& na) {
    std::string x = dobry.Xml();
    const size_t p = x.find(co);
    EXPECT_NE(p, std::string::npos) << co;
    return x.replace(p, co.size(), na);
  };
  const struct {
    std::string xml, oczekiwany;
  } przypadki[] = {
      {zmien("<P_15>246.00</P_15>", "<P_15>246,00</P_15>"),
       "element Fa/P_15: \"246,00\" nie jest kwotą"},
      {zmien("<P_15>246.00</P_15>", ""), "element Fa/P_15: brak wymaganego elementu"},
      {zmien("<P_1>2026-03-02</P_1><P_2>FP/1/2026</P_2>",
             "<P_2>FP/1/2026</P_2><P_1>2026-03-02</P_1>"),
       "element Fa/P_1: stoi w złym miejscu"},
      {zmien("<P_12>23</P_12>", "<P_12>24</P_12>"),
       "element Fa/FaWiersz[1]/P_12: \"24\" nie jest stawką VAT"},
      {zmien("<P_1>2026-03-02</P_1>", "<P_1>2026-02-30</P_1>"),
       "element Fa/P_1: \"2026-02-30\" nie jest datą"},
      {zmien(std::string("<NIP>") + kFirma, "<NIP>123-456-32-18"),
       "element Podmiot2/DaneIdentyfikacyjne/NIP"},
      {zmien("<RodzajFaktury>VAT", "<RodzajFaktury>XYZ"), "element Fa/RodzajFaktury"},
      {zmien("<P_14_1>46.00</P_14_1>", ""), "element Fa/P_14_1: brak wymaganego elementu"},
      {zmien("<Adnotacje>", "<Nieznany/><Adnotacje>"), "element Fa/Nieznany: nieznany"},
      {zmien("kodSystemowy=\"FA (3)\"", "kodSystemowy=\"FA (2)\""), "Naglowek/KodFormularza"},
      {zmien("</Fa>", ""), "plik nie jest poprawnym XML-em"},
      {zmien("wzor/2025/06/25/13775/", "wzor/2021/11/29/11089/"),
       "to nie jest faktura FA(2) ani FA(3)"},
  };
  for (const auto& p : przypadki)
    EXPECT_NE(Blad(p.xml).find(p.oczekiwany), std::string::npos) << Blad(p.xml);
  // FA(2) has its own rates: "0" there, "0 KR" in FA(3).
  Wzor fa2;
  fa2.fa2 = true;
  fa2.linie = {{"Usługa", "200.00", "0"}};
  EXPECT_EQ(Blad(fa2.Xml()), "");
  fa2.linie[0].stawka = "0 KR";
  EXPECT_NE(Blad(fa2.Xml()).find("stawką VAT"), std::string::npos);
}

// Entities, DTDs and deep nesting end in a message, never in expansion or a crash.
TEST(CzytnikFaktur, WrogiePlikiSaOdrzucane) {
  const std::string xml = Wzor().Xml();
  const std::string poczatek = xml.substr(0, xml.find("<Faktura"));
  std::string smiech = poczatek + "<!DOCTYPE Faktura [<!ENTITY a \"ha\">";
  for (int i = 1; i < 10; ++i)
    smiech += "<!ENTITY " + std::string(1, char('a' + i)) + " \"" + std::string(10, '&') +
              "\">";  // placeholders fixed below
  smiech = poczatek + "<!DOCTYPE Faktura [<!ENTITY a \"hahahahahaha\">";
  for (int i = 1; i < 10; ++i) {
    const std::string p(1, char('a' + i - 1));
    smiech += "<!ENTITY " + std::string(1, char('a' + i)) + " \"";
    for (int k = 0; k < 10; ++k) smiech += "&" + p + ";";
    smiech += "\">";
  }
  smiech += "]>" + xml.substr(xml.find("<Faktura"));
  const std::string zewnetrzna = poczatek +
                                 "<!DOCTYPE Faktura [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>" +
                                 xml.substr(xml.find("<Faktura"));
  std::string gleboki = poczatek;
  for (int i = 0; i < 10000; ++i) gleboki += "<a>";
  for (int i = 0; i < 10000; ++i) gleboki += "</a>";
  std::string nieznanaEncja = xml;
  nieznanaEncja.replace(nieznanaEncja.find("Stacja"), 6, "&x;");
  EXPECT_NE(Blad(smiech).find("DTD"), std::string::npos);
  EXPECT_NE(Blad(zewnetrzna).find("DTD"), std::string::npos);
  EXPECT_NE(Blad(gleboki).find("poprawnym XML"), std::string::npos);
  EXPECT_NE(Blad(gleboki).find("zagnieżdżone zbyt głęboko"), std::string::npos) << Blad(gleboki);
  EXPECT_NE(Blad(nieznanaEncja).find("poprawnym XML"), std::string::npos);
  EXPECT_NE(Blad(std::string(kMaksRozmiarFaktury + 1, ' ')).find("plik większy"),
            std::string::npos);
}

TEST(CzytnikFaktur, NumeryRejestracyjneWTekscie) {
  tQpdList lista;
  RejestrujKlasySamochodow();
  for (const char* n : {"KR 12345", "KR 1234", "WA-777"}) {
    auto s = std::make_unique<TSamochod>();
    s->MStr[1] = n;
    lista.Add(std::move(s));
  }
  std::vector<TSamochod*> s;
  for (int i = 0; i < 3; ++i) s.push_back(static_cast<TSamochod*>(lista.ObjectAt(i)));
  const struct {
    const char* tekst;
    std::vector<int> auta;
  } przypadki[] = {
      {"Tankowanie kr12345, ON", {0}},
      {"nr rej.: KR 1234 5", {0}},  // the longest number that fits
      {"KR 1234", {1}},
      {"XKR12345", {}},  // inside another word
      {"KR123456", {}},
      {"wa 777 i KR 12345", {2, 0}},
      {"WA777", {2}},
      {"", {}},
  };
  for (const auto& p : przypadki) {
    std::vector<TSamochod*> oczekiwane;
    for (int i : p.auta) oczekiwane.push_back(s[static_cast<size_t>(i)]);
    EXPECT_EQ(SamochodyWTekscie(p.tekst, s), oczekiwane) << p.tekst;
  }
}

TEST(CzytnikFaktur, RodzajZNazwyPozycji) {
  const struct {
    const char* nazwa;
    RodzajKosztu rodzaj;
  } przypadki[] = {
      {"Olej napędowy ON", RodzajKosztu::Paliwo},
      {"Pb95 Verva", RodzajKosztu::Paliwo},
      {"Wymiana opon", RodzajKosztu::Serwis},
      {"Olej silnikowy 5W30", RodzajKosztu::Serwis},
      {"Polisa OC", RodzajKosztu::UbezpieczenieOC},
      {"Ubezpieczenie NNW kierowcy", RodzajKosztu::UbezpieczenieNNW},
      {"Ubezpieczenie AC", RodzajKosztu::UbezpieczenieAC},
      {"Rata leasingowa 12/36", RodzajKosztu::Leasing},
      {"Kawa", RodzajKosztu::Inny},
  };
  for (const auto& p : przypadki) EXPECT_EQ(ZgadnijRodzajKosztu(cp(p.nazwa)), p.rodzaj) << p.nazwa;
}

TEST_F(ImportFakturTest, SamochodZDodatkowegoOpisuIZWiersza) {
  ImportFaktur imp = Import();
  Wzor w;
  w.opis = Opis("kr12345");
  const auto& a = Jedna(imp, w);
  ASSERT_EQ(a.stan, StanFaktury::DoDodania) << a.powod;
  ASSERT_EQ(a.koszty.size(), 1u);
  const KosztZFaktury& k = a.koszty[0];
  EXPECT_EQ(k.samochod, Auto(0));
  EXPECT_EQ(k.netto, 2000000);
  EXPECT_EQ(k.vat, 460000);
  EXPECT_EQ(k.brutto, 2460000);
  EXPECT_EQ(k.rodzaj, RodzajKosztu::Paliwo);
  EXPECT_EQ(k.pozycje, std::vector<std::string>{cp("Olej napędowy")});

  Wzor wiersz;
  wiersz.numer = "FP/2/2026";
  wiersz.linie = {{"Tankowanie WA 777"}, {"Myjnia", "100.00", "23", "", "WA777"}};
  const auto& b = Jedna(imp, wiersz);
  ASSERT_EQ(b.stan, StanFaktury::DoDodania) << b.powod;
  EXPECT_EQ(b.koszty.at(0).samochod, Auto(1));
}

TEST_F(ImportFakturTest, BezSamochoduCzekaNaWybor) {
  ImportFaktur imp = Import();
  Jedna(imp, Wzor());
  EXPECT_EQ(imp.Faktury()[0].stan, StanFaktury::BrakSamochodu);
  EXPECT_EQ(OpisStanu(imp.Faktury()[0]), "brak samochodu");
  imp.WybierzSamochod(0, Auto(2));
  EXPECT_EQ(imp.Faktury()[0].stan, StanFaktury::DoDodania);
  EXPECT_EQ(imp.Faktury()[0].koszty.at(0).samochod, Auto(2));
  // The default car takes what names no car.
  ImportFaktur zDomyslnym = Import(Auto(1));
  EXPECT_EQ(Jedna(zDomyslnym, Wzor()).koszty.at(0).samochod, Auto(1));
}

TEST_F(ImportFakturTest, DwaSamochodyDzielaFakturePoWierszach) {
  ImportFaktur imp = Import();
  Wzor w;
  w.sumy = "<P_13_1>150.01</P_13_1><P_14_1>34.51</P_14_1><P_15>184.52</P_15>";
  w.linie = {{"ON KR 12345", "100.01"}, {"ON", "50.00"}, {"Mycie", "0.00", "23", "", "KR12345"}};
  w.opis = Opis("WA 777", 2);
  const auto& f = Jedna(imp, w);
  ASSERT_EQ(f.stan, StanFaktury::DoDodania) << f.powod;
  ASSERT_EQ(f.koszty.size(), 2u) << Cp1250NaUtf8(f.powod);
  // Line 1 names the car in its name, line 3 in its index, line 2 in DodatkowyOpis.
  EXPECT_EQ(f.koszty[0].samochod, Auto(0));
  EXPECT_EQ(f.koszty[0].wiersze, (std::vector<int>{1, 3}));
  EXPECT_EQ(f.koszty[0].netto, 1000100);
  EXPECT_EQ(f.koszty[0].vat, 230000);  // 23 % of 100,01 rounded to grosze
  EXPECT_EQ(f.koszty[1].samochod, Auto(1));
  // The parts add up to the invoice's totals exactly.
  EXPECT_EQ(f.koszty[0].netto + f.koszty[1].netto, 1500100);
  EXPECT_EQ(f.koszty[0].vat + f.koszty[1].vat, 345100);
  EXPECT_EQ(f.koszty[0].brutto + f.koszty[1].brutto, 1845200);
}

TEST_F(ImportFakturTest, DwaSamochodyBezPrzypisanegoWierszaNieSaZgadywane) {
  ImportFaktur imp = Import();
  Wzor w;
  w.linie = {{"ON KR 12345"}, {"ON WA777"}, {"Opłata za kartę"}};
  w.sumy = "<P_13_1>300.00</P_13_1><P_14_1>69.00</P_14_1><P_15>369.00</P_15>";
  const auto& f = Jedna(imp, w);
  EXPECT_EQ(f.stan, StanFaktury::BrakSamochodu);
  EXPECT_NE(Cp1250NaUtf8(f.powod).find("wiersze 3"), std::string::npos) << Cp1250NaUtf8(f.powod);
}

TEST_F(ImportFakturTest, OdrzuconeZPowodem) {
  ImportFaktur imp = Import(Auto(0));
  Wzor obcy;
  obcy.nabywca = "<NIP>5555555555</NIP>";
  Wzor euro;
  euro.waluta = "EUR";
  Wzor bezNip;
  bezNip.nabywca = "<KodUE>DE</KodUE><NrVatUE>123456789</NrVatUE>";
  const struct {
    const Wzor* wzor;
    const char* powod;
  } przypadki[] = {
      {&obcy, "odrzucono: nabywca o NIP 5555555555 nie jest firmą z bazy użytkowników"},
      {&euro, "odrzucono: faktura w walucie EUR bez kwot w złotych (brak kursu waluty)"},
      {&bezNip,
       "odrzucono: nabywca bez polskiego NIP-u (DE123456789) nie jest firmą z bazy użytkowników"},
  };
  for (const auto& p : przypadki) EXPECT_EQ(Cp1250NaUtf8(OpisStanu(Jedna(imp, *p.wzor))), p.powod);
  imp.DodajPlik("zly.xml", "<nie");
  EXPECT_NE(
      Cp1250NaUtf8(OpisStanu(imp.Faktury().back())).find("odrzucono: plik nie jest poprawnym"),
      std::string::npos);
  EXPECT_EQ(imp.Policz().odrzucone, 4);
  EXPECT_EQ(imp.Zapisz([] { return true; }), 0);
  EXPECT_EQ(Auto(0)->Koszty->N(), 0);
}

// Amounts and rates no car's invoice can have are refused by the reader, naming the element.
TEST(CzytnikFaktur, KwotyIKursyPozaZakresem) {
  auto z = [](const std::string& sumy, std::vector<Linia> linie = {{"ON"}, {"ON"}}) {
    Wzor w;
    w.sumy = sumy;
    w.linie = std::move(linie);
    return w.Xml();
  };
  const std::string dobreSumy = "<P_13_1>200.00</P_13_1><P_14_1>46.00</P_14_1><P_15>246.00</P_15>";
  const std::string duza = "900000000000000.00";
  // The first line with its own VAT amount.
  auto zVat = [&](const char* vat) {
    std::string x = z(dobreSumy);
    const std::string p12 = "<P_12>23</P_12>";
    return x.replace(x.find(p12), p12.size(), std::string("<P_11Vat>") + vat + "</P_11Vat>" + p12);
  };
  const struct {
    std::string xml;
    const char* blad;
  } przypadki[] = {
      {z("<P_13_1>200.00</P_13_1><P_14_1>46.00</P_14_1><P_15>999999999999999.99</P_15>"),
       "element Fa/P_15: kwota spoza zakresu faktury (do 10\u00A0000\u00A0000\u00A0000,00)"},
      {z("<P_13_1>" + duza + "</P_13_1><P_14_1>0</P_14_1><P_13_2>" + duza +
         "</P_13_2><P_14_2>0</P_14_2><P_13_3>" + duza +
         "</P_13_3><P_14_3>0</P_14_3><P_15>1</P_15>"),
       "element Fa/P_13_1: kwota spoza zakresu"},
      {z(dobreSumy, {{"ON", duza}, {"ON", duza}, {"ON", duza}}),
       "element Fa/FaWiersz[1]/P_11: kwota spoza zakresu"},
      {z(dobreSumy + "<KursWalutyZ>9999999999.999999</KursWalutyZ>"),
       "element Fa/KursWalutyZ: kurs waluty musi być dodatni i nie większy niż 1 000"},
      {z(dobreSumy + "<KursWalutyZ>0</KursWalutyZ>"), "element Fa/KursWalutyZ: kurs waluty"},
      {z(dobreSumy, {{"ON", "100.00", "23", "<KursWaluty>0</KursWaluty>"}, {"ON"}}),
       "element Fa/FaWiersz[1]/KursWaluty: kurs waluty"},
      // Net 100 and VAT 50 at 23 %: neither 23 % nor 22 % of the net.
      {z("<P_13_1>100.00</P_13_1><P_14_1>50.00</P_14_1><P_15>150.00</P_15>", {{"ON"}}),
       "element Fa/P_14_1: VAT 50,00 nie odpowiada stawce 23% ani 22% od netto 100,00 (P_13_1)"},
      {zVat("50.00"),
       "element Fa/FaWiersz[1]/P_11Vat: VAT 50,00 nie odpowiada stawce 23% od netto 100,00"},
  };
  for (const auto& p : przypadki) {
    const std::string blad = Blad(p.xml);
    EXPECT_NE(blad.find(p.blad), std::string::npos) << p.blad << "\n" << blad;
  }
  // A VAT to the grosz of its rate, and sums rounded line by line, are kept.
  EXPECT_EQ(Blad(z("<P_13_1>0.03</P_13_1><P_14_1>0.02</P_14_1><P_15>0.05</P_15>",
                   {{"ON", "0.01"}, {"ON", "0.01"}, {"ON", "0.01"}})),
            "");
  EXPECT_EQ(Blad(zVat("23.01")), "");
}

// An invoice whose figures cannot be true is refused on its own; the rest are added.
TEST_F(ImportFakturTest, NiemozliweKwotyOdrzucaTylkoTeFakture) {
  auto z = [](const std::string& numer, const std::string& sumy, std::vector<Linia> linie,
              const std::string& waluta = "PLN") {
    Wzor w;
    w.numer = numer;
    w.sumy = sumy;
    w.linie = std::move(linie);
    w.waluta = waluta;
    return w;
  };
  const struct {
    Wzor wzor;
    const char* stan;
  } przypadki[] = {
      {z("Z/1", "<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>130.00</P_15>", {{"ON"}}),
       "odrzucono: kwota brutto 130,00 zł (P_15) nie jest sumą netto 100,00 zł i VAT 23,00 zł"},
      {z("Z/2", "<P_13_1>-200.00</P_13_1><P_14_1>-46.00</P_14_1><P_15>-246.00</P_15>",
         {{"ON", "-100.00"}, {"ON", "-100.00"}}),
       "odrzucono: ujemne kwoty na fakturze, która nie jest korektą"},
      // Lines of 1 000 001 zł on an invoice of 123 zł are not split between two cars.
      {z("Z/3", "<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>123.00</P_15>",
         {{"ON KR 12345", "1000000.00"}, {"ON WA 777", "1.00"}}),
       "odrzucono: wiersze faktury (netto 1\u00A0000\u00A0001,00 zł, VAT 230\u00A0000,23 zł) nie "
       "sumują się do "
       "jej kwot (netto 100,00 zł, VAT 23,00 zł), więc nie można jej podzielić między samochody"},
      {z("Z/4",
         "<P_13_1>200000000.00</P_13_1><P_14_1>46000000.00</P_14_1><P_15>246000000.00</P_15>",
         {{"ON", "100000000.00"}, {"ON", "100000000.00"}}),
       "odrzucono: kwota 200\u00A0000\u00A0000,00 zł poza zakresem kosztu samochodu (do "
       "100\u00A0000\u00A0000,00 zł)"},
      {z("Z/5",
         "<P_13_1>5000000000.00</P_13_1><P_14_1>1150000000.00</P_14_1><P_15>6150000000.00</"
         "P_15><KursWalutyZ>1000</KursWalutyZ>",
         {{"ON", "5000000000.00"}}, "EUR"),
       "odrzucono: kwota po przeliczeniu po kursie poza zakresem kosztu samochodu"},
      {z("Z/6", "<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_15>123.00</P_15>",
         {{"ON", "100.00", "23", "<KursWaluty>-4.3</KursWaluty>"}}, "EUR"),
       "odrzucono: niepoprawna struktura faktury: element Fa/FaWiersz[1]/KursWaluty"},
  };
  ImportFaktur imp = Import(Auto(0));
  Wzor dobra;
  Jedna(imp, dobra);
  for (const auto& p : przypadki) {
    const std::string stan = Cp1250NaUtf8(OpisStanu(Jedna(imp, p.wzor)));
    EXPECT_EQ(stan.substr(0, std::strlen(p.stan)), p.stan) << stan;
  }
  Wzor druga;
  druga.numer = "FP/2/2026";
  Jedna(imp, druga);
  EXPECT_EQ(imp.Policz().odrzucone, static_cast<int>(std::size(przypadki)));
  EXPECT_EQ(imp.Zapisz([] { return true; }), 2);
  EXPECT_EQ(Auto(0)->Koszty->N(), 2);
}

TEST_F(ImportFakturTest, WalutaZKursemIKwotaVatWZlotych) {
  ImportFaktur imp = Import(Auto(0));
  Wzor w;
  w.waluta = "EUR";
  w.sumy =
      "<P_13_1>100.00</P_13_1><P_14_1>23.00</P_14_1><P_14_1W>98.12</P_14_1W><P_15>123.00</P_15>";
  w.linie = {{"Paliwo", "100.00", "23", "<KursWaluty>4.2667</KursWaluty>"}};
  const auto& f = Jedna(imp, w);
  ASSERT_EQ(f.stan, StanFaktury::DoDodania) << f.powod;
  EXPECT_EQ(f.koszty[0].netto, 4266700);
  EXPECT_EQ(f.koszty[0].vat, 981200);  // the invoice's own VAT in zloty
  EXPECT_EQ(f.koszty[0].brutto, 5247900);
}

TEST_F(ImportFakturTest, Fa2JestCzytanaJakFa3) {
  ImportFaktur imp = Import();
  Wzor w;
  w.fa2 = true;
  w.stopka = "Samochód: KR 12345";
  const auto& f = Jedna(imp, w);
  ASSERT_EQ(f.stan, StanFaktury::DoDodania) << f.powod;
  EXPECT_EQ(f.faktura->wariant, WariantFaktury::FA2);
  EXPECT_EQ(f.koszty[0].samochod, Auto(0));
  EXPECT_EQ(f.koszty[0].brutto, 2460000);
}

TEST_F(ImportFakturTest, DuplikatPomijanyIPoliczony) {
  ImportFaktur imp = Import(Auto(0));
  Jedna(imp, Wzor());
  Jedna(imp, Wzor());  // the same file twice in one import
  EXPECT_EQ(imp.Faktury()[1].stan, StanFaktury::Duplikat);
  EXPECT_EQ(imp.Zapisz([] { return true; }), 1);
  EXPECT_EQ(Auto(0)->Koszty->N(), 1);
  // Imported before: skipped again, never doubled.
  ImportFaktur znow = Import(Auto(1));
  EXPECT_EQ(Jedna(znow, Wzor()).stan, StanFaktury::Duplikat);
  EXPECT_EQ(znow.Policz().duplikaty, 1);
  EXPECT_EQ(znow.Zapisz([] { return true; }), 0);
  EXPECT_EQ(Auto(0)->Koszty->N() + Auto(1)->Koszty->N(), 1);
}

// The same number under another spelling is the same invoice (with the same seller).
TEST_F(ImportFakturTest, DuplikatBezWzgleduNaWielkoscISpacje) {
  ImportFaktur imp = Import(Auto(0));
  Wzor a;
  a.numer = "fv/2026/10/001";
  Jedna(imp, a);
  Wzor b;
  b.numer = "FV / 2026 / 10 / 001";
  EXPECT_EQ(Jedna(imp, b).stan, StanFaktury::Duplikat);
  Wzor inny = b;
  inny.numer = "FV/2026/10/0011";
  EXPECT_EQ(Jedna(imp, inny).stan, StanFaktury::DoDodania);
  ASSERT_EQ(imp.Zapisz([] { return true; }), 2);
  ImportFaktur znow = Import(Auto(0));
  EXPECT_EQ(Jedna(znow, b).stan, StanFaktury::Duplikat);
}

TEST_F(ImportFakturTest, KorektaDodajeRozniceDoKosztuKorygowanej) {
  {
    ImportFaktur imp = Import();
    Wzor w;
    w.opis = Opis("KR 12345");
    Jedna(imp, w);
    ASSERT_EQ(imp.Zapisz([] { return true; }), 1);
  }
  ImportFaktur imp = Import(Auto(1));
  Wzor kor;
  kor.numer = "KOR/1/2026";
  kor.rodzaj = "KOR";
  kor.korekta =
      "<PrzyczynaKorekty>Obniżka</"
      "PrzyczynaKorekty><DaneFaKorygowanej><DataWystFaKorygowanej>2026-03-"
      "02</DataWystFaKorygowanej><NrFaKorygowanej>FP/1/2026</NrFaKorygowanej><NrKSeFN>1</NrKSeFN></"
      "DaneFaKorygowanej>";
  kor.sumy = "<P_13_1>-20.00</P_13_1><P_14_1>-4.60</P_14_1><P_15>-24.60</P_15>";
  kor.linie = {{"Olej napędowy", "100.00", "23", "<StanPrzed>1</StanPrzed>"},
               {"Olej napędowy", "80.00"}};
  const auto& f = Jedna(imp, kor);
  ASSERT_EQ(f.stan, StanFaktury::DoDodania) << f.powod;
  EXPECT_TRUE(f.powiazana);
  EXPECT_EQ(f.koszty[0].samochod, Auto(0));  // the corrected invoice's car, not the default
  EXPECT_EQ(f.koszty[0].brutto, -246000);
  ASSERT_EQ(imp.Zapisz([] { return true; }), 1);
  const auto* k = static_cast<TKosztSamochodu*>(Auto(0)->Koszty->ObjectAt(1));
  EXPECT_EQ(k->Cur[1], -246000);
  EXPECT_EQ(k->Str[kElementFakturyKorygowanej], "FP/1/2026");
  EXPECT_EQ(k->Str[kElementNumeruFaktury], "KOR/1/2026");
}

TEST_F(ImportFakturTest, ZapisWszystkoAlboNic) {
  ImportFaktur imp = Import(Auto(0));
  Jedna(imp, Wzor());
  Wzor drugi;
  drugi.numer = "FP/2/2026";
  drugi.opis = Opis("WA 777");
  Jedna(imp, drugi);
  EXPECT_THROW(imp.Zapisz([] { return false; }), Wyjatek);
  EXPECT_EQ(Auto(0)->Koszty->N() + Auto(1)->Koszty->N(), 0);
  EXPECT_EQ(imp.Policz().doDodania, 2);
  // Unticked invoices stay out.
  imp.Zaznacz(0, false);
  EXPECT_EQ(imp.Zapisz([] { return true; }), 1);
  EXPECT_EQ(Auto(0)->Koszty->N(), 0);
  ASSERT_EQ(Auto(1)->Koszty->N(), 1);
  const auto* k = static_cast<TKosztSamochodu*>(Auto(1)->Koszty->ObjectAt(0));
  EXPECT_EQ(k->Str[1], cp("Olej napędowy"));
  EXPECT_EQ(k->Cur[1], 2460000);
  EXPECT_EQ(k->Date[1], KodujDate(2026, 3, 2));
  EXPECT_EQ(k->Str[kElementNipSprzedawcy], kStacja);
  EXPECT_NE(Cp1250NaUtf8(k->Str[2]).find("netto 200,00"), std::string::npos)
      << Cp1250NaUtf8(k->Str[2]);
}

TEST_F(ImportFakturTest, FolderZipIPlikZaDuzy) {
  const auto dir = folder / "faktury";
  std::filesystem::create_directories(dir);
  Wzor a;
  a.opis = Opis("KR 12345");
  test::ZapiszPlik(dir / "a.xml", a.Xml());
  // A sparse file of 100 MB: refused by its size, never read.
  { std::ofstream(dir / "duzy.xml"); }
  std::filesystem::resize_file(dir / "duzy.xml", 100u << 20);
  // An archive with an invoice, an unsafe member name and a member that is no invoice.
  Wzor b = a;
  b.numer = "FP/9/2026";
  const std::string zipPlik = (dir / "paczka.zip").string();
  {
    int blad = 0;
    zip_t* z = zip_open(zipPlik.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &blad);
    ASSERT_TRUE(z);
    static std::string tresci[3];
    tresci[0] = b.Xml();
    tresci[1] = a.Xml();
    tresci[2] = "nic";
    const char* nazwy[3] = {"b.xml", "../zly.xml", "c.xml"};
    for (int i = 0; i < 3; ++i)
      zip_file_add(z, nazwy[i], zip_source_buffer(z, tresci[i].data(), tresci[i].size(), 0),
                   ZIP_FL_ENC_UTF_8);
    ASSERT_EQ(zip_close(z), 0);
  }
  ImportFaktur imp = Import();
  imp.DodajSciezke(ZSystemuPlikow(dir));
  const auto& f = imp.Faktury();
  ASSERT_EQ(f.size(), 5u);
  EXPECT_EQ(f[0].stan, StanFaktury::DoDodania) << f[0].powod;
  EXPECT_NE(Cp1250NaUtf8(f[1].powod).find("plik większy"), std::string::npos);
  EXPECT_EQ(f[2].stan, StanFaktury::DoDodania) << f[2].powod;
  EXPECT_NE(f[2].plik.find("paczka.zip:b.xml"), std::string::npos);
  EXPECT_NE(Cp1250NaUtf8(f[3].powod).find("niebezpieczna nazwa"), std::string::npos);
  EXPECT_EQ(f[4].stan, StanFaktury::Odrzucona);
  imp.DodajSciezke(ZSystemuPlikow(folder / "brak.xml"));
  EXPECT_FALSE(imp.Faktury().back().przeczytana);
}

// The fuzzer's seeds that once overflowed are refused each with its reason; the valid
// invoice among them is the only one added.
TEST_F(ImportFakturTest, ZiarnaFuzzeraOdrzucone) {
  ImportFaktur imp = Import(Auto(0));
  imp.DodajSciezke(
      ZSystemuPlikow(std::filesystem::path(DROGOWID_SOURCE_DIR) / "fuzz/corpus/faktury"));
  for (const auto& f : imp.Faktury()) {
    if (f.plik.ends_with("paliwo_fa3.xml"))
      EXPECT_EQ(f.stan, StanFaktury::DoDodania) << f.powod;
    else
      EXPECT_EQ(f.stan, StanFaktury::Odrzucona) << f.plik;
  }
  EXPECT_EQ(imp.Zapisz([] { return true; }), 1);
}

// The official schema, when the user places it in the program folder, is checked too.
TEST_F(ImportFakturTest, SchematUrzedowyZFolderuProgramu) {
  std::filesystem::create_directories(DoSystemuPlikow(FolderSchematow()));
  test::ZapiszPlik(DoSystemuPlikow(FolderSchematow() + "schemat_FA(3)_v1-0E.xsd"),
                   std::string("<xsd:schema xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
                               "targetNamespace=\"") +
                       kPrzestrzenFa3 +
                       "\" elementFormDefault=\"qualified\"><xsd:element name=\"Faktura\">"
                       "<xsd:complexType><xsd:sequence><xsd:element name=\"Inny\"/>"
                       "</xsd:sequence></xsd:complexType></xsd:element></xsd:schema>");
  EXPECT_NE(Blad(Wzor().Xml()).find("niezgodna ze schematem urzędowym"), std::string::npos)
      << Blad(Wzor().Xml());
  Wzor fa2;
  fa2.fa2 = true;
  EXPECT_EQ(Blad(fa2.Xml()), "");  // no FA(2) schema placed
}

}  // namespace
}  // namespace drogowid
