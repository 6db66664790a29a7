#pragma once
// The preview window "Podgląd wydruku": pages through the recorded pages of a job,
// zooms, saves a page (as SVG or a bitmap) and prints all pages.

#include <QDialog>

class QColor;
class QComboBox;
class QScreen;
class QMenu;
class QPainter;
class QPrinter;
class QPushButton;
class QScrollArea;

namespace drogowid {

class TeDPrinter : public QDialog {
  Q_OBJECT

 public:
  explicit TeDPrinter(QWidget* rodzic = nullptr);

  void FormShow();
  void RefreshZoom();
  void bPoprzedniaStronaClick();
  void bNastepnaStronaClick();
  void Zachowajdopliku1Click();
  void mapbitow1Click();
  void Wydrukuj1Click();

  QPushButton* bDrukuj;
  QPushButton* bPoprzedniaStrona;
  QPushButton* bTaStrona;
  QPushButton* bNastepnaStrona;
  QComboBox* cbZOOM;
  QPushButton* bZamknij;
  QScrollArea* sb;
  QWidget* pb;
  QMenu* pmOpcje;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void Przewin(bool pionowo, int kierunek);
  void PokazPodpisy();
  void ZmienStrone(int o);
};

// The grey of the desk around the previewed sheet.
QColor KolorBlatu();
// Pixels per inch that make the preview's 100 % the sheet's true size on the screen.
double DpiPodgladu(const QScreen* ekran);

// Draws the current page of the engine, stretched over `cel`.
void RysujStronePodgladu(QPainter& p, const QRect& cel);
// Prints every recorded page on the printer's printable area (as "PW-" + the document's
// title); the job then counts as printed.
void DrukujStronyPodgladu(QPrinter& drukarka);

}  // namespace drogowid
