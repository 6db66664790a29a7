// The party editor's live checks, typed as a user would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include <functional>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "parties/BazaDanych.h"
#include "parties/BazyReferencyjne.h"
#include "parties/ui/TeDane.h"
#include "parties/ui/TeEdycjaDanych.h"
#include "parties/ui/TeEdycjaDanychSkarbowych.h"
#include "parties/ui/TeWybierzKontrahenta.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "support/ui/Klawiatura.h"
#include "widgets/ui/PoleDaty.h"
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

// A birth date naming no day stops "Zastosuj" with a message naming the field and takes
// nothing; a real one typed in another common form is stored as typed. Both editors that
// hold the date.
TEST(TeEdycjaDanych, DataUrodzeniaJakWpisana) {
  test::FolderTestowy folder;
  test::SkryptowanaInterakcja uzytkownik;
  const double byla = KodujDate(1980, 3, 15);
  const auto sprawdz = [&](QDialog& okno, PoleDaty* pole, QPushButton* zastosuj,
                           const std::function<double()>& zapisana) {
    pole->setText("31-02-1980");
    zastosuj->click();
    ASSERT_EQ(uzytkownik.pokazaneKomunikaty.size(), 1u);
    EXPECT_NE(Cp1250NaUtf8(uzytkownik.pokazaneKomunikaty[0].tresc)
                  .find("\"31-02-1980\" w polu \"Data urodzenia:\""),
              std::string::npos);
    EXPECT_NE(okno.result(), QDialog::Accepted);
    EXPECT_EQ(zapisana(), byla);
    pole->setText("29.02.1980");
    zastosuj->click();
    EXPECT_EQ(okno.result(), QDialog::Accepted);
    EXPECT_EQ(zapisana(), KodujDate(1980, 2, 29));
    uzytkownik.pokazaneKomunikaty.clear();
  };

  tQpdItem strona;
  strona.Date[0] = byla;
  TDane dane;
  dane.Nazwa = "Jan";
  TeEdycjaDanych okno(dane, &strona, "Edycja danych");
  sprawdz(okno, okno.findChild<PoleDaty*>(), okno.bZastosuj, [&] { return strona.Date[0]; });

  TSkarboweDane skarbowe;
  skarbowe.DataUrodzenia = byla;
  skarbowe.Nazwisko = "Kowalski";
  TeEdycjaDanychSkarbowych skarbowa(skarbowe);
  QPushButton* zastosuj = nullptr;
  for (auto* b : skarbowa.findChildren<QPushButton*>())
    if (b->text() == "Zastosuj i zamknij") zastosuj = b;
  ASSERT_NE(zastosuj, nullptr);
  sprawdz(skarbowa, skarbowa.eDataUrodzenia, zastosuj,
          [&] { return skarbowa.Dane().DataUrodzenia; });
}

// The editor of a list's party holds the tallest page: it fits the screen, its buttons
// in sight, the page scrolling instead.
TEST(TeEdycjaDanych, MiesciSieNaEkranie) {
  test::FolderTestowy folder;
  tQpdItem strona;
  TeEdycjaDanych okno(TDane{}, &strona, "Edycja danych");
  const QRect ekran = okno.screen()->availableGeometry();
  EXPECT_LE(okno.sizeHint().height(), ekran.height());
  EXPECT_LE(okno.minimumSizeHint().height(), ekran.height());
}

}  // namespace
}  // namespace drogowid
