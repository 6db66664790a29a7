#pragma once
// The mark-up combo box: items are list mark-up (QString) with an object (a record, not
// owned) or an integer code each, drawn by the renderer in the box and its list.
// Change() is the change handler: it runs when the user picks an item, after a text
// search and after a select by object; setting the index from code runs nothing.

#include <QComboBox>

#include <cstdint>

namespace drogowid {

class TObject;
class ModelPozycji;
class DelegatZnacznikow;

class TqpdHTMLComboBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TqpdHTMLComboBox(QWidget* parent = nullptr);

  int Dodaj(const QString& tekst, TObject* obiekt = nullptr);
  int DodajKod(const QString& tekst, int64_t kod);
  void Wyczysc();
  int Ilosc() const;
  QString Tekst(int indeks) const;
  TObject* Obiekt(int indeks) const;
  int64_t Kod(int indeks) const;
  int IndeksObiektu(const TObject* obiekt) const;

  int Indeks() const { return currentIndex(); }
  void UstawIndeks(int indeks);
  // Selects the item of that object (none when absent) and runs Change.
  void ZaznaczObiekt(const TObject* obiekt);
  // "wyszukaj": asks "Wyszukaj" with the last search text and selects the first item
  // whose text (tags left out) or, for a generic item, whose export line contains the
  // answer ignoring case, then runs Change; nothing for an empty or cancelled answer;
  // raises Blad("Nic nie znalazłem!") when none does.
  void Wyszukaj();

  void UstawKoloryZaznaczenia(const QColor& tlo, const QColor& tekst);
  void UstawNiewidoczneZaznaczenie(bool wlacz);

  ModelPozycji* Model() const { return model_; }

  // Tall enough for its tallest item, so a multi-line party shows whole in the box.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 signals:
  void Change();

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  ModelPozycji* model_;
  DelegatZnacznikow* delegat_;
  double wysokosc_ = 0;  // of the tallest item added

  int Nadmiar() const;
  void Zmierz(const QString& tekst);
};

}  // namespace drogowid
