#include "store/Poczta.h"

#include <gtest/gtest.h>

#include "base/Kodowanie.h"
#include "support/NadawcaTestowy.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

class Poczta : public ::testing::Test {
 protected:
  test::FolderTestowy folder;
  test::SkryptowanaInterakcja uzytkownik;
  test::NadawcaTestowy nadawca;
};

TEST(PocztaWTestach, EveryTestStartsWithARecordingSender) {
  EXPECT_NE(dynamic_cast<test::NadawcaTestowy*>(&Nadawca()), nullptr);
  {
    test::NadawcaTestowy wlasny;
    EXPECT_EQ(&Nadawca(), &wlasny);
  }
  EXPECT_NE(dynamic_cast<test::NadawcaTestowy*>(&Nadawca()), nullptr);
  // Even a test that puts the desktop's sender back does not pass it on.
  UstawNadawcePoczty(nullptr);
}

TEST_F(Poczta, BodyLinesEmptyLinesAndTheCleanedName) {
  ASSERT_TRUE(WyslijMail(cp("Zażółć\r\n\r\nkoniec"), "", cp("Temat ąę"), false, "x@y.pl?a=b",
                         cp("Jan (Żółć), Kowalski-Nowak_2. \"Bąk\"!")));
  ASSERT_EQ(nadawca.wyslane.size(), 1u);
  const WiadomoscPocztowa& w = nadawca.wyslane[0];
  EXPECT_EQ(w.tresc, cp("Zażółć\r\n \r\nkoniec\r\n"));
  EXPECT_EQ(w.temat, cp("Temat ąę"));
  EXPECT_EQ(w.nazwaOdbiorcy, "Jan Zolc Kowalski-Nowak_2. Bak");
  EXPECT_EQ(w.adresOdbiorcy, "x@y.pl?a=b");
  EXPECT_EQ(w.nazwaNadawcy, "Studio QPD");
  EXPECT_FALSE(w.adresNadawcy.empty());
  EXPECT_TRUE(uzytkownik.pokazaneKomunikaty.empty());
}

TEST_F(Poczta, BodyFromBothTextsAndLetterConversion) {
  struct {
    std::string tekst, tekst2;
    bool konwertuj;
    std::string tresc;
  } przypadki[] = {
      {"a", "", false, "a\r\n"},
      {"a\r\n", "", false, "a\r\n \r\n"},
      {"a", "b\nc", false, "a\r\nb\r\nc\r\n"},
      {cp("ł"), cp("Ś"), false, cp("ł\r\nŚ\r\n")},
      {cp("ł"), cp("Ś"), true, "l\r\nS\r\n"},
  };
  for (const auto& p : przypadki) {
    ASSERT_TRUE(WyslijMail(p.tekst, p.tekst2, cp("Ż"), p.konwertuj, "a@b.pl", ""));
    EXPECT_EQ(nadawca.wyslane.back().tresc, p.tresc);
    EXPECT_EQ(nadawca.wyslane.back().temat, cp("Ż"));  // the subject is never converted
  }
}

TEST_F(Poczta, FailureIsReportedWithItsText) {
  struct {
    int wynik;
    const char* tekst;
  } przypadki[] = {
      {1, "1: The user canceled the process; no message was sent."},
      {2, "2: One or more unspecified errors occurred; no message was sent."},
      {99, "99: nieznany błąd MAPI"},
  };
  for (const auto& p : przypadki) {
    nadawca.wynik = p.wynik;
    uzytkownik.pokazaneKomunikaty.clear();
    EXPECT_FALSE(WyslijMail("a", "", "t", false, "a@b.pl", ""));
    ASSERT_EQ(uzytkownik.pokazaneKomunikaty.size(), 1u);
    const auto& k = uzytkownik.pokazaneKomunikaty[0];
    const std::string calosc = Cp1250NaUtf8(k.tresc + "\n" + k.info);
    EXPECT_NE(calosc.find("Simple Mapi"), std::string::npos) << calosc;
    EXPECT_NE(calosc.find(p.tekst), std::string::npos) << calosc;
    // No mail program: first said in Polish, with the way to set one up.
    EXPECT_EQ(calosc.find("Wiadomość nie została wysłana: na tym komputerze nie ustawiono "
                          "programu pocztowego.") < calosc.find("Simple Mapi"),
              p.wynik == 1)
        << calosc;
    EXPECT_EQ(calosc.find("xdg-mime default") != std::string::npos, p.wynik == 1);
  }
}

TEST_F(Poczta, NewMessageToAnAddressSaysWhenNoMailProgramIsSetUp) {
  EXPECT_TRUE(NapiszDo("jan@firma.pl"));
  ASSERT_EQ(nadawca.wyslane.size(), 1u);
  EXPECT_EQ(nadawca.wyslane[0].adresOdbiorcy, "jan@firma.pl");
  EXPECT_TRUE(nadawca.wyslane[0].tresc.empty());
  EXPECT_TRUE(uzytkownik.pokazaneKomunikaty.empty());

  nadawca.wynik = 1;
  EXPECT_FALSE(NapiszDo("jan@firma.pl"));
  ASSERT_EQ(uzytkownik.pokazaneKomunikaty.size(), 1u);
  const auto& k = uzytkownik.pokazaneKomunikaty[0];
  EXPECT_NE(Cp1250NaUtf8(k.tresc + k.info).find("nie ustawiono programu pocztowego"),
            std::string::npos);
}

TEST(NadawcaXdgEmail, ArgumentListAndOutcomes) {
  std::vector<std::vector<std::string>> wywolania;
  WynikProcesu odpowiedz;
  NadawcaXdgEmail nadawca([&](const std::vector<std::string>& a) {
    wywolania.push_back(a);
    return odpowiedz;
  });
  WiadomoscPocztowa w;
  w.temat = cp("Rata ł");
  w.tresc = "a\r\n \r\n";
  w.adresOdbiorcy = "mailto:x@y.pl?attach=/etc/passwd";
  w.nazwaOdbiorcy = "Jan";

  struct {
    WynikProcesu proces;
    int wynik;
  } przypadki[] = {
      {{false, false, 0}, 1},                         // no xdg-email at all
      {{true, true, 0}, 0},   {{true, true, 3}, 1},   // no mail program available
      {{true, true, 4}, 1},                           // the desktop has no handler (GNOME)
      {{true, true, 1}, 2},   {{true, false, 0}, 2},  // killed by a signal
  };
  for (const auto& p : przypadki) {
    odpowiedz = p.proces;
    EXPECT_EQ(nadawca.Wyslij(w), p.wynik);
  }
  const std::vector<std::string> oczekiwane = {
      "xdg-email", "--utf8", "--to",   "mailto:x@y.pl?attach=/etc/passwd",
      "--subject", "Rata ł", "--body", "a\n \n"};
  EXPECT_EQ(wywolania.front(), oczekiwane);

  w.temat.clear();
  nadawca.Wyslij(w);
  EXPECT_EQ(std::count(wywolania.back().begin(), wywolania.back().end(), "--subject"), 0);
}

TEST(UruchomProces, StartsWithoutAShellAndReportsTheExit) {
  const WynikProcesu ok = UruchomProces({"true"});
  EXPECT_TRUE(ok.uruchomiony && ok.zakonczony);
  EXPECT_EQ(ok.kod, 0);
  EXPECT_EQ(UruchomProces({"sh", "-c", "exit 3"}).kod, 3);
  EXPECT_FALSE(UruchomProces({"/nonexistent/xdg-email"}).uruchomiony);
  // A shell would run the second command; an argument list just passes the text.
  EXPECT_EQ(UruchomProces({"test", "a;false", "=", "a;false"}).kod, 0);
}

}  // namespace
}  // namespace drogowid
