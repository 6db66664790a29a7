#include "store/TDane.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Kodowanie.h"
#include "store/QpdStream.h"
#include "store/Ustawienia.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

std::string Zapisz(const TDane& d) {
  tQpdStream s;
  StoreDane(d, s);
  return s.Bajty();
}

TDane Odczytaj(const std::string& bajty) {
  tQpdStream s(bajty);
  TDane d;
  LoadDane(d, s);
  EXPECT_EQ(s.Pozostalo(), 0u);
  return d;
}

// A stream holding the 18 texts of a record as given.
std::string Teksty(const std::vector<std::string>& teksty) {
  tQpdStream s;
  for (size_t i = 0; i < 18; ++i) s.WriteString(i < teksty.size() ? teksty[i] : std::string());
  return s.Bajty();
}

// The 18 texts that a record stores, read back as plain texts.
std::vector<std::string> TekstyStrumienia(const TDane& d) {
  tQpdStream s(Zapisz(d));
  std::vector<std::string> wynik;
  for (int i = 0; i < 18; ++i) wynik.push_back(s.ReadString());
  EXPECT_EQ(s.Pozostalo(), 0u);
  return wynik;
}

TEST(TDane, PustyRekordToSzesnascieZerITokenyZKreskami) {
  // Every plain and pair text is empty; the token texts keep their "|" joints.
  std::string oczekiwane;
  for (int i = 0; i < 13; ++i) oczekiwane += std::string(2, '\0');
  oczekiwane += std::string("\x02\x00||", 4);
  oczekiwane += std::string("\x01\x00|", 3);
  for (int i = 0; i < 3; ++i) oczekiwane += std::string(2, '\0');
  EXPECT_EQ(Zapisz(TDane{}), oczekiwane);
}

TEST(TDane, RegulaParAdresow) {
  struct Przypadek {
    std::string adres, wysylki, zapisany, adresPo, wysylkiPo;
  } przypadki[] = {
      {"Polna 1", "", "Polna 1|", "Polna 1", "Polna 1"},
      {"Polna 1", "Polna 1", "Polna 1", "Polna 1", "Polna 1"},
      {"Polna 1", "Leśna 2", "Polna 1|Leśna 2", "Polna 1", "Leśna 2"},
      {"", "Leśna 2", "|Leśna 2", "Leśna 2", "Leśna 2"},
  };
  for (const auto& p : przypadki) {
    TDane d;
    d.Adres = cp(p.adres);
    d.AdresWysylki = cp(p.wysylki);
    d.Kod = d.KodWysylki = "00-001";
    d.Miasto = d.MiastoWysylki = "Radom";
    EXPECT_EQ(TekstyStrumienia(d)[4], cp(p.zapisany)) << p.zapisany;
    const TDane po = Odczytaj(Zapisz(d));
    EXPECT_EQ(po.Adres, cp(p.adresPo));
    EXPECT_EQ(po.AdresWysylki, cp(p.wysylkiPo));
    EXPECT_EQ(po.KodWysylki, "00-001");
  }
  // A street without a mailing street reads back as the same street: no mailing address.
  TDane d;
  d.Adres = "Polna 1";
  d.Kod = "26-600";
  d.Miasto = "Radom";
  EXPECT_FALSE(HasMailingAddress(Odczytaj(Zapisz(d))));
}

TEST(TDane, ParaPaszportuNieUzupelniaPustejPolowy) {
  struct Przypadek {
    std::string paszport, samochod, zapisany;
  } przypadki[] = {
      {"AB123", "", "AB123|"},
      {"AB123", "AB123", "AB123"},
      {"", "WR 1234", "|WR 1234"},
  };
  for (const auto& p : przypadki) {
    TDane d;
    d.Paszport = p.paszport;
    d.samochod = p.samochod;
    EXPECT_EQ(TekstyStrumienia(d)[12], p.zapisany);
    const TDane po = Odczytaj(Zapisz(d));
    EXPECT_EQ(po.Paszport, p.paszport);
    EXPECT_EQ(po.samochod, p.samochod);
  }
}

TEST(TDane, TokenyDowoduIPoczty) {
  struct Przypadek {
    std::string dowod, poczta;
    std::string numer, wystawca, dataW, email, www;
  } przypadki[] = {
      // Texts written before the later fields existed.
      {"ABC123456", "jan@example.pl", "ABC123456", "", "", "jan@example.pl", ""},
      {"ABC1|Prezydent", "a@b.pl|www.b.pl", "ABC1", "Prezydent", "", "a@b.pl", "www.b.pl"},
      {"ABC1|Prezydent|2001-01-02", "|www.b.pl", "ABC1", "Prezydent", "2001-01-02", "", "www.b.pl"},
      {"||", "|", "", "", "", "", ""},
      // The last token runs to the end of the text.
      {"A|B|C|D", "a@b.pl|x|y", "A", "B", "C|D", "a@b.pl", "x|y"},
  };
  for (const auto& p : przypadki) {
    const TDane d =
        Odczytaj(Teksty({"x", "", "", "", "", "", "", "", "", "", "", "", "", p.dowod, p.poczta}));
    EXPECT_EQ(d.Dowod, p.numer) << p.dowod;
    EXPECT_EQ(d.dowodWystawca, p.wystawca) << p.dowod;
    EXPECT_EQ(d.dowodDataW, p.dataW) << p.dowod;
    EXPECT_EQ(d.email, p.email) << p.poczta;
    EXPECT_EQ(d.www, p.www) << p.poczta;
  }
}

TEST(TDane, PelnyRekordWracaBezZmian) {
  TDane d;
  d.id = "KOWAL";
  d.Nazwa = cp("Zakład Kowalski");
  d.ImieNazwisko = "Jan Kowalski";
  d.Firma = cp("Zakład Kowalski");
  d.Adres = "Polna 1";
  d.Kod = "26-600";
  d.Miasto = "Radom";
  d.AdresWysylki = "Skrytka 5";
  d.KodWysylki = "26-601";
  d.MiastoWysylki = "Radom";
  d.Bank = "Bank";
  d.Konto = "12 3456";
  d.NIP = "123-456-32-18";
  d.Regon = "123";
  d.PEsel = "80010112345";
  d.Paszport = "AB1";
  d.samochod = "WR 1";
  d.Dowod = "ABC";
  d.dowodWystawca = "Prezydent";
  d.dowodDataW = "2001-01-02";
  d.email = "a@b.pl";
  d.www = "www.b.pl";
  d.telefon = "1";
  d.faks = "2";
  d.komorka = "3";
  const TDane po = Odczytaj(Zapisz(d));
  EXPECT_EQ(DaneExportLine(po, '\t'), DaneExportLine(d, '\t'));
  EXPECT_TRUE(HasMailingAddress(po));
  EXPECT_EQ(Zapisz(po), Zapisz(d));
}

TEST(TDane, DomyslneWartosciPoOdczycie) {
  struct Przypadek {
    std::string id, nazwa, imieNazwisko, firma;
    std::string idPo, nazwaPo, imieNazwiskoPo, firmaPo;
  } przypadki[] = {
      // One space: a person.
      {"", "Jan Kowalski", "", "", "JanKowalski", "Jan Kowalski", "Jan Kowalski", ""},
      // Otherwise a firm; the letters only; over 12 cut to 6 and the ellipsis.
      {"", "Auto-Serwis Sp. z o.o.", "", "", "AutoSe\x85", "Auto-Serwis Sp. z o.o.", "",
       "Auto-Serwis Sp. z o.o."},
      // Nazwa comes from Firma, then from ImieNazwisko.
      {"F", "", "Jan Nowak", "Firma Nowak", "F", "Firma Nowak", "Jan Nowak", "Firma Nowak"},
      {"", "", "Jan Nowak", "", "JanNowak", "Jan Nowak", "Jan Nowak", ""},
      {"", "", "", "", "", "", "", ""},
  };
  for (const auto& p : przypadki) {
    const TDane d = Odczytaj(Teksty({p.id, p.nazwa, p.imieNazwisko, p.firma}));
    EXPECT_EQ(d.id, p.idPo) << p.nazwa;
    EXPECT_EQ(d.Nazwa, p.nazwaPo) << p.nazwa;
    EXPECT_EQ(d.ImieNazwisko, p.imieNazwiskoPo) << p.nazwa;
    EXPECT_EQ(d.Firma, p.firmaPo) << p.nazwa;
  }
  // Polish letters count as letters.
  EXPECT_EQ(Odczytaj(Teksty({"", cp("Łucja Żak")})).id, cp("ŁucjaŻak"));
}

TEST(TDane, RownoscIPustosc) {
  TDane a, b;
  a.Nazwa = cp("Zakład");
  b.Nazwa = cp("ZAKŁAD");
  EXPECT_TRUE(DaneEqual(a, b));
  b.telefon = "1";
  EXPECT_FALSE(DaneEqual(a, b));

  TDane tylkoSamochod;
  tylkoSamochod.samochod = "WR 1";
  EXPECT_TRUE(DaneIsEmpty(tylkoSamochod));
  EXPECT_EQ(PartyHtml(tylkoSamochod, false, true, true), "-");
  EXPECT_FALSE(DaneIsEmpty(b));
}

TEST(TDane, WierszeEksportuITabulacji) {
  EXPECT_EQ(DaneExportLine(TDane{}, ';'), std::string(25, ';'));
  EXPECT_EQ(DaneExportTitle(';'),
            "id;Nazwa;ImieNazwisko;Firma;Adres;Kod;Miasto;Bank;Konto;NIP;Regon;PEsel;Paszport;"
            "Dowod;email;telefon;faks;komorka;AdresWysylki;KodWysylki;MiastoWysylki;www;"
            "samochod;dowodWystawca;dowodDataW;");

  TDane d;
  d.id = "A";
  d.www = "W";
  d.samochod = "S";
  EXPECT_EQ(TabRow(d), "A" + std::string(21, '\t') + "W");
  TDane z;
  z.samochod = "S";
  FromTabRow("A\tN\tIN", z);
  EXPECT_EQ(z.id, "A");
  EXPECT_EQ(z.ImieNazwisko, "IN");
  EXPECT_EQ(z.www, "");
  EXPECT_EQ(z.samochod, "S");  // not part of the row
  FromTabRow(TabRow(d), z);
  EXPECT_EQ(z.www, "W");
  EXPECT_EQ(SummaryRow(TDane{}), std::string(10, '\t'));
}

TEST(TDane, AdresyJakoTekst) {
  TDane d;
  EXPECT_EQ(AddressLine(d), "");
  d.Adres = "Polna 1";
  d.Kod = "26-600";
  d.Miasto = "Radom";
  EXPECT_EQ(AddressLine(d), "Polna 1, 26-600 Radom");
  d.Firma = "Firma";
  EXPECT_EQ(AddressHtml(d), "Firma<br>Polna 1<br><b>26-600 Radom</b>");
}

TEST(TDane, BlokStronyNaWydrukach) {
  test::FolderTestowy folder;  // the invoice setting lives in the shared settings file
  TDane d;
  d.Nazwa = "Auto Serwis";
  d.Firma = "Auto Serwis";
  d.Adres = "Polna 1";
  d.Kod = "26-600";
  d.Miasto = "Radom";
  d.AdresWysylki = "Skrytka 5";
  d.KodWysylki = "26-601";
  d.MiastoWysylki = "Radom";
  d.NIP = "1";
  d.PEsel = "2";  // a firm shows no PESEL
  d.faks = "3";
  d.Konto = "4";
  d.samochod = "WR 1";
  const std::string kreska = cp("  –  ");
  EXPECT_EQ(PartyHtml(d, false, true, false),
            "<textfont></i><b>Auto Serwis</b><br>Polna 1, 26-600 Radom<br>"
            "adres do korespondencji: Skrytka 5, 26-601 Radom<br>NIP: 1<br>"
            "<opisfont>" +
                kreska + "faks: 3<br><textfont>konto: 4 ()");
  // On an invoice the contacts only with the shared setting; the car's number at the end.
  EXPECT_EQ(PartyHtml(d, true, false, true),
            "<fakturatextfont></i><b>Auto Serwis</b><br>Polna 1, 26-600 Radom<br>"
            "<b>adres dostawy: Skrytka 5, 26-601 Radom</b><br>NIP: 1<br>"
            "<fakturatextfont>konto: 4 ()<fakturaopisfont>numer rejestracyjny pojazdu: "
            "<fakturatextfont>WR 1");
  d.Firma.clear();
  d.Regon = "5";
  WriteSharedSettingBool("Faktury", "NaFakturzeWszystkieDostepneDane", true);
  EXPECT_NE(PartyHtml(d, true, false, false)
                .find("NIP: 1" + kreska + "REGON: 5" + kreska + "PESEL: 2<br><fakturaopisfont>" +
                      kreska + "faks: 3<br>"),
            std::string::npos);
}

}  // namespace
}  // namespace drogowid
