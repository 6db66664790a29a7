#pragma once
// "Samochody": the car register with its due dates, and the actions on the cars.

#include <QDialog>

#include <memory>

#include "vehicles/WykazSamochodow.h"

class QMenu;
class QToolButton;

namespace drogowid {

class TSamochod;
class TqpdClickableLabel;
class OdswiezanieOkna;
class TqpdHtmlGrid;
class TqpdHtmlLabel;

class TeModulSamochody : public QDialog {
  Q_OBJECT

 public:
  explicit TeModulSamochody(QWidget* rodzic = nullptr);
  ~TeModulSamochody() override;

  TqpdHtmlGrid* sg;
  QMenu* pm;
  TqpdHtmlLabel* lbPodsumowanie;
  QToolButton* QpdRxSpeedButton2;  // "zapisz wszystko"
  TqpdClickableLabel* bUsun;
  TqpdClickableLabel* bEdycja;
  TqpdClickableLabel* bNowa;
  TqpdClickableLabel* bDziennik;
  TqpdClickableLabel* bDrukujWykaz;
  TqpdClickableLabel* qpdClickableLabel7;  // "Ewidencja przebiegu..."
  TqpdClickableLabel* qpdClickableLabel5;  // "Koszty i wydatki..."
  TqpdClickableLabel* bEwidencjaVat;
  TqpdClickableLabel* qpdClickableLabel9;   // "Kilometrówka"
  TqpdClickableLabel* qpdClickableLabel10;  // "Podatki": the selected car's tax figures
  TqpdClickableLabel* bPodatkiWszystkie;
  TqpdClickableLabel* bVat26;

  TSamochod* ZaznaczonySamochod(bool wymagany) const;
  void WypelnijListe();
  // The events (errors go to the caller).
  void sgClick();
  void sgDblClick();
  void bNowaClick();
  void bEdycjaClick();
  void bUsunClick();
  void PrzejazdyClick();
  void KosztyClick();
  void EwidencjaVatClick();
  void KilometrowkaClick();
  void PodatkiClick();
  void Vat26Click();
  void bDrukujWykazClick();

  const WykazSamochodow& Wykaz() const { return wykaz_; }

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int wynik) override;

 private:
  WykazSamochodow wykaz_;
  bool pokazany_ = false;
  std::unique_ptr<OdswiezanieOkna> odswiezanie_;
};

}  // namespace drogowid
