#pragma once
// The restore window: the files of one archive with their targets, ticked to restore.

#include <QDialog>

#include "maintenance/KopieZapasowe.h"

class QPushButton;

namespace drogowid {

class TqpdHTMListbox;

class TeQpdCabRozpakuj : public QDialog {
  Q_OBJECT

 public:
  explicit TeQpdCabRozpakuj(const std::string& archiwum, QWidget* rodzic = nullptr);

  OdtwarzanieZArchiwum& Logika() { return logika_; }

  TqpdHTMListbox* lbPliki;
  QPushButton* bOdtworzZaznaczone;
  QPushButton* bOdtworzWskazany;
  QPushButton* bZamknij;

  void bOdtworzZaznaczoneClick();
  // The selected line's link: that file alone.
  void bOdtworzWskazanyClick();

 private:
  OdtwarzanieZArchiwum logika_;
};

// Shows the window; true when a file was restored through a line's link.
bool PokazOdtwarzanie(const std::string& archiwum);

}  // namespace drogowid
