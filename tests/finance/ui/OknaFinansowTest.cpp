#include <gtest/gtest.h>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "finance/ui/PoleLiczby.h"
#include "finance/ui/TeHarmonogramAmortyzacji.h"
#include "finance/ui/TeKalkulatorStopyRzeczywistej.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "widgets/ui/PoleDaty.h"

namespace drogowid {
namespace {

// Runs `akcja` on the modal window once it is shown.
template <typename Okno>
void GdyOtwarte(std::function<void(Okno*)> akcja);

// A day that does not exist, typed into `pole`, stops `akcja` with one message naming the
// field; the caller checks that nothing was taken.
void DzienKtoregoNieMa(test::SkryptowanaInterakcja& uzytkownik, PoleDaty* pole, const char* nazwa,
                       const std::function<void()>& akcja) {
  pole->setText("31-02-2002");
  const size_t przed = uzytkownik.pokazaneKomunikaty.size();
  akcja();
  ASSERT_EQ(uzytkownik.pokazaneKomunikaty.size(), przed + 1);
  EXPECT_NE(Cp1250NaUtf8(uzytkownik.pokazaneKomunikaty.back().tresc)
                .find("\"31-02-2002\" w polu \"" + std::string(nazwa) + "\""),
            std::string::npos)
      << Cp1250NaUtf8(uzytkownik.pokazaneKomunikaty.back().tresc);
  EXPECT_EQ(pole->text(), "31-02-2002");
}

template <typename Okno>
void GdyOtwarte(std::function<void(Okno*)> akcja) {
  QTimer::singleShot(0, [akcja] {
    auto* okno = qobject_cast<Okno*>(QApplication::activeModalWidget());
    if (!okno) {
      ADD_FAILURE() << "no modal window";
      QApplication::closeAllWindows();
      return;
    }
    akcja(okno);
  });
}

TEST(PoleLiczby, ReadsTheNumberOfAFormattedText) {
  double v = 0;
  EXPECT_TRUE(CzytajLiczbe(QString::fromUtf8("1\u00A0000,5 zł"), v));
  EXPECT_EQ(v, 1000.5);
  EXPECT_TRUE(CzytajLiczbe("18.50 % p.a.", v));
  EXPECT_EQ(v, 18.5);
  EXPECT_FALSE(CzytajLiczbe("abc", v));
}

TEST(TeKalkulatorStopyRzeczywistej, ComputesAndAcceptsIntoTheCallersBlock) {
  test::FolderTestowy folder;
  test::SkryptowanaInterakcja uzytkownik;
  TDaneKredytu blok;
  blok.bajty()[38763] = 0x77;  // reserved bytes travel with the block

  // Closing without accepting leaves the caller's block alone.
  GdyOtwarte<TeKalkulatorStopyRzeczywistej>([](auto* okno) { okno->reject(); });
  TDaneKredytu nietkniety = blok;
  EXPECT_FALSE(EdytujHarmonogramKredytu(nietkniety));
  EXPECT_EQ(nietkniety, blok);

  GdyOtwarte<TeKalkulatorStopyRzeczywistej>([&uzytkownik](auto* okno) {
    EXPECT_TRUE(okno->bWprowadz->isVisibleTo(okno));
    EXPECT_EQ(okno->lbStopaRzeczywista->text(), "(---)");
    okno->ceKredytKwota->UstawWartosc(1000);
    okno->ceKredytIloscRat->UstawWartosc(12);
    okno->ceKredytProcent->UstawWartosc(18.5);
    okno->ceProwizja->UstawWartosc(2);
    okno->ceOplata->UstawWartosc(18);
    DzienKtoregoNieMa(uzytkownik, okno->deKredytData,
                      "Dzień udzielenia:", [&] { okno->qpdColorButton1->click(); });
    EXPECT_EQ(okno->lbStopaRzeczywista->text(), "(---)");
    okno->deKredytData->setText("23.06.2002");
    okno->qpdColorButton1->click();
    EXPECT_EQ(okno->lbStopaRzeczywista->text(), "29,59 %");
    EXPECT_EQ(okno->lbRrso->text(), "29,59 %");
    EXPECT_EQ(okno->lbKosztCalkowity->text(), QString::fromUtf8("138,21 zł"));
    EXPECT_EQ(okno->sgRaty->rowCount(), 13);
    EXPECT_EQ(okno->sgRaty->item(0, 1)->text(), "23-07-2002");
    // Several instalments show without scrolling, not the first three.
    okno->layout()->activate();
    EXPECT_GE(okno->sgRaty->height(), 8 * okno->sgRaty->verticalHeader()->defaultSectionSize());
    uzytkownik.OdpowiedzOK();
    okno->bWprowadz->click();
  });
  ASSERT_TRUE(EdytujHarmonogramKredytu(blok.bajty()));
  EXPECT_TRUE(blok.Przeliczony());
  EXPECT_EQ(blok.IloscRat(), 12);
  EXPECT_EQ(blok.bajty()[38763], 0x77);

  // The edits were remembered; the stored schedule comes back on reopening.
  TeKalkulatorStopyRzeczywistej znowu(blok);
  EXPECT_EQ(znowu.ceKredytKwota->text(), QString::fromUtf8("1\u00A0000 zł"));
  EXPECT_EQ(znowu.ceKredytProcent->text(), "18,50 % p.a.");
  EXPECT_TRUE(znowu.sgRaty->isVisibleTo(&znowu));
  EXPECT_EQ(znowu.lbStopaRzeczywista->text(), "(---)");
}

TEST(TeHarmonogramAmortyzacji, ComputesAndSavesIntoTheCallersBlock) {
  test::SkryptowanaInterakcja uzytkownik;
  TDaneAmortyzacji blok;
  GdyOtwarte<TeHarmonogramAmortyzacji>([&uzytkownik](auto* okno) {
    EXPECT_FALSE(okno->sgRaty->isVisibleTo(okno));
    okno->eWartoscPoczatkowa->UstawWartosc(1000);
    okno->eIleMcy->UstawWartosc(3);
    DzienKtoregoNieMa(uzytkownik, okno->ewEwidencjiOd,
                      "W ewidencji od:", [&] { okno->bPokaz->click(); });
    EXPECT_FALSE(okno->sgRaty->isVisibleTo(okno));
    okno->ewEwidencjiOd->setText("2002-03-15");
    okno->bPokaz->click();
    EXPECT_TRUE(okno->sgRaty->isVisibleTo(okno));
    EXPECT_EQ(okno->sgRaty->rowCount(), 3);
    EXPECT_EQ(okno->sgRaty->item(2, 3)->text(), QString::fromUtf8("0,00 zł"));
    uzytkownik.OdpowiedzOK();
    okno->bOK->click();
  });
  ASSERT_TRUE(EdytujHarmonogramAmortyzacji(blok));
  EXPECT_TRUE(blok.MaHarmonogram());
  EXPECT_EQ(blok.Odpis(3).data, KodujDate(2002, 6, 30));

  GdyOtwarte<TeHarmonogramAmortyzacji>([](auto* okno) { okno->bAnuluj->click(); });
  TDaneAmortyzacji kopia = blok;
  EXPECT_FALSE(EdytujHarmonogramAmortyzacji(kopia.bajty()));
  EXPECT_EQ(kopia, blok);
}

}  // namespace
}  // namespace drogowid
