#pragma once
// "Nowy samochód": a new car with its owner and user taken from the parties base.

#include <QDialog>

#include "vehicles/EdycjaSamochodu.h"
#include "vehicles/ui/FormularzSamochodu.h"

class QPushButton;
class QToolButton;

namespace drogowid {

class TqpdHTMLComboBox;

class TeNowySamochod : public QDialog {
  Q_OBJECT

 public:
  explicit TeNowySamochod(QWidget* rodzic = nullptr);

  FormularzSamochodu pola;
  TqpdHTMLComboBox* cbWlasciciel;
  TqpdHTMLComboBox* cbUzytkownik;
  // Owner's: edytuj, dodaj nowego, wyszukaj, przeglądaj i wyszukuj; then the user's.
  QToolButton *QpdRxSpeedButton5, *QpdRxSpeedButton6, *QpdRxSpeedButton7, *QpdRxSpeedButton13;
  QToolButton *QpdRxSpeedButton9, *QpdRxSpeedButton3, *QpdRxSpeedButton2, *QpdRxSpeedButton1;
  QPushButton* bZapisz;
  QPushButton* bAnuluj;

  NowySamochodLogika& Logika() { return logika_; }
  void bZapiszClick();

 private:
  void PokazStrony();

  NowySamochodLogika logika_;
};

}  // namespace drogowid
