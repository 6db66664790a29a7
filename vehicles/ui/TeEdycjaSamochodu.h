#pragma once
// "Edycja samochodu": every element of one car on three pages, its own copies of the
// owner and user, the depreciation schedule, the loan and the mileage record.

#include <QDialog>

#include "vehicles/EdycjaSamochodu.h"
#include "vehicles/ui/FormularzSamochodu.h"

class QPushButton;
class QStackedWidget;
class QToolButton;

namespace drogowid {

class TSamochod;
class TqpdHtmlLabel;
class TqpdTabSetFlat;

class TeEdycjaSamochodu : public QDialog {
  Q_OBJECT

 public:
  explicit TeEdycjaSamochodu(TSamochod& samochod, QWidget* rodzic = nullptr);

  FormularzSamochodu pola;
  TqpdTabSetFlat* ts;
  QStackedWidget* strony;
  TqpdHtmlLabel* lbWlasciciel;
  TqpdHtmlLabel* lbUzytkownik;
  QToolButton* QpdRxSpeedButton5;  // owner's "edytuj"
  QToolButton* QpdRxSpeedButton9;  // user's "edytuj"
  QPushButton* bAmortyzacja;
  QPushButton* bSplaty;
  QPushButton* qpdColorButton2;
  QPushButton* bZapisz;
  QPushButton* bAnuluj;

  EdycjaSamochoduLogika& Logika() { return logika_; }
  void bAmortyzacjaClick();
  void bSplatyClick();
  void bZapiszClick();

 private:
  void PokazKarty();

  EdycjaSamochoduLogika logika_;
};

}  // namespace drogowid
