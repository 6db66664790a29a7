#pragma once
// The items of the mark-up list box and combo box: a mark-up text with an object (a
// record, not owned) or an integer code each, and the measured height of each item kept
// until its text or the font changes, so a long list is never measured per paint. Items
// do not wrap: a line ends at "<br>" only.

#include <QAbstractListModel>
#include <QFont>
#include <QStyledItemDelegate>

#include <cstdint>
#include <string>
#include <vector>

namespace drogowid {

class TObject;

class ModelPozycji : public QAbstractListModel {
  Q_OBJECT
 public:
  // Qt::DisplayRole gives the text without tags; this role the mark-up.
  static constexpr int RolaZnacznikow = Qt::UserRole + 1;

  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& rodzic = {}) const override;
  QVariant data(const QModelIndex& indeks, int rola) const override;
  bool setData(const QModelIndex& indeks, const QVariant& wartosc, int rola) override;
  Qt::ItemFlags flags(const QModelIndex& indeks) const override;

  // A check box before every item (a check list).
  bool PolaWyboru() const { return polaWyboru_; }
  void UstawPolaWyboru(bool wlacz);
  bool Zaznaczona(int indeks) const;
  void UstawZaznaczona(int indeks, bool zaznaczona);

  int Dodaj(const QString& tekst, TObject* obiekt, int64_t kod);
  void Wstaw(int indeks, const QString& tekst, TObject* obiekt, int64_t kod);
  void Usun(int indeks);
  void Wyczysc();
  void UstawPozycje(const QStringList& teksty);
  int Ilosc() const { return static_cast<int>(pozycje_.size()); }
  QString Tekst(int indeks) const;
  void UstawTekst(int indeks, const QString& tekst);
  TObject* Obiekt(int indeks) const;
  int64_t Kod(int indeks) const;
  int IndeksObiektu(const TObject* obiekt) const;
  // The texts as Windows-1250 mark-up and the objects, for the text search.
  std::vector<std::string> TekstyCp1250() const;
  std::vector<const TObject*> Obiekty() const;

  // The height of an item, measured once per text.
  int Wysokosc(int indeks, const QFont& czcionka) const;
  // The width of an item's text, lines unbroken, measured once per text.
  int Szerokosc(int indeks, const QFont& czcionka) const;
  // After a change of the font.
  void ZapomnijWysokosci();

 private:
  struct Pozycja {
    QString tekst;
    TObject* obiekt = nullptr;
    int64_t kod = 0;
    bool zaznaczona = false;
    mutable int wysokosc = -1;
    mutable int szerokosc = -1;
  };
  std::vector<Pozycja> pozycje_;
  bool polaWyboru_ = false;
};

// Draws the items of a ModelPozycji (or any model whose RolaZnacznikow is mark-up).
class DelegatZnacznikow : public QStyledItemDelegate {
  Q_OBJECT
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void UstawKoloryZaznaczenia(const QColor& tlo, const QColor& tekst);
  void UstawNiewidoczneZaznaczenie(bool wlacz) { niewidoczne_ = wlacz; }
  // Items as wide as their text (a view then scrolls sideways), not as the view.
  void UstawPelnaSzerokosc(bool wlacz) { pelnaSzerokosc_ = wlacz; }

  void paint(QPainter* p, const QStyleOptionViewItem& opcje, const QModelIndex& i) const override;
  QSize sizeHint(const QStyleOptionViewItem& opcje, const QModelIndex& i) const override;
  bool editorEvent(QEvent* zdarzenie, QAbstractItemModel* model, const QStyleOptionViewItem& opcje,
                   const QModelIndex& i) override;

  static constexpr int kMargines = 2;

 signals:
  // A click on a link `<a href>` of the item.
  void Odnosnik(const QModelIndex& indeks, const QString& adres);

 private:
  static QRect PoleWyboru(const QStyleOptionViewItem& opcje);
  static QRectF PoleTekstu(const QStyleOptionViewItem& opcje, const QModelIndex& i);
  static QString Tekst(const QModelIndex& i);

  QColor tlo_;
  QColor tekst_;
  bool niewidoczne_ = false;
  bool pelnaSzerokosc_ = false;
};

}  // namespace drogowid
