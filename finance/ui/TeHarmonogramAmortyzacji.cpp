/*
 * Runs the depreciation schedule dialog over a HarmonogramAmortyzacji that holds a copy of the
 * block. The fields are filled from that copy, "Przelicz" writes the fields back into it and
 * recomputes, and Odswiez mirrors its visibility flags and rows onto the buttons and grid. Every
 * handler runs under WykonajZKomunikatem, so a stop shows a message and leaves the window open.
 * EdytujHarmonogramAmortyzacji shows the dialog modally and copies the block out only when it is
 * accepted.
 */
#include "finance/ui/TeHarmonogramAmortyzacji.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "finance/ui/PoleLiczby.h"
#include "finance/ui/WydrukiFinansow.h"
#include "widgets/ui/PoleDaty.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"

namespace drogowid {

TeHarmonogramAmortyzacji::TeHarmonogramAmortyzacji(const TDaneAmortyzacji& blok, QWidget* rodzic,
                                                   const std::string& srodek)
    : QDialog(rodzic), logika_(blok) {
  // The name goes onto the copy held by logika_, from which the printout takes it.
  logika_.srodek = srodek;
  setObjectName("TeHarmonogramAmortyzacji");
  setWindowTitle(DoQt(cp("Harmonogram amortyzacji środka trwałego")));

  // The limits are clamps, not checks: a value typed beyond ±1e13 zł is read back as that limit.
  eWartoscPoczatkowa =
      new PoleLiczby([](double v) { return Formatuj("%.2n", v) + cp(" zł"); }, -1e13, 1e13, this);
  eWartoscPoczatkowa->setObjectName("eWartoscPoczatkowa");
  ewEwidencjiOd = new PoleDaty(this);
  ewEwidencjiOd->setObjectName("ewEwidencjiOd");
  cbFormula = new QComboBox(this);
  cbFormula->setObjectName("cbFormula");
  cbFormula->addItem("liniowa");
  eIleMcy = new PoleLiczby([](double v) { return Formatuj("%.0f", v) + cp(" miesięcy"); }, -1e6,
                           1e6, this);
  eIleMcy->setObjectName("eIleMcy");
  bPokaz = new QPushButton(DoQt(cp("Przelicz harmonogram »")), this);
  bPokaz->setObjectName("bPokaz");

  sgRaty = new QTableWidget(this);
  sgRaty->setObjectName("sgRaty");
  sgRaty->verticalHeader()->setVisible(false);
  sgRaty->setEditTriggers(QAbstractItemView::NoEditTriggers);

  bOK = new QPushButton("Zapisz", this);
  bOK->setObjectName("bOK");
  // As the default button, "Zapisz" is pressed by Enter in a field.
  bOK->setDefault(true);
  bAnuluj = new QPushButton("Anuluj", this);
  bAnuluj->setObjectName("bAnuluj");
  bWyczysc = new QPushButton(DoQt(cp("Usuń zapisane dane...")), this);
  bWyczysc->setObjectName("bWyczysc");
  bDrukuj = new QPushButton("Drukuj", this);
  bDrukuj->setObjectName("bDrukuj");

  auto* pola = new QFormLayout;
  pola->addRow(DoQt(cp("Wartość początkowa:")), eWartoscPoczatkowa);
  pola->addRow("W ewidencji od:", ewEwidencjiOd);
  pola->addRow(DoQt(cp("Formuła:")), cbFormula);
  pola->addRow("Okres amortyzacji:", eIleMcy);
  auto* przyciski = new QHBoxLayout;
  przyciski->addWidget(bWyczysc);
  przyciski->addStretch();
  przyciski->addWidget(bDrukuj);
  przyciski->addWidget(bOK);
  przyciski->addWidget(bAnuluj);
  auto* uklad = new QVBoxLayout(this);
  uklad->addLayout(pola);
  uklad->addWidget(bPokaz);
  // Stretch 1 gives the grid all the extra height when the window grows.
  uklad->addWidget(sgRaty, 1);
  uklad->addLayout(przyciski);
  resize(520, 480);

  connect(bPokaz, &QPushButton::clicked, this, [this] { bPokazClick(); });
  connect(bOK, &QPushButton::clicked, this, [this] { bOKClick(); });
  connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
  connect(bWyczysc, &QPushButton::clicked, this, [this] { bWyczyscClick(); });
  connect(bDrukuj, &QPushButton::clicked, this, [this] {
    // Printing uses what the last recalculation left in logika_, not the fields as now typed; the
    // button is enabled only while the grid is shown.
    WykonajZKomunikatem([this] { DrukujHarmonogramAmortyzacji(logika_, logika_.OpisWydruku()); });
  });

  // The fields are filled from the copied block, then Odswiez sets the buttons and grid from the
  // logic's flags before the window opens.
  eWartoscPoczatkowa->UstawWartosc(logika_.wartosc);
  eIleMcy->UstawWartosc(logika_.miesiace);
  ewEwidencjiOd->UstawDate(logika_.data);
  Odswiez();
}

void TeHarmonogramAmortyzacji::Odswiez() {
  bWyczysc->setVisible(logika_.wyczyscWidoczny);
  sgRaty->setVisible(logika_.siatkaWidoczna);
  bDrukuj->setEnabled(logika_.siatkaWidoczna);
  // The grid is refilled only while visible; while hidden it keeps its old rows.
  if (logika_.siatkaWidoczna) WypelnijSiatke(sgRaty, logika_.siatka, false);
}

void TeHarmonogramAmortyzacji::bPokazClick() {
  WykonajZKomunikatem([this] {
    // The date first: one that names no day stops before anything is taken.
    const double data = ewEwidencjiOd->DataWymagana("W ewidencji od:");
    // With the date already read, these reads cannot stop; each value is clamped to its field's
    // limits.
    logika_.wartosc = eWartoscPoczatkowa->Wartosc();
    logika_.miesiace = eIleMcy->Wartosc();
    logika_.data = data;
    logika_.Przelicz();
    Odswiez();
  });
}

void TeHarmonogramAmortyzacji::bOKClick() {
  WykonajZKomunikatem([this] {
    // A false from Zapisz keeps the dialog open with the edits intact.
    if (logika_.Zapisz()) accept();
  });
}

void TeHarmonogramAmortyzacji::bWyczyscClick() {
  WykonajZKomunikatem([this] {
    // Clearing also accepts, so the caller copies the cleared block back just as after "Zapisz".
    if (logika_.Wyczysc()) accept();
  });
}

bool EdytujHarmonogramAmortyzacji(TDaneAmortyzacji& blok, QWidget* rodzic,
                                  const std::string& srodek) {
  TeHarmonogramAmortyzacji okno(blok, rodzic, srodek);
  // Anuluj or closing the window returns here without touching blok.
  if (okno.exec() != QDialog::Accepted) return false;
  blok = okno.Blok();
  return true;
}

bool EdytujHarmonogramAmortyzacji(TDaneAmortyzacji::Bajty& blok, QWidget* rodzic,
                                  const std::string& srodek) {
  // The edits go to a TDaneAmortyzacji built from the bytes, so the bytes are replaced whole, and
  // only on acceptance.
  TDaneAmortyzacji kopia(blok);
  if (!EdytujHarmonogramAmortyzacji(kopia, rodzic, srodek)) return false;
  blok = kopia.bajty();
  return true;
}

}  // namespace drogowid
