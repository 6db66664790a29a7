#include "reports/ui/TeDPrinter.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSvgGenerator>
#include <QVBoxLayout>

#include <cmath>

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "reports/OknaWydruku.h"
#include "reports/ui/Drukarka.h"
#include "store/Foldery.h"

namespace drogowid {
namespace {

QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

class Strona final : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    RysujStronePodgladu(p, rect());
  }
};

QPicture* Biezaca() {
  TDrukarka& d = Drukarka();
  const int i = d.BiezacaStrona();
  if (i < 0 || i >= static_cast<int>(d.Strony().size())) return nullptr;
  return d.Strony()[static_cast<size_t>(i)].get();
}

std::string ZapytajPlik(const char* nazwa, const char* filtr) {
  ZadaniePliku z;
  z.doZapisu = true;
  z.podpis = cp("Zapisz podgląd do pliku");
  z.nazwa = nazwa;
  z.filtr = cp(filtr);
  z.folder = DoSystemuPlikow(FolderDokumentow());
  return Uzytkownik().Plik(z).value_or("");
}

}  // namespace

void RysujStronePodgladu(QPainter& p, const QRect& cel) {
  QPicture* strona = Biezaca();
  if (!strona) return;
  const QRect s = Drukarka().ProstokatStrony();
  if (s.width() <= 0 || s.height() <= 0) return;
  p.save();
  p.translate(cel.topLeft());
  // A picture played on a device of another resolution is scaled by Qt itself.
  const QPaintDevice* urzadzenie = p.device();
  const double kx =
      urzadzenie ? static_cast<double>(strona->logicalDpiX()) / urzadzenie->logicalDpiX() : 1;
  const double ky =
      urzadzenie ? static_cast<double>(strona->logicalDpiY()) / urzadzenie->logicalDpiY() : 1;
  p.scale(kx * cel.width() / s.width(), ky * cel.height() / s.height());
  p.translate(-s.topLeft());
  p.drawPicture(0, 0, *strona);
  p.restore();
}

TeDPrinter::TeDPrinter(QWidget* rodzic) : QDialog(rodzic) {
  setWindowTitle(U("Podgląd wydruku"));
  setObjectName(QStringLiteral("TeDPrinter"));
  setWindowState(Qt::WindowMaximized);
  auto* Panel1 = new QWidget(this);
  bDrukuj = new QPushButton(U("&Drukuj"), Panel1);
  bDrukuj->setDefault(true);
  bPoprzedniaStrona = new QPushButton(U("<"), Panel1);
  bTaStrona = new QPushButton(U("  strona 1 z 1  "), Panel1);
  bNastepnaStrona = new QPushButton(U(">"), Panel1);
  cbZOOM = new QComboBox(Panel1);
  for (const auto& z : PozycjePowiekszenia()) cbZOOM->addItem(QString::fromStdString(z));
  bZamknij = new QPushButton(U("&Zamknij"), Panel1);
  auto* naglowek = new QPushButton(U("Podgląd wydruku"), Panel1);
  naglowek->setFlat(true);
  naglowek->setObjectName(QStringLiteral("qpdClickableLabel1"));
  auto* pasek = new QHBoxLayout(Panel1);
  for (QWidget* w : {static_cast<QWidget*>(bDrukuj), static_cast<QWidget*>(bPoprzedniaStrona),
                     static_cast<QWidget*>(bTaStrona), static_cast<QWidget*>(bNastepnaStrona),
                     static_cast<QWidget*>(cbZOOM), static_cast<QWidget*>(naglowek)})
    pasek->addWidget(w);
  pasek->addStretch();
  pasek->addWidget(bZamknij);
  sb = new QScrollArea(this);
  sb->setBackgroundRole(QPalette::Base);
  sb->setAlignment(Qt::AlignCenter);
  pb = new Strona;
  sb->setWidget(pb);
  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(Panel1);
  uklad->addWidget(sb, 1);
  setAutoFillBackground(true);
  QPalette biala = palette();
  biala.setColor(QPalette::Window, Qt::white);
  setPalette(biala);

  pmOpcje = new QMenu(this);
  const auto dodaj = [this](const char* napis, QKeySequence klawisz, bool ukryta, auto akcja) {
    QAction* a = pmOpcje->addAction(U(napis));
    a->setShortcut(klawisz);
    a->setShortcutContext(Qt::WindowShortcut);
    a->setVisible(!ukryta);
    addAction(a);  // hidden items still answer to their keys
    connect(a, &QAction::triggered, this, akcja);
    return a;
  };
  dodaj("Wyżej", Qt::Key_Up, true, [this] { Przewin(true, -1); });
  dodaj("Niżej", Qt::Key_Down, true, [this] { Przewin(true, 1); });
  dodaj("W prawo", Qt::Key_Right, true, [this] { Przewin(false, 1); });
  dodaj("W lewo", Qt::Key_Left, true, [this] { Przewin(false, -1); });
  dodaj("Poprzednia strona", Qt::Key_PageUp, false, [this] { bPoprzedniaStronaClick(); });
  dodaj("Następna strona", Qt::Key_PageDown, false, [this] { bNastepnaStronaClick(); });
  pmOpcje->addSeparator();
  QMenu* zachowaj = pmOpcje->addMenu(U("Zachowaj jako"));
  connect(zachowaj->addAction(U("prosty EMF...")), &QAction::triggered, this,
          [this] { Zachowajdopliku1Click(); });
  connect(zachowaj->addAction(U("mapę bitową...")), &QAction::triggered, this,
          [this] { mapbitow1Click(); });
  connect(pmOpcje->addAction(U("Wydrukuj")), &QAction::triggered, this,
          [this] { Wydrukuj1Click(); });
  pmOpcje->addSeparator();
  QAction* zamknij = pmOpcje->addAction(U("Zamknij"));
  zamknij->setShortcut(Qt::Key_Escape);
  connect(zamknij, &QAction::triggered, this, &QDialog::reject);
  for (QWidget* w : {static_cast<QWidget*>(this), pb}) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w, &QWidget::customContextMenuRequested, this,
            [this, w](const QPoint& p) { pmOpcje->popup(w->mapToGlobal(p)); });
  }
  connect(naglowek, &QPushButton::clicked, this, [this, naglowek] {
    pmOpcje->popup(naglowek->mapToGlobal(QPoint(0, naglowek->height())));
  });

  connect(bDrukuj, &QPushButton::clicked, this, [this] { Wydrukuj1Click(); });
  connect(bPoprzedniaStrona, &QPushButton::clicked, this, [this] { bPoprzedniaStronaClick(); });
  connect(bTaStrona, &QPushButton::clicked, this, [this] { bNastepnaStronaClick(); });
  connect(bNastepnaStrona, &QPushButton::clicked, this, [this] { bNastepnaStronaClick(); });
  connect(cbZOOM, &QComboBox::currentIndexChanged, this, [this] { RefreshZoom(); });
  connect(bZamknij, &QPushButton::clicked, this, &QDialog::reject);
}

void TeDPrinter::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  FormShow();
}

void TeDPrinter::FormShow() {
  cbZOOM->setCurrentIndex(IndeksPowiekszenia100());
  PokazPodpisy();
  RefreshZoom();
}

void TeDPrinter::RefreshZoom() {
  const int z = ProcentPowiekszenia(cbZOOM->currentIndex());
  if (z == 0) return;
  const QRect s = Drukarka().ProstokatStrony();
  pb->resize(static_cast<int>(std::lround(s.width() * z / 100.0)),
             static_cast<int>(std::lround(s.height() * z / 100.0)));
  pb->update();
}

void TeDPrinter::PokazPodpisy() {
  const PodpisyStron p =
      PodpiszStrony(Drukarka().BiezacaStrona() + 1, static_cast<int>(Drukarka().Strony().size()));
  bPoprzedniaStrona->setText(QString::fromStdString(p.poprzednia));
  bTaStrona->setText(QString::fromStdString(p.ta));
  bNastepnaStrona->setText(QString::fromStdString(p.nastepna));
}

void TeDPrinter::ZmienStrone(int o) {
  TDrukarka& d = Drukarka();
  if (!Biezaca()) Blad(cp("Błąd wewnętrzny EMF315."));
  const int nowa = d.BiezacaStrona() + o;
  if (nowa >= 0 && nowa < static_cast<int>(d.Strony().size())) d.BiezacaStrona() = nowa;
  pb->update();
  PokazPodpisy();
}

void TeDPrinter::bPoprzedniaStronaClick() {
  ZmienStrone(-1);
}

void TeDPrinter::bNastepnaStronaClick() {
  ZmienStrone(1);
}

void TeDPrinter::Przewin(bool pionowo, int kierunek) {
  QScrollBar* s = pionowo ? sb->verticalScrollBar() : sb->horizontalScrollBar();
  if (s) s->setValue(s->value() + kierunek * s->singleStep());
}

void TeDPrinter::Zachowajdopliku1Click() {
  const std::string plik = ZapytajPlik("Podgląd wydruku.svg", "svg: Obraz wektorowy|*.svg");
  if (plik.empty() || !Biezaca()) return;
  const QRect s = Drukarka().ProstokatStrony();
  QSvgGenerator svg;
  svg.setFileName(QString::fromStdString(plik));
  svg.setSize(s.size());
  svg.setViewBox(QRect(QPoint(0, 0), s.size()));
  svg.setResolution(96);
  svg.setTitle(U("Podgląd wydruku"));
  QPainter p(&svg);
  RysujStronePodgladu(p, QRect(QPoint(0, 0), s.size()));
}

void TeDPrinter::mapbitow1Click() {
  const std::string plik = ZapytajPlik("Podgląd wydruku.bmp", "bmp: Mapy bitowe Windows|*.bmp");
  if (plik.empty()) return;
  UstawKursor(kursor::Klepsydra);
  const QRect s = Drukarka().ProstokatStrony();
  QImage obraz(s.size(), QImage::Format_RGB32);
  obraz.fill(Qt::white);
  {
    QPainter p(&obraz);
    RysujStronePodgladu(p, QRect(QPoint(0, 0), s.size()));
  }
  // 16 colours, as the bitmap of the suite's preview.
  QList<QRgb> kolory;
  for (const Qt::GlobalColor c :
       {Qt::black, Qt::darkRed, Qt::darkGreen, Qt::darkYellow, Qt::darkBlue, Qt::darkMagenta,
        Qt::darkCyan, Qt::gray, Qt::darkGray, Qt::red, Qt::green, Qt::yellow, Qt::blue, Qt::magenta,
        Qt::cyan, Qt::white})
    kolory.push_back(QColor(c).rgb());
  const bool ok = obraz.convertToFormat(QImage::Format_Indexed8, kolory)
                      .save(QString::fromStdString(plik), "BMP");
  UstawKursor(kursor::Domyslny);
  if (!ok) Blad(cp("Nie udało się zapisać pliku ") + Utf8NaCp1250(plik).value_or(""));
}

void TeDPrinter::Wydrukuj1Click() {
  if (!PotwierdzDrukZPodgladu(Dzis())) return;
  QPrinter& drukarka = Drukarka().Drukarka();
  QPrintDialog pd(&drukarka, this);
  if (pd.exec() != QDialog::Accepted) return;
  DrukujStronyPodgladu(drukarka);
  reject();
}

void DrukujStronyPodgladu(QPrinter& drukarka) {
  TDrukarka& d = Drukarka();
  drukarka.setDocName(QStringLiteral("PW-") + drukarka.docName());
  QPainter p;
  if (!p.begin(&drukarka)) Blad(cp("Nie udało się rozpocząć drukowania."));
  const QRect strona = drukarka.pageRect(QPrinter::DevicePixel).toRect();
  const QRect cel(0, 0, strona.width(), strona.height());
  const int biezaca = d.BiezacaStrona();
  for (size_t i = 0; i < d.Strony().size(); ++i) {
    if (i) drukarka.newPage();
    d.BiezacaStrona() = static_cast<int>(i);
    RysujStronePodgladu(p, cel);
  }
  d.BiezacaStrona() = biezaca;
  p.end();
  d.podglad = false;
  d.wydrukowano = true;
}

}  // namespace drogowid
