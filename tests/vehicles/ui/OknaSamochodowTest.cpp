/*
 * Tests of the car module's Qt windows, driven in process. They cover the trips, costs,
 * fixed-route and register windows, the car editor, the date and hour fields, Enter as a move to
 * the next field, and the import of entries. Dialogs that the windows open go through hooks in
 * Okna(), which tests replace with lambdas that fill the editor's fields and call OK. Questions go
 * to the scripted interaction, answered from queues set up before the call. Several tests reload
 * the car file afterwards to check what was written.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <string>
#include <tuple>
#include <utility>

#include <QPlainTextEdit>
#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "finance/ui/PoleLiczby.h"
#include "store/QpdList.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/EdycjaKosztu.h"
#include "vehicles/EdycjaTrasy.h"
#include "vehicles/EwidencjaVat.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/OknaSamochodow.h"
#include "vehicles/ProfilPodatkowy.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"
#include "vehicles/ui/PolaSamochodow.h"
#include "vehicles/ui/TeEdycjaSamochodu.h"
#include "vehicles/ui/TeEdycjaStalejTrasy.h"
#include "vehicles/ui/TeImportWpisow.h"
#include "vehicles/ui/TeKosztySamochodu.h"
#include "vehicles/ui/TeModulSamochody.h"
#include "vehicles/ui/TePrzejazdySamochodu.h"
#include "vehicles/ui/TeeDycjaBazyStalychTras.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdClickableLabel.h"
#include "widgets/ui/TqpdHTMLComboBox.h"
#include "widgets/ui/TqpdHtmlGrid.h"
#include "widgets/ui/TqpdHtmlLabel.h"
#include "widgets/ui/TqpdPanel.h"

namespace drogowid {
namespace {

const double kDzis = KodujDate(2026, 2, 10);

class OknaSamochodowUi : public ::testing::Test {
 protected:
  void SetUp() override {
    RejestrujKlasySamochodow();
    PodlaczEdytorTrasy();
  }
  void TearDown() override {
    // The hooks' lambdas capture the test's locals by reference, so they are cleared here before
    // those locals go out of scope and before the data is freed.
    Okna() = {};
    ZwolnijDaneSamochodow();
  }

  test::FolderTestowy folder;
  test::ZegarTestowy zegar{kDzis + KodujCzas(9, 30, 0)};
  test::SkryptowanaInterakcja u;
};

// Column first, then row: Cell(sg, 1, 1) is the name of the first trip.
QString Cell(TqpdHtmlGrid* sg, int k, int w) {
  return sg->Komorka(k, w);
}

// "Nowy przejazd" from the main window's entry: pick the car, clone the route in the
// editor, set the arrival hour, OK. The trip is in the mileage record and in the file.
TEST_F(OknaSamochodowUi, NowyPrzejazdOdKlikniecia) {
  u.OdpowiedzOK();
  u.OdpowiedzOK();
  // Opens the module's data so that it has the file PlikSamochodow, which the save at OK writes
  // and the end of the test reads back.
  OtworzDaneSamochodow();
  auto& m = Qpd_dm_Samochod();
  auto t = std::make_unique<TStalaTrasa>();
  t->Str[1] = "Do klienta";
  t->Str[3] = cp("Kraków");
  t->Str[4] = cp("Tarnów");
  t->Int[1] = 80;
  m.ListaStalychTras.Add(std::move(t));
  auto s = std::make_unique<TSamochod>();
  s->MStr[1] = "KR 1";
  s->MStr[2] = "Skoda";
  TSamochod* samochod = s.get();
  m.ListaSamochodow.Add(std::move(s));

  // The two choices pick the first car and the first fixed route, "Do klienta".
  u.wybory.push_back({true, 0, {}});  // the car
  u.wybory.push_back({true, 0, {}});  // the route
  bool klikniete = false;
  // A zero-delay timer runs once the modal editor's event loop starts, since WejscieNowyPrzejazd
  // does not return while the editor is open. The ASSERT inside leaves only the lambda, so
  // klikniete tells the test that it ran.
  QTimer::singleShot(0, [&] {
    auto* okno = qobject_cast<TeEdycjaStalejTrasy*>(QApplication::activeModalWidget());
    ASSERT_NE(okno, nullptr);
    EXPECT_TRUE(okno->pPrzejazd->isVisibleTo(okno));
    // Cloning copies the route's name into the editor and hides the clone button.
    okno->bsklonuj->Nacisnij();
    EXPECT_FALSE(okno->bsklonuj->isVisibleTo(okno));
    EXPECT_EQ(okno->eNazwa->text(), QStringLiteral("Do klienta"));
    // 1130 is the hour 11:30, which comes back at the end as Date[2] = kDzis + 11:30.
    okno->ePrzyjazdGodzina->UstawLiczbe(1130);
    okno->bOK->click();
    klikniete = true;
  });
  WejscieNowyPrzejazd();
  ASSERT_TRUE(klikniete);
  ASSERT_EQ(samochod->Przejazdy->Count(), 1);

  // The mileage record shows it with its totals.
  TePrzejazdySamochodu okno(*samochod->Przejazdy);
  okno.show();
  TqpdHtmlGrid* sg = okno.sg;
  // Three rows: the header, the trip and the totals, whose duration reads "0 dni, 2:30:00".
  ASSERT_EQ(sg->Wiersze(), 3);
  EXPECT_EQ(Cell(sg, 1, 1), QStringLiteral("<b>Do klienta</b>"));
  EXPECT_EQ(Cell(sg, 7, 1), QStringLiteral("2:30:00"));
  EXPECT_EQ(Cell(sg, 6, 2), QStringLiteral("80"));
  EXPECT_EQ(Cell(sg, 7, 2), QStringLiteral("0 dni, 2:30:00"));
  EXPECT_EQ(okno.lbIle->text(), DoQt(cp("Lista pzejazdów...|ilość: 1")));
  // With the panel closed the name filter does nothing; opened, it filters.
  okno.eNazwa->setText(QStringLiteral("inny"));
  okno.Wypelnij();
  EXPECT_EQ(sg->Wiersze(), 3);
  okno.pFiltr->Rozwin();
  okno.Wypelnij();
  EXPECT_EQ(sg->Wiersze(), 2);
  okno.PokazWszystkoClick();
  EXPECT_FALSE(okno.pFiltr->Otwarty());
  EXPECT_EQ(sg->Wiersze(), 3);
  // The printout's subtitle states the filter applied: after "Pokaż wszystkie" the whole
  // base, whatever period is left selected in the closed panel.
  std::string podtytul;
  // Catches the print request instead of printing and keeps its subtitle in UTF-8.
  Okna().drukujTabele = [&](const std::vector<WierszWykazu>&, const OpisWydruku& o) {
    podtytul = Cp1250NaUtf8(o.podtytul);
  };
  // Index 2 of the period list is December 2026, after the whole base and the year. It is left
  // selected in the closed panel, so the first printout names the whole base and the second, with
  // the panel open, names December and the name filter.
  okno.cbOkres->UstawIndeks(2);
  okno.DrukujClick();
  EXPECT_EQ(podtytul, "Wykaz przejazdów - cała baza");
  okno.pFiltr->Rozwin();
  okno.DrukujClick();
  EXPECT_EQ(podtytul, "Wykaz przejazdów grudzień 2026, nazwa zawiera \"inny\"");
  okno.close();

  // The file name is read before ZwolnijDaneSamochodow frees the module. The file is then loaded
  // into a separate list to check that the trip was written.
  const std::string plik = m.PlikSamochodow;
  ZwolnijDaneSamochodow();
  tQpdList lista;
  ASSERT_TRUE(lista.LoadFromFile(plik, false));
  auto* wczytany = dynamic_cast<TSamochod*>(lista.Get(0));
  ASSERT_NE(wczytany, nullptr);
  ASSERT_EQ(wczytany->Przejazdy->Count(), 1);
  EXPECT_EQ(static_cast<TStalaTrasa*>(wczytany->Przejazdy->Get(0))->Date[2],
            kDzis + KodujCzas(11, 30, 0));
}

// "Anuluj" of the mileage record undoes what the window did: a trip deleted comes back,
// a trip added (saved at once) goes, also in the file; "Zapisz i zamknij" keeps them.
TEST_F(OknaSamochodowUi, PrzejazdyAnulujCofaZmiany) {
  u.OdpowiedzOK();
  u.OdpowiedzOK();
  OtworzDaneSamochodow();
  auto& m = Qpd_dm_Samochod();
  auto s = std::make_unique<TSamochod>();
  s->MStr[1] = "KR 1";
  for (const char* nazwa : {"Do klienta", "Do biura"}) {
    auto t = std::make_unique<TStalaTrasa>();
    t->Str[1] = nazwa;
    t->Date[1] = kDzis;
    s->Przejazdy->Add(std::move(t));
  }
  TSamochod* samochod = s.get();
  m.ListaSamochodow.Add(std::move(s));
  // Stands in for the trip editor: fills in a new trip and accepts it.
  Okna().edycjaTrasy = [](EdycjaTrasy& e) {
    e.eNazwa = "Nowy";
    e.eOdlegosc = 5;
    e.cbSkad = "A";
    e.cbDokad = "B";
    e.OK();
    return true;
  };
  // The first pass cancels, which restores the two original trips in memory and in the file, so
  // the second pass starts from the same list.
  for (bool zapisz : {false, true}) {
    SCOPED_TRACE(zapisz ? "Zapisz i zamknij" : "Anuluj");
    TePrzejazdySamochodu okno(*samochod->Przejazdy);
    okno.show();
    // Selects "Do klienta" and deletes it after the OK to the question, then adds "Nowy" through
    // the hook, leaving two trips before the button is pressed.
    okno.sg->UstawWiersz(1);
    u.OdpowiedzOK();  // "Czy usunąć…?"
    okno.UsunClick();
    okno.NowyClick();
    ASSERT_EQ(samochod->Przejazdy->Count(), 2);
    if (zapisz)
      okno.bOK->click();
    else
      okno.bAnuluj->click();
    EXPECT_EQ(okno.result(), zapisz ? QDialog::Accepted : QDialog::Rejected);
    tQpdList lista;
    ASSERT_TRUE(lista.LoadFromFile(m.PlikSamochodow, false));
    auto* zPliku = dynamic_cast<TSamochod*>(lista.Get(0));
    ASSERT_NE(zPliku, nullptr);
    // The list in memory and the one read back from the file must hold the same names.
    for (tQpdList* przejazdy : {samochod->Przejazdy.get(), zPliku->Przejazdy.get()}) {
      std::string nazwy;
      for (int i = 0; i < przejazdy->Count(); ++i)
        nazwy += static_cast<TStalaTrasa*>(przejazdy->Get(i))->Str[1] + ";";
      EXPECT_EQ(nazwy, zapisz ? "Do biura;Nowy;" : "Do klienta;Do biura;");
    }
  }
}

TEST_F(OknaSamochodowUi, RejestrZostawiaTenSamSamochodPoEdycji) {
  auto& m = Qpd_dm_Samochod();
  for (const char* n : {"A1", "B2", "C3"}) {
    auto s = std::make_unique<TSamochod>();
    s->MStr[1] = n;
    m.ListaSamochodow.Add(std::move(s));
  }
  // Stands in for the car editor: changes the make and reports it as accepted.
  Okna().edycjaSamochodu = [](TSamochod& s) {
    s.MStr[2] = "zmieniony";
    return true;
  };
  TeModulSamochody okno;
  okno.show();
  ASSERT_EQ(okno.sg->Wiersze(), 4);
  okno.sg->UstawWiersz(2);
  // The click on row 2 enables editing. After the edit the selection stays on row 2, still car B2,
  // and its column 1 shows the new make.
  okno.sgClick();
  EXPECT_TRUE(okno.bEdycja->isEnabled());
  okno.bEdycjaClick();
  EXPECT_EQ(okno.sg->Wiersz(), 2);
  EXPECT_EQ(okno.ZaznaczonySamochod(true)->MStr[1], "B2");
  EXPECT_NE(okno.sg->Komorka(1, 2).indexOf(QStringLiteral("zmieniony")), -1);
  okno.close();
}

// A cost added in the costs window shows in the register's tax columns at once.
TEST_F(OknaSamochodowUi, RejestrOdswiezaKolumnyPodatkowePoKosztach) {
  auto s = std::make_unique<TSamochod>();
  s->MStr[1] = "A1";
  ProfilPodatkowy p;
  // Mixed use with the fixed-asset regime: the register's column 6 shows amounts that depend on
  // the car's costs.
  p.uzycie = UzycieVat::Mieszane;
  p.rezim = RezimPodatkowy::SrodekTrwaly;
  UstawProfilPodatkowy(*s, p);
  Qpd_dm_Samochod().ListaSamochodow.Add(std::move(s));
  // Stands in for the costs window: adds one fuel cost dated today with 10000000 net, 2300000 VAT
  // and 12300000 gross, that is 1000, 230 and 1230 zł.
  Okna().koszty = [](tQpdList& koszty) {
    auto* k = new TKosztSamochodu;
    k->Str[1] = "paliwo";
    k->Date[1] = Dzis();
    KwotyKosztu q{RodzajKosztu::Paliwo, 10000000, 2300000, 12300000, 0, true};
    UstawKwotyKosztu(*k, q);
    koszty.Add(k);
    return true;
  };
  TeModulSamochody okno;
  okno.show();
  okno.sg->UstawWiersz(1);
  // 115,00 is half of the 230,00 zł of VAT. It is absent before KosztyClick and present right
  // after it returns, without any manual refill.
  EXPECT_EQ(okno.sg->Komorka(6, 1).indexOf(QStringLiteral("115,00")), -1);
  okno.KosztyClick();
  EXPECT_NE(okno.sg->Komorka(6, 1).indexOf(QStringLiteral("115,00")), -1)
      << okno.sg->Komorka(6, 1).toStdString();
  okno.close();
}

TEST_F(OknaSamochodowUi, PustyRejestrWylaczaEdycje) {
  TeModulSamochody okno;
  okno.show();
  // Header and one empty row; with no car, edit and delete are disabled.
  EXPECT_EQ(okno.sg->Wiersze(), 2);
  EXPECT_FALSE(okno.bEdycja->isEnabled());
  EXPECT_FALSE(okno.bUsun->isEnabled());
  EXPECT_EQ(okno.lbPodsumowanie->text(),
            DoQt(cp("wyświetlonych samochodów: <b>0</b> w bazie 0<br>")));
  okno.close();
}

TEST_F(OknaSamochodowUi, BazaStalychTrasPustaINowaDwuklikiem) {
  TeeDycjaBazyStalychTras okno;
  okno.show();
  EXPECT_EQ(okno.sg->Wiersze(), 2);
  // ZmienClick on the empty list throws the empty-list message instead of opening the editor.
  try {
    okno.ZmienClick();
    ADD_FAILURE() << "no message";
  } catch (const Wyjatek& w) {
    EXPECT_EQ(w.Komunikat(), cp("%Lista stałych tras jest pusta!"));
  }
  bool otwarty = false;
  // The editor opened by the double click has no trip panel; the hook checks this and accepts a
  // route named Biuro.
  Okna().edycjaTrasy = [&](EdycjaTrasy& e) {
    otwarty = true;
    EXPECT_FALSE(e.PanelPrzejazdu());
    e.eNazwa = "Biuro";
    e.eOdlegosc = 12;
    e.cbSkad = "A";
    e.cbDokad = "B";
    e.OK();
    return true;
  };
  okno.sg->UstawWiersz(1);
  // A double click on the empty row adds a new route. The grid then holds the header and the
  // route, with no totals row and row 1 selected.
  okno.DblClick();
  EXPECT_TRUE(otwarty);
  ASSERT_EQ(okno.sg->Wiersze(), 2);
  EXPECT_EQ(okno.sg->Komorka(1, 1), QStringLiteral("<b>Biuro</b>"));
  EXPECT_EQ(okno.sg->Wiersz(), 1);
  EXPECT_EQ(okno.lbIle->text(), DoQt(cp("Lista stałych tras...|ilość: 1")));
  okno.close();
}

TEST_F(OknaSamochodowUi, KosztyNowyKosztISuma) {
  tQpdList koszty;
  TeKosztySamochodu okno(koszty);
  okno.show();
  EXPECT_EQ(okno.sg->Wiersze(), 2);
  // Each NowyClick opens the editor through the hook and adds the cost: 100 zł, then 50,50 zł.
  Okna().edycjaKosztu = [](EdycjaKosztu& e) {
    e.eNazwa = "Paliwo";
    e.eKwota = 100;
    e.OK();
    return true;
  };
  okno.NowyClick();
  Okna().edycjaKosztu = [](EdycjaKosztu& e) {
    e.eNazwa = "Myjnia";
    e.eKwota = 50.5;
    e.OK();
    return true;
  };
  okno.NowyClick();
  // Header, two costs and the totals. The newest cost is selected, its date defaults to today,
  // 10-02-2026, and totals column 3 reads 150,50 zł.
  ASSERT_EQ(okno.sg->Wiersze(), 4);
  EXPECT_EQ(okno.sg->Wiersz(), 2);
  EXPECT_EQ(okno.sg->Komorka(2, 1), QStringLiteral("10-02-2026"));
  EXPECT_EQ(okno.sg->Komorka(3, 3), DoQt(cp("150,50 zł")));
  okno.close();
}

TEST_F(OknaSamochodowUi, EdycjaSamochoduWczytujeIZapisuje) {
  auto s = std::make_unique<TSamochod>();
  s->MStr[1] = "KR 1";
  s->MStr[2] = "Skoda";
  // 12345000 in ten-thousandths is 1234,50 zł, shown as 1234.5 in the policy sum field.
  s->MCur[1] = 12345000;
  s->MDate[4] = kDzis;
  s->Wlasciciel.Nazwa = "Firma";
  TSamochod* samochod = s.get();
  Qpd_dm_Samochod().ListaSamochodow.Add(std::move(s));
  TeEdycjaSamochodu okno(*samochod);
  EXPECT_EQ(okno.pola.eNumerRej->text(), QStringLiteral("KR 1"));
  EXPECT_DOUBLE_EQ(okno.pola.eSumaPolisy->Wartosc(), 1234.5);
  EXPECT_EQ(okno.pola.eUbezpieczenieDo->Data(""), kDzis);
  EXPECT_EQ(okno.pola.eNajblizszaRataDo->Data(""), 0);
  EXPECT_NE(okno.lbWlasciciel->text().indexOf(QStringLiteral("Firma")), -1);
  okno.pola.eUwagi->setPlainText(QStringLiteral("dwie\nlinie"));
  // With the make emptied, bZapiszClick throws and the dialog stays open; once a make is typed, it
  // accepts.
  okno.pola.eMarkaModel->setText(QString());
  try {
    okno.bZapiszClick();
    ADD_FAILURE() << "saved without a make";
  } catch (const Wyjatek& w) {
    EXPECT_EQ(w.Komunikat(), cp("Musisz podać markę i model samochodu!"));
  }
  okno.pola.eMarkaModel->setText(QStringLiteral("Skoda Fabia"));
  okno.bZapiszClick();
  EXPECT_EQ(okno.result(), QDialog::Accepted);
  EXPECT_EQ(samochod->MStr[2], "Skoda Fabia");
  // The remarks' line break is stored as CR LF, and the policy sum passes through the dialog
  // unchanged.
  EXPECT_EQ(samochod->MStr[5], "dwie\r\nlinie");
  EXPECT_EQ(samochod->MCur[1], 12345000);
}

// The VAT record's group of the edit dialog: what was typed reaches the car's elements
// and the owner's setting, and a later dialog shows it again.
TEST_F(OknaSamochodowUi, EdycjaSamochoduPolaEwidencjiVat) {
  auto s = std::make_unique<TSamochod>();
  s->MStr[1] = "KR 1";
  s->MStr[2] = "Skoda";
  s->Wlasciciel.Nazwa = "Firma";
  TSamochod* samochod = s.get();
  Qpd_dm_Samochod().ListaSamochodow.Add(std::move(s));
  {
    TeEdycjaSamochodu okno(*samochod);
    EXPECT_EQ(okno.pola.eEwidencjaOd->Data(""), 0);
    EXPECT_EQ(okno.pola.cbOkresRozliczen->currentIndex(), 0);
    // A record start after its end makes the save throw before anything is written, so the
    // starting mileage is still 0.
    okno.pola.eEwidencjaOd->UstawDate(KodujDate(2026, 1, 1));
    okno.pola.eEwidencjaDo->UstawDate(KodujDate(2025, 12, 31));
    okno.pola.eLicznikNaPoczatek->UstawWartosc(54321);
    okno.pola.cbOkresRozliczen->setCurrentIndex(1);
    EXPECT_THROW(okno.bZapiszClick(), Wyjatek);
    EXPECT_EQ(samochod->MInt[kElementLicznikaNaPoczatek], 0);
    // With the end date cleared the save goes through, and the period index 1 makes
    // RozliczeniaKwartalne true.
    okno.pola.eEwidencjaDo->UstawDate(0);
    okno.bZapiszClick();
  }
  EXPECT_EQ(samochod->MDate[kElementPoczatkuEwidencji], KodujDate(2026, 1, 1));
  EXPECT_EQ(samochod->MDate[kElementKoncaEwidencji], 0);
  EXPECT_EQ(samochod->MInt[kElementLicznikaNaPoczatek], 54321);
  EXPECT_TRUE(RozliczeniaKwartalne(*samochod));
  // A new dialog on the same car reads the stored values back into its fields.
  TeEdycjaSamochodu ponownie(*samochod);
  EXPECT_EQ(ponownie.pola.eEwidencjaOd->Data(""), KodujDate(2026, 1, 1));
  EXPECT_DOUBLE_EQ(ponownie.pola.eLicznikNaPoczatek->Wartosc(), 54321);
  EXPECT_EQ(ponownie.pola.cbOkresRozliczen->currentIndex(), 1);
}

// The trips window's entry: the period asked, the record sent to the list printer.
TEST_F(OknaSamochodowUi, PrzejazdyDrukujaEwidencjeVat) {
  auto s = std::make_unique<TSamochod>();
  s->MStr[1] = "KR 1";
  s->MDate[kElementPoczatkuEwidencji] = KodujDate(2026, 1, 1);
  TSamochod* samochod = s.get();
  Qpd_dm_Samochod().ListaSamochodow.Add(std::move(s));
  auto* t = new TStalaTrasa;
  t->Str[3] = "A";
  t->Str[4] = "B";
  t->Str[6] = "klient";
  t->Str[kElementKierowcy] = "Jan";
  t->Int[1] = 12;
  t->Date[1] = KodujDate(2026, 1, 7);
  samochod->Przejazdy->Add(t);
  std::string wydrukowany;
  // Catches the printout instead of printing and keeps its name.
  Okna().drukujTabele = [&](const std::vector<WierszWykazu>&, const OpisWydruku& o) {
    wydrukowany = o.nazwa;
  };
  TePrzejazdySamochodu okno(*samochod->Przejazdy);
  u.wybory.push_back({true, 2, {}});  // after "I kwartał 2026", "luty 2026": the previous month
  // Emits the button's signal directly. Exactly one choice is shown, recorded with index 2, and no
  // message appears.
  emit okno.bEwidencjaVat->Click();
  ASSERT_EQ(u.pokazaneWybory.size(), 1u);
  EXPECT_EQ(u.pokazaneWybory[0].indeks, 2);
  EXPECT_EQ(wydrukowany, "Ewidencja przebiegu pojazdu");
  EXPECT_TRUE(u.pokazaneKomunikaty.empty());
}

// Keys typed into a field, one event a character.
void Wpisz(QWidget* pole, const char* tekst) {
  // Each character goes as a key press straight to the field through sendEvent, so the field needs
  // no focus. Characters other than digits, '-', '.' and '/' are sent as Qt::Key_Colon, with the
  // character as the event's text.
  for (const char* z = tekst; *z; ++z) {
    const QString znak{QLatin1Char(*z)};
    const int klawisz = *z >= '0' && *z <= '9' ? Qt::Key_0 + (*z - '0')
                        : *z == '-'            ? Qt::Key_Minus
                        : *z == '.'            ? Qt::Key_Period
                        : *z == '/'            ? Qt::Key_Slash
                                               : Qt::Key_Colon;
    QKeyEvent e(QEvent::KeyPress, klawisz, Qt::NoModifier, znak);
    QApplication::sendEvent(pole, &e);
  }
}

// A date typed in any of the common forms, into an empty field or over a date, is the day
// typed and shows in the program's form once the field is left; an impossible day stays
// as typed and the save stops naming the field.
TEST_F(OknaSamochodowUi, DataWpisanaJakWpisana) {
  const double gru1 = KodujDate(2026, 12, 1);
  // The same 1 December 2026 in five forms, plus 15 March 2021 written with dashes.
  for (const auto& [wpis, data] :
       {std::pair{"1.12.2026", gru1}, std::pair{"1/12/2026", gru1}, std::pair{"2026-12-01", gru1},
        std::pair{"1-12-2026", gru1}, std::pair{"01122026", gru1},
        std::pair{"15-03-2021", KodujDate(2021, 3, 15)}}) {
    for (const bool nadData : {false, true}) {
      QWidget okno;
      auto* pole = new PoleDaty(&okno);
      auto* inne = new QLineEdit(&okno);
      okno.show();
      // Over a date, selectAll makes the typing replace the date 13 June 2026 already shown.
      if (nadData) pole->UstawDate(KodujDate(2026, 6, 13));
      pole->setFocus();
      pole->selectAll();
      Wpisz(pole, wpis);
      EXPECT_EQ(pole->Data("Data:"), data) << wpis;
      inne->setFocus();
      // The focus-out event is sent by hand so the field's reformatting runs whether or not the
      // focus change delivered one.
      QFocusEvent wyjscie(QEvent::FocusOut);
      QApplication::sendEvent(pole, &wyjscie);
      EXPECT_EQ(pole->text(), DoQt(DataKrotko(data))) << wpis;
    }
  }
  // 31 February, 29 February of the non-leap year 2025, 31 April and a two-digit year. Each stays
  // as typed, and Data throws naming the field.
  for (const char* zla : {"31-02-2026", "29-02-2025", "31-04-2026", "1-12-26"}) {
    PoleDaty pole;
    pole.setText(QLatin1String(zla));
    QFocusEvent wyjscie(QEvent::FocusOut);
    QApplication::sendEvent(&pole, &wyjscie);
    EXPECT_EQ(pole.text(), QLatin1String(zla));
    try {
      pole.Data("Data rejestracji:");
      ADD_FAILURE() << zla;
    } catch (const Wyjatek& w) {
      EXPECT_NE(Cp1250NaUtf8(w.Komunikat()).find("w polu \"Data rejestracji:\""),
                std::string::npos);
    }
  }
  // Erased text is no date.
  PoleDaty pole;
  // A date that is set and then cleared reads as 0.
  pole.UstawDate(KodujDate(2026, 6, 1));
  pole.clear();
  EXPECT_EQ(pole.Data(""), 0);
}

// An hour shows, once the field is left, as it will be stored; one that does not exist
// stays as typed and is refused naming the field.
TEST_F(OknaSamochodowUi, GodzinaPokazanaJakZapisana) {
  // "745", "7:45" and "0745" all store 745 and show "07:45". "23.5" and "2575" (minute 75) stay as
  // typed, and Liczba throws.
  for (const auto& [wpis, liczba, widac] :
       {std::tuple{"745", 745, "07:45"}, std::tuple{"7:45", 745, "07:45"},
        std::tuple{"0745", 745, "07:45"}, std::tuple{"23.5", -1, "23.5"},
        std::tuple{"2575", -1, "2575"}}) {
    QWidget okno;
    auto* pole = new PoleGodziny(&okno);
    auto* inne = new QLineEdit(&okno);
    // The field starts at 12:00, and selectAll lets the typing replace it.
    pole->UstawLiczbe(1200);
    okno.show();
    pole->setFocus();
    pole->selectAll();
    Wpisz(pole, wpis);
    inne->setFocus();
    QFocusEvent wyjscie(QEvent::FocusOut);
    QApplication::sendEvent(pole, &wyjscie);
    EXPECT_EQ(pole->text(), QLatin1String(widac)) << wpis;
    if (liczba >= 0)
      EXPECT_EQ(pole->Liczba("Wyjazd - godzina"), liczba) << wpis;
    else
      EXPECT_THROW(pole->Liczba("Wyjazd - godzina"), Wyjatek) << wpis;
  }
}

TEST_F(OknaSamochodowUi, EnterPrzechodziDoNastepnegoPola) {
  QWidget okno;
  auto* a = new QLineEdit(&okno);
  auto* b = new QLineEdit(&okno);
  // Makes Enter in any field of the window move the focus on, as Tab does.
  PrzechodzEnterem(&okno);
  okno.show();
  a->setFocus();
  // Lets the focus set just before settle before the key is sent.
  QApplication::processEvents();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(a, &enter);
  EXPECT_TRUE(b->hasFocus() || QApplication::focusWidget() == b);
}

// A statement for two cars, imported from one car's window: only its own rows are added
// (and those naming none), the other car's are counted and left out.
TEST_F(OknaSamochodowUi, ImportWyciaguTylkoDlaTegoSamochodu) {
  auto& m = Qpd_dm_Samochod();
  for (const char* numer : {"WX 1000A", "WX 2000B"}) {
    auto s = std::make_unique<TSamochod>();
    s->MStr[1] = numer;
    m.ListaSamochodow.Add(std::move(s));
  }
  // Imported into the first car's costs: its own row and the row with no plate are added, two new
  // entries. "wx-2000b" still names the second car despite the case and dash, so it is counted
  // among those not added.
  TeImportWpisow okno(RodzajWpisow::Koszty,
                      "data;nr rejestracyjny;nazwa;kwota\n"
                      "2024-05-02;WX 1000A;ON;100\n"
                      "2024-05-02;wx-2000b;Pb95;257,89\n"
                      "2024-05-03;;Myjnia;50\n",
                      "k.csv", *ZnajdzSamochod(m.ListaSamochodow, "WX 1000A")->Koszty);
  EXPECT_EQ(okno.Import().nowe.size(), 2u);
  EXPECT_TRUE(okno.lbWynik->text().contains(QStringLiteral("(nie dodam): 1")))
      << okno.lbWynik->text().toStdString();
}

}  // namespace
}  // namespace drogowid
