#pragma once
// "Opcje kopii zapasowych": the large and small backup options and the list of backups
// to restore from. The options are taken from the controls and saved when it closes.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace drogowid {

class TqpdHTMListbox;
class TqpdHtmlLabel;

class TeOpcjeKopiiZapasowych : public QDialog {
  Q_OBJECT

 public:
  explicit TeOpcjeKopiiZapasowych(bool zakladkaOdtwarzania, QWidget* rodzic = nullptr);

  QTabWidget* pcKopie;
  QComboBox* cbFolder;
  QPushButton* bPokazFolder;
  QCheckBox* cbDuze;
  QSpinBox* seCoDni;
  QRadioButton* rbDuzeAutomatycznie;
  QRadioButton* rbDuzeZapytaj;
  QRadioButton* rbDuzeNie;
  QSpinBox* seDuzePoDniach;
  QCheckBox* cbMale;
  QRadioButton* rbMaleAutomatycznie;
  QRadioButton* rbMaleNie;
  QSpinBox* seMalePoDniach;
  TqpdHtmlLabel* lbKopieW;
  TqpdHTMListbox* lbKopie;
  QPushButton* bOdtworz;
  QCheckBox* cbKopiaPrzed;

  // Fills the restore tab's list from the backup folder.
  void WypelnijKopie();
  // Restores from the selected backup (its "Odtwórz z tej kopii").
  void bOdtworzClick();

 protected:
  void done(int wynik) override;

 private:
  void PokazOpcje();
  void ZapiszZKontrolek();
};

// The options window; true when closed with OK.
bool ShowBackupOptions(bool zakladkaOdtwarzania);

}  // namespace drogowid
