#include "maintenance/ZestawDanych.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "maintenance/Archiwum.h"
#include "maintenance/KopieZapasowe.h"
#include "store/Foldery.h"
#include "store/Ustawienia.h"
#include "store/ZapisPliku.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "tests/maintenance/ArchiwaTestowe.h"
#include "tests/maintenance/TabeleTestowe.h"

namespace drogowid {
namespace {

namespace fs = std::filesystem;
using test::FolderTestowy;
using test::SkryptowanaInterakcja;

class ZestawDanych : public ::testing::Test {
 protected:
  FolderTestowy folder;
  SkryptowanaInterakcja u;
  test::TabeleTestowe tabele;

  void SetUp() override { SetDataSet(""); }
  void TearDown() override { SetDataSet(""); }

  std::string Sciezka(const std::string& utf8) {
    return ZSystemuPlikow(folder.Sciezka()) + "/" + cp(utf8);
  }
  bool Pokazano(const std::string& utf8) {
    const std::string f = cp(utf8);
    return std::any_of(
        u.pokazaneKomunikaty.begin(), u.pokazaneKomunikaty.end(),
        [&](const ZadanieKomunikatu& k) { return k.tresc.find(f) != std::string::npos; });
  }
  // The first text of the first item of the member's list, read from the archive.
  std::string TekstWZestawie(const std::string& zestaw, size_t i) {
    const std::string wy = Sciezka("sprawdz.dat");
    EXPECT_TRUE(WypakujCzlonek(zestaw, NazwaZeSciezki(tabele.listy[i]->FileName), wy));
    tQpdGenericLIst l;
    EXPECT_TRUE(l.LoadFromFile(wy, false));
    return l.N() ? static_cast<TqpdGenericItem*>(l.Get(0))->Str[0] : std::string();
  }
};

TEST_F(ZestawDanych, SaveAllRewritesTheActiveDataSet) {
  tabele.Wypelnij("A");
  const std::string zestaw = Sciezka("Mój zestaw danych.qpd");
  EXPECT_FALSE(SetDataSet(zestaw));  // not written yet
  ASSERT_TRUE(SaveAll());
  EXPECT_EQ(SpisArchiwum(zestaw).size(), 6u);
  EXPECT_EQ(ReadSetting(cp("- Ścieżki"), "Zestaw danych", ""), zestaw);
  EXPECT_EQ(NazwaZestawuWTytule(), cp("Mój zestaw danych.qpd"));
  EXPECT_EQ(TekstWZestawie(zestaw, 4), "A38");
  tabele.Wypelnij("B");
  ASSERT_TRUE(SaveAll());
  EXPECT_EQ(TekstWZestawie(zestaw, 4), "B38");

  // Turned off: the archive stays as it was and is no longer written.
  u.OdpowiedzOK();
  TurnOffDataSet();
  EXPECT_EQ(DataSetPath(), "");
  EXPECT_EQ(ReadSetting(cp("- Ścieżki"), "Zestaw danych", ""), "");
  tabele.Wypelnij("C");
  ASSERT_TRUE(SaveAll());
  EXPECT_EQ(TekstWZestawie(zestaw, 4), "B38");
  EXPECT_THROW(TurnOffDataSet(), Wyjatek);
}

TEST_F(ZestawDanych, AFailedArchiveMakesSaveAllFalseAndKeepsTheOldOne) {
  tabele.Wypelnij("A");
  const std::string zestaw = Sciezka("z.qpd");
  SetDataSet(zestaw);
  ASSERT_TRUE(SaveAll());
  const std::string przed = test::CzytajPlik(DoSystemuPlikow(zestaw));
  // A full disk while the archive (and only the archive) is written.
  class Pelny final : public Ujscie {
   public:
    explicit Pelny(std::unique_ptr<Ujscie> w) : w_(std::move(w)) {}
    void Zapisz(const char* b, size_t n) override {
      if (std::string_view(b, n).starts_with("MSCF")) throw Wyjatek("dysk pełny");
      w_->Zapisz(b, n);
    }
    void Zakoncz() override { w_->Zakoncz(); }

   private:
    std::unique_ptr<Ujscie> w_;
  };
  UstawOpakowanieUjscia([](std::unique_ptr<Ujscie> w) -> std::unique_ptr<Ujscie> {
    return std::make_unique<Pelny>(std::move(w));
  });
  tabele.Wypelnij("B");
  u.OdpowiedzOK();
  const bool wynik = SaveAll();
  UstawOpakowanieUjscia({});
  EXPECT_FALSE(wynik);
  EXPECT_TRUE(Pokazano("Nie udało się zapisać zestawu danych!"));
  EXPECT_EQ(test::CzytajPlik(DoSystemuPlikow(zestaw)), przed);
  EXPECT_EQ(TekstWZestawie(zestaw, 4), "A38");
}

TEST_F(ZestawDanych, SwitchingToAnotherSetAndBackLosesNothing) {
  tabele.Wypelnij("A");
  const std::string a = Sciezka("a.qpd"), b = Sciezka("b.qpd");
  SetDataSet(a);
  ASSERT_TRUE(SaveAll());
  // Set B: the same tables with other contents, written in another folder.
  tabele.Wypelnij("B");
  fs::create_directory(folder / "b");
  std::vector<std::string> plikiB;
  for (auto& l : tabele.listy) {
    const std::string p = Sciezka("b/") + NazwaZeSciezki(l->FileName);
    ASSERT_TRUE(l->SaveToFile(p, false));
    plikiB.push_back(p);
  }
  UtworzArchiwum(b, plikiB);
  // Back on their own files, whose last size and date the lists no longer know.
  for (size_t i = 0; i < tabele.listy.size(); ++i) {
    tabele.listy[i]->FileName = CurrentPaths()[static_cast<size_t>(tabele.kRodzaje[i])];
    tabele.listy[i]->FileSize = 0;
    tabele.listy[i]->FileDate = 0;
  }
  tabele.Wypelnij("A");

  u.OdpowiedzOK();  // close set A (saved into it)
  u.pliki.push_back(DoSystemuPlikow(b).string());
  u.OdpowiedzAnuluj();  // no detailed report
  UseOtherDataSet();
  EXPECT_EQ(DataSetPath(), b);
  for (size_t i = 0; i < 6; ++i)
    EXPECT_EQ(tabele.Tekst(i), "B" + std::to_string(tabele.kRodzaje[i]));
  EXPECT_TRUE(Pokazano("- baz odczytanych: 6, brakowało 0 baz."));
  EXPECT_EQ(u.pokazanePliki.back().podpis, "Odczytaj zestaw danych");

  u.OdpowiedzOK();
  u.pliki.push_back(DoSystemuPlikow(a).string());
  u.OdpowiedzAnuluj();
  UseOtherDataSet();
  EXPECT_EQ(DataSetPath(), a);
  for (size_t i = 0; i < 6; ++i)
    EXPECT_EQ(tabele.Tekst(i), "A" + std::to_string(tabele.kRodzaje[i]));
  // B was saved when it was closed and still holds its data.
  EXPECT_EQ(TekstWZestawie(b, 4), "B38");
}

TEST_F(ZestawDanych, ASetHoldingNoneOfTheTablesIsRefused) {
  tabele.Wypelnij("A");
  ASSERT_TRUE(SaveAll());
  const std::string obcy = Sciezka("obcy.qpd");
  test::ZapiszCab(DoSystemuPlikow(obcy), {{"inny.dat", "x"}, {"notatki.txt", "y"}});
  OtworzZestawDanych(obcy);
  EXPECT_TRUE(Pokazano("Ten zestaw jest pusty lub o złym formacie!"));
  EXPECT_EQ(DataSetPath(), "");
  EXPECT_EQ(tabele.Tekst(4), "A38");
  // A file that is not there is not silently skipped.
  EXPECT_THROW(OtworzZestawDanych(Sciezka("nie ma.qpd")), Wyjatek);
}

// Every file in the data folder, by name.
std::map<std::string, std::string> PlikiDanych() {
  std::map<std::string, std::string> pliki;
  for (const auto& w : fs::directory_iterator(DoSystemuPlikow(DataFolder())))
    if (w.is_regular_file()) pliki[w.path().filename().string()] = test::CzytajPlik(w.path());
  return pliki;
}

// The program opens five tables, so a set it writes holds five files; switching to the
// empty set and back through the window's commands brings every file back as it was,
// small copies included.
TEST_F(ZestawDanych, EmptySetAndBackRestoresEveryFileByteForByte) {
  tabele.Wypelnij("A");
  tabele.listy[5].reset();
  ASSERT_TRUE(SaveAll());
  ASSERT_TRUE(SaveAll());  // the small copies now hold the data too
  const auto przed = PlikiDanych();
  ASSERT_GE(przed.size(), 10u);

  const std::string dane = Sciezka("moje dane.qpd"), pusty = Sciezka("pusty.qpd");
  u.OdpowiedzOK();                                    // use the empty set
  u.OdpowiedzOK();                                    // change the data set
  u.pliki.push_back(DoSystemuPlikow(dane).string());  // a new file: created
  u.OdpowiedzOK();                                    // empty every table
  for (int i = 0; i < 5; ++i) u.OdpowiedzOK();        // save each table with much less data
  UseEmptyDataSet();
  ASSERT_TRUE(fs::exists(DoSystemuPlikow(dane)));
  EXPECT_EQ(tabele.Tekst(0), "");

  u.OdpowiedzOK();  // change the data set
  u.pliki.push_back(DoSystemuPlikow(pusty).string());
  u.pliki.push_back(DoSystemuPlikow(dane).string());
  u.OdpowiedzAnuluj();  // no report
  UseOtherDataSet();
  EXPECT_EQ(DataSetPath(), dane);
  EXPECT_TRUE(Pokazano("- baz odczytanych: 5, brakowało 0 baz."));
  const auto po = PlikiDanych();
  for (const auto& [nazwa, bajty] : przed) {
    ASSERT_TRUE(po.count(nazwa)) << nazwa;
    EXPECT_TRUE(test::RowneBajty(po.at(nazwa), bajty)) << nazwa;
  }
  EXPECT_EQ(tabele.Tekst(0), "A2");
}

TEST_F(ZestawDanych, ATableMissingFromTheSetIsEmptiedAndLogged) {
  tabele.Wypelnij("A");
  ASSERT_TRUE(SaveAll());
  std::vector<std::pair<std::string, std::string>> czlonki;
  for (size_t i = 0; i < 6; ++i)
    if (i != 4)
      czlonki.emplace_back(Cp1250NaUtf8(NazwaZeSciezki(tabele.listy[i]->FileName)),
                           test::CzytajPlik(DoSystemuPlikow(tabele.listy[i]->FileName)));
  czlonki.emplace_back("inny.dat", "x");
  czlonki.emplace_back("../Samochody.dat", "zly");
  const std::string zestaw = Sciezka("bez aut.qpd");
  test::ZapiszCab(DoSystemuPlikow(zestaw), czlonki);
  u.OdpowiedzOK();      // 7 files against 6 tables: use it anyway
  u.OdpowiedzAnuluj();  // no report
  OtworzZestawDanych(zestaw);
  EXPECT_EQ(DataSetPath(), zestaw);
  EXPECT_EQ(tabele.Tekst(4), "");
  EXPECT_EQ(tabele.Tekst(0), "A2");
  EXPECT_TRUE(Pokazano("- baz odczytanych: 5, brakowało 1 baz."));
  EXPECT_NE(RaportZdarzen().find(cp(" - nie było pliku w zestawie ") + zestaw), std::string::npos);
  EXPECT_FALSE(fs::exists(folder / "data" / "QPD" / "Samochody.dat"));
}

}  // namespace
}  // namespace drogowid
