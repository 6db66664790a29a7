/*
 * Lays out the consumer-credit calculator over a KalkulatorKredytu that holds a copy of the loan
 * block and does all the computing; the dialog only moves values between widgets and that object.
 * CzytajPola copies the edits into logika_.parametry, PokazPola does the reverse, and Odswiez
 * copies the labels, rows and visibility flags the logic produced onto the window. Recalculating,
 * printing and closing call CzytajPola first, and handlers run under WykonajZKomunikatem so that a
 * stop becomes a message. EdytujHarmonogramKredytu opens the window with the accepting button
 * shown and copies the block out only on acceptance.
 */
#include "finance/ui/TeKalkulatorStopyRzeczywistej.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "finance/ui/PoleLiczby.h"
#include "finance/ui/WydrukiFinansow.h"
#include "maintenance/ui/TeAutoAktualizacja.h"
#include "reports/ui/UstawieniaDrukowania.h"
#include "widgets/ui/PoleDaty.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"

namespace drogowid {
TeKalkulatorStopyRzeczywistej::TeKalkulatorStopyRzeczywistej(const TDaneKredytu& blok,
                                                             QWidget* rodzic)
    : QDialog(rodzic), logika_(blok) {
  setObjectName("TeKalkulatorStopyRzeczywistej");
  setWindowTitle(Q("Kalkulator stopy rzeczywistej kredytu konsumenckiego"));

  ceKredytKwota = new PoleLiczby(TekstSumyKredytu, -1e13, 1e13, this);
  // The limits are clamps: 0 instalments reads back as 1, and 600 as 500.
  ceKredytIloscRat = new PoleLiczby(TekstIlosciRat, 1, 500, this);
  // The rate is capped at 100 and may go far below zero; the commission below has the same bounds.
  ceKredytProcent = new PoleLiczby(TekstOprocentowania, -1e6, 100, this);
  deKredytData = new PoleDaty(this);
  rbRatyMalejace = new QRadioButton(Q("raty malejące, stała spłata kapitału"), this);
  rbRatyStale = new QRadioButton(Q("stałe raty, rosnąca spłata kapitału"), this);
  rbLinia = new QRadioButton(Q("linia kredytowa, rozliczenie na koniec"), this);
  // The group makes the three formulas exclusive; malejące is checked only until PokazPola sets
  // the stored formula.
  auto* grupa = new QButtonGroup(this);
  for (auto* rb : {rbRatyMalejace, rbRatyStale, rbLinia}) grupa->addButton(rb);
  rbRatyMalejace->setChecked(true);
  // Minimum and maximum are both 1 and the field is disabled, so the interval is always one month.
  // A stored 3 is shown as 1 by PokazPola and read back as 1 by CzytajPola.
  ceCoIleMcy = new PoleLiczby([](double v) { return TekstIlosciRat(v) + " m-cy"; }, 1, 1, this);
  ceCoIleMcy->setEnabled(false);
  ceProwizja = new PoleLiczby(TekstProwizji, -1e6, 100, this);
  ceOplata = new PoleLiczby(TekstOplaty, -1e13, 1e13, this);
  ceIleLatPrzestepnych =
      new PoleLiczby([](double v) { return TekstIlosciRat(v) + " szt."; }, 0, 1000, this);

  lbProwizja = new QLabel(this);
  lbDoWziecia = new QLabel(this);
  lbKredytProcent = new QLabel(this);

  qpdColorButton1 = new QPushButton(Q("Przelicz kolejne spłaty"), this);
  bPokazBezHarmonogramu = new QPushButton(Q("Przelicz bez harmonogramu"), this);
  bWprowadz = new QPushButton(Q("Wprowadź harmonogram"), this);
  // Hidden unless PokazWprowadzanie is called, so the calculator opened on its own has no
  // accepting button.
  bWprowadz->setVisible(false);
  auto* bZamknij = new QPushButton(Q("Zamknij"), this);

  pInfo = new QWidget(this);
  // The result labels and action buttons are children of pInfo, so they appear and hide together
  // with the panel.
  lbKosztCalkowity = new QLabel(pInfo);
  lbStopaRzeczywista = new QLabel(pInfo);
  lbKosztCalkProc = new QLabel(pInfo);
  lbRrso = new QLabel(pInfo);
  bWyslijMailem = new QPushButton(Q("Wyślij mailem..."), pInfo);
  bMailemInformacja = new QPushButton(Q("Mailem tylko informacja..."), pInfo);
  bDrukujInformacje = new QPushButton(Q("Drukuj informację..."), pInfo);
  bDrukujHarmonogram = new QPushButton(Q("Drukuj harmonogram..."), pInfo);
  bKopiuj = new QPushButton(Q("Kopiuj do schowka..."), pInfo);
  bOpcje = new QPushButton(Q("Opcje"), pInfo);
  bOpcje->setFlat(true);
  mOpcje = new QMenu(this);
  auto* aDrukujInformacje = mOpcje->addAction(Q("Drukuj informację..."));
  auto* aDrukujHarmonogram = mOpcje->addAction(Q("Drukuj harmonogram..."));
  auto* aWyslij = mOpcje->addAction(Q("Wyślij mailem..."));
  auto* aKopiuj = mOpcje->addAction(Q("Kopiuj do schowka..."));
  auto* aZachowaj = mOpcje->addAction(Q("Zachowaj do pliku tekstowego..."));
  auto* aAktualizacja = mOpcje->addAction(Q("Aktualizacja automatyczna..."));
  auto* aUstawieniaDruku = mOpcje->addAction(Q("Ustawienia opcji druku..."));
  auto* aOProgramie = mOpcje->addAction(Q("O programie..."));
  aOProgramie->setEnabled(false);
  connect(aAktualizacja, &QAction::triggered, this,
          [] { WykonajZKomunikatem([] { AktualizujProgram(KodProduktuKalkulatora); }); });

  sgRaty = new QTableWidget(this);
  sgRaty->verticalHeader()->setVisible(false);
  sgRaty->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgRaty->setVisible(false);

  const std::pair<QObject*, const char*> nazwy[] = {
      {ceKredytKwota, "ceKredytKwota"},
      {ceKredytIloscRat, "ceKredytIloscRat"},
      {ceKredytProcent, "ceKredytProcent"},
      {deKredytData, "deKredytData"},
      {rbRatyMalejace, "rbRatyMalejace"},
      {rbRatyStale, "rbRatyStale"},
      {rbLinia, "rbLinia"},
      {ceCoIleMcy, "ceCoIleMcy"},
      {ceProwizja, "ceProwizja"},
      {ceOplata, "ceOplata"},
      {ceIleLatPrzestepnych, "ceIleLatPrzestepnych"},
      {lbProwizja, "lbProwizja"},
      {lbDoWziecia, "lbDoWziecia"},
      {lbKredytProcent, "lbKredytProcent"},
      {pInfo, "pInfo"},
      {lbKosztCalkowity, "lbKosztCalkowity"},
      {lbStopaRzeczywista, "lbStopaRzeczywista"},
      {lbKosztCalkProc, "lbKosztCalkProc"},
      {lbRrso, "lbRrso"},
      {sgRaty, "sgRaty"},
      {qpdColorButton1, "qpdColorButton1"},
      {bPokazBezHarmonogramu, "bPokazBezHarmonogramu"},
      {bWprowadz, "bWprowadz"},
      {bKopiuj, "bKopiuj"},
      {bWyslijMailem, "bWyslijMailem"},
      {bMailemInformacja, "bMailemInformacja"},
      {aZachowaj, "aZachowaj"}};
  // One pass names every widget in the table and the "Zachowaj" action; the other menu actions and
  // bDrukujInformacje, bDrukujHarmonogram and bOpcje keep no object name.
  for (const auto& [obiekt, nazwa] : nazwy) obiekt->setObjectName(nazwa);

  auto* pola = new QFormLayout;
  pola->addRow(Q("Suma kredytu:"), ceKredytKwota);
  pola->addRow(Q("Ilość rat:"), ceKredytIloscRat);
  pola->addRow(Q("Oprocentowanie stałe:"), ceKredytProcent);
  pola->addRow(Q("Dzień udzielenia:"), deKredytData);
  auto* formula = new QVBoxLayout;
  for (auto* rb : {rbRatyMalejace, rbRatyStale, rbLinia}) formula->addWidget(rb);
  pola->addRow(Q("Formuła spłaty:"), formula);
  pola->addRow(Q("Raty co:"), ceCoIleMcy);
  pola->addRow(Q("Prowizja:"), ceProwizja);
  pola->addRow("", lbProwizja);
  pola->addRow(Q("Opłata:"), ceOplata);
  pola->addRow(Q("Lat przestępnych po drodze:"), ceIleLatPrzestepnych);
  pola->addRow("", lbDoWziecia);
  pola->addRow("", lbKredytProcent);

  auto* info = new QGridLayout(pInfo);
  info->addWidget(new QLabel(Q("Całkowity koszt kredytu:"), pInfo), 0, 0);
  info->addWidget(lbKosztCalkowity, 0, 1);
  info->addWidget(lbKosztCalkProc, 0, 2);
  info->addWidget(new QLabel(Q("Stopa rzeczywista:"), pInfo), 1, 0);
  info->addWidget(lbStopaRzeczywista, 1, 1);
  auto* podpisRrso = new QLabel(Q("RRSO:"), pInfo);
  const QString opisRrso =
      Q("Rzeczywista roczna stopa oprocentowania, jak ją liczy ustawa o kredycie "
        "konsumenckim: czas w latach od dnia udzielenia kredytu (bieżący rok 365 lub 366 dni), "
        "wynik z dokładnością do 0,01 %.");
  // Caption and value carry the same tooltip, so hovering either explains how time is counted.
  podpisRrso->setToolTip(opisRrso);
  lbRrso->setToolTip(opisRrso);
  info->addWidget(podpisRrso, 2, 0);
  info->addWidget(lbRrso, 2, 1);
  auto* akcje = new QHBoxLayout;
  for (auto* b :
       {bWyslijMailem, bMailemInformacja, bDrukujInformacje, bDrukujHarmonogram, bKopiuj, bOpcje})
    akcje->addWidget(b);
  // The action buttons take row 3 across all three columns, under the figures.
  info->addLayout(akcje, 3, 0, 1, 3);
  // The panel stays hidden until the logic raises panelWidoczny or PokazWprowadzanie shows it.
  pInfo->setVisible(false);

  auto* przyciski = new QHBoxLayout;
  przyciski->addWidget(qpdColorButton1);
  przyciski->addWidget(bPokazBezHarmonogramu);
  przyciski->addStretch();
  przyciski->addWidget(bWprowadz);
  przyciski->addWidget(bZamknij);

  auto* uklad = new QVBoxLayout(this);
  uklad->addLayout(pola);
  uklad->addLayout(przyciski);
  uklad->addWidget(pInfo);
  uklad->addWidget(sgRaty, 1);
  // The schedule, once shown, keeps room for several instalments: the window grows
  // rather than squeezing it to three rows under the results.
  sgRaty->setMinimumHeight(sgRaty->horizontalHeader()->sizeHint().height() +
                           8 * sgRaty->verticalHeader()->defaultSectionSize() +
                           2 * sgRaty->frameWidth());
  resize(760, 640);

  // Both recalculation buttons share one handler; only the flag for building the schedule differs.
  connect(qpdColorButton1, &QPushButton::clicked, this, [this] { qpdColorButton1Click(true); });
  connect(bPokazBezHarmonogramu, &QPushButton::clicked, this,
          [this] { qpdColorButton1Click(false); });
  connect(bWprowadz, &QPushButton::clicked, this, [this] { bWprowadzClick(); });
  connect(bZamknij, &QPushButton::clicked, this, &QDialog::reject);
  connect(bKopiuj, &QPushButton::clicked, this, [this] { KopiujDoSchowka(); });
  connect(aKopiuj, &QAction::triggered, this, [this] { KopiujDoSchowka(); });
  connect(bWyslijMailem, &QPushButton::clicked, this,
          [this] { WykonajZKomunikatem([this] { logika_.WyslijMailem(true); }); });
  connect(aWyslij, &QAction::triggered, this,
          [this] { WykonajZKomunikatem([this] { logika_.WyslijMailem(true); }); });
  connect(bMailemInformacja, &QPushButton::clicked, this,
          [this] { WykonajZKomunikatem([this] { logika_.WyslijMailem(false); }); });
  connect(aZachowaj, &QAction::triggered, this,
          [this] { WykonajZKomunikatem([this] { logika_.ZapiszDoPliku(); }); });
  // Printing reads the fields first, so the printout follows the edits even before a
  // recalculation.
  const auto informacja = [this] {
    WykonajZKomunikatem([this] {
      CzytajPola();
      DrukujInformacjeKredytu(logika_);
    });
  };
  const auto harmonogram = [this] {
    WykonajZKomunikatem([this] {
      CzytajPola();
      DrukujHarmonogramKredytu(logika_);
    });
  };
  connect(bDrukujInformacje, &QPushButton::clicked, this, informacja);
  connect(aDrukujInformacje, &QAction::triggered, this, informacja);
  connect(bDrukujHarmonogram, &QPushButton::clicked, this, harmonogram);
  connect(aDrukujHarmonogram, &QAction::triggered, this, harmonogram);
  connect(aUstawieniaDruku, &QAction::triggered, this,
          [] { WykonajZKomunikatem([] { PokazUstawieniaDrukowania(); }); });
  connect(bOpcje, &QPushButton::clicked, this,
          [this] { mOpcje->popup(bOpcje->mapToGlobal(QPoint(0, bOpcje->height()))); });

  // The remembered edits first, then what the block holds.
  WykonajZKomunikatem([this] { logika_.WczytajZapamietane(); });
  logika_.Pokaz();
  // The fields are shown only after the logic has loaded both sources, so they carry the final
  // parameters; Odswiez then fills the labels and grid.
  PokazPola();
  Odswiez();
}

TeKalkulatorStopyRzeczywistej::~TeKalkulatorStopyRzeczywistej() = default;

void TeKalkulatorStopyRzeczywistej::PokazWprowadzanie() {
  // Shows the result panel at once, not only after a recalculation; it must be called before exec
  // to matter.
  bWprowadz->setVisible(true);
  pInfo->setVisible(true);
}

// Every way out of the dialog, accept, reject, "Zamknij" or Escape, ends in QDialog::done, so the
// edits are remembered on each of them.
void TeKalkulatorStopyRzeczywistej::done(int wynik) {
  bool czytelne = true;
  try {
    // Wyjatek is caught here rather than through WykonajZKomunikatem, so an unreadable date closes
    // the window silently instead of showing a message.
    CzytajPola();
  } catch (const Wyjatek&) {
    czytelne = false;  // a day that names no date is not remembered; the window still closes
  }
  // A stop while saving is shown as a message, and the window still closes.
  if (czytelne) WykonajZKomunikatem([this] { logika_.ZapiszZapamietane(); });
  QDialog::done(wynik);
}

void TeKalkulatorStopyRzeczywistej::CzytajPola() {
  // The date first: one that names no day stops before anything is taken.
  const double data = deKredytData->DataWymagana("Dzień udzielenia:");
  auto& p = logika_.parametry;
  p.suma = ceKredytKwota->Wartosc();
  p.iloscRat = ceKredytIloscRat->Wartosc();
  p.procent = ceKredytProcent->Wartosc();
  p.prowizja = ceProwizja->Wartosc();
  p.oplata = ceOplata->Wartosc();
  p.latPrzestepnych = ceIleLatPrzestepnych->Wartosc();
  p.coIleMcy = ceCoIleMcy->Wartosc();
  p.data = data;
  // Malejące is the fallback when neither of the other two buttons is checked.
  p.formula = rbRatyStale->isChecked() ? FormulaSplaty::Stale
              : rbLinia->isChecked()   ? FormulaSplaty::Linia
                                       : FormulaSplaty::Malejace;
}

void TeKalkulatorStopyRzeczywistej::PokazPola() {
  const auto& p = logika_.parametry;
  ceKredytKwota->UstawWartosc(p.suma);
  ceKredytIloscRat->UstawWartosc(p.iloscRat);
  ceKredytProcent->UstawWartosc(p.procent);
  ceProwizja->UstawWartosc(p.prowizja);
  ceOplata->UstawWartosc(p.oplata);
  ceIleLatPrzestepnych->UstawWartosc(p.latPrzestepnych);
  ceCoIleMcy->UstawWartosc(p.coIleMcy);
  deKredytData->UstawDate(p.data);
  (p.formula == FormulaSplaty::Stale   ? rbRatyStale
   : p.formula == FormulaSplaty::Linia ? rbLinia
                                       : rbRatyMalejace)
      ->setChecked(true);
}

void TeKalkulatorStopyRzeczywistej::Odswiez() {
  lbProwizja->setText(DoQt(logika_.lbProwizja));
  lbDoWziecia->setText(DoQt(logika_.lbDoWziecia));
  lbKredytProcent->setText(DoQt(logika_.lbKredytProcent));
  lbKosztCalkowity->setText(DoQt(logika_.lbKosztCalkowity));
  lbStopaRzeczywista->setText(DoQt(logika_.lbStopaRzeczywista));
  lbKosztCalkProc->setText(DoQt(logika_.lbKosztCalkProc));
  lbRrso->setText(DoQt(logika_.lbRrso));
  // The panel is only ever shown here, never hidden, so once results have appeared they stay; the
  // grid's visibility follows the flag both ways.
  if (logika_.panelWidoczny) pInfo->setVisible(true);
  WypelnijSiatke(sgRaty, logika_.siatka, true);
  sgRaty->setVisible(logika_.siatkaWidoczna);
}

void TeKalkulatorStopyRzeczywistej::qpdColorButton1Click(bool zHarmonogramem) {
  // When the date stops CzytajPola, the parameters keep their previous values. A stop inside
  // Przelicz comes after the fields were already copied into the parameters.
  WykonajZKomunikatem([this, zHarmonogramem] {
    CzytajPola();
    logika_.Przelicz(zHarmonogramem);
  });
  // A stop leaves what was shown until then.
  Odswiez();
}

void TeKalkulatorStopyRzeczywistej::bWprowadzClick() {
  WykonajZKomunikatem([this] {
    // A false from Wprowadz keeps the window open; after accept, done still remembers the edits.
    if (logika_.Wprowadz()) accept();
  });
}

void TeKalkulatorStopyRzeczywistej::KopiujDoSchowka() {
  // The text comes from the logic's current state; the fields are not read first.
  QApplication::clipboard()->setText(DoQt(logika_.TekstDoSchowka()));
}

bool EdytujHarmonogramKredytu(TDaneKredytu& blok, QWidget* rodzic) {
  TeKalkulatorStopyRzeczywistej okno(blok, rodzic);
  // Opened from a car, the window shows "Wprowadź harmonogram" and the result panel from the
  // start.
  okno.PokazWprowadzanie();
  if (okno.exec() != QDialog::Accepted) return false;
  // Only acceptance copies the edited block back; Zamknij or closing the window leaves blok as it
  // was.
  blok = okno.Blok();
  return true;
}

bool EdytujHarmonogramKredytu(TDaneKredytu::Bajty& blok, QWidget* rodzic) {
  // The edits go to a TDaneKredytu built from the bytes, so the bytes are replaced whole, and only
  // on acceptance.
  TDaneKredytu kopia(blok);
  if (!EdytujHarmonogramKredytu(kopia, rodzic)) return false;
  blok = kopia.bajty();
  return true;
}

}  // namespace drogowid
