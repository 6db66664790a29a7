#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>

#include <filesystem>
#include <string>

#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "maintenance/Archiwum.h"
#include "maintenance/MalaKopia.h"
#include "maintenance/ui/TeKontaktTechniczny.h"
#include "maintenance/ui/TeOpcjeKopiiZapasowych.h"
#include "maintenance/ui/TeQpdCabRozpakuj.h"
#include "maintenance/ui/TqpdUserInfo.h"
#include "store/Foldery.h"
#include "store/Ustawienia.h"
#include "support/NadawcaTestowy.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "widgets/ui/RendererZnacznikow.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdHTMListbox.h"

namespace drogowid {
namespace {

namespace fs = std::filesystem;

TEST(TeOpcjeKopiiZapasowych, ControlsShowAndSaveTheOptionsAndListTheBackups) {
  test::FolderTestowy folder;
  test::SkryptowanaInterakcja u;
  OpcjeKopii() = {};
  OpcjeKopii().kasujDuzeZapytaj = false;
  fs::create_directories(folder / "kopie");
  OpcjeKopii().sciezkaKopii = ZSystemuPlikow(folder / "kopie") + "/";
  test::ZapiszPlik(folder / "a.dat", "a");
  UtworzArchiwum(ZSystemuPlikow(folder / "kopie" / "qpdKopiaZapasowa_20240501_100000.qpd"),
                 {ZSystemuPlikow(folder / "a.dat")});
  test::ZapiszPlik(folder / "kopie" / "inny.qpd", "x");
  {
    TeOpcjeKopiiZapasowych okno(true);
    EXPECT_TRUE(okno.rbDuzeNie->isChecked());  // neither deletion flag set
    EXPECT_TRUE(okno.cbMale->isChecked());
    okno.WypelnijKopie();
    ASSERT_EQ(okno.lbKopie->Ilosc(), 1);
    EXPECT_TRUE(okno.lbKopie->Tekst(0).contains(QString::fromUtf8("Odtwórz z tej kopii")));
    okno.cbMale->setChecked(false);
    okno.seMalePoDniach->setValue(30);
    okno.rbDuzeAutomatycznie->setChecked(true);
    okno.accept();
  }
  EXPECT_FALSE(OpcjeKopii().wykonujMale);
  EXPECT_EQ(OpcjeKopii().kasujMalePoDniach, 30);
  EXPECT_TRUE(OpcjeKopii().kasujDuzeAutomatycznie);
  OpcjeKopii() = {};
  WczytajOpcjeKopii();
  EXPECT_EQ(OpcjeKopii().kasujMalePoDniach, 30);
  OpcjeKopii() = {};
}

TEST(TeQpdCabRozpakuj, ListsTheArchivesFilesWithTheirTargets) {
  test::FolderTestowy folder;
  test::SkryptowanaInterakcja u;
  test::ZapiszPlik(folder / "qpd.ini", "[a]\r\n");
  test::ZapiszPlik(folder / "x.dat", "x");
  const std::string archiwum = ZSystemuPlikow(folder / "k.qpd");
  UtworzArchiwum(archiwum, {ZSystemuPlikow(folder / "qpd.ini"), ZSystemuPlikow(folder / "x.dat")});
  TeQpdCabRozpakuj okno(archiwum);
  ASSERT_EQ(okno.lbPliki->Ilosc(), 2);
  EXPECT_TRUE(okno.lbPliki->Tekst(0).startsWith("<z>qpd.ini|" + DoQt(SettingsFileName()) + "</z>"));
  EXPECT_TRUE(okno.lbPliki->Tekst(1).contains(QString::fromUtf8("nie wiem, gdzie go odtworzyć")));
  // The tables are ticked when the window opens; the settings files are not.
  EXPECT_FALSE(okno.lbPliki->Zaznaczona(0));
  // What the user reads: the name and the "jako:" link, not the hidden name and target.
  const QString widac = TekstZnacznikow(okno.lbPliki->Tekst(0));
  EXPECT_TRUE(widac.startsWith(" qpd.ini")) << widac.toStdString();
  EXPECT_TRUE(widac.contains("jako: " + DoQt(SettingsFileName())));
  EXPECT_EQ(widac.count(DoQt(SettingsFileName())), 1);
  // Nothing ticked: said without a question.
  EXPECT_THROW(okno.bOdtworzZaznaczoneClick(), Wyjatek);

  // A click on the "jako:" link asks to restore that file to that place (answered no).
  u.pokazaneKomunikaty.clear();
  okno.show();
  QWidget* widok = okno.lbPliki->viewport();
  const QRect r = okno.lbPliki->visualRect(okno.lbPliki->model()->index(0, 0));
  const int y = r.bottom() - r.height() / 4;
  for (int x = r.left() + 30; x < r.right() && u.pokazaneKomunikaty.empty(); x += 5) {
    for (const auto typ : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(typ, QPointF(x, y), widok->mapToGlobal(QPointF(x, y)), Qt::LeftButton,
                    typ == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                    Qt::NoModifier);
      QApplication::sendEvent(widok, &e);
    }
  }
  ASSERT_EQ(u.pokazaneKomunikaty.size(), 1u);
  const std::string& pytanie = u.pokazaneKomunikaty[0].tresc;
  EXPECT_NE(pytanie.find("jako"), std::string::npos) << pytanie;
  EXPECT_NE(pytanie.find(SettingsFileName()), std::string::npos) << pytanie;
  EXPECT_FALSE(okno.Logika().Odtworzono());
}

TEST(TeKontaktTechniczny, WalksTheStepsAndMailsTheMessage) {
  test::FolderTestowy folder;
  test::SkryptowanaInterakcja u;
  test::NadawcaTestowy nadawca;
  TeKontaktTechniczny okno("Drogowid", {"Drogowid", "Studio QPD", "0.1.0", "2002", "6.4", "1 x 1"});
  EXPECT_EQ(okno.bDalej->text(), "&Start >");
  EXPECT_EQ(okno.bWstecz->text(), "Anuluj");
  okno.rbTechnikalia->setChecked(true);
  okno.bDalejClick();
  ASSERT_EQ(okno.Krok(), 1);
  const char* dane[] = {"Jan", "Kowalski", "", "ul. Polna 1", "", "Ryn", "jan@example.com"};
  for (int i = 0; i < 7; ++i) okno.sgDane->item(i, 1)->setText(QString::fromUtf8(dane[i]));
  EXPECT_THROW(okno.bDalejClick(), Wyjatek);  // a three-letter town
  EXPECT_EQ(okno.Krok(), 1);
  okno.sgDane->item(5, 1)->setText("Pcim");
  okno.bDalejClick();
  okno.bDalejClick();
  ASSERT_EQ(okno.Krok(), 3);
  EXPECT_THROW(okno.bDalejClick(), Wyjatek);
  okno.mTresc->setPlainText(QString::fromUtf8("Program nie drukuje."));
  okno.bDalejClick();
  okno.bDalejClick();
  ASSERT_EQ(okno.Krok(), 5);
  EXPECT_EQ(okno.bDalej->text(), QString::fromUtf8("&Zakończ"));
  EXPECT_TRUE(okno.rbMailem->isChecked());
  okno.bDalejClick();
  ASSERT_EQ(nadawca.wyslane.size(), 1u);
  EXPECT_EQ(nadawca.wyslane[0].temat, "Drogowid - Kontakt techniczny");
  EXPECT_NE(nadawca.wyslane[0].tresc.find("Program nie drukuje."), std::string::npos);
  EXPECT_EQ(okno.result(), QDialog::Accepted);
  // The contact data stays for every window that shows it.
  TqpdUserData inne;
  EXPECT_EQ(inne.PobierzPole(5), "Pcim");
}

}  // namespace
}  // namespace drogowid
