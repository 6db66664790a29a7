#pragma once
// "Import faktur KSeF": every invoice found, its car, amounts, kind and status; the user
// ticks what to add, picks a car for an invoice that names none, changes a kind, and
// saves once (all or nothing). The rules are ImportFaktur's; this window only binds them.

#include <QDialog>

class QLabel;
class QPushButton;
class QTableWidget;

namespace drogowid {

class ImportFaktur;
class tQpdList;

class TeImportFaktur : public QDialog {
  Q_OBJECT

 public:
  explicit TeImportFaktur(ImportFaktur& import, QWidget* rodzic = nullptr);

  QTableWidget* sg;
  QLabel* lbIle;
  QPushButton* bDodajPliki;
  QPushButton* bDodajFolder;
  QPushButton* bOK;
  QPushButton* bAnuluj;

  void Wypelnij();
  // "Zapisz": the ticked invoices added and every base saved; the window closes.
  void OKClick();

  enum Kolumna {
    kZaznacz,
    kPlik,
    kNumer,
    kSprzedawca,
    kData,
    kSamochod,
    kNetto,
    kVat,
    kBrutto,
    kRodzaj,
    kStan
  };

 private:
  ImportFaktur& import_;
  bool wypelniam_ = false;
};

// The window on the invoices the user picks, the costs' car offered for those that name
// none; true when something was added and saved.
bool PokazImportFaktur(tQpdList* koszty, QWidget* rodzic);

}  // namespace drogowid
