#include "store/TSkarboweDane.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/Kodowanie.h"
#include "store/QpdStream.h"

namespace drogowid {
namespace {

std::string Zapisz(const TSkarboweDane& d) {
  tQpdStream s;
  StoreSkarbowe(d, s);
  return s.Bajty();
}

TEST(TSkarboweDane, PustyRekordTo291Zer) {
  // 41 empty texts, the date, 201 reserved bytes.
  EXPECT_EQ(Zapisz(TSkarboweDane{}), std::string(41 * 2 + 8 + 201, '\0'));
}

TEST(TSkarboweDane, ZapisanePolaWracajaPamiecioweNie) {
  TSkarboweDane d;
  d.OsobaFizyczna = true;
  d.Nazwapelna = "Pelna";
  d.Notatka = "tylko w pamieci";
  d.Nazwisko = "Kowalski";
  d.Imie = "Jan";
  d.KontoUrzeduCIT = "99";
  d.Stanowisko = "Prezes";
  d.resString[0] = "r1";
  d.resString[19] = "r20";
  d.DataUrodzenia = 29221.0;
  const std::string bajty = Zapisz(d);
  // The texts in stream order: surname, first name ... CIT account, position, reserved.
  {
    tQpdStream s(bajty);
    EXPECT_EQ(s.ReadString(), "Kowalski");
    EXPECT_EQ(s.ReadString(), "Jan");
    for (int i = 0; i < 17; ++i) EXPECT_EQ(s.ReadString(), "");
    EXPECT_EQ(s.ReadString(), "99");
    EXPECT_EQ(s.ReadString(), "Prezes");
    EXPECT_EQ(s.ReadString(), "r1");
  }
  tQpdStream s(bajty + "X");
  TSkarboweDane po;
  LoadSkarbowe(po, s);
  EXPECT_EQ(s.Pozostalo(), 1u);
  EXPECT_EQ(po.Nazwisko, "Kowalski");
  EXPECT_EQ(po.resString[19], "r20");
  EXPECT_EQ(po.DataUrodzenia, 29221.0);
  EXPECT_FALSE(po.OsobaFizyczna);
  EXPECT_EQ(po.Nazwapelna, "");
  EXPECT_EQ(po.Notatka, "");
  EXPECT_EQ(Zapisz(po), bajty);
  EXPECT_FALSE(SkarboweIsEmpty(po));
  EXPECT_TRUE(SkarboweIsEmpty(TSkarboweDane{}));
}

TEST(TSkarboweDane, RezerwaJestPomijanaIZapisywanaJakoZera) {
  std::string bajty = Zapisz(TSkarboweDane{});
  bajty[41 * 2 + 8 + 5] = '\x7f';
  tQpdStream s(bajty);
  TSkarboweDane d;
  LoadSkarbowe(d, s);
  EXPECT_EQ(s.Pozostalo(), 0u);
  EXPECT_EQ(Zapisz(d), std::string(291, '\0'));
}

TEST(TSkarboweDane, WierszEksportuMaPustaKolumnePrzedRezerwa) {
  const std::string pusty = SkarboweExportLine(TSkarboweDane{}, '\t');
  EXPECT_EQ(pusty, std::string(22 + 20, '\t'));
  const std::string tytul = SkarboweExportTitle('\t');
  EXPECT_EQ(tytul.rfind("Nazwapelna\tNazwisko\tImie\tKraj\t", 0), 0u);
  EXPECT_NE(tytul.find("KontoUrzeduCIT\tStanowisko\t\tresString1\tresString2\t"),
            std::string::npos);
  EXPECT_EQ(tytul.substr(tytul.size() - 12), "\tresString20");

  TSkarboweDane d;
  d.Stanowisko = "S";
  d.resString[0] = "R";
  const std::string linia = SkarboweExportLine(d, ';');
  EXPECT_EQ(linia, std::string(21, ';') + "S;;R" + std::string(19, ';'));
}

TEST(TSkarboweDane, RownoscBezWielkosciLiter) {
  TSkarboweDane a, b;
  a.UrzadSkarbowy = cp("Urząd Skarbowy Radom");
  b.UrzadSkarbowy = cp("URZĄD SKARBOWY RADOM");
  EXPECT_TRUE(SkarboweEqual(a, b));
  b.Nazwapelna = "X";  // exported, so it counts
  EXPECT_FALSE(SkarboweEqual(a, b));
}

}  // namespace
}  // namespace drogowid
