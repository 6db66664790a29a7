#include "base/Dialogi.h"

#include <gtest/gtest.h>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "store/Foldery.h"
#include "store/Ustawienia.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

using test::SkryptowanaInterakcja;

class DialogiTest : public ::testing::Test {
 protected:
  test::FolderTestowy folder;
  SkryptowanaInterakcja uzytkownik;

  std::string Log() {
    const auto p = DoSystemuPlikow(ProgramFolder() + "!Stracone komunikaty.log");
    return std::filesystem::exists(p) ? test::CzytajPlik(p) : std::string();
  }
  void OdpowiedzSamo(bool minalCzas, bool utrata) {
    OdpowiedzKomunikatu o;
    o.wynik = WynikDialogu::OK;
    o.minalCzas = minalCzas;
    o.utrataAktywnosci = utrata;
    uzytkownik.komunikaty.push_back(o);
  }
};

TEST_F(DialogiTest, QuestionWithDetailIsBoldWithDetailBelowAndYesNo) {
  uzytkownik.OdpowiedzOK();
  EXPECT_TRUE(Potwierdz(cp("Czy usunąć tę trasę z listy?\r\n<b>Kraków</b> - Tarnów  ")));
  ASSERT_EQ(uzytkownik.pokazaneKomunikaty.size(), 1u);
  const auto& z = uzytkownik.pokazaneKomunikaty[0];
  EXPECT_EQ(z.tresc, cp("<b>Czy usunąć tę trasę z listy?</b><br>   <b>Kraków</b> - Tarnów"));
  EXPECT_TRUE(z.ikonaPytanie);
  EXPECT_FALSE(z.ikonaStop || z.ikonaInfo || z.ikonaWykrzyknik);
  EXPECT_EQ(z.przyciskOK, "&Tak");
  EXPECT_EQ(z.przyciskAnuluj, "&Nie");
  EXPECT_TRUE(z.widocznyAnuluj);
  EXPECT_EQ(z.tykniecia, 122 * 5);
  EXPECT_EQ(z.klucz, "-");
  EXPECT_EQ(z.tytul, "Drogowid");

  uzytkownik.OdpowiedzAnuluj();
  EXPECT_FALSE(Potwierdz("Czy na pewno?"));
}

TEST_F(DialogiTest, PlainMessageShowsOnlyOk) {
  // A note that only informs has only OK, with a detail too; a plain one with a detail
  // still offers Anuluj.
  for (const auto& [tekst, anuluj] :
       std::vector<std::pair<std::string, bool>>{{"*Zapisałem kopię.\r\nplik.dat", false},
                                                 {"%Błąd zapisu.\r\nplik.dat", false},
                                                 {"Nie udało się.\r\nplik.dat", true}}) {
    uzytkownik.pokazaneKomunikaty.clear();
    Potwierdz(cp(tekst));
    EXPECT_EQ(uzytkownik.pokazaneKomunikaty.at(0).widocznyAnuluj, anuluj) << tekst;
  }
  uzytkownik.pokazaneKomunikaty.clear();
  Potwierdz("Zapisano.");
  const auto& z = uzytkownik.pokazaneKomunikaty.at(0);
  EXPECT_FALSE(z.widocznyAnuluj);
  EXPECT_EQ(z.przyciskOK, "&OK");
  EXPECT_EQ(z.tresc, "Zapisano.");
  EXPECT_FALSE(z.widocznyNiePokazuj);
  EXPECT_TRUE(z.info.empty());
}

TEST_F(DialogiTest, MarkersChooseIconsAndAreRemoved) {
  struct Przypadek {
    std::string tytul, tekst, tytulPo, trescPo;
    bool info, wykrzyknik, stop, pytanie;
  };
  const Przypadek przypadki[] = {
      {"T", "!!%abc", "T", "abc", false, true, false, false},
      {"T", "*Informacja", "T", "Informacja", true, false, false, false},
      {"T", "%Błąd", "T", "Błąd", false, false, true, false},
      {"T", "%", "T", "%", false, false, true, false},  // one character stays
      // One icon only, the gravest.
      {"%!Tytuł", "Czy dalej?", "!Tytuł", "Czy dalej?", false, false, true, false},
      {"T", "Czy usunąć? Wszystko zniknie!", "T", "Czy usunąć? Wszystko zniknie!", false, true,
       false, false},
      {"T", "*%x", "T", "x", true, false, false, false},
      {"T", "Uwaga! linia\r\ndruga\tkoniec", "T", "Uwaga! linia<br>druga koniec", false, true,
       false, false},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.tekst);
    uzytkownik.pokazaneKomunikaty.clear();
    PokazKomunikat(cp(p.tytul), cp(p.tekst), "", "", "", false, 10);
    const auto& z = uzytkownik.pokazaneKomunikaty.at(0);
    EXPECT_EQ(z.tytul, cp(p.tytulPo));
    EXPECT_EQ(z.tresc, cp(p.trescPo));
    EXPECT_EQ(z.ikonaInfo, p.info);
    EXPECT_EQ(z.ikonaWykrzyknik, p.wykrzyknik);
    EXPECT_EQ(z.ikonaStop, p.stop);
    EXPECT_EQ(z.ikonaPytanie, p.pytanie);
  }
}

TEST_F(DialogiTest, ZeroSecondsShowsNothingNegativeHasNoCountdown) {
  EXPECT_EQ(PokazKomunikat("T", "x?", "", "", "", false, 0), WynikDialogu::OK);
  EXPECT_TRUE(uzytkownik.pokazaneKomunikaty.empty());
  PokazKomunikat("T", "x", "", "info", "", false, -1);
  EXPECT_EQ(uzytkownik.pokazaneKomunikaty.at(0).tykniecia, -1);
  EXPECT_EQ(uzytkownik.pokazaneKomunikaty.at(0).info, "info");
}

TEST_F(DialogiTest, TimedOutMessageCountsAsOkAndIsLogged) {
  OdpowiedzSamo(true, false);
  EXPECT_TRUE(Potwierdz("Czy zapisać wydruk?\r\nplik"));
  EXPECT_TRUE(OstatniKomunikatMinalCzas());
  EXPECT_EQ(Log(), "Drogowid: <b>Czy zapisać wydruk?</b><br>   plik\r\n");

  OdpowiedzSamo(true, false);
  Potwierdz("Drugi");
  EXPECT_EQ(Log(), "Drogowid: <b>Czy zapisać wydruk?</b><br>   plik\r\nDrogowid: Drugi\r\n");

  uzytkownik.OdpowiedzOK();
  Potwierdz("Trzeci");
  EXPECT_FALSE(OstatniKomunikatMinalCzas());
}

TEST_F(DialogiTest, DestructiveQuestionNeverActsWithoutTheUser) {
  OdpowiedzSamo(true, false);
  EXPECT_FALSE(Potwierdz(cp("Czy usunąć ten samochód?"), true));
  EXPECT_TRUE(uzytkownik.pokazaneKomunikaty.at(0).destrukcyjny);
  EXPECT_NE(Log().find(cp("Czy usunąć ten samochód?")), std::string::npos);

  OdpowiedzSamo(false, true);
  EXPECT_FALSE(PotwierdzZKluczem(cp("Czy nadpisać plik?"), "k", false, true));
  // The same loss of activation on an ordinary question keeps the OK of old.
  OdpowiedzSamo(false, true);
  EXPECT_TRUE(Potwierdz("Czy pokazać?"));
  // The user's own OK on a destructive question is an OK.
  uzytkownik.OdpowiedzOK();
  EXPECT_TRUE(Potwierdz(cp("Czy usunąć?"), true));

  ZadanieKomunikatu z;
  EXPECT_EQ(WynikBezOdpowiedzi(z), WynikDialogu::OK);
  z.destrukcyjny = true;
  EXPECT_EQ(WynikBezOdpowiedzi(z), WynikDialogu::Anuluj);
}

TEST_F(DialogiTest, SuppressedKeyedWarningIsNotShown) {
  WriteSettingBool("DontShowAgain", "Klucz1", true);
  EXPECT_TRUE(PotwierdzZKluczem("Uwaga!", "Klucz1", true));
  EXPECT_TRUE(uzytkownik.pokazaneKomunikaty.empty());
  // Not suppressible: the stored flag does not count.
  PotwierdzZKluczem("Uwaga!", "Klucz1", false);
  EXPECT_EQ(uzytkownik.pokazaneKomunikaty.at(0).klucz, "-");

  // The user ticks the box: the next time it is not shown.
  OdpowiedzKomunikatu o;
  o.wynik = WynikDialogu::OK;
  o.niePokazuj = true;
  uzytkownik.komunikaty.push_back(o);
  PotwierdzZKluczem("Inna!", "Klucz2", true);
  EXPECT_TRUE(uzytkownik.pokazaneKomunikaty.at(1).widocznyNiePokazuj);
  EXPECT_EQ(uzytkownik.pokazaneKomunikaty.at(1).klucz, "Klucz2");
  EXPECT_TRUE(ReadSettingBool("DontShowAgain", "Klucz2", false));
  EXPECT_TRUE(PotwierdzZKluczem("Inna!", "Klucz2", true));
  EXPECT_EQ(uzytkownik.pokazaneKomunikaty.size(), 2u);
}

TEST(Odliczanie, FiguresOfEachTick) {
  // 122 seconds: 610 ticks of 200 ms.
  auto s = OdliczanieKomunikatu(610, 0);
  EXPECT_EQ(s.postep, 0);
  EXPECT_FALSE(s.widocznyStop || s.widocznyWskaznik || s.koniec);
  EXPECT_EQ(s.czas, cp("okienko zniknie za 123 sek.\r\n(możesz zamknąć je sam)"));
  s = OdliczanieKomunikatu(610, 189);  // 31 %
  EXPECT_TRUE(s.widocznyStop);
  EXPECT_FALSE(s.widocznyWskaznik);
  s = OdliczanieKomunikatu(610, 220);  // 36 %
  EXPECT_TRUE(s.widocznyWskaznik);
  s = OdliczanieKomunikatu(610, 610);
  EXPECT_EQ(s.postep, 100);
  EXPECT_FALSE(s.koniec);
  EXPECT_TRUE(OdliczanieKomunikatu(610, 611).koniec);
  EXPECT_FALSE(OdliczanieKomunikatu(-1, 5000).koniec);
}

TEST_F(DialogiTest, ErrorHelpers) {
  try {
    Blad("x");
  } catch (const Wyjatek& e) {
    EXPECT_EQ(e.Komunikat(), "x");
  }
  try {
    Blad("Nie wybrano");
  } catch (const Wyjatek& e) {
    EXPECT_EQ(e.Komunikat(), "%Nie wybrano");
  }
  try {
    Blad("%Juz");
  } catch (const Wyjatek& e) {
    EXPECT_EQ(e.Komunikat(), "%Juz");
  }
  EXPECT_EQ(uzytkownik.kursory,
            (std::vector<int>{kursor::Domyslny, kursor::Domyslny, kursor::Domyslny}));
  EXPECT_NO_THROW(Sprawdz(false, "a"));
  try {
    Sprawdz(true, "Podaj nazwę!");
  } catch (const Wyjatek& e) {
    EXPECT_EQ(e.Komunikat(), "Podaj nazwę!");
  }
  EXPECT_EQ(uzytkownik.kursory.size(), 3u);  // no cursor reset
  try {
    BladWewnetrzny("A12");
  } catch (const Wyjatek& e) {
    EXPECT_EQ(e.Komunikat().rfind(cp("Błąd wewnętrzny A12!\r\nPobierz"), 0), 0u);
  }
}

TEST_F(DialogiTest, PickList) {
  const std::vector<std::string> lista = {"<b>A</b>", "B", "C", "D"};
  EXPECT_EQ(WybierzZListy(&lista, "", "", 3), 3);  // cancelled
  EXPECT_EQ(uzytkownik.pokazaneWybory.at(0).podpis, "Wybierz!");
  EXPECT_EQ(uzytkownik.pokazaneWybory.at(0).przyciskAnuluj, "Anuluj");
  EXPECT_EQ(uzytkownik.pokazaneWybory.at(0).indeks, 3);

  uzytkownik.wybory.push_back({true, 1, {}});
  EXPECT_EQ(WybierzZListy(&lista, "Wybierz samochód...", "Tytuł", -1), 1);
  EXPECT_EQ(OstatniWybranyTekst(), "B");
  uzytkownik.wybory.push_back({true, -1, {}});
  EXPECT_EQ(WybierzZListy(&lista, "", "", 2), -1);

  EXPECT_EQ(WybierzZListy(nullptr, "", "", 7), 7);

  uzytkownik.wybory.push_back({true, 2, {}});
  EXPECT_EQ(WybierzTekstZListy(lista, "", "", "C"), "C");
  EXPECT_EQ(uzytkownik.pokazaneWybory.back().indeks, 2);
  EXPECT_EQ(WybierzTekstZListy(lista, "", "", "zz"), "");  // cancelled from -1

  uzytkownik.wybory.push_back({true, 0, {}});
  EXPECT_TRUE(PokazListe(lista, "Lista", ""));
  EXPECT_EQ(uzytkownik.pokazaneWybory.back().przyciskAnuluj, "");
  EXPECT_FALSE(PokazListe(lista, "Lista", ""));

  const std::vector<std::string> dluga = {std::string(1500, 'x')};
  WybierzZListy(&dluga, "", "", -1);
  EXPECT_EQ(uzytkownik.pokazaneWybory.back().pozycje.at(0).size(), 1200u);
}

TEST_F(DialogiTest, EmptyPickListIsAnErrorWithoutPrefix) {
  const std::vector<std::string> pusta;
  try {
    WybierzZListy(&pusta, "Samochody", "", -1);
    FAIL();
  } catch (const Wyjatek& e) {
    EXPECT_EQ(e.Komunikat(),
              cp("Niestety, nie ma z czego wybierać. Lista jest pusta!\r\nSamochody"));
  }
  EXPECT_TRUE(uzytkownik.pokazaneWybory.empty());
}

TEST_F(DialogiTest, PickListSearch) {
  const std::vector<std::string> lista = {cp("Kraków"), cp("<b>Tarnów</b>"), cp("Łódź")};
  uzytkownik.teksty.push_back(std::string("TARN"));
  EXPECT_EQ(WyszukajWLiscie(lista, "Wybierz"), 1);
  EXPECT_EQ(uzytkownik.zachetyTekstow.back(), "Wybierz");
  uzytkownik.teksty.push_back(cp("łÓDŹ"));
  EXPECT_EQ(WyszukajWLiscie(lista, "Wybierz"), 2);
  uzytkownik.teksty.push_back(std::string());
  EXPECT_EQ(WyszukajWLiscie(lista, "Wybierz"), 0);
  uzytkownik.teksty.push_back(cp("Gdańsk"));
  EXPECT_THROW(WyszukajWLiscie(lista, "Wybierz"), Wyjatek);
}

TEST_F(DialogiTest, TextPrompts) {
  uzytkownik.teksty.push_back(std::string("abc"));
  EXPECT_EQ(WpiszTekst(cp("Hasło"), cp("#Podaj hasło"), "x"), "abc");
  EXPECT_EQ(uzytkownik.zachetyTekstow.back(), cp("Podaj hasło"));
  EXPECT_TRUE(uzytkownik.maskowaneTeksty.back());
  EXPECT_EQ(WpiszTekst("Nazwa", "Podaj", cp("domyślny")), cp("domyślny"));  // cancelled
  EXPECT_FALSE(uzytkownik.maskowaneTeksty.back());

  uzytkownik.teksty.push_back(cp("usuń"));
  EXPECT_NO_THROW(PotwierdzWpisem("Uwaga", cp("Wpisz USUŃ"), cp("USUŃ")));
  EXPECT_TRUE(uzytkownik.maskowaneTeksty.back());
  uzytkownik.teksty.push_back(std::string("nie"));
  try {
    PotwierdzWpisem("Uwaga", cp("Wpisz USUŃ"), cp("USUŃ"));
    FAIL();
  } catch (const Wyjatek& e) {
    EXPECT_EQ(e.Komunikat(), cp("%Nie wpisałeś żądanego tekstu, przerwano."));
  }
}

TEST_F(DialogiTest, UnavailableFunctionNotice) {
  test::ZegarTestowy zegar(KodujDate(2003, 1, 10) + 0.5);
  // Planned later: the error form stops the action.
  try {
    NiedostepnyModulBlad(2003, 2, 30);  // no such day: the 25th
    FAIL();
  } catch (const Wyjatek& e) {
    EXPECT_EQ(e.Komunikat().rfind(cp("%Ten moduł nie jest jeszcze w pełni aktywny. Planowa data "
                                     "udostępnienia: 25 "),
                                  0),
              0u);
  }
  EXPECT_TRUE(uzytkownik.pokazaneKomunikaty.empty());
  // Planned a week ago: the information form, even for the error form.
  NiedostepnyModul(2003, 1, 3);
  EXPECT_TRUE(uzytkownik.pokazaneKomunikaty.at(0).ikonaInfo);
  EXPECT_NE(uzytkownik.pokazaneKomunikaty.at(0).tresc.find(cp("W tych dniach")), std::string::npos);
  // Overdue: no longer an error.
  NiedostepnyModulBlad(2001, 13, 40);  // no such month: 31 December 2001
  EXPECT_NE(uzytkownik.pokazaneKomunikaty.at(1).tresc.find(cp("Powinna być już jednak")),
            std::string::npos);
}

TEST(IleJeszcze, EstimateOnlyWithinTheDayAndTheMiddleOfTheWork) {
  const double start = KodujDate(2003, 1, 10) + KodujCzas(10, 0, 0);
  const double teraz = start + KodujCzas(0, 1, 0);
  EXPECT_EQ(TekstIleJeszcze(start, teraz, 25, 100), cp("jeszcze ok. 3 min. 0 sek."));
  EXPECT_EQ(TekstIleJeszcze(start, teraz, 3, 100), "");
  EXPECT_EQ(TekstIleJeszcze(start, teraz, 90, 100), "");
  EXPECT_EQ(TekstIleJeszcze(0, teraz, 25, 100), "");
  EXPECT_EQ(TekstIleJeszcze(start, teraz, 25, 0), "");
  EXPECT_EQ(TekstIleJeszcze(start - 1, teraz, 25, 100), "");
}

}  // namespace
}  // namespace drogowid
