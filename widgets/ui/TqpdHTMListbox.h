#pragma once
// The mark-up list box: items are list mark-up (widgets/Znaczniki.h) as QString, each
// with an object (a record, not owned) or an integer code. Only the visible items are
// drawn; item heights are measured once and kept (or, for very long lists, taken from
// the first item).

#include <QListView>

#include <cstdint>

namespace drogowid {

class TObject;
class ModelPozycji;
class DelegatZnacznikow;

class TqpdHTMListbox : public QListView {
  Q_OBJECT
 public:
  explicit TqpdHTMListbox(QWidget* parent = nullptr);

  int Dodaj(const QString& tekst, TObject* obiekt = nullptr);
  int DodajKod(const QString& tekst, int64_t kod);
  void Wstaw(int indeks, const QString& tekst, TObject* obiekt = nullptr);
  void Usun(int indeks);
  void Wyczysc();
  void UstawPozycje(const QStringList& teksty);
  int Ilosc() const;
  QString Tekst(int indeks) const;
  void UstawTekst(int indeks, const QString& tekst);
  TObject* Obiekt(int indeks) const;
  int64_t Kod(int indeks) const;
  int IndeksObiektu(const TObject* obiekt) const;

  // The selected item, -1 when none. Setting it runs no handler.
  int Indeks() const;
  void UstawIndeks(int indeks);
  // Selects the item of that object (none when absent) and runs Change.
  void ZaznaczObiekt(const TObject* obiekt);
  // Several items may be selected; Zaznaczone lists them in order.
  void UstawWielokrotny(bool wlacz);
  QList<int> Zaznaczone() const;

  // A check box before every item (a mark-up check list). ClickCheck runs when the user
  // ticks or clears one.
  void UstawPolaWyboru(bool wlacz);
  bool Zaznaczona(int indeks) const;
  void UstawZaznaczona(int indeks, bool zaznaczona);

  // Asks "Wyszukaj" for a text (the last one offered) and selects the first item whose
  // text, tags left out, contains it ignoring case, then runs Click; nothing when the
  // answer is empty or cancelled; raises Blad("Nic nie znalazłem!") when none does.
  void Wyszukaj();

  void UstawKoloryZaznaczenia(const QColor& tlo, const QColor& tekst);
  // The selection is kept but not highlighted.
  void UstawNiewidoczneZaznaczenie(bool wlacz);
  // The box's height follows the sum of its items' heights (a list docked at the top or
  // the bottom of its window).
  void UstawAutoWysokosc(bool wlacz);
  // Every item as high as the first: no item is measured but one.
  void UstawJednakoweWysokosci(bool wlacz);
  // Long lines are not cut: the box scrolls sideways (every item's width is measured).
  void UstawPrzewijanieWPoziomie(bool wlacz);
  // The width the box needs to show its widest item whole, frame and scroll bar included.
  int SzerokoscDlaPozycji() const;
  // At least that wide, within 85 % of the screen: a short list shows its lines whole.
  void PoszerzDoPozycji();

  ModelPozycji* Model() const { return model_; }

 signals:
  void Click();
  void Change();
  void DblClick();
  void ClickCheck(int indeks);
  // A click on a link of an item: its address.
  void KlikLinku(int indeks, const QString& adres);

 private:
  void DopasujWysokosc();

  ModelPozycji* model_;
  DelegatZnacznikow* delegat_;
  bool autoWysokosc_ = false;
  bool wlasnaZmiana_ = false;
  bool wlasneZaznaczenie_ = false;
};

}  // namespace drogowid
