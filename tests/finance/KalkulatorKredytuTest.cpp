#include "finance/KalkulatorKredytu.h"

#include <gtest/gtest.h>

#include <functional>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "store/Poczta.h"
#include "store/Ustawienia.h"
#include "support/NadawcaTestowy.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

std::string U(const std::string& cp1250) {
  return Cp1250NaUtf8(cp1250);
}

ParametryKredytu Przyklad(FormulaSplaty formula) {
  ParametryKredytu p;
  p.suma = 1000;
  p.iloscRat = 12;
  p.procent = 18.5;
  p.prowizja = 2;
  p.oplata = 18;
  p.data = KodujDate(2002, 6, 23);
  p.formula = formula;
  return p;
}

struct Oczekiwane {
  FormulaSplaty formula;
  int64_t kapital1, odsetki1, kapitalN, odsetkiN;
  const char* stopa;
  const char* koszt;
  const char* procent;
};

class PrzykladyKredytu : public ::testing::TestWithParam<Oczekiwane> {};

TEST_P(PrzykladyKredytu, FiguresToTheCent) {
  const auto& o = GetParam();
  test::ZegarTestowy zegar(KodujDate(2002, 6, 20));
  KalkulatorKredytu k;
  k.parametry = Przyklad(o.formula);
  k.Przelicz();
  const auto& b = k.Blok();
  EXPECT_TRUE(b.Przeliczony());
  EXPECT_EQ(b.Prowizja(), 200000);
  EXPECT_EQ(U(k.lbProwizja), "20,00 zł");
  EXPECT_EQ(U(k.lbDoWziecia), "suma do wypłaty: 962,00 zł");
  EXPECT_EQ(U(k.lbKredytProcent), "efektywne: 20,15%, miesięczne 1,54%");
  EXPECT_EQ(b.Rata(1).data, KodujDate(2002, 7, 23));
  EXPECT_EQ(b.Rata(1).dni, 30);
  EXPECT_EQ(b.Rata(1).kapital, o.kapital1);
  EXPECT_EQ(b.Rata(1).odsetki, o.odsetki1);
  EXPECT_EQ(b.Rata(12).data, KodujDate(2003, 6, 23));
  EXPECT_EQ(b.Rata(12).dni, 365);
  if (o.kapitalN >= 0) {
    EXPECT_EQ(b.Rata(12).kapital, o.kapitalN);
    EXPECT_EQ(b.Rata(12).odsetki, o.odsetkiN);
  }
  EXPECT_EQ(U(k.lbStopaRzeczywista), o.stopa);
  EXPECT_EQ(U(k.lbKosztCalkowity), o.koszt);
  EXPECT_EQ(U(k.lbKosztCalkProc), o.procent);
  if (o.formula == FormulaSplaty::Stale) {
    // The constant instalment, as discounted.
    EXPECT_EQ(NaJednostki(k.Przeplywy().kwoty[1]), 919181);
    EXPECT_EQ(NaJednostki(k.Przeplywy().kwoty[12]), 919181);
  }
  EXPECT_TRUE(k.siatkaWidoczna);
  ASSERT_EQ(k.siatka.size(), 14u);
  EXPECT_EQ(U(k.siatka[1][1]), "23-07-2002");
  EXPECT_EQ(U(k.siatka[1][2]), "30");
}

INSTANTIATE_TEST_SUITE_P(Czesc, PrzykladyKredytu,
                         ::testing::Values(Oczekiwane{FormulaSplaty::Malejace, 833333, 154167,
                                                      833333, 12847, "29,59 %", "138,21 zł",
                                                      "13,82 %"},
                                           Oczekiwane{FormulaSplaty::Stale, 765015, 154167, -1, -1,
                                                      "29,33 %", "141,02 zł", "14,1 %"},
                                           Oczekiwane{FormulaSplaty::Linia, 0, 154167, 10000000,
                                                      154167, "25,32 %", "223,00 zł", "22,3 %"}));

}  // namespace
}  // namespace drogowid

namespace drogowid {
namespace {

std::string Komunikat(const std::function<void()>& f) {
  try {
    f();
  } catch (const Wyjatek& w) {
    std::string k = U(w.Komunikat());
    return k.rfind("%", 0) == 0 ? k.substr(1) : k;
  }
  return "";
}

TEST(KalkulatorKredytu, ClampedDueDatesAndTheCommissionOfAFractionalPercent) {
  KalkulatorKredytu k;
  k.parametry = Przyklad(FormulaSplaty::Stale);
  k.parametry.suma = 10000;
  k.parametry.iloscRat = 24;
  k.parametry.procent = 12;
  k.parametry.prowizja = 2.5;
  k.parametry.oplata = 0;
  k.parametry.data = KodujDate(2002, 1, 31);
  k.Przelicz();
  EXPECT_EQ(U(k.lbProwizja), "250,00 zł");
  EXPECT_EQ(k.Blok().Prowizja(), 2500000);
  EXPECT_EQ(k.Blok().ProcentProwizji(), 25000);
  EXPECT_EQ(k.Blok().Rata(1).data, KodujDate(2002, 2, 28));
  EXPECT_EQ(k.Blok().Rata(2).data, KodujDate(2002, 3, 28));
  EXPECT_EQ(k.Blok().Rata(3).data, KodujDate(2002, 4, 28));
  EXPECT_EQ(k.Blok().Rata(24).data, KodujDate(2004, 1, 28));
  EXPECT_EQ(U(k.lbStopaRzeczywista), "15,76 %");
}

TEST(KalkulatorKredytu, AStopLeavesTheHeaderStoredAndTheFlagDown) {
  struct Przypadek {
    const char* nazwa;
    double suma, raty, procent, oplata;
    const char* komunikat;
    bool iloscZapisana;  // n, P and the date stored
    bool ratyZapisane;   // entries written
  } przypadki[] = {
      {"suma 0", 0, 12, 18.5, 18, "Zła kwota kredytu!", false, false},
      {"501 rat", 1000, 501, 18.5, 18, "Max 500 rat!", false, false},
      {"bez rat", 1000, 0, 18.5, 18, "", true, false},
      {"0 %", 1000, 12, 0, 18, "", true, false},
      {"opłaty", 100, 12, 18.5, 150, "Opłaty przekroczyły sumę kredytu!", true, true},
  };
  for (const auto& c : przypadki) {
    SCOPED_TRACE(c.nazwa);
    // Start from a computed block: a stop must take its flag down.
    KalkulatorKredytu poprzedni;
    poprzedni.parametry = Przyklad(FormulaSplaty::Malejace);
    poprzedni.parametry.data = KodujDate(1999, 1, 1);
    poprzedni.Przelicz();
    ASSERT_TRUE(poprzedni.Blok().Przeliczony());

    KalkulatorKredytu k(poprzedni.Blok());
    k.parametry = Przyklad(FormulaSplaty::Malejace);
    k.parametry.suma = c.suma;
    k.parametry.iloscRat = c.raty;
    k.parametry.procent = c.procent;
    k.parametry.oplata = c.oplata;
    k.parametry.prowizja = 3;
    EXPECT_EQ(Komunikat([&] { k.Przelicz(); }), c.komunikat);
    const auto& b = k.Blok();
    EXPECT_FALSE(b.Przeliczony());
    EXPECT_EQ(b.Oplata(), NaJednostki(c.oplata));
    EXPECT_EQ(b.ProcentProwizji(), 30000);
    EXPECT_EQ(b.IloscRat(), c.iloscZapisana ? static_cast<int>(c.raty) : 12);
    EXPECT_EQ(b.DataKredytu(), c.iloscZapisana ? KodujDate(2002, 6, 23) : KodujDate(1999, 1, 1));
    EXPECT_EQ(b.Rata(1).data == KodujDate(2002, 7, 23), c.ratyZapisane);
    EXPECT_EQ(U(k.lbStopaRzeczywista), "(---)");
  }
}

TEST(KalkulatorKredytu, NegativeChargesAreRefused) {
  struct Przypadek {
    double prowizja, oplata;
    const char* komunikat;
  } przypadki[] = {
      {2, -1000, "Opłata nie może być ujemna!"},
      {-2, 18, "Prowizja nie może być ujemna!"},
  };
  for (const auto& c : przypadki) {
    KalkulatorKredytu k;
    k.parametry = Przyklad(FormulaSplaty::Malejace);
    k.parametry.prowizja = c.prowizja;
    k.parametry.oplata = c.oplata;
    EXPECT_EQ(Komunikat([&] { k.Przelicz(); }), c.komunikat);
    EXPECT_EQ(k.lbDoWziecia, "(---)");
    EXPECT_FALSE(k.Blok().Przeliczony());
  }
}

TEST(KalkulatorKredytu, ZeroRateShowsOnlyTheEquivalents) {
  KalkulatorKredytu k;
  k.parametry = Przyklad(FormulaSplaty::Malejace);
  k.parametry.procent = 0;
  k.Przelicz();
  EXPECT_EQ(U(k.lbKredytProcent), "efektywne: 0,00%, miesięczne 0,00%");
  EXPECT_FALSE(k.Blok().Przeliczony());
  EXPECT_TRUE(k.siatka.empty());
}

TEST(KalkulatorKredytu, NegativeSumIsRefusedNotTurnedPositive) {
  KalkulatorKredytu k;
  k.parametry = Przyklad(FormulaSplaty::Malejace);
  k.parametry.suma = -1000;
  try {
    k.Przelicz();
    ADD_FAILURE() << "a negative sum was accepted";
  } catch (const Wyjatek& w) {
    EXPECT_EQ(U(w.Komunikat()), "%Suma kredytu nie może być ujemna!");
  }
  EXPECT_FALSE(k.Blok().Przeliczony());
}

TEST(KalkulatorKredytu, InformationAndScheduleTexts) {
  test::ZegarTestowy zegar(KodujDate(2002, 6, 20));
  KalkulatorKredytu k;
  k.parametry = Przyklad(FormulaSplaty::Malejace);
  k.Przelicz();
  EXPECT_EQ(U(k.TekstInformacji()),
            "Suma kredytu: 1\u00A0000 zł\r\n"
            "Oprocentowanie stałe: 18,50 % p.a.\r\n"
            "Prowizja: 2 % - 20,00 zł\r\n"
            "Opłaty dodatkowe: 18 zł\r\n"
            "efektywne: 20,15%, miesięczne 1,54%\r\n"
            "-\r\n"
            "Ilość rat: 12\r\n"
            "Dzień udzielenia kredytu: 23-06-2002\r\n"
            "--------------------\r\n"
            "- Raty malejące.\r\n"
            "\r\n"
            "Obliczona stopa rzeczywista: 29,59 %\r\n"
            "RRSO: 29,59 %\r\n"
            "Czas liczony od dnia udzielenia kredytu: pełne lata od tego dnia, a dni ponad nie "
            "jako część bieżącego roku (366 dni, gdy obejmuje on 29 lutego, inaczej 365).\r\n"
            "\r\n"
            "Całkowity koszt kredytu: 138,21 zł, 13,82 %\r\n");
  const std::string h = U(k.TekstHarmonogramu());
  EXPECT_EQ(h.substr(0, h.find("\r\n1\t")),
            "Harmonogram spłat kredytu:\r\n"
            "nr\tdata\tdzień\tkapitał\todsetki\tsuma wpłaty\tsuma spłat\tsuma odsetek\t");
  EXPECT_NE(h.find("\r\n1\t23-07-2002\t30\t83,33 zł\t15,42 zł\t98,75 zł\t83,33 zł\t15,42 zł\t\r\n"),
            std::string::npos);
  EXPECT_TRUE(h.ends_with("\r\n\t\t\t\t\t1\u00A0100,21 zł\t1\u00A0000,00 zł\t100,21 zł\t\r\n"));
  // The clipboard: the information, an empty line, the schedule.
  EXPECT_EQ(k.TekstDoSchowka(), k.TekstInformacji() + "\r\n" + k.TekstHarmonogramu());

  k.parametry.formula = FormulaSplaty::Linia;
  k.parametry.prowizja = 2.5;
  const std::string i = U(k.TekstInformacji());
  EXPECT_NE(i.find("\r\n- Linia kredytowa, rozliczenie na koniec.\r\n"), std::string::npos);
  EXPECT_NE(i.find("Prowizja: 2,5 % - "), std::string::npos);
}

// The block does not store the repayment kind: reopened, the calculator reads it from the
// stored entries instead of falling back to decreasing instalments.
TEST(KalkulatorKredytu, ReopeningKeepsTheStoredKind) {
  for (const auto formula : {FormulaSplaty::Stale, FormulaSplaty::Linia, FormulaSplaty::Malejace}) {
    KalkulatorKredytu k;
    k.parametry = Przyklad(formula);
    k.Przelicz();
    KalkulatorKredytu ponownie(k.Blok());
    ponownie.parametry.formula =
        formula == FormulaSplaty::Malejace ? FormulaSplaty::Stale : FormulaSplaty::Malejace;
    ponownie.Pokaz();
    EXPECT_EQ(ponownie.parametry.formula, formula) << static_cast<int>(formula);
  }
}

TEST(KalkulatorKredytu, ReopeningShowsTheStoredScheduleWithoutTheRate) {
  KalkulatorKredytu k;
  k.parametry = Przyklad(FormulaSplaty::Stale);
  k.parametry.prowizja = 2.5;
  k.Przelicz(false);
  EXPECT_FALSE(k.siatkaWidoczna);
  EXPECT_TRUE(k.panelWidoczny);

  KalkulatorKredytu znowu(k.Blok());
  znowu.Pokaz();
  EXPECT_EQ(znowu.parametry.suma, 1000);
  EXPECT_EQ(znowu.parametry.oplata, 18);
  EXPECT_EQ(znowu.parametry.prowizja, 2.5);
  EXPECT_EQ(znowu.parametry.iloscRat, 12);
  EXPECT_EQ(znowu.parametry.data, KodujDate(2002, 6, 23));
  EXPECT_TRUE(znowu.siatkaWidoczna);
  EXPECT_EQ(znowu.siatka, k.siatka);
  // Interest 98,02 zł, the commission of 2,5 % (25 zł) and the fee.
  EXPECT_EQ(U(znowu.lbKosztCalkowity), "146,02 zł");
  EXPECT_EQ(U(znowu.lbKosztCalkProc), "14,6 %");
  EXPECT_EQ(U(znowu.lbStopaRzeczywista), "(---)");

  // A damaged block: a count beyond the block and no sum must not break the display.
  TDaneKredytu zly(k.Blok());
  zly.UstawIloscRat(100000);
  zly.UstawSume(0);
  KalkulatorKredytu z(zly);
  z.Pokaz();
  EXPECT_EQ(z.siatka.size(), 502u);
  EXPECT_EQ(U(z.lbKosztCalkProc), "(---)");
}

TEST(KalkulatorKredytu, AcceptingNeedsAComputedSchedule) {
  test::SkryptowanaInterakcja uzytkownik;
  KalkulatorKredytu k;
  k.parametry = Przyklad(FormulaSplaty::Malejace);
  EXPECT_EQ(Komunikat([&] { k.Wprowadz(); }), "Nie ma przeliczonych rat kredytu!");
  k.Przelicz();
  uzytkownik.OdpowiedzAnuluj();
  EXPECT_FALSE(k.Wprowadz());
  uzytkownik.OdpowiedzOK();
  EXPECT_TRUE(k.Wprowadz());
  EXPECT_EQ(U(uzytkownik.pokazaneKomunikaty.back().tresc), "Czy wprowadzić ten harmonogram?");
}

TEST(KalkulatorKredytu, Mail) {
  test::SkryptowanaInterakcja uzytkownik;
  test::NadawcaTestowy nadawca;
  KalkulatorKredytu k;
  k.parametry = Przyklad(FormulaSplaty::Malejace);
  k.Przelicz();
  OstatniAdresKredytu().clear();

  uzytkownik.teksty.push_back(std::string("zle adres@firma.pl"));
  EXPECT_EQ(Komunikat([&] { k.WyslijMailem(true); }),
            "Nie podano poprawnego adresu e-mail!\r\nzle adres@firma.pl");
  EXPECT_TRUE(nadawca.wyslane.empty());

  uzytkownik.teksty.push_back(std::string("jan.kowalski@firma.pl"));
  uzytkownik.OdpowiedzOK();
  k.WyslijMailem(false);
  ASSERT_EQ(nadawca.wyslane.size(), 1u);
  const auto& w = nadawca.wyslane[0];
  EXPECT_EQ(w.temat, "Kredyt");
  EXPECT_EQ(w.adresOdbiorcy, "jan.kowalski@firma.pl");
  EXPECT_EQ(w.nazwaOdbiorcy, "jan.kowalski");
  EXPECT_EQ(w.tresc.find("Harmonogram"), std::string::npos);
  EXPECT_NE(w.tresc.find("Calkowity koszt kredytu"), std::string::npos);  // plain letters
  EXPECT_EQ(U(uzytkownik.pokazaneKomunikaty.back().tresc), "Mail wysłano pomyślnie.");

  // Cancelling the box sends to the address proposed: the last one.
  uzytkownik.teksty.push_back(std::nullopt);
  nadawca.wynik = 2;
  EXPECT_EQ(Komunikat([&] { k.WyslijMailem(true); }), "Nie udało się wysłać maila!");
  ASSERT_EQ(nadawca.wyslane.size(), 2u);
  EXPECT_EQ(nadawca.wyslane[1].adresOdbiorcy, "jan.kowalski@firma.pl");
  EXPECT_NE(nadawca.wyslane[1].tresc.find("Harmonogram"), std::string::npos);
}

TEST(KalkulatorKredytu, SavedTextFile) {
  test::FolderTestowy folder;
  test::SkryptowanaInterakcja uzytkownik;
  KalkulatorKredytu k;
  k.parametry = Przyklad(FormulaSplaty::Malejace);
  k.Przelicz();

  uzytkownik.pliki.push_back(std::nullopt);
  EXPECT_EQ(Komunikat([&] { k.ZapiszDoPliku(); }),
            "Gdzie zapisać informacje?: Nie wybrano lokalizacji.");
  ASSERT_EQ(uzytkownik.pokazanePliki.size(), 1u);
  EXPECT_TRUE(uzytkownik.pokazanePliki[0].doZapisu);
  EXPECT_EQ(uzytkownik.pokazanePliki[0].nazwa, "kredyt.txt");
  EXPECT_EQ(uzytkownik.pokazanePliki[0].filtr,
            cp("Pliki tekstowe (UTF-8)|*.txt|Pliki tekstowe (Windows-1250, dla starszych "
               "programów)|*.txt|Wszystkie pliki|*.*"));

  // UTF-8 unless the old suite's code page is chosen; a name without an extension gets it.
  const auto plik = folder / "kredyt.txt";
  test::ZapiszPlik(plik, "stary");
  uzytkownik.pliki.push_back(plik.string());
  k.ZapiszDoPliku();
  EXPECT_EQ(test::CzytajPlik(plik), Cp1250NaUtf8(k.TekstDoSchowka()));
  uzytkownik.pliki.push_back((folder / "dla_starych").string());
  uzytkownik.filtry.push_back(1);
  k.ZapiszDoPliku();
  EXPECT_EQ(test::CzytajPlik(folder / "dla_starych.txt"), k.TekstDoSchowka());
}

TEST(KalkulatorKredytu, RememberedInputs) {
  test::FolderTestowy folder;
  KalkulatorKredytu k;
  k.parametry.suma = 25000.5;
  k.parametry.iloscRat = 36;
  k.parametry.procent = 9.75;
  k.parametry.oplata = 120;
  k.parametry.prowizja = 1.5;
  k.parametry.latPrzestepnych = 2;  // not remembered
  k.ZapiszZapamietane();

  KalkulatorKredytu nowy;
  nowy.WczytajZapamietane();
  EXPECT_EQ(nowy.parametry.suma, 25000.5);
  EXPECT_EQ(nowy.parametry.iloscRat, 36);
  EXPECT_EQ(nowy.parametry.procent, 9.75);
  EXPECT_EQ(nowy.parametry.oplata, 120);
  EXPECT_EQ(nowy.parametry.prowizja, 1.5);
  EXPECT_EQ(nowy.parametry.latPrzestepnych, 0);
  EXPECT_EQ(ReadSetting("Kalkulator\\KalkulatorStopyRzeczywistej", "ceKredytProcent_Value", ""),
            "9.75");
}

}  // namespace
}  // namespace drogowid
