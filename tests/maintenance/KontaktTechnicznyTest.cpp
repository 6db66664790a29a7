/*
 * Tests the technical-contact wizard's helpers: user data saved to and read back from the
 * settings, the checks made at each step, step captions and button labels by step index, and
 * composing and mailing the message. The fixture fixes the clock at 21 December 2002. The scripted
 * interaction collects the messages shown, which the checks then search.
 */
#include "maintenance/KontaktTechniczny.h"

#include <gtest/gtest.h>

#include <string>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "support/NadawcaTestowy.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

class KontaktTechniczny : public ::testing::Test {
 protected:
  test::FolderTestowy folder;
  // The fraction 0.4 is a time within the day; the composed message shows only the date.
  test::ZegarTestowy zegar{KodujDate(2002, 12, 21) + 0.4};
  test::SkryptowanaInterakcja u;

  // Fields 2 and 4 stay empty, so the checks below pass with them blank; d[5] is the town and d[6]
  // the e-mail address.
  static std::array<std::string, LiczbaDanychUzytkownika> Dane(const char* miasto) {
    std::array<std::string, LiczbaDanychUzytkownika> d{};
    d[0] = "Jan";
    d[1] = "Kowalski";
    d[3] = "ul. Polna 1";
    d[5] = miasto;
    d[6] = "jan@example.com";
    return d;
  }
};

TEST_F(KontaktTechniczny, ContactDataIsSharedThroughTheSettings) {
  auto d = Dane(cp("Łódź").c_str());
  ZapiszDaneUzytkownika(d);
  EXPECT_EQ(WczytajDaneUzytkownika(), d);
  // Row 5's label is "Miasto", the town field that Dane fills.
  EXPECT_EQ(WierszeDanych(d)[5].first, "Miasto");
  // Each label/value pair is put through the printf-style pattern; row 0 is the first name.
  EXPECT_EQ(DopiszWiersze("%s=%s", WierszeDanych(d))[0], cp("Imię=Jan"));
}

TEST_F(KontaktTechniczny, AThreeLetterTownFailsWithBothMessages) {
  // A four-letter town passes without any message being shown.
  EXPECT_NO_THROW(SprawdzKrok1(Dane("Pcim")));
  EXPECT_TRUE(u.pokazaneKomunikaty.empty());
  try {
    // Three letters is too short: the step throws and also shows a message of its own.
    SprawdzKrok1(Dane("Ryn"));
    FAIL();
  } catch (const Wyjatek& e) {
    EXPECT_NE(e.Komunikat().find(cp("Musisz podać wszystkie wymagane dane!")), std::string::npos);
  }
  ASSERT_EQ(u.pokazaneKomunikaty.size(), 1u);
  EXPECT_NE(u.pokazaneKomunikaty[0].tresc.find(cp("Wymagane są: imię, nazwisko, adres i miasto!")),
            std::string::npos);
  auto zlyMail = Dane("Pcim");
  // An address without '@' is refused.
  zlyMail[6] = "bez-malpy";
  EXPECT_THROW(SprawdzKrok1(zlyMail), Wyjatek);
  EXPECT_THROW(SprawdzKrok0(RodzajWiadomosci::Brak), Wyjatek);
  // Step 3's text needs five characters: four throw, five pass.
  EXPECT_THROW(SprawdzKrok3("abcd"), Wyjatek);
  EXPECT_NO_THROW(SprawdzKrok3("abcde"));
}

TEST_F(KontaktTechniczny, StepsCaptionsAndButtons) {
  EXPECT_EQ(NaglowekKroku(1), cp("   Informacje | Informacje o Tobie i kontakt"));
  EXPECT_EQ(NaglowekKroku(4), cp("  Kiedy dostanę odpowiedź?"));
  EXPECT_EQ(PrzyciskNaprzod(0), "&Start >");
  EXPECT_EQ(PrzyciskNaprzod(3), "&Dalej >");
  // Step 5 is the last one, so its forward button finishes instead of moving on.
  EXPECT_EQ(PrzyciskNaprzod(5), cp("&Zakończ"));
  EXPECT_EQ(PrzyciskWstecz(0), "Anuluj");
  EXPECT_EQ(PrzyciskWstecz(2), "<< &Wstecz!");
}

TEST_F(KontaktTechniczny, MessageCarriesTodayAndIsMailedToTheMaker) {
  const Wiersze info =
      InformacjeTechniczne({"Drogowid", "Studio QPD", "0.1.0", "2002", "6.4.2", "800 x 600"});
  // Six values go in and eight rows come out: row 5 pairs "Qt" with the fifth value, and row 3 is
  // filled by the function itself.
  ASSERT_EQ(info.size(), 8u);
  EXPECT_EQ(info[5], (std::pair<std::string, std::string>{"Qt", "6.4.2"}));
  EXPECT_NE(info[3].second, "");
  const std::string t = SkomponujWiadomosc(RodzajWiadomosci::ZlotaRybka, cp("Proszę o nową opcję"),
                                           WierszeDanych(Dane("Pcim")), info);
  // The message must start with the header: the second value, the kind's title, and the clock's
  // date written in Polish.
  EXPECT_EQ(
      t.find(cp("<br><center><titlefont>Studio QPD: Złota Rybka<textfont><br>wygenerowano dnia: "
                "<b>21 grudnia 2002</b><br><left><hr>")),
      0u);
  EXPECT_NE(t.find(cp("Proszę o nową opcję<hr>")), std::string::npos);
  EXPECT_NE(t.find("Nazwisko:   <b>Kowalski</b>\r\n"), std::string::npos);
  // Technical rows use the same "label:   <b>value</b>" form, ending in CR LF, as the user rows.
  EXPECT_NE(t.find("Qt:   <b>6.4.2</b>\r\n"), std::string::npos);

  test::NadawcaTestowy nadawca;
  EXPECT_TRUE(WyslijWiadomoscMailem("Drogowid", RodzajWiadomosci::Technikalia, t));
  ASSERT_EQ(nadawca.wyslane.size(), 1u);
  EXPECT_EQ(nadawca.wyslane[0].temat, "Drogowid - Kontakt techniczny");
  // With wynik set to 2 the send fails, so the function returns false and shows the failure
  // message.
  nadawca.wynik = 2;
  u.pokazaneKomunikaty.clear();
  EXPECT_FALSE(WyslijWiadomoscMailem("Drogowid", RodzajWiadomosci::Technikalia, t));
  EXPECT_NE(u.pokazaneKomunikaty.back().tresc.find(cp("Nie udało się wysłać!")), std::string::npos);
}

}  // namespace
}  // namespace drogowid
