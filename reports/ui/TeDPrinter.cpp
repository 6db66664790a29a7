#include "reports/ui/TeDPrinter.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPicture>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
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

// The sheet lying on a grey desk, with a shadow below and to the right.
constexpr int kBlat = 16;
constexpr int kCien = 5;

class Strona final : public QWidget {
 public:
  using QWidget::QWidget;

  // The sheet's place inside the widget.
  QRect Arkusz() const { return rect().adjusted(kBlat, kBlat, -kBlat - kCien, -kBlat - kCien); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), KolorBlatu());
    const QRect arkusz = Arkusz();
    p.fillRect(arkusz.translated(kCien, kCien), QColor(70, 70, 70));
    p.fillRect(arkusz, Qt::white);
    p.setPen(QColor(40, 40, 40));
    p.drawRect(arkusz.adjusted(-1, -1, 0, 0));
    RysujStronePodgladu(p, arkusz);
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

QColor KolorBlatu() {
  return {128, 128, 128};
}

double DpiPodgladu(const QScreen* ekran) {
  // The screen's real density makes 100 % the sheet's true size; a screen that reports
  // none (or nonsense) is taken as the usual 96 pixels per inch.
  const double dpi = ekran ? ekran->physicalDotsPerInchX() : 0;
  return dpi >= 50 && dpi <= 600 ? dpi : 96.0;
}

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
  // Maximised; without a window manager that honours it, as large as the screen.
  if (const QScreen* ekran = QGuiApplication::primaryScreen())
    resize(ekran->availableGeometry().size());
  setWindowState(Qt::WindowMaximized);
  auto* Panel1 = new QWidget(this);
  bDrukuj = new QPushButton(U("&Drukuj"), Panel1);
  bDrukuj->setDefault(true);
  bPoprzedniaStrona = new QPushButton(U("<"), Panel1);
  bPoprzedniaStrona->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
  bPoprzedniaStrona->setToolTip(U("Poprzednia strona (PgUp)"));
  bTaStrona = new QPushButton(U("  strona 1 z 1  "), Panel1);
  bNastepnaStrona = new QPushButton(U(">"), Panel1);
  bNastepnaStrona->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
  bNastepnaStrona->setLayoutDirection(Qt::RightToLeft);  // the arrow after the number
  bNastepnaStrona->setToolTip(U("Następna strona (PgDown)"));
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
  sb->setAlignment(Qt::AlignCenter);
  QPalette blat = sb->palette();
  blat.setColor(QPalette::Window, KolorBlatu());
  sb->setPalette(blat);
  sb->setBackgroundRole(QPalette::Window);
  pb = new Strona;
  sb->setWidget(pb);
  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(Panel1);
  uklad->addWidget(sb, 1);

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
  // Pages are recorded at 96 pixels per inch.
  const double skala = z / 100.0 * DpiPodgladu(screen()) / 96.0;
  const QRect s = Drukarka().ProstokatStrony();
  pb->resize(static_cast<int>(std::lround(s.width() * skala)) + 2 * kBlat + kCien,
             static_cast<int>(std::lround(s.height() * skala)) + 2 * kBlat + kCien);
  pb->update();
}

void TeDPrinter::PokazPodpisy() {
  const PodpisyStron p =
      PodpiszStrony(Drukarka().BiezacaStrona() + 1, static_cast<int>(Drukarka().Strony().size()));
  bPoprzedniaStrona->setText(QString::fromStdString(p.poprzednia));
  bTaStrona->setText(QString::fromStdString(p.ta));
  bNastepnaStrona->setText(QString::fromStdString(p.nastepna));
  // No page that way: the arrow stays, greyed.
  bPoprzedniaStrona->setEnabled(Drukarka().BiezacaStrona() > 0);
  bNastepnaStrona->setEnabled(Drukarka().BiezacaStrona() + 1 <
                              static_cast<int>(Drukarka().Strony().size()));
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
