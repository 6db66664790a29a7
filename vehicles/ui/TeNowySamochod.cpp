#include "vehicles/ui/TeNowySamochod.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Interakcja.h"
#include "base/Kodowanie.h"
#include "finance/ui/PoleLiczby.h"
#include "vehicles/ui/GrupaPodatkowaSamochodu.h"
#include "vehicles/ui/PolaSamochodow.h"
#include "widgets/ui/KolejnoscOkien.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdHTMLComboBox.h"

namespace drogowid {
namespace {

QToolButton* Przycisk(const char* nazwa, const char* podpis, QWidget* rodzic) {
  auto* b = new QToolButton(rodzic);
  b->setObjectName(QLatin1String(nazwa));
  b->setText(Q(podpis));
  b->setToolTip(Q(podpis));
  return b;
}

void Wypelnij(TqpdHTMLComboBox* combo, const KontrolkaDanych& k) {
  combo->Wyczysc();
  for (const auto& p : k.pozycje) combo->Dodaj(DoQt(p.tekst), p.strona);
  combo->UstawIndeks(k.wybrana);
}

}  // namespace

TeNowySamochod::TeNowySamochod(QWidget* rodzic) : QDialog(rodzic), pola(this, 3), logika_(Dzis()) {
  setObjectName(QStringLiteral("TeNowySamochod"));
  setWindowTitle(Q("Nowy samochód"));
  pola.cbLiczAmortyzacje->setText(Q("licz amortyzację"));
  // Entered later, in the car edit dialog.
  for (QWidget* w : std::initializer_list<QWidget*>{
           pola.eUwagi, pola.eRyczaltPrac, pola.eSumaOdpisow, pola.eNajblizszaRataIle,
           pola.eStawkaKilometrowki, pola.eNajblizszaRataDo, pola.cbOkresRozliczen,
           pola.cbRodzajPojazdu})
    w->hide();

  auto* dane = new QFormLayout;
  dane->addRow(Q("Numer rejestracyjny:"), pola.eNumerRej);
  dane->addRow(Q("Marka i model:"), pola.eMarkaModel);
  dane->addRow(Q("Numer nadwozia:"), pola.eNumerNadwozia);
  dane->addRow(Q("Numer silnika:"), pola.eNumerSilnika);
  dane->addRow(Q("Data rejestracji:"), pola.eDataRejestracji);
  dane->addRow(Q("Pojemność silnika:"), pola.ePojemnosc);
  dane->addRow(Q("Ile osób:"), pola.eIleOsob);
  dane->addRow(Q("Ładowność:"), pola.eLadownosc);
  dane->addRow(Q("Ubezpieczenie do:"), pola.eUbezpieczenieDo);
  dane->addRow(Q("Suma polisy AC:"), pola.eSumaPolisy);
  dane->addRow(Q("Badanie techniczne do:"), pola.eBadanieDo);
  auto* serwis = new QFormLayout;
  serwis->addRow(Q("Stan licznika:"), pola.eStanLicznika);
  serwis->addRow(Q("z dnia:"), pola.eStanLicznikaData);
  serwis->addRow(Q("Ostatni przegląd:"), pola.eOstatniPrzeglad);
  serwis->addRow(Q("Przeglądy co:"), pola.ePrzegladCoMcy);
  serwis->addRow(Q("Przeglądy co:"), pola.ePrzegladCoKM);
  serwis->addRow(Q("Następny przegląd do:"), pola.ePrzegladDo);
  serwis->addRow(Q("W ewidencji od:"), pola.ewEwidencjiOd);
  serwis->addRow(Q("Wartość początkowa:"), pola.eWartoscPoczatkowa);
  serwis->addRow(Q("Okres amortyzacji:"), pola.eAmortyzacjaIleMcy);
  serwis->addRow(QString(), pola.cbLiczAmortyzacje);
  serwis->addRow(Q("ewidencja przebiegu (VAT) od:"), pola.eEwidencjaOd);
  serwis->addRow(Q("do:"), pola.eEwidencjaDo);
  serwis->addRow(Q("stan licznika na początek ewidencji:"), pola.eLicznikNaPoczatek);
  auto* flagi = new QVBoxLayout;
  for (QCheckBox* c : {pola.cbUzywany, pola.cbCiezarowy, pola.cbLeasing, pola.cbKredyt,
                       pola.cbSrodekTrwaly, pola.cbPrywatny, pola.cbUzyczony})
    flagi->addWidget(c);

  cbWlasciciel = new TqpdHTMLComboBox(this);
  cbWlasciciel->setObjectName(QStringLiteral("cbWlasciciel"));
  cbUzytkownik = new TqpdHTMLComboBox(this);
  cbUzytkownik->setObjectName(QStringLiteral("cbUzytkownik"));
  QpdRxSpeedButton5 = Przycisk("QpdRxSpeedButton5", "edytuj", this);
  QpdRxSpeedButton6 = Przycisk("QpdRxSpeedButton6", "dodaj nowego", this);
  QpdRxSpeedButton7 = Przycisk("QpdRxSpeedButton7", "wyszukaj", this);
  QpdRxSpeedButton13 = Przycisk("QpdRxSpeedButton13", "przeglądaj i wyszukuj", this);
  QpdRxSpeedButton9 = Przycisk("QpdRxSpeedButton9", "edytuj", this);
  QpdRxSpeedButton3 = Przycisk("QpdRxSpeedButton3", "dodaj nowego", this);
  QpdRxSpeedButton2 = Przycisk("QpdRxSpeedButton2", "wyszukaj", this);
  QpdRxSpeedButton1 = Przycisk("QpdRxSpeedButton1", "przeglądaj i wyszukuj", this);
  auto* strony = new QVBoxLayout;
  auto strona = [&](const char* podpis, TqpdHTMLComboBox* combo,
                    std::initializer_list<QToolButton*> przyciski) {
    strony->addWidget(new QLabel(Q(podpis), this));
    strony->addWidget(combo);
    auto* rzad = new QHBoxLayout;
    for (QToolButton* b : przyciski) rzad->addWidget(b);
    rzad->addStretch();
    strony->addLayout(rzad);
  };
  strona("właściciel samochodu:", cbWlasciciel,
         {QpdRxSpeedButton5, QpdRxSpeedButton6, QpdRxSpeedButton7, QpdRxSpeedButton13});
  strona("użytkownik:", cbUzytkownik,
         {QpdRxSpeedButton9, QpdRxSpeedButton3, QpdRxSpeedButton2, QpdRxSpeedButton1});
  strony->addLayout(flagi);
  strony->addStretch();

  bZapisz = new QPushButton(Q("Zapisz"), this);
  bZapisz->setObjectName(QStringLiteral("bZapisz"));
  bZapisz->setDefault(true);
  bAnuluj = new QPushButton(Q("Anuluj"), this);
  bAnuluj->setObjectName(QStringLiteral("bAnuluj"));
  auto* kolumny = new QHBoxLayout;
  kolumny->addLayout(dane);
  kolumny->addLayout(serwis);
  kolumny->addLayout(strony);
  auto* przyciski = RzadPrzyciskow({bZapisz, bAnuluj});
  // The tax group below the columns, its rows in three forms: the dialog fits 1280x800.
  auto* uklad = new QVBoxLayout(this);
  uklad->addLayout(kolumny);
  uklad->addWidget(pola.podatki->grupa);
  uklad->addLayout(przyciski);

  auto akcja = [this](void (NowySamochodLogika::*f)()) {
    return [this, f] {
      WykonajZKomunikatem([this, f] {
        (logika_.*f)();
        PokazStrony();
      });
    };
  };
  connect(QpdRxSpeedButton5, &QToolButton::clicked, this,
          akcja(&NowySamochodLogika::EdytujWlasciciela));
  connect(QpdRxSpeedButton6, &QToolButton::clicked, this,
          akcja(&NowySamochodLogika::DodajWlasciciela));
  connect(QpdRxSpeedButton13, &QToolButton::clicked, this,
          akcja(&NowySamochodLogika::SzukajWlasciciela));
  connect(QpdRxSpeedButton9, &QToolButton::clicked, this,
          akcja(&NowySamochodLogika::EdytujUzytkownika));
  connect(QpdRxSpeedButton3, &QToolButton::clicked, this,
          akcja(&NowySamochodLogika::DodajUzytkownika));
  connect(QpdRxSpeedButton1, &QToolButton::clicked, this,
          akcja(&NowySamochodLogika::SzukajUzytkownika));
  connect(QpdRxSpeedButton7, &QToolButton::clicked, this,
          [this] { WykonajZKomunikatem([this] { cbWlasciciel->Wyszukaj(); }); });
  connect(QpdRxSpeedButton2, &QToolButton::clicked, this,
          [this] { WykonajZKomunikatem([this] { cbUzytkownik->Wyszukaj(); }); });
  connect(cbWlasciciel, &TqpdHTMLComboBox::Change, this,
          [this] { logika_.cbWlasciciel.wybrana = cbWlasciciel->Indeks(); });
  connect(cbUzytkownik, &TqpdHTMLComboBox::Change, this,
          [this] { logika_.cbUzytkownik.wybrana = cbUzytkownik->Indeks(); });
  connect(bZapisz, &QPushButton::clicked, this,
          [this] { WykonajZKomunikatem([this] { bZapiszClick(); }); });
  connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
  PrzechodzEnterem(this);
  PrzygotujOkno(this);

  pola.Pokaz(logika_.pola);
  PokazStrony();
  UstawKursor(kursor::Domyslny);
}

void TeNowySamochod::PokazStrony() {
  Wypelnij(cbWlasciciel, logika_.cbWlasciciel);
  Wypelnij(cbUzytkownik, logika_.cbUzytkownik);
}

void TeNowySamochod::bZapiszClick() {
  logika_.cbWlasciciel.wybrana = cbWlasciciel->Indeks();
  logika_.cbUzytkownik.wybrana = cbUzytkownik->Indeks();
  pola.Czytaj(logika_.pola);
  logika_.Zapisz();
  accept();
}

}  // namespace drogowid
