#include "reports/ui/Wydruki.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPicture>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>

#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "reports/OknaWydruku.h"
#include "reports/OpcjeDruku.h"
#include "reports/ui/Drukarka.h"
#include "reports/ui/TeDPrinter.h"
#include "reports/ui/TeQpdPrinterDialog.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

std::string Uruchom(const std::string& polecenie) {
  std::string wynik;
  std::unique_ptr<FILE, int (*)(FILE*)> p(popen(polecenie.c_str(), "r"), pclose);
  if (!p) return wynik;
  char bufor[4096];
  size_t n;
  while ((n = fread(bufor, 1, sizeof bufor, p.get())) > 0) wynik.append(bufor, n);
  return wynik;
}

bool JestPdfToText() {
  return std::system("pdftotext -v >/dev/null 2>&1") == 0;
}

// Text of one page of a PDF, UTF-8.
std::string TekstStrony(const std::filesystem::path& pdf, int strona) {
  return Uruchom("pdftotext -layout -f " + std::to_string(strona) + " -l " +
                 std::to_string(strona) + " '" + pdf.string() + "' -");
}

int Strony(const std::filesystem::path& pdf) {
  const std::string info = Uruchom("pdfinfo '" + pdf.string() + "' 2>/dev/null");
  const size_t i = info.find("Pages:");
  return i == std::string::npos ? -1 : std::stoi(info.substr(i + 6));
}

class WydrukiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PrzywrocDomyslneOpcjeDruku();
    UtworzCzcionki();
    Opcje().wczytaneDruki = true;
    pdf = folder / "wydruk.pdf";
    UstawPokazPodgladu([this] { ++podglady; });
  }
  void TearDown() override {
    TDrukarka& d = Drukarka();
    if (d.Otwarty()) d.PorzucWydruk();
    d.bezDialogu = false;
    d.przechwyc = false;
    d.podglad = false;
    UstawWyborDrukarki(nullptr);
    UstawPokazPodgladu(nullptr);
    PrzywrocDomyslneOpcjeDruku();
  }

  // The next job goes to the PDF file without a dialog.
  void DoPdf() {
    Drukarka().UstawPlikPdf(pdf.string());
    Drukarka().bezDialogu = true;
  }
  // The next job records its pages and keeps them.
  void DoPodgladu() {
    Drukarka().przechwyc = true;
    Drukarka().bezDialogu = true;
  }

  test::FolderTestowy folder;
  test::SkryptowanaInterakcja uzytkownik;
  std::filesystem::path pdf;
  int podglady = 0;
};

std::vector<std::string> Wiersze(int n) {
  std::vector<std::string> w = {cp("lp|nazwa|<right>kwota")};
  for (int i = 1; i <= n; ++i)
    w.push_back(std::to_string(i) + cp("|przejazd służbowy do Łodzi|<right>") +
                std::to_string(i * 10) + ",00");
  return w;
}

TEST_F(WydrukiTest, TabelaNaTrzechStronach) {
  if (!JestPdfToText()) GTEST_SKIP() << "poppler-utils missing";
  DoPdf();
  UstawieniaTabeli u;
  u.nazwa = "Test";
  u.tytul = cp("<titlefont>Wykaz przejazdów");
  u.stopka = cp("Drogowid - stopka");
  u.podtytul = cp("okres: cały");
  u.kolumnaRozciagana = 1;
  auto w = Wiersze(110);
  EXPECT_TRUE(DrukujTabele(w, u));
  ASSERT_EQ(Strony(pdf), 3);
  const std::string s1 = TekstStrony(pdf, 1), s2 = TekstStrony(pdf, 2), s3 = TekstStrony(pdf, 3);
  EXPECT_NE(s1.find("Wykaz przejazdów"), std::string::npos);
  EXPECT_EQ(s2.find("Wykaz przejazdów"), std::string::npos);
  EXPECT_EQ(s3.find("Wykaz przejazdów"), std::string::npos);
  for (const auto* s : {&s1, &s2, &s3}) {
    EXPECT_NE(s->find("Drogowid - stopka"), std::string::npos);
    EXPECT_NE(s->find("ewidencja samochodów firmowych"), std::string::npos);  // the stamp
  }
  EXPECT_NE(s1.find(">>"), std::string::npos);
  EXPECT_NE(s2.find(" 2\n"), std::string::npos);
  EXPECT_NE(s3.find(" 3\n"), std::string::npos);
  EXPECT_EQ(s1.find(" 1\n"), std::string::npos);
  // The column headers head every page.
  for (const auto* s : {&s1, &s2, &s3}) EXPECT_NE(s->find("kwota"), std::string::npos);
  // Every row is there, with its Polish letters, as text.
  const std::string wszystko = Uruchom("pdftotext '" + pdf.string() + "' -");
  for (int i : {1, 55, 110})
    EXPECT_NE(wszystko.find(std::to_string(i * 10) + ",00"), std::string::npos) << i;
  EXPECT_NE(wszystko.find("przejazd służbowy do Łodzi"), std::string::npos);
}

TEST_F(WydrukiTest, WezszeKolumnyNieLamiaSlow) {
  if (!JestPdfToText()) GTEST_SKIP() << "poppler-utils missing";
  DoPdf();
  // The long text makes the table wider than the page: it wraps at its words, and the
  // short columns keep their words whole, apart from each other.
  std::string dlugi;
  for (int i = 0; i < 12; ++i) dlugi += cp("przejazd służbowy do klienta i z powrotem ");
  std::vector<std::string> w = {cp("skąd|dokąd|opis|<right>kwota"),
                                cp("Warszawa|Kraków|") + dlugi + cp("|<right>350,40 zł"),
                                cp("Łódź|Gdańsk|krótko|<right>12,00 zł")};
  UstawieniaTabeli u;
  u.kolumnaRozciagana = 2;
  DrukujTabele(w, u);
  const std::string t = TekstStrony(pdf, 1);
  for (const char* slowo : {"Warszawa", "Kraków", "Łódź", "Gdańsk", "350,40 zł"})
    EXPECT_NE(t.find(slowo), std::string::npos) << slowo << "\n" << t;
  EXPECT_EQ(t.find("Warszawa-"), std::string::npos);
  EXPECT_EQ(t.find("KrakówGdańsk"), std::string::npos);
}

TEST_F(WydrukiTest, ZaSzerokaTabelaZamykaZadanie) {
  DoPodgladu();
  UstawieniaTabeli u;
  for (int j = 0; j < 40; ++j) u.kolumnyStale.set(static_cast<size_t>(j));
  std::string wiersz;
  for (int j = 0; j < 40; ++j) wiersz += (j ? "|" : "") + std::string("bardzo_szeroka_kolumna");
  std::vector<std::string> w = {wiersz};
  try {
    DrukujTabele(w, u);
    FAIL() << "a table wider than the page was printed";
  } catch (const Wyjatek& e) {
    EXPECT_EQ(
        std::string(e.what()),
        cp("%Tabela nie daje się wydrukować!\r\nZmniejsz czcionkę albo wydrukuj w poziomie."));
  }
  EXPECT_FALSE(Drukarka().Otwarty());
  EXPECT_TRUE(Drukarka().Strony().empty());
  EXPECT_EQ(podglady, 0);
}

TEST_F(WydrukiTest, ZaDuzoKolumn) {
  DoPodgladu();
  std::vector<std::string> w = {std::string(300, '|')};
  UstawieniaTabeli u;
  try {
    DrukujTabele(w, u);
    FAIL();
  } catch (const Wyjatek& e) {
    EXPECT_NE(std::string(e.what()).find("301"), std::string::npos);
  }
  EXPECT_FALSE(Drukarka().Otwarty());
}

TEST_F(WydrukiTest, AnulowanyDialogPrzerywaDrukowanie) {
  UstawWyborDrukarki([](const std::string&) { return false; });
  try {
    DrukujTekst("x", "tekst");
    FAIL();
  } catch (const Wyjatek& e) {
    EXPECT_EQ(std::string(e.what()), "%Przerwano drukowanie.");
  }
  EXPECT_FALSE(Drukarka().Otwarty());
}

TEST_F(WydrukiTest, PodgladPokazujeStronyIZwracaFalse) {
  std::string nazwa;
  UstawWyborDrukarki([&](const std::string& n) {
    nazwa = n;
    Drukarka().podglad = true;
    return true;
  });
  int strony = 0;
  UstawPokazPodgladu([&] {
    strony = static_cast<int>(Drukarka().Strony().size());
    EXPECT_NEAR(Drukarka().ProstokatStrony().width(), 794, 1);  // A4 at 96 pixels per inch
  });
  EXPECT_FALSE(DrukujTekst("Informacje o kredycie", "<newpage>\r\nna drugiej stronie"));
  EXPECT_EQ(nazwa, "Informacje o kredycie");
  EXPECT_EQ(strony, 2);
  EXPECT_TRUE(Drukarka().Strony().empty());  // freed after the preview
}

TEST_F(WydrukiTest, LiczbaStronPoRozpoczeciuIPolstrona) {
  DoPodgladu();
  Drukarka().RozpocznijWydruk("x", false, false, true);
  EXPECT_EQ(Drukarka().LiczbaStron(), 1);
  const int m = (Drukarka().Geo().obszar.gora + Drukarka().Geo().obszar.dol) / 2;
  EXPECT_TRUE(DrukujTekst("", "przed\r\n<halfpage>\r\npo", nullptr, 0, 0, 10));
  EXPECT_EQ(Drukarka().LiczbaStron(), 1);
  Drukarka().ZakonczWydruk();
  ASSERT_EQ(Drukarka().Strony().size(), 1u);
  // Something is drawn just below the middle: the dashed line.
  QImage obraz(Drukarka().ProstokatStrony().size(), QImage::Format_RGB32);
  obraz.fill(Qt::white);
  {
    QPainter p(&obraz);
    RysujStronePodgladu(p, obraz.rect());
  }
  const int y = m - Drukarka().Geo().strona.gora;
  int ciemne = 0;
  for (int x = 0; x < obraz.width(); ++x)
    if (qGray(obraz.pixel(x, y)) < 200) ++ciemne;
  EXPECT_GT(ciemne, 100);
  EXPECT_LT(ciemne, obraz.width() - 100);  // dashed, not solid
}

TEST_F(WydrukiTest, OknoPodgladu) {
  DoPodgladu();
  Drukarka().RozpocznijWydruk("x", false, false, true);
  for (int i = 0; i < 4; ++i) Drukarka().NowaStrona();
  Drukarka().ZakonczWydruk();
  TeDPrinter okno;
  okno.FormShow();
  EXPECT_EQ(okno.bTaStrona->text().toStdString(), "  strona 1 z 5  ");
  EXPECT_EQ(okno.bPoprzedniaStrona->text().toStdString(), " ");
  okno.bPoprzedniaStronaClick();
  EXPECT_EQ(Drukarka().BiezacaStrona(), 0);
  okno.bNastepnaStronaClick();
  okno.bNastepnaStronaClick();
  EXPECT_EQ(okno.bTaStrona->text().toStdString(), "  strona 3 z 5  ");
  EXPECT_EQ(okno.bPoprzedniaStrona->text().toStdString(), "    2 < ");
  EXPECT_EQ(okno.bNastepnaStrona->text().toStdString(), " > 4    ");
  // At both ends the arrow stays, greyed.
  EXPECT_FALSE(okno.bNastepnaStrona->icon().isNull());
  EXPECT_TRUE(okno.bNastepnaStrona->isEnabled());
  okno.bNastepnaStronaClick();
  okno.bNastepnaStronaClick();
  EXPECT_FALSE(okno.bNastepnaStrona->isEnabled());
  EXPECT_FALSE(okno.bPoprzedniaStrona->icon().isNull());
  // 100 %: the sheet at its true size, white on a grey desk.
  okno.cbZOOM->setCurrentIndex(IndeksPowiekszenia100());
  const QImage obraz = okno.pb->grab().toImage();
  EXPECT_EQ(obraz.pixel(2, 2), KolorBlatu().rgb());
  int biale = 0;
  for (int x = 0; x < obraz.width(); ++x)
    biale += obraz.pixel(x, obraz.height() / 2) == QColor(Qt::white).rgb();
  EXPECT_NEAR(biale, 210 / 25.4 * DpiPodgladu(okno.screen()), 2);
  const int szerokosc100 = okno.pb->width();
  okno.cbZOOM->setCurrentIndex(9);  // 200%
  EXPECT_NEAR(okno.pb->width() - szerokosc100, biale, 2);
  // Saving the page: a vector picture and a bitmap.
  const auto svg = folder / "strona.svg";
  const auto bmp = folder / "strona.bmp";
  uzytkownik.pliki.push_back(svg.string());
  okno.Zachowajdopliku1Click();
  uzytkownik.pliki.push_back(bmp.string());
  okno.mapbitow1Click();
  EXPECT_TRUE(std::filesystem::exists(svg));
  EXPECT_TRUE(std::filesystem::exists(bmp));
  Drukarka().Strony().clear();
}

TEST_F(WydrukiTest, WydrukZPodgladuZostajeTekstemIJestWydrukiem) {
  if (!JestPdfToText()) GTEST_SKIP() << "poppler-utils missing";
  DoPodgladu();
  Drukarka().RozpocznijWydruk("x", false, false, true);
  DrukujTekst("", cp("Zażółć gęślą jaźń<newpage>druga strona"), nullptr, 0, 0, 10);
  Drukarka().ZakonczWydruk();
  Drukarka().podglad = true;
  Drukarka().UstawPlikPdf(pdf.string());
  DrukujStronyPodgladu(Drukarka().Drukarka());
  EXPECT_TRUE(Drukarka().wydrukowano);
  EXPECT_FALSE(Drukarka().podglad);
  EXPECT_EQ(Strony(pdf), 2);
  EXPECT_NE(TekstStrony(pdf, 1).find("Zażółć gęślą jaźń"), std::string::npos);
  EXPECT_NE(TekstStrony(pdf, 2).find("druga strona"), std::string::npos);
  Drukarka().Strony().clear();
}

TEST_F(WydrukiTest, NaglowekIPodsumowanieWCzcionceOpisu) {
  if (!JestPdfToText()) GTEST_SKIP() << "poppler-utils missing";
  DoPdf();
  UstawieniaTabeli u;
  u.wierszPodsumowania = true;
  std::vector<std::string> w = {"lp|nazwa", "1|wiersz", "razem|2"};
  DrukujTabele(w, u);
  const std::string czcionki = Uruchom("pdffonts '" + pdf.string() + "'");
  EXPECT_NE(czcionki.find("Italic"), std::string::npos) << czcionki;
}

}  // namespace
}  // namespace drogowid

namespace drogowid {
namespace {

TEST_F(WydrukiTest, DialogDrukarkiPodgladIAnuluj) {
  // The dialog answers through its buttons: preview, cancel.
  for (const auto& [przycisk, wynik, podglad] :
       {std::tuple{"bPodglad", true, true}, std::tuple{"bAnuluj", false, false}}) {
    QTimer::singleShot(0, [nazwa = std::string(przycisk)] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<TeQpdPrinterDialog*>(w)) {
          EXPECT_EQ(d->lbNazwaWydruku->text().toStdString(), "Wykaz przejazdów");
          EXPECT_GE(d->cbDrukarka->findText(QStringLiteral("Plik PDF")), 0);
          EXPECT_TRUE(d->bWydrukuj->isEnabled());
          EXPECT_NE(d->lbCanPrintInColor->text().toStdString().find("papier 210x297 mm"),
                    std::string::npos)
              << d->lbCanPrintInColor->text().toStdString();
          d->findChild<QPushButton*>(QString::fromStdString(nazwa))->click();
        }
    });
    EXPECT_EQ(PokazDialogDrukarki(cp("Wykaz przejazdów"), false), wynik);
    EXPECT_EQ(Drukarka().podglad, podglad);
  }
}

}  // namespace
}  // namespace drogowid
