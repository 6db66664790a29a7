#pragma once
// The list windows of trips, costs and fixed routes share one shape: the mark-up grid,
// the count label, the side group (new, change, delete, filter, show all), the filter
// panel and "Zapisz i zamknij" / "Anuluj" (which undoes what the window did). The rows
// come from a WykazRekordow.

#include <QDialog>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "store/StanListy.h"
#include "vehicles/FiltrListy.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace drogowid {

class OdswiezanieOkna;

class TObject;
class TqpdGenericItem;
class tQpdList;
class TqpdClickableLabel;
class TqpdHTMLComboBox;
class TqpdHtmlGrid;
class TqpdPanel;
class WykazRekordow;

class TeOknoWykazu : public QDialog {
  Q_OBJECT

 public:
  struct Podpisy {
    const char* okno;               // caption
    const char* grupa;              // side group heading
    const char* nowy;               // "Nowy przejazd…"
    const char* tylkoSluzbowe;      // check box of the filter
    bool okres;                     // the period combo box
    bool drukuj;                    // "Drukuj wykaz"
    const char* legenda = nullptr;  // under the grid: what a mark in the rows means
  };
  TeOknoWykazu(WykazRekordow& wykaz, const Podpisy& podpisy, QWidget* rodzic = nullptr);
  ~TeOknoWykazu() override;

  TqpdHtmlGrid* sg;
  TqpdClickableLabel* lbIle;
  TqpdClickableLabel* lbNowy;
  TqpdClickableLabel* lbZmien;
  TqpdClickableLabel* lbUsun;
  TqpdClickableLabel* bFiltruj;
  TqpdClickableLabel* bPokazWszystko;
  TqpdClickableLabel* bDrukuj = nullptr;
  TqpdPanel* pFiltr;
  QLineEdit* eNazwa;
  QCheckBox* cbTylkoSluzbowe;
  TqpdHTMLComboBox* cbOkres = nullptr;
  QPushButton* bOK;
  QPushButton* bAnuluj;

  // The filter the controls say now.
  FiltrListy Filtr() const;
  void Wypelnij();
  // The events, as the controls run them (errors go to the caller).
  void NowyClick();
  void ZmienClick();
  void UsunClick();
  void DblClick();
  void PokazWszystkoClick();
  void DrukujClick();
  void OKClick();
  // "Anuluj" and the close box: every list the window changed goes back to what it held
  // when the window opened, and is saved so (new and changed records were saved at once).
  void reject() override;

 protected:
  void showEvent(QShowEvent* e) override;
  // The lists the window may change besides its own (the car's costs filled from the
  // trips).
  virtual std::vector<tQpdList*> InneListy() const { return {}; }
  // Opens the editor for a new record; the record added, or null.
  virtual TqpdGenericItem* Nowy() = 0;
  virtual bool Zmien(TqpdGenericItem* rekord) = 0;
  // One more entry of the side group, below the others, running `akcja` as a click
  // (errors go to the handler).
  TqpdClickableLabel* DodajWejscie(const char* podpisUtf8, const char* nazwa,
                                   std::function<void()> akcja);

  WykazRekordow& wykaz_;

 private:
  // The width that shows every column (only when no size was kept for the window).
  void DopasujSzerokosc();
  QVBoxLayout* uklBoku_;
  bool pokazany_ = false;
  std::vector<StanListy> stany_;
  std::unique_ptr<OdswiezanieOkna> odswiezanie_;
};

}  // namespace drogowid
