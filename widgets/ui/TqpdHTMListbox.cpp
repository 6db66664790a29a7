/*
 * Keeps the items in a ModelPozycji and draws them through a DelegatZnacznikow, both made here
 * with the box as their parent; most item methods only forward to the model. The constructor turns
 * the view's signals into the box's handlers: clicks become Click and DblClick, link clicks in the
 * delegate become KlikLinku with the row, current-item changes become Change, and check-state
 * changes become ClickCheck. Two flags, wlasnaZmiana_ and wlasneZaznaczenie_, are set around the
 * code paths that change the selection or a check, so those paths raise no handler. Inserting,
 * removing or resetting rows refits the height when auto height is on.
 */
#include "widgets/ui/TqpdHTMListbox.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

#include "widgets/Wyszukiwanie.h"
#include "widgets/ui/ModelPozycji.h"
#include "widgets/ui/RendererZnacznikow.h"

namespace drogowid {

TqpdHTMListbox::TqpdHTMListbox(QWidget* parent)
    : QListView(parent), model_(new ModelPozycji(this)), delegat_(new DelegatZnacznikow(this)) {
  setModel(model_);
  setItemDelegate(delegat_);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  connect(this, &QListView::clicked, this, [this] { emit Click(); });
  connect(this, &QListView::doubleClicked, this, [this] { emit DblClick(); });
  connect(delegat_, &DelegatZnacznikow::Odnosnik, this,
          [this](const QModelIndex& i, const QString& adres) { emit KlikLinku(i.row(), adres); });
  // The selection-model calls in UstawIndeks emit currentChanged during the call itself, so the
  // flag set around them is enough to hold Change back; a user's click or arrow key leaves the
  // flag false.
  connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
    if (!wlasnaZmiana_) emit Change();
  });
  // rowsInserted and rowsRemoved share one signature, so one loop connects both. modelReset has
  // none and is connected on its own. DopasujWysokosc ignores the arguments.
  for (auto sygnal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
    connect(model_, sygnal, this, &TqpdHTMListbox::DopasujWysokosc);
  connect(model_, &QAbstractItemModel::modelReset, this, &TqpdHTMListbox::DopasujWysokosc);
  connect(model_, &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& od, const QModelIndex&, const QList<int>& role) {
            // Only the first changed row is reported. A dataChanged with an empty role list, which
            // means every role, raises no ClickCheck.
            if (!wlasneZaznaczenie_ && role.contains(Qt::CheckStateRole)) emit ClickCheck(od.row());
          });
}

int TqpdHTMListbox::Dodaj(const QString& tekst, TObject* obiekt) {
  return model_->Dodaj(tekst, obiekt, 0);
}
int TqpdHTMListbox::DodajKod(const QString& tekst, int64_t kod) {
  return model_->Dodaj(tekst, nullptr, kod);
}
void TqpdHTMListbox::Wstaw(int indeks, const QString& tekst, TObject* obiekt) {
  model_->Wstaw(indeks, tekst, obiekt, 0);
}
void TqpdHTMListbox::Usun(int indeks) {
  model_->Usun(indeks);
}
void TqpdHTMListbox::Wyczysc() {
  model_->Wyczysc();
}
void TqpdHTMListbox::UstawPozycje(const QStringList& teksty) {
  model_->UstawPozycje(teksty);
}
int TqpdHTMListbox::Ilosc() const {
  return model_->Ilosc();
}
QString TqpdHTMListbox::Tekst(int indeks) const {
  return model_->Tekst(indeks);
}
void TqpdHTMListbox::UstawTekst(int indeks, const QString& tekst) {
  model_->UstawTekst(indeks, tekst);
}
TObject* TqpdHTMListbox::Obiekt(int indeks) const {
  return model_->Obiekt(indeks);
}
int64_t TqpdHTMListbox::Kod(int indeks) const {
  return model_->Kod(indeks);
}
int TqpdHTMListbox::IndeksObiektu(const TObject* obiekt) const {
  return model_->IndeksObiektu(obiekt);
}

int TqpdHTMListbox::Indeks() const {
  const QModelIndex i = currentIndex();
  // The current index can stay valid after its item is deselected, for example by a ctrl-click, so
  // the item must also be selected to count.
  if (!i.isValid() || !selectionModel()->isSelected(i)) return -1;
  return i.row();
}

void TqpdHTMListbox::UstawIndeks(int indeks) {
  wlasnaZmiana_ = true;
  // Any index out of range, -1 included, clears the selection, and Indeks then gives -1.
  if (indeks < 0 || indeks >= Ilosc()) {
    selectionModel()->clear();
  } else {
    const QModelIndex i = model_->index(indeks);
    selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect);
    scrollTo(i);
  }
  wlasnaZmiana_ = false;
}

void TqpdHTMListbox::ZaznaczObiekt(const TObject* obiekt) {
  UstawIndeks(IndeksObiektu(obiekt));
  // UstawIndeks holds Change back, so it is emitted here. It is emitted even when the object is
  // absent and the selection was only cleared.
  emit Change();
}

void TqpdHTMListbox::UstawWielokrotny(bool wlacz) {
  setSelectionMode(wlacz ? QAbstractItemView::ExtendedSelection
                         : QAbstractItemView::SingleSelection);
}

QList<int> TqpdHTMListbox::Zaznaczone() const {
  QList<int> wynik;
  for (const QModelIndex& i : selectionModel()->selectedIndexes()) wynik.append(i.row());
  // selectedIndexes follows the order of selecting, not of rows: picking row 5 and then row 2
  // gives {2, 5} after the sort.
  std::sort(wynik.begin(), wynik.end());
  return wynik;
}

void TqpdHTMListbox::UstawPolaWyboru(bool wlacz) {
  model_->UstawPolaWyboru(wlacz);
}
bool TqpdHTMListbox::Zaznaczona(int indeks) const {
  return model_->Zaznaczona(indeks);
}
void TqpdHTMListbox::UstawZaznaczona(int indeks, bool zaznaczona) {
  // The model's dataChanged for this check would otherwise reach the ClickCheck handler as if the
  // user had clicked.
  wlasneZaznaczenie_ = true;
  model_->UstawZaznaczona(indeks, zaznaczona);
  wlasneZaznaczenie_ = false;
}

void TqpdHTMListbox::Wyszukaj() {
  const auto i = WyszukajPozycje(model_->TekstyCp1250(), {});
  // An empty optional means there is nothing to select. A match is selected without Change, and
  // Click is emitted instead.
  if (!i) return;
  UstawIndeks(*i);
  emit Click();
}

void TqpdHTMListbox::UstawKoloryZaznaczenia(const QColor& tlo, const QColor& tekst) {
  delegat_->UstawKoloryZaznaczenia(tlo, tekst);
  viewport()->update();
}

void TqpdHTMListbox::UstawNiewidoczneZaznaczenie(bool wlacz) {
  delegat_->UstawNiewidoczneZaznaczenie(wlacz);
  viewport()->update();
}

void TqpdHTMListbox::UstawAutoWysokosc(bool wlacz) {
  autoWysokosc_ = wlacz;
  DopasujWysokosc();
}

void TqpdHTMListbox::UstawPrzewijanieWPoziomie(bool wlacz) {
  delegat_->UstawPelnaSzerokosc(wlacz);
  setHorizontalScrollMode(wlacz ? QAbstractItemView::ScrollPerPixel
                                : QAbstractItemView::ScrollPerItem);
  // Lays the items out again, so the new full-width setting and scroll mode apply to the rows
  // already shown.
  doItemsLayout();
}

int TqpdHTMListbox::SzerokoscDlaPozycji() const {
  int najszersza = 0;
  for (int i = 0; i < Ilosc(); ++i) najszersza = std::max(najszersza, model_->Szerokosc(i, font()));
  // The vertical scroll bar's width is always counted, even when the bar is hidden, so the text
  // still fits once the bar appears.
  int szer = najszersza + 2 * DelegatZnacznikow::kMargines + 2 * frameWidth() +
             verticalScrollBar()->sizeHint().width();
  if (model_->PolaWyboru())
    szer += style()->pixelMetric(QStyle::PM_IndicatorWidth) + 2 * DelegatZnacznikow::kMargines;
  return szer;
}

void TqpdHTMListbox::PoszerzDoPozycji() {
  const QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen();
  // Falls back to the primary screen before the box is shown on one, and to 1000 px with no screen
  // at all. For example, an available width of 1920 gives a cap of 1632.
  const int najwiecej = ekran ? ekran->availableGeometry().width() * 85 / 100 : 1000;
  setMinimumWidth(std::min(SzerokoscDlaPozycji(), najwiecej));
}

void TqpdHTMListbox::UstawJednakoweWysokosci(bool wlacz) {
  setUniformItemSizes(wlacz);
}

void TqpdHTMListbox::DopasujWysokosc() {
  if (!autoWysokosc_) return;
  int suma = 0;
  // Each item gets its measured height plus 2 px, then the frame is added on both sides. Three
  // 16-px items with a 1-px frame give 3·18 + 2 = 56.
  for (int i = 0; i < Ilosc(); ++i) suma += model_->Wysokosc(i, font()) + 2;
  // A fixed height, so layouts cannot stretch or shrink the box past its items.
  setFixedHeight(suma + 2 * frameWidth());
}

}  // namespace drogowid
