#pragma once
// "Importuj z pliku CSV...": the trips or costs a CSV file holds, shown before they are
// added to the car's list; the column names can be mapped and the preview refreshed.

#include <QDialog>

#include <map>
#include <string>

#include "vehicles/ImportWpisow.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace drogowid {

class tQpdList;

class TeImportWpisow : public QDialog {
  Q_OBJECT

 public:
  TeImportWpisow(RodzajWpisow rodzaj, std::string bajty, const std::string& nazwaPliku,
                 tQpdList& lista, QWidget* rodzic = nullptr);

  QLabel* lbWynik;
  QLineEdit* eKolumny;
  QTableWidget* sg;
  QPushButton* bOK;
  QPushButton* bAnuluj;

  // Reads the file again with the column names typed.
  void Odswiez();
  // The records the preview shows (none after an error).
  ImportWpisow& Import() { return import_; }

 private:
  RodzajWpisow rodzaj_;
  std::string bajty_;
  tQpdList& lista_;
  ImportWpisow import_;
};

// Asks for a CSV file, shows its records and, on OK, adds them to `lista` and saves all
// databases. True when records were added.
bool ImportujWpisyZCsv(RodzajWpisow rodzaj, tQpdList& lista, QWidget* rodzic);

}  // namespace drogowid
