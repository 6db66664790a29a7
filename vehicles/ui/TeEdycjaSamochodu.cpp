#include "vehicles/ui/TeEdycjaSamochodu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/Dialogi.h"
#include "base/Interakcja.h"
#include "base/Kodowanie.h"
#include "finance/ui/PoleLiczby.h"
#include "finance/ui/TeHarmonogramAmortyzacji.h"
#include "finance/ui/TeKalkulatorStopyRzeczywistej.h"
#include "parties/BazaDanych.h"
#include "vehicles/OknaSamochodow.h"
#include "vehicles/Samochod.h"
#include "vehicles/ui/GrupaPodatkowaSamochodu.h"
#include "vehicles/ui/PolaSamochodow.h"
#include "widgets/ui/KolejnoscOkien.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdHtmlLabel.h"
#include "widgets/ui/TqpdTabSetFlat.h"

namespace drogowid {
namespace {

QPushButton* Przycisk(const char* nazwa, const char* podpis, QWidget* rodzic) {
  auto* b = new QPushButton(Q(podpis), rodzic);
  b->setObjectName(QLatin1String(nazwa));
  return b;
}

}  // namespace

TeEdycjaSamochodu::TeEdycjaSamochodu(TSamochod& samochod, QWidget* rodzic)
    : QDialog(rodzic), pola(this), logika_(samochod) {
  setObjectName(QStringLiteral("TeEdycjaSamochodu"));
  setWindowTitle(Q("Edycja samochodu"));
  pola.cbLiczAmortyzacje->setText(Q("licz amortyzację:"));

  ts = new TqpdTabSetFlat(this);
  ts->setObjectName(QStringLiteral("ts"));
  strony = new QStackedWidget(this);
  for (const char* t :
       {" Dane podstawowe ", " Przebiegi, serwis ", " Koszty użytkowania", " Podatki "})
    ts->addTab(Q(t));
  ts->UstawNotatnik(strony);

  // " Dane podstawowe "
  auto* podstawowe = new QWidget(strony);
  auto* f1 = new QFormLayout;
  f1->addRow(Q("Numer rejestracyjny:"), pola.eNumerRej);
  f1->addRow(Q("Marka i model:"), pola.eMarkaModel);
  f1->addRow(Q("Numer nadwozia:"), pola.eNumerNadwozia);
  f1->addRow(Q("Numer silnika:"), pola.eNumerSilnika);
  f1->addRow(Q("Data rejestracji:"), pola.eDataRejestracji);
  f1->addRow(Q("Ubezpieczenie do:"), pola.eUbezpieczenieDo);
  f1->addRow(Q("Badanie techniczne do:"), pola.eBadanieDo);
  f1->addRow(Q("Pojemność silnika:"), pola.ePojemnosc);
  f1->addRow(Q("Ile osób:"), pola.eIleOsob);
  f1->addRow(Q("Ładowność:"), pola.eLadownosc);
  f1->addRow(Q("Suma polisy AC:"), pola.eSumaPolisy);
  f1->addRow(QString(), pola.cbCiezarowy);
  f1->addRow(QString(), pola.cbUzywany);
  f1->addRow(Q("Uwagi:"), pola.eUwagi);
  lbWlasciciel = new TqpdHtmlLabel(QString(), podstawowe);
  lbWlasciciel->setObjectName(QStringLiteral("lbWlasciciel"));
  lbUzytkownik = new TqpdHtmlLabel(QString(), podstawowe);
  lbUzytkownik->setObjectName(QStringLiteral("lbUzytkownik"));
  QpdRxSpeedButton5 = new QToolButton(podstawowe);
  QpdRxSpeedButton5->setObjectName(QStringLiteral("QpdRxSpeedButton5"));
  QpdRxSpeedButton5->setText(Q("edytuj"));
  QpdRxSpeedButton9 = new QToolButton(podstawowe);
  QpdRxSpeedButton9->setObjectName(QStringLiteral("QpdRxSpeedButton9"));
  QpdRxSpeedButton9->setText(Q("edytuj"));
  auto* karty = new QVBoxLayout;
  auto karta = [&](const char* tytul, TqpdHtmlLabel* l, QToolButton* b) {
    auto* naglowek = new QHBoxLayout;
    naglowek->addWidget(new QLabel(Q(tytul), podstawowe));
    naglowek->addStretch();
    naglowek->addWidget(b);
    karty->addLayout(naglowek);
    karty->addWidget(l);
  };
  karta("właściciel:", lbWlasciciel, QpdRxSpeedButton5);
  karta("użytkownik:", lbUzytkownik, QpdRxSpeedButton9);
  karty->addStretch();
  auto* u1 = new QHBoxLayout(podstawowe);
  u1->addLayout(f1, 3);
  u1->addLayout(karty, 2);
  strony->addWidget(podstawowe);

  // " Przebiegi, serwis "
  auto* serwis = new QWidget(strony);
  auto* f2 = new QFormLayout(serwis);
  f2->addRow(Q("Ostatni przegląd:"), pola.eOstatniPrzeglad);
  f2->addRow(Q("Stan licznika:"), pola.eStanLicznika);
  f2->addRow(Q("z dnia:"), pola.eStanLicznikaData);
  f2->addRow(Q("Przeglądy co:"), pola.ePrzegladCoMcy);
  f2->addRow(Q("Przeglądy co:"), pola.ePrzegladCoKM);
  f2->addRow(Q("Następny przegląd do:"), pola.ePrzegladDo);
  qpdColorButton2 = Przycisk("qpdColorButton2", "Przejazdy i kilometrówka...", serwis);
  f2->addRow(QString(), qpdColorButton2);
  auto* vat = new QGroupBox(Q("Ewidencja przebiegu pojazdu (VAT)"), serwis);
  vat->setObjectName(QStringLiteral("gbEwidencjaVat"));
  auto* fv = new QFormLayout(vat);
  fv->addRow(Q("ewidencja przebiegu od:"), pola.eEwidencjaOd);
  fv->addRow(Q("do:"), pola.eEwidencjaDo);
  fv->addRow(Q("stan licznika na początek ewidencji:"), pola.eLicznikNaPoczatek);
  fv->addRow(Q("okres rozliczeniowy właściciela:"), pola.cbOkresRozliczen);
  f2->addRow(vat);
  strony->addWidget(serwis);

  // " Koszty użytkowania"
  auto* koszty = new QWidget(strony);
  auto* f3 = new QFormLayout(koszty);
  f3->addRow(Q("W ewidencji od:"), pola.ewEwidencjiOd);
  f3->addRow(Q("Wartość początkowa:"), pola.eWartoscPoczatkowa);
  f3->addRow(Q("Suma odpisów amort.:"), pola.eSumaOdpisow);
  f3->addRow(Q("Okres amortyzacji:"), pola.eAmortyzacjaIleMcy);
  f3->addRow(QString(), pola.cbLiczAmortyzacje);
  bAmortyzacja = Przycisk("bAmortyzacja", "Raty amortyzacji...", koszty);
  f3->addRow(QString(), bAmortyzacja);
  f3->addRow(Q("Najbliższa rata do:"), pola.eNajblizszaRataDo);
  f3->addRow(Q("Kwota:"), pola.eNajblizszaRataIle);
  bSplaty = Przycisk("bSplaty", "Przelicz harmonogram...", koszty);
  f3->addRow(QString(), bSplaty);
  f3->addRow(Q("Rodzaj pojazdu (kilometrówka):"), pola.cbRodzajPojazdu);
  f3->addRow(Q("Stawka kilometrówki:"), pola.eStawkaKilometrowki);
  f3->addRow(Q("Ryczałt miesięczny:"), pola.eRyczaltPrac);
  for (QCheckBox* c :
       {pola.cbLeasing, pola.cbKredyt, pola.cbSrodekTrwaly, pola.cbPrywatny, pola.cbUzyczony})
    f3->addRow(QString(), c);
  strony->addWidget(koszty);

  // " Podatki ": the group "Rozliczenia podatkowe"
  auto* podatki = new QWidget(strony);
  auto* u4 = new QVBoxLayout(podatki);
  u4->addWidget(pola.podatki->grupa);
  u4->addStretch();
  strony->addWidget(podatki);

  bZapisz = Przycisk("bZapisz", "Zapisz", this);
  bZapisz->setDefault(true);
  bAnuluj = Przycisk("bAnuluj", "Anuluj", this);
  auto* przyciski = RzadPrzyciskow({bZapisz, bAnuluj});
  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(ts);
  uklad->addWidget(strony, 1);
  uklad->addLayout(przyciski);

  connect(QpdRxSpeedButton5, &QToolButton::clicked, this, [this] {
    WykonajZKomunikatem([this] {
      if (logika_.EdytujWlasciciela()) PokazKarty();
    });
  });
  connect(QpdRxSpeedButton9, &QToolButton::clicked, this, [this] {
    WykonajZKomunikatem([this] {
      if (logika_.EdytujUzytkownika()) PokazKarty();
    });
  });
  connect(bAmortyzacja, &QPushButton::clicked, this,
          [this] { WykonajZKomunikatem([this] { bAmortyzacjaClick(); }); });
  connect(bSplaty, &QPushButton::clicked, this,
          [this] { WykonajZKomunikatem([this] { bSplatyClick(); }); });
  connect(qpdColorButton2, &QPushButton::clicked, this, [this] {
    WykonajZKomunikatem([this] { PokazPrzejazdy(logika_.Samochod().Przejazdy.get()); });
  });
  connect(bZapisz, &QPushButton::clicked, this,
          [this] { WykonajZKomunikatem([this] { bZapiszClick(); }); });
  connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
  PrzechodzEnterem(this);
  PrzygotujOkno(this);

  PokazKarty();
  pola.Pokaz(logika_.pola);
  UstawKursor(kursor::Domyslny);
}

void TeEdycjaSamochodu::PokazKarty() {
  lbWlasciciel->setText(DoQt(OpisDanych(logika_.wlasciciel)));
  lbUzytkownik->setText(DoQt(OpisDanych(logika_.uzytkownik)));
}

void TeEdycjaSamochodu::bAmortyzacjaClick() {
  // The other edits keep what was typed; the four of the schedule follow the window.
  pola.Czytaj(logika_.pola);
  const std::string samochod = logika_.pola.eNumerRej + " " + logika_.pola.eMarkaModel;
  if (logika_.RatyAmortyzacji([this, &samochod](TDaneAmortyzacji& blok) {
        return EdytujHarmonogramAmortyzacji(blok, this, samochod);
      }))
    pola.Pokaz(logika_.pola);
}

void TeEdycjaSamochodu::bSplatyClick() {
  logika_.Kredyt([this](TDaneKredytu& blok) { return EdytujHarmonogramKredytu(blok, this); });
}

void TeEdycjaSamochodu::bZapiszClick() {
  pola.Czytaj(logika_.pola);
  logika_.Zapisz();
  accept();
}

}  // namespace drogowid
