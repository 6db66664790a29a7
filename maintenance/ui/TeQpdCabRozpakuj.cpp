/*
 * Lists the files of one backup archive as a checkable list with the default ticks preset. The
 * files come from an OdtwarzanieZArchiwum object built from the archive path. The buttons, a
 * double click or a row's link hand the ticked rows, the selected row or the link address to that
 * object to restore. Deciding what to restore, and recording whether anything was restored, stays
 * in the logic object, which PokazOdtwarzanie queries after the window closes.
 */
#include "maintenance/ui/TeQpdCabRozpakuj.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "maintenance/ui/OknaSerwisu.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdHTMListbox.h"
#include "widgets/ui/TqpdHtmlLabel.h"

namespace drogowid {
TeQpdCabRozpakuj::TeQpdCabRozpakuj(const std::string& archiwum, QWidget* rodzic)
    : QDialog(rodzic), logika_(archiwum) {
  setObjectName("TeQpdCabRozpakuj");
  setWindowTitle(Q("Opcje kopii zapasowych"));
  auto* naglowek = new TqpdHtmlLabel(
      Q("<b>Które pliki z tej kopii chcesz odtworzyć?</b><br>") + DoQt(archiwum), this);
  lbPliki = new TqpdHTMListbox(this);
  lbPliki->UstawPolaWyboru(true);
  // Rows are added in the order of Pliki(), so a list row index equals an index into Pliki();
  // bOdtworzWskazanyClick relies on this.
  for (const auto& p : logika_.Pliki()) lbPliki->Dodaj(DoQt(p.tekst));
  for (int i : logika_.DomyslnieZaznaczone()) lbPliki->UstawZaznaczona(i, true);
  lbPliki->UstawPrzewijanieWPoziomie(true);
  lbPliki->PoszerzDoPozycji();
  bOdtworzZaznaczone = new QPushButton(Q("Odtwórz zaznaczone pliki"), this);
  bOdtworzWskazany = new QPushButton(Q("Odtwórz tylko wskazany plik"), this);
  bZamknij = new QPushButton(Q("Zamknij"), this);
  bOdtworzZaznaczone->setDefault(true);
  connect(bOdtworzZaznaczone, &QPushButton::clicked, this,
          [this] { WykonajZKomunikatem([this] { bOdtworzZaznaczoneClick(); }); });
  connect(bOdtworzWskazany, &QPushButton::clicked, this,
          [this] { WykonajZKomunikatem([this] { bOdtworzWskazanyClick(); }); });
  connect(lbPliki, &TqpdHTMListbox::DblClick, this,
          [this] { WykonajZKomunikatem([this] { bOdtworzWskazanyClick(); }); });
  // The "jako:" link restores the file to the place it names.
  connect(lbPliki, &TqpdHTMListbox::KlikLinku, this, [this](int, const QString& adres) {
    WykonajZKomunikatem([this, adres] {
      if (const auto link = ZQt(adres)) logika_.OdtworzZLinku(*link);
    });
  });
  // Closing reports Accepted only if the logic object has restored something while the window was
  // open.
  connect(bZamknij, &QPushButton::clicked, this, [this] {
    if (logika_.Odtworzono())
      accept();
    else
      reject();
  });
  auto* przyciski = new QHBoxLayout;
  przyciski->addWidget(bOdtworzZaznaczone);
  przyciski->addWidget(bOdtworzWskazany);
  przyciski->addStretch();
  przyciski->addWidget(bZamknij);
  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(naglowek);
  uklad->addWidget(lbPliki, 1);
  uklad->addLayout(przyciski);
  resize(640, 420);
}

void TeQpdCabRozpakuj::bOdtworzZaznaczoneClick() {
  // Collects every ticked row index in ascending order; an empty vector is still passed on.
  std::vector<int> zaznaczone;
  for (int i = 0; i < lbPliki->Ilosc(); ++i)
    if (lbPliki->Zaznaczona(i)) zaznaczone.push_back(i);
  logika_.OdtworzZaznaczone(zaznaczone);
}

void TeQpdCabRozpakuj::bOdtworzWskazanyClick() {
  const int i = lbPliki->Indeks();
  if (i < 0 || i >= static_cast<int>(logika_.Pliki().size())) return;
  const auto& p = logika_.Pliki()[static_cast<size_t>(i)];
  // Builds the same "name|target" form a row's link carries, so restoring the selected row and
  // clicking its link follow one path. Example: name "a.dat" and target "dane" give "a.dat|dane".
  logika_.OdtworzZLinku(p.nazwa + "|" + p.cel);
}

bool PokazOdtwarzanie(const std::string& archiwum) {
  TeQpdCabRozpakuj okno(archiwum, OknoRodzica());
  // The skipped-files message is read from the logic before the window opens, and shown first only
  // when it is not empty.
  const std::string pominiete = okno.Logika().KomunikatPominietych();
  if (!pominiete.empty()) Potwierdz(pominiete);
  okno.exec();
  return okno.Logika().Odtworzono();
}

}  // namespace drogowid
