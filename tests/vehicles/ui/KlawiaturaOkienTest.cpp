// The car, trip, cost and route dialogs driven by the keyboard alone: Tab follows the
// layout with a date field as one stop, Enter moves on, Ctrl+Enter and the default
// button accept, Tab leaves the comment.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

#include "base/Daty.h"
#include "finance/ui/PoleLiczby.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "support/ui/Klawiatura.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/EdycjaKosztu.h"
#include "vehicles/EdycjaTrasy.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/Samochod.h"
#include "vehicles/ui/PolaSamochodow.h"
#include "vehicles/ui/TeEdycjaKosztuSamochodu.h"
#include "vehicles/ui/TeEdycjaSamochodu.h"
#include "vehicles/ui/TeEdycjaStalejTrasy.h"
#include "vehicles/ui/TeNowySamochod.h"

namespace drogowid {
namespace {

const double kDzis = KodujDate(2026, 2, 10);

class KlawiaturaOkien : public ::testing::Test {
 protected:
  void SetUp() override { RejestrujKlasySamochodow(); }
  void TearDown() override { ZwolnijDaneSamochodow(); }

  test::FolderTestowy folder;
  test::ZegarTestowy zegar{kDzis + KodujCzas(9, 30, 0)};
  test::SkryptowanaInterakcja u;
};

QStringList Lista(std::initializer_list<const char*> nazwy) {
  QStringList l;
  for (const char* n : nazwy) l << QLatin1String(n);
  return l;
}

QPushButton* Domyslny(QWidget* okno) {
  for (QPushButton* b : okno->findChildren<QPushButton*>())
    if (b->isDefault()) return b;
  return nullptr;
}

void Wpisz(const char* cyfry) {
  for (const char* z = cyfry; *z; ++z)
    test::Nacisnij(static_cast<Qt::Key>(Qt::Key_0 + (*z - '0')), Qt::NoModifier,
                   QString(QLatin1Char(*z)));
}

TEST_F(KlawiaturaOkien, NowySamochodTabWedlugUkladu) {
  TeNowySamochod okno;
  test::Aktywuj(&okno, okno.pola.eNumerRej);
  EXPECT_EQ(test::Tabem(58), Lista({"eMarkaModel",
                                    "eNumerNadwozia",
                                    "eNumerSilnika",
                                    "eDataRejestracji",
                                    "ePojemnosc",
                                    "eIleOsob",
                                    "eLadownosc",
                                    "eUbezpieczenieDo",
                                    "eSumaPolisy",
                                    "eBadanieDo",
                                    "eStanLicznika",
                                    "eStanLicznikaData",
                                    "eOstatniPrzeglad",
                                    "ePrzegladCoMcy",
                                    "ePrzegladCoKM",
                                    "ePrzegladDo",
                                    "ewEwidencjiOd",
                                    "eWartoscPoczatkowa",
                                    "eAmortyzacjaIleMcy",
                                    "cbLiczAmortyzacje",
                                    "eEwidencjaOd",
                                    "eEwidencjaDo",
                                    "eLicznikNaPoczatek",
                                    "cbWlasciciel",
                                    "QpdRxSpeedButton5",
                                    "QpdRxSpeedButton6",
                                    "QpdRxSpeedButton7",
                                    "QpdRxSpeedButton13",
                                    "cbUzytkownik",
                                    "QpdRxSpeedButton9",
                                    "QpdRxSpeedButton3",
                                    "QpdRxSpeedButton2",
                                    "QpdRxSpeedButton1",
                                    "cbUzywany",
                                    "cbCiezarowy",
                                    "cbLeasing",
                                    "cbKredyt",
                                    "cbSrodekTrwaly",
                                    "cbPrywatny",
                                    "cbUzyczony",
                                    "cbUzycieVat",
                                    "eDataVat26",
                                    "eDataZmianyUzycia",
                                    "cbRezim",
                                    "eDataKolejnejZmiany",
                                    "cbKolejneUzycie",
                                    "eDataVat26Zmiany",
                                    "cbNaped",
                                    "eCo2",
                                    "eMoc",
                                    "eRokProdukcji",
                                    "eWartoscNetto",
                                    "eVatNieodliczony",
                                    "eDataPrzyjecia",
                                    "eDataZbycia",
                                    "cbZbycie",
                                    "bZapisz",
                                    "bAnuluj"}));
  EXPECT_EQ(test::Tabem(1, Qt::ShiftModifier), Lista({"bZapisz"}));
  EXPECT_EQ(Domyslny(&okno), okno.bZapisz);
  // The tax group sits below the other groups: the dialog fits a 1280x800 screen.
  EXPECT_LE(okno.sizeHint().width(), 1280);
  EXPECT_LE(okno.sizeHint().height(), 760);

  // A date typed into the empty registration date, then Tab: the next field, and the
  // date "W ewidencji od" (today) is not touched.
  okno.pola.eDataRejestracji->setFocus();
  Wpisz("15032021");
  EXPECT_EQ(test::Tabem(1), Lista({"ePojemnosc"}));
  EXPECT_EQ(okno.pola.eDataRejestracji->Data("data rejestracji"), KodujDate(2021, 3, 15));
  EXPECT_EQ(okno.pola.ewEwidencjiOd->Data("W ewidencji od"), kDzis);
  // Enter moves on as Tab does, through a date field too.
  okno.pola.eNumerSilnika->setFocus();
  test::Nacisnij(Qt::Key_Return);
  EXPECT_EQ(test::Skupiony(), QStringLiteral("eDataRejestracji"));
  test::Nacisnij(Qt::Key_Return);
  EXPECT_EQ(test::Skupiony(), QStringLiteral("ePojemnosc"));
  okno.close();
}

TEST_F(KlawiaturaOkien, EdycjaSamochoduTabPrzezStrony) {
  auto s = std::make_unique<TSamochod>();
  s->MStr[1] = "KR 1";
  TSamochod* samochod = s.get();
  Qpd_dm_Samochod().ListaSamochodow.Add(std::move(s));
  TeEdycjaSamochodu okno(*samochod);
  test::Aktywuj(&okno, okno.pola.eSumaPolisy);
  // The first page: its fields in order, the remarks, the owner's and the user's
  // "edytuj"; the other pages are hidden, so the buttons follow.
  EXPECT_EQ(test::Tabem(7), Lista({"cbCiezarowy", "cbUzywany", "eUwagi", "QpdRxSpeedButton5",
                                   "QpdRxSpeedButton9", "bZapisz", "bAnuluj"}));
  okno.pola.eDataRejestracji->setFocus();
  EXPECT_EQ(Domyslny(&okno), okno.bZapisz);
  EXPECT_EQ(test::Tabem(2), Lista({"eUbezpieczenieDo", "eBadanieDo"}));
  okno.close();
}

// The trip editor (the route editor is the same without the trip's panel) and the cost
// editor: Tab in layout order, one stop a date, Tab leaves the comment and Ctrl+Tab types
// a tab into it, OK is the default button and Ctrl+Enter presses it from the comment.
TEST_F(KlawiaturaOkien, EdytoryWpisow) {
  EdycjaTrasy przejazd(nullptr, true, kDzis);
  TeEdycjaStalejTrasy trasa(przejazd);
  test::Aktywuj(&trasa, trasa.eNazwa);
  EXPECT_EQ(test::Tabem(15),
            Lista({"eKomentarz", "cbSkad", "cbDokad", "cbCel", "eOpisPodatkowy", "eOdlegosc",
                   "cbPrywatna", "eWyjazdDzien", "eWyjazdGodzina", "ePrzyjazdDzien",
                   "ePrzyjazdGodzina", "eKierowca", "eKoszt", "infoKoszt", "bsklonuj"}));
  EXPECT_EQ(Domyslny(&trasa), trasa.bOK);
  trasa.close();

  EdycjaTrasy stala(nullptr, false, kDzis);
  TeEdycjaStalejTrasy edytorTrasy(stala);
  test::Aktywuj(&edytorTrasy, edytorTrasy.cbPrywatna);
  EXPECT_EQ(test::Tabem(3), Lista({"bsklonuj", "bOK", "bAnuluj"}));
  edytorTrasy.close();

  EdycjaKosztu koszt(nullptr, kDzis);
  TeEdycjaKosztuSamochodu okno(koszt);
  test::Aktywuj(&okno, okno.eNazwa);
  // The leasing capital stays out of the order until the kind is leasing.
  EXPECT_EQ(test::Tabem(11), Lista({"eKomentarz", "cbCel", "eOpisPodatkowy", "cbPrywatna", "eKwota",
                                    "eData", "eNetto", "eVat", "cbRodzaj", "bsklonuj", "bOK"}));
  okno.eKomentarz->setFocus();
  EXPECT_EQ(Domyslny(&okno), okno.bOK);
  test::Nacisnij(Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(okno.eKomentarz->toPlainText(), QStringLiteral("\t"));
  EXPECT_EQ(test::Skupiony(), QStringLiteral("eKomentarz"));
  int nacisniety = 0;
  QObject::connect(okno.bOK, &QPushButton::pressed, &okno, [&] { ++nacisniety; });
  QObject::connect(okno.bOK, &QPushButton::clicked, &okno, [&] { ++nacisniety; });
  test::Nacisnij(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_GE(nacisniety, 1);
  okno.close();
}

}  // namespace
}  // namespace drogowid
