/*
 * A combo box whose items are mark-up held in ModelPozycji, drawn by DelegatZnacznikow in the list
 * and by paintEvent in the closed field. Each added item updates the tallest unwrapped item
 * height, and the size hints grow by its excess over one line of the font; Wyczysc resets this
 * height. Change is emitted on the user's activation and by ZaznaczObiekt and Wyszukaj, but not by
 * UstawIndeks.
 */
#include "widgets/ui/TqpdHTMLComboBox.h"

#include <QStylePainter>

#include <algorithm>
#include <cmath>

#include "widgets/Wyszukiwanie.h"
#include "widgets/ui/ModelPozycji.h"
#include "widgets/ui/RendererZnacznikow.h"

namespace drogowid {

TqpdHTMLComboBox::TqpdHTMLComboBox(QWidget* parent)
    : QComboBox(parent), model_(new ModelPozycji(this)), delegat_(new DelegatZnacznikow(this)) {
  setModel(model_);
  setItemDelegate(delegat_);
  connect(this, &QComboBox::activated, this, [this] { emit Change(); });
}

int TqpdHTMLComboBox::Dodaj(const QString& tekst, TObject* obiekt) {
  Zmierz(tekst);
  return model_->Dodaj(tekst, obiekt, 0);
}
int TqpdHTMLComboBox::DodajKod(const QString& tekst, int64_t kod) {
  Zmierz(tekst);
  return model_->Dodaj(tekst, nullptr, kod);
}
void TqpdHTMLComboBox::Wyczysc() {
  model_->Wyczysc();
  if (wysokosc_ > 0) {
    wysokosc_ = 0;
    updateGeometry();
  }
}

void TqpdHTMLComboBox::Zmierz(const QString& tekst) {
  const double w = WysokoscZnacznikow(font(), tekst, this);
  // The recorded height only grows; only Wyczysc lowers it, so a tall item keeps the box tall
  // until it is cleared.
  if (w <= wysokosc_) return;
  wysokosc_ = w;
  updateGeometry();
}

int TqpdHTMLComboBox::Nadmiar() const {
  // With a tallest item of 33.4 and a font height of 16, 34 - 16 = 18 pixels are added; items no
  // taller than one line add 0.
  return std::max(0, static_cast<int>(std::ceil(wysokosc_)) - fontMetrics().height());
}

QSize TqpdHTMLComboBox::sizeHint() const {
  return QComboBox::sizeHint() + QSize(0, Nadmiar());
}

QSize TqpdHTMLComboBox::minimumSizeHint() const {
  return QComboBox::minimumSizeHint() + QSize(0, Nadmiar());
}
int TqpdHTMLComboBox::Ilosc() const {
  return model_->Ilosc();
}
QString TqpdHTMLComboBox::Tekst(int indeks) const {
  return model_->Tekst(indeks);
}
TObject* TqpdHTMLComboBox::Obiekt(int indeks) const {
  return model_->Obiekt(indeks);
}
int64_t TqpdHTMLComboBox::Kod(int indeks) const {
  return model_->Kod(indeks);
}
int TqpdHTMLComboBox::IndeksObiektu(const TObject* obiekt) const {
  return model_->IndeksObiektu(obiekt);
}

void TqpdHTMLComboBox::UstawIndeks(int indeks) {
  // An index out of range, -1 included, clears the selection instead of passing through.
  setCurrentIndex(indeks >= 0 && indeks < Ilosc() ? indeks : -1);
}

void TqpdHTMLComboBox::ZaznaczObiekt(const TObject* obiekt) {
  UstawIndeks(IndeksObiektu(obiekt));
  emit Change();
}

void TqpdHTMLComboBox::Wyszukaj() {
  const auto i = WyszukajPozycje(model_->TekstyCp1250(), model_->Obiekty());
  // When the search finds nothing, neither the selection nor the signal changes.
  if (!i) return;
  UstawIndeks(*i);
  emit Change();
}

void TqpdHTMLComboBox::UstawKoloryZaznaczenia(const QColor& tlo, const QColor& tekst) {
  delegat_->UstawKoloryZaznaczenia(tlo, tekst);
}

void TqpdHTMLComboBox::UstawNiewidoczneZaznaczenie(bool wlacz) {
  delegat_->UstawNiewidoczneZaznaczenie(wlacz);
}

void TqpdHTMLComboBox::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionComboBox opcje;
  initStyleOption(&opcje);
  // The text and icon are cleared so the style draws only the frame and the arrow, not the raw tag
  // text.
  opcje.currentText.clear();
  opcje.currentIcon = QIcon();
  p.drawComplexControl(QStyle::CC_ComboBox, opcje);
  const QRect pole =
      style()->subControlRect(QStyle::CC_ComboBox, &opcje, QStyle::SC_ComboBoxEditField, this);
  const QString tekst = Tekst(currentIndex());
  if (tekst.isEmpty()) return;
  p.setClipRect(pole);
  p.setPen(palette().color(QPalette::Text));
  p.setFont(font());
  const QSizeF s = MierzZnaczniki(font(), tekst, 0, this);
  const double y = std::max(0.0, (pole.height() - s.height()) / 2);
  // The text is drawn on one line without wrapping, clipped to the edit field, inset 2 pixels at
  // each side and centred vertically.
  RysujZnaczniki(p, tekst, QRectF(pole).adjusted(2, y, -2, 0), false, Qt::AlignLeft, false);
}

}  // namespace drogowid
