// The party editor's live checks, typed as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "base/Kodowanie.h"
#include "parties/BazaDanych.h"
#include "parties/BazyReferencyjne.h"
#include "parties/ui/TeDane.h"
#include "parties/ui/TeEdycjaDanych.h"
#include "parties/ui/TeWybierzKontrahenta.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "support/ui/Klawiatura.h"
#include "widgets/ui/TqpdHtmlGrid.h"

namespace drogowid {
namespace {

void Wpisz(QLineEdit* e, const QString& tekst) {
  e->setFocus();
  for (const QChar z : tekst) {
    QKeyEvent nacisk(QEvent::KeyPress, 0, Qt::NoModifier, QString(z));
    QApplication::sendEvent(e, &nacisk);
  }
}

bool Zolty(const QLineEdit* e) {
  return e->styleSheet().contains(QStringLiteral("FFFF80"));
}

TEST(TeEdycjaDanych, NumeryKolorujaPolaNaBiezaco) {
  test::FolderTestowy folder;
  test::SkryptowanaInterakcja uzytkownik;
  TeEdycjaDanych okno(TDane{}, nullptr, "Edycja danych");
  QLineEdit* nip = okno.Edycja("NIP");
  ASSERT_NE(nip, nullptr);
  Wpisz(nip, QStringLiteral("123-456-32-1"));
  EXPECT_TRUE(Zolty(nip));
  EXPECT_EQ(okno.lbNazwaUrzedu->text(), QString::fromUtf8("BŁĘDNY NIP"));
  Wpisz(nip, QStringLiteral("8"));
  EXPECT_FALSE(Zolty(nip));
  EXPECT_EQ(okno.Logika().dane.NIP, "123-456-32-18");

  QLineEdit* pesel = okno.Edycja("PEsel");
  Wpisz(pesel, QStringLiteral("4405140135"));
  EXPECT_TRUE(Zolty(pesel));
  Wpisz(pesel, QStringLiteral("9"));
  EXPECT_FALSE(Zolty(pesel));

  Wpisz(okno.Edycja("Firma"), QStringLiteral("Krzak"));
  EXPECT_EQ(okno.Edycja("Nazwa")->text(), QStringLiteral("Krzak"));
  EXPECT_TRUE(uzytkownik.pokazaneKomunikaty.empty());
}

TEST(TeEdycjaDanych, KodWypelniaMiastoIZnakSpozaKodowaniaOdrzucony) {
  test::FolderTestowy folder;
  test::SkryptowanaInterakcja uzytkownik;
  ListaMiast().FreeAll();
  auto m = std::make_unique<TMiasto>();
  m->Kod = "80-180";
  m->Miasto = cp("Gdańsk");
  ListaMiast().Add(std::move(m));
  TeEdycjaDanych okno(TDane{}, nullptr, "Edycja danych");
  Wpisz(okno.Edycja("Kod"), QStringLiteral("80-180"));
  EXPECT_EQ(okno.Edycja("Miasto")->text(), QString::fromUtf8("Gdańsk"));
  ListaMiast().FreeAll();

  Wpisz(okno.Edycja("Adres"), QString::fromUtf8("ul. 中"));
  EXPECT_EQ(okno.Logika().dane.Adres, "ul. ");
  EXPECT_EQ(okno.Edycja("Adres")->text(), QStringLiteral("ul. "));
  ASSERT_EQ(uzytkownik.pokazaneKomunikaty.size(), 1u);
}

// Tab follows the layout from the short name to the buttons, each control once; the
// default button is "Zastosuj i zamknij".
TEST(TeEdycjaDanych, TabWedlugUkladuIDomyslnyPrzycisk) {
  test::FolderTestowy folder;
  test::SkryptowanaInterakcja uzytkownik;
  TeEdycjaDanych okno(TDane{}, nullptr, "Edycja danych");
  test::Aktywuj(&okno, okno.Edycja("id"));
  const QStringList droga = test::Tabem(39);
  const char* oczekiwana[] = {"eNazwa",
                              "eImieNazwisko",
                              "eFirma",
                              "lUzytkownikPrywatny",
                              "lFirma",
                              "pcStrony",
                              "eNIP",
                              "eRegon",
                              "ePEsel",
                              "eAdres",
                              "eKod",
                              "eMiasto",
                              "lRozpoznajKod",
                              "ePaszport",
                              "eAdresWysylki",
                              "eKodWysylki",
                              "eMiastoWysylki",
                              "lRozpoznajKodWysylki",
                              "eKonto",
                              "eBank",
                              "lUstawBank",
                              "ekomorka",
                              "bkomorka",
                              "efaks",
                              "bfaks",
                              "etelefon",
                              "btelefon",
                              "eemail",
                              "bemail",
                              "ewww",
                              "bwww",
                              "eDowod",
                              "edowodWystawca",
                              "edowodDataW",
                              "esamochod",
                              "bLitery",
                              "bAnuluj",
                              "bZastosuj",
                              "eid"};
  QStringList l;
  for (const char* n : oczekiwana) l << QLatin1String(n);
  EXPECT_EQ(droga, l);
  EXPECT_EQ(test::Tabem(1, Qt::ShiftModifier), QStringList{QStringLiteral("bZastosuj")});
  EXPECT_TRUE(okno.bZastosuj->isDefault());
  for (QPushButton* b : okno.findChildren<QPushButton*>())
    if (b != okno.bZastosuj) {
      EXPECT_FALSE(b->isDefault()) << b->objectName().toStdString();
    }
  okno.close();

  // A party of a list: its group, default mark and tax data come between the caption
  // links and the pages.
  tQpdItem strona;
  TeEdycjaDanych zListy(TDane{}, &strona, "Edycja danych");
  test::Aktywuj(&zListy, zListy.Edycja("Firma"));
  EXPECT_EQ(test::Tabem(6), (QStringList{"lUzytkownikPrywatny", "lFirma", "cbGrupa", "cbDomyslny",
                                         "bDaneSkarbowe", "pcStrony"}));
  zListy.close();
}

TEST(TeDane, WierszeIWybor) {
  test::FolderTestowy folder;
  test::SkryptowanaInterakcja uzytkownik;
  tQpdList lista;
  for (const char* id : {"A", "B"}) {
    auto s = std::make_unique<tQpdItem>();
    s->Dane.id = id;
    s->Dane.Nazwa = id;
    s->Domyslny = std::string(id) == "B";
    lista.Add(std::move(s));
  }
  TeDane okno(lista, "Kontrahenci...");
  okno.show();
  EXPECT_EQ(okno.sgBaza->Wiersze(), 2);
  EXPECT_TRUE(okno.sgBaza->Komorka(0, 1).contains(QStringLiteral("<b>B</b>")));
  EXPECT_EQ(okno.lbLicznik->text(), QStringLiteral("element 1 z 2"));
  // The default party's row is yellow.
  const QAbstractItemModel* model = okno.sgBaza->model();
  EXPECT_FALSE(model->data(model->index(0, 0), Qt::BackgroundRole).isValid());
  EXPECT_EQ(model->data(model->index(1, 0), Qt::BackgroundRole).value<QColor>(),
            QColor(Qt::yellow));
  okno.close();

  TeWybierzKontrahenta wybor(lista, nullptr, "Wybierz:  Kontrahenci...");
  wybor.show();
  EXPECT_EQ(wybor.sgBaza->Wiersze(), 3);              // the heading and two parties
  EXPECT_EQ(wybor.Logika().Wybrana(), lista.Get(1));  // the default one
  wybor.reject();
}

}  // namespace
}  // namespace drogowid
