#include "widgets/ui/ModelPozycji.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <cmath>

#include "base/Kodowanie.h"
#include "widgets/ui/RendererZnacznikow.h"

namespace drogowid {

int ModelPozycji::rowCount(const QModelIndex& rodzic) const {
  return rodzic.isValid() ? 0 : Ilosc();
}

QVariant ModelPozycji::data(const QModelIndex& indeks, int rola) const {
  if (!indeks.isValid() || indeks.row() >= Ilosc()) return {};
  const Pozycja& p = pozycje_[static_cast<size_t>(indeks.row())];
  if (rola == Qt::DisplayRole) return TekstZnacznikow(p.tekst);
  if (rola == RolaZnacznikow) return p.tekst;
  if (rola == Qt::CheckStateRole && polaWyboru_) return p.zaznaczona ? Qt::Checked : Qt::Unchecked;
  return {};
}

bool ModelPozycji::setData(const QModelIndex& indeks, const QVariant& wartosc, int rola) {
  if (!indeks.isValid() || rola != Qt::CheckStateRole || !polaWyboru_) return false;
  UstawZaznaczona(indeks.row(), wartosc.toInt() == Qt::Checked);
  return true;
}

Qt::ItemFlags ModelPozycji::flags(const QModelIndex& indeks) const {
  Qt::ItemFlags f = QAbstractListModel::flags(indeks);
  if (polaWyboru_ && indeks.isValid()) f |= Qt::ItemIsUserCheckable;
  return f;
}

void ModelPozycji::UstawPolaWyboru(bool wlacz) {
  beginResetModel();
  polaWyboru_ = wlacz;
  endResetModel();
}

bool ModelPozycji::Zaznaczona(int indeks) const {
  return indeks >= 0 && indeks < Ilosc() && pozycje_[static_cast<size_t>(indeks)].zaznaczona;
}

void ModelPozycji::UstawZaznaczona(int indeks, bool zaznaczona) {
  if (indeks < 0 || indeks >= Ilosc()) return;
  pozycje_[static_cast<size_t>(indeks)].zaznaczona = zaznaczona;
  emit dataChanged(index(indeks), index(indeks), {Qt::CheckStateRole});
}

int ModelPozycji::Dodaj(const QString& tekst, TObject* obiekt, int64_t kod) {
  Wstaw(Ilosc(), tekst, obiekt, kod);
  return Ilosc() - 1;
}

void ModelPozycji::Wstaw(int indeks, const QString& tekst, TObject* obiekt, int64_t kod) {
  indeks = std::clamp(indeks, 0, Ilosc());
  beginInsertRows({}, indeks, indeks);
  Pozycja p;
  p.tekst = tekst;
  p.obiekt = obiekt;
  p.kod = kod;
  pozycje_.insert(pozycje_.begin() + indeks, std::move(p));
  endInsertRows();
}

void ModelPozycji::Usun(int indeks) {
  if (indeks < 0 || indeks >= Ilosc()) return;
  beginRemoveRows({}, indeks, indeks);
  pozycje_.erase(pozycje_.begin() + indeks);
  endRemoveRows();
}

void ModelPozycji::Wyczysc() {
  beginResetModel();
  pozycje_.clear();
  endResetModel();
}

void ModelPozycji::UstawPozycje(const QStringList& teksty) {
  beginResetModel();
  pozycje_.clear();
  pozycje_.reserve(static_cast<size_t>(teksty.size()));
  for (const QString& t : teksty) {
    Pozycja p;
    p.tekst = t;
    pozycje_.push_back(std::move(p));
  }
  endResetModel();
}

QString ModelPozycji::Tekst(int indeks) const {
  if (indeks < 0 || indeks >= Ilosc()) return {};
  return pozycje_[static_cast<size_t>(indeks)].tekst;
}

void ModelPozycji::UstawTekst(int indeks, const QString& tekst) {
  if (indeks < 0 || indeks >= Ilosc()) return;
  Pozycja& p = pozycje_[static_cast<size_t>(indeks)];
  p.tekst = tekst;
  p.wysokosc = p.szerokosc = -1;
  emit dataChanged(index(indeks), index(indeks));
}

TObject* ModelPozycji::Obiekt(int indeks) const {
  if (indeks < 0 || indeks >= Ilosc()) return nullptr;
  return pozycje_[static_cast<size_t>(indeks)].obiekt;
}

int64_t ModelPozycji::Kod(int indeks) const {
  if (indeks < 0 || indeks >= Ilosc()) return 0;
  return pozycje_[static_cast<size_t>(indeks)].kod;
}

int ModelPozycji::IndeksObiektu(const TObject* obiekt) const {
  if (!obiekt) return -1;
  for (size_t i = 0; i < pozycje_.size(); ++i)
    if (pozycje_[i].obiekt == obiekt) return static_cast<int>(i);
  return -1;
}

std::vector<std::string> ModelPozycji::TekstyCp1250() const {
  std::vector<std::string> wynik;
  wynik.reserve(pozycje_.size());
  for (const auto& p : pozycje_) {
    // A character the code page lacks cannot be typed into the question either: it only
    // has to stay unmatched.
    std::string bajty;
    bajty.reserve(static_cast<size_t>(p.tekst.size()));
    for (const QChar c : p.tekst) {
      const auto b = BajtCp1250(c.unicode());
      bajty += static_cast<char>(b ? *b : 0x7F);
    }
    wynik.push_back(std::move(bajty));
  }
  return wynik;
}

std::vector<const TObject*> ModelPozycji::Obiekty() const {
  std::vector<const TObject*> wynik;
  wynik.reserve(pozycje_.size());
  for (const auto& p : pozycje_) wynik.push_back(p.obiekt);
  return wynik;
}

int ModelPozycji::Wysokosc(int indeks, const QFont& czcionka) const {
  if (indeks < 0 || indeks >= Ilosc()) return 0;
  const Pozycja& p = pozycje_[static_cast<size_t>(indeks)];
  if (p.wysokosc < 0)
    p.wysokosc = static_cast<int>(std::ceil(WysokoscZnacznikow(czcionka, p.tekst) - 0.001));
  return p.wysokosc;
}

int ModelPozycji::Szerokosc(int indeks, const QFont& czcionka) const {
  if (indeks < 0 || indeks >= Ilosc()) return 0;
  const Pozycja& p = pozycje_[static_cast<size_t>(indeks)];
  if (p.szerokosc < 0)
    p.szerokosc = static_cast<int>(std::ceil(MierzZnaczniki(czcionka, p.tekst, 0).width() - 0.001));
  return p.szerokosc;
}

void ModelPozycji::ZapomnijWysokosci() {
  for (auto& p : pozycje_) p.wysokosc = p.szerokosc = -1;
  if (!pozycje_.empty()) emit dataChanged(index(0), index(Ilosc() - 1));
}

void DelegatZnacznikow::UstawKoloryZaznaczenia(const QColor& tlo, const QColor& tekst) {
  tlo_ = tlo;
  tekst_ = tekst;
}

void DelegatZnacznikow::paint(QPainter* p, const QStyleOptionViewItem& opcje,
                              const QModelIndex& i) const {
  const bool zaznaczony = (opcje.state & QStyle::State_Selected) && !niewidoczne_;
  p->save();
  QColor kolorTekstu = opcje.palette.color(QPalette::Text);
  if (zaznaczony && tlo_.isValid()) {
    p->fillRect(opcje.rect, tlo_);
    kolorTekstu = tekst_.isValid() ? tekst_ : opcje.palette.color(QPalette::HighlightedText);
  } else if (zaznaczony) {
    // A light selection with a frame: the items' own colours stay legible on it.
    p->fillRect(opcje.rect, TloZaznaczeniaZnacznikow(opcje.palette));
    p->setPen(opcje.palette.color(QPalette::Highlight));
    p->drawRect(QRectF(opcje.rect).adjusted(0.5, 0.5, -0.5, -0.5));
  }
  p->setClipRect(opcje.rect);
  p->setFont(opcje.font);
  p->setPen(kolorTekstu);
  if (i.flags() & Qt::ItemIsUserCheckable) {
    QStyleOptionViewItem pw = opcje;
    pw.rect = PoleWyboru(opcje);
    pw.state =
        (opcje.state & QStyle::State_Enabled) |
        (i.data(Qt::CheckStateRole).toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
    const QWidget* w = opcje.widget;
    QStyle* styl = w ? w->style() : QApplication::style();
    styl->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &pw, p, w);
  }
  RysujZnaczniki(*p, Tekst(i), PoleTekstu(opcje, i), false,
                 static_cast<Qt::Alignment>(i.data(Qt::TextAlignmentRole).toInt()));
  if ((opcje.state & QStyle::State_HasFocus) && !niewidoczne_) {
    p->setPen(QPen(kolorTekstu, 0, Qt::DotLine));
    p->drawRect(QRectF(opcje.rect).adjusted(0, 0, -1, -1));
  }
  p->restore();
}

QString DelegatZnacznikow::Tekst(const QModelIndex& i) {
  QString tekst = i.data(ModelPozycji::RolaZnacznikow).toString();
  if (tekst.isNull()) tekst = i.data(Qt::DisplayRole).toString().toHtmlEscaped();
  return tekst;
}

QRectF DelegatZnacznikow::PoleTekstu(const QStyleOptionViewItem& opcje, const QModelIndex& i) {
  QRectF pole = QRectF(opcje.rect).adjusted(kMargines, 1, -kMargines, -1);
  if (i.flags() & Qt::ItemIsUserCheckable)
    pole.setLeft(PoleWyboru(opcje).right() + 1 + 2 * kMargines);
  return pole;
}

QRect DelegatZnacznikow::PoleWyboru(const QStyleOptionViewItem& opcje) {
  const QWidget* w = opcje.widget;
  QStyle* styl = w ? w->style() : QApplication::style();
  const int szer = styl->pixelMetric(QStyle::PM_IndicatorWidth, &opcje, w);
  const int wys = styl->pixelMetric(QStyle::PM_IndicatorHeight, &opcje, w);
  return QRect(opcje.rect.left() + kMargines, opcje.rect.top() + 1, szer, wys);
}

bool DelegatZnacznikow::editorEvent(QEvent* zdarzenie, QAbstractItemModel* model,
                                    const QStyleOptionViewItem& opcje, const QModelIndex& i) {
  if (zdarzenie->type() == QEvent::MouseButtonRelease) {
    const auto* m = static_cast<QMouseEvent*>(zdarzenie);
    const QString adres =
        m->button() == Qt::LeftButton
            ? OdnosnikZnacznikow(opcje.font, Tekst(i), PoleTekstu(opcje, i), m->position(),
                                 static_cast<Qt::Alignment>(i.data(Qt::TextAlignmentRole).toInt()))
            : QString();
    if (!adres.isEmpty()) {
      emit Odnosnik(i, adres);
      return true;
    }
  }
  if (!(i.flags() & Qt::ItemIsUserCheckable)) return false;
  bool przelacz = false;
  if (zdarzenie->type() == QEvent::MouseButtonRelease) {
    const auto* m = static_cast<QMouseEvent*>(zdarzenie);
    przelacz = m->button() == Qt::LeftButton && PoleWyboru(opcje).contains(m->position().toPoint());
  } else if (zdarzenie->type() == QEvent::MouseButtonDblClick) {
    const auto* m = static_cast<QMouseEvent*>(zdarzenie);
    return PoleWyboru(opcje).contains(m->position().toPoint());  // no double toggling
  } else if (zdarzenie->type() == QEvent::KeyPress) {
    przelacz = static_cast<QKeyEvent*>(zdarzenie)->key() == Qt::Key_Space;
  }
  if (!przelacz) return false;
  const bool jest = i.data(Qt::CheckStateRole).toInt() == Qt::Checked;
  return model->setData(i, jest ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
}

QSize DelegatZnacznikow::sizeHint(const QStyleOptionViewItem& opcje, const QModelIndex& i) const {
  if (const auto* m = qobject_cast<const ModelPozycji*>(i.model())) {
    int wys = m->Wysokosc(i.row(), opcje.font) + 2;
    if (m->PolaWyboru()) wys = std::max(wys, PoleWyboru(opcje).height() + 2);
    if (!pelnaSzerokosc_) return QSize(opcje.rect.width(), wys);
    int szer = m->Szerokosc(i.row(), opcje.font) + 2 * kMargines;
    if (m->PolaWyboru()) szer += PoleWyboru(opcje).width() + 2 * kMargines;
    return QSize(szer, wys);
  }
  const QSizeF s = MierzZnaczniki(opcje.font, i.data(ModelPozycji::RolaZnacznikow).toString(), 0);
  return QSize(static_cast<int>(std::ceil(s.width())) + 2 * kMargines,
               static_cast<int>(std::ceil(s.height())) + 2);
}

}  // namespace drogowid
