// Two programs' trip windows and drogowid-cli on one folder: each sees the others'
// trips after its next save; and the CSV import's preview in the trip window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <cstdlib>
#include <memory>
#include <string>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "store/QpdList.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "support/UruchomCli.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"
#include "vehicles/ui/TeImportWpisow.h"
#include "vehicles/ui/TePrzejazdySamochodu.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdClickableLabel.h"
#include "widgets/ui/TqpdHtmlGrid.h"

namespace drogowid {
namespace {

std::unique_ptr<TStalaTrasa> Przejazd(const std::string& nazwa) {
  auto t = std::make_unique<TStalaTrasa>();
  t->Str[1] = nazwa;
  t->Int[1] = 10;
  return t;
}

// One program: its car list read from the shared file and its trip window.
struct Program {
  tQpdList lista;
  std::unique_ptr<TePrzejazdySamochodu> okno;
  explicit Program(const std::string& plik) {
    EXPECT_TRUE(lista.LoadFromFile(plik, false));
    okno = std::make_unique<TePrzejazdySamochodu>(*ZnajdzSamochod(lista, "KR 1")->Przejazdy);
    okno->show();
  }
  tQpdList& Przejazdy() { return *ZnajdzSamochod(lista, "KR 1")->Przejazdy; }
  bool Zapisz() {
    const bool ok = lista.SaveToFile(lista.FileName, false);
    okno->Wypelnij();
    return ok;
  }
  // The trip names the window shows.
  std::string Widac() const {
    std::string t;
    for (int r = 1; r < okno->sg->Wiersze() - 1; ++r)
      t += ZQt(okno->sg->Komorka(1, r)).value_or("?") + " ";
    return t;
  }
};

class WspolnyFolderOkna : public ::testing::Test {
 protected:
  void SetUp() override {
    RejestrujKlasySamochodow();
    tQpdList l;
    auto s = std::make_unique<TSamochod>();
    s->MStr[1] = "KR 1";
    l.Add(std::move(s));
    ASSERT_TRUE(l.SaveToFile(plik, false));
  }

  test::FolderTestowy folder;
  test::SkryptowanaInterakcja u;
  const std::string plik = (folder / "Samochody.dat").string();
};

TEST_F(WspolnyFolderOkna, KazdyWidziCudzePoSwoimZapisie) {
  ::setenv("DROGOWID_CLI", DROGOWID_CLI_PATH, 0);
  Program p1(plik), p2(plik);
  p1.Przejazdy().Add(Przejazd("a"));
  ASSERT_TRUE(p1.Zapisz());
  EXPECT_EQ(p1.Widac(), "<b>a</b> ");
  const auto r =
      test::UruchomCli({"przejazd", plik, "--samochod", "KR 1", "--od", "2024-01-01 08:00", "--km",
                        "5", "--skad", "X", "--dokad", "Y", "--cel", "Z", "--nazwa", "c"});
  ASSERT_EQ(r.kod, 0) << r.wyjscie;
  p2.Przejazdy().Add(Przejazd("b"));
  ASSERT_TRUE(p2.Zapisz());
  EXPECT_EQ(p2.Widac(), "<b>a</b> <b>c</b> <b>b</b> ");
  ASSERT_TRUE(p1.Zapisz());
  EXPECT_EQ(p1.Widac(), "<b>a</b> <b>c</b> <b>b</b> ");
  EXPECT_TRUE(u.pokazaneKomunikaty.empty());
  EXPECT_TRUE(u.pokazaneWybory.empty());
}

TEST_F(WspolnyFolderOkna, ImportZPodgladem) {
  Program p(plik);
  p.Przejazdy().Add(Przejazd("stary"));
  const std::string csv = (folder / "gps.csv").string();
  test::ZapiszPlik(csv,
                   "start;koniec;dystans;skad;dokad\n"
                   "2024-04-02 07:30;2024-04-02 08:00;30;Krak\xC3\xB3w;Wieliczka\n");
  // Without the mapping the file lacks columns: nothing to add, the reason shown.
  TeImportWpisow podglad(RodzajWpisow::Przejazdy, test::CzytajPlik(csv), csv, p.Przejazdy());
  EXPECT_FALSE(podglad.bOK->isEnabled());
  EXPECT_TRUE(podglad.lbWynik->text().contains(QStringLiteral("brak kolumny")));
  podglad.eKolumny->setText(QStringLiteral("od=start,do=koniec,km=dystans"));
  podglad.Odswiez();
  EXPECT_TRUE(podglad.bOK->isEnabled());
  ASSERT_EQ(podglad.sg->rowCount(), 1);
  EXPECT_EQ(podglad.sg->item(0, 1)->text(), QString::fromUtf8("Kraków - Wieliczka"));

  // From the window's entry: the file chosen, the preview accepted, the list refilled.
  test::ZapiszPlik(csv, "od;km;skad;dokad\n2024-04-02 07:30;30;A;B\n");
  u.pliki.push_back(csv);
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* d = qobject_cast<TeImportWpisow*>(w)) d->bOK->click();
  });
  p.okno->bImportuj->Click();
  EXPECT_EQ(p.Widac(), "<b>stary</b> <b>A - B</b> ");
}

}  // namespace
}  // namespace drogowid
