#include "app/ui/TeDm_Splash.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "app/ui/Obrazki.h"
#include "base/Daty.h"
#include "base/Dialogi.h"
#include "startup/StartAplikacji.h"
#include "widgets/ui/TekstQt.h"

namespace drogowid {

TeDm_Splash& TeDm_Splash::Okno() {
  static auto* okno = new TeDm_Splash;  // lives until the program ends
  return *okno;
}

TeDm_Splash::TeDm_Splash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("TeDm_Splash"));
  setWindowTitle(QStringLiteral("Splash"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setStyleSheet(QStringLiteral("TeDm_Splash { background: white; border: 1px solid #1f4e8c; }"));
  setAutoFillBackground(true);
  const auto& info = Informacje();

  auto* logo = new QLabel(this);
  logo->setPixmap(ObrazekAplikacji("logo", QSize(96, 64)));
  auto* produkt = new QLabel(
      QStringLiteral("<b><font size=\"+2\">%1</font></b>").arg(DoQt(info.produkt).toHtmlEscaped()),
      this);
  auto* opis = new QLabel(DoQt(info.opis), this);
  auto* wersja = new QLabel(QStringLiteral("   wersja ") + DoQt(info.wersja), this);
  auto* data = new QLabel(QStringLiteral("   z ") + DoQt(info.data), this);
  lbCo_ = new QLabel(QStringLiteral(" Odczytuję dane..."), this);
  lbCo_->setObjectName(QStringLiteral("lbCo"));
  progressBar1_ = new QProgressBar(this);
  progressBar1_->setObjectName(QStringLiteral("ProgressBar1"));
  progressBar1_->setTextVisible(false);
  progressBar1_->setVisible(false);
  lbIleJeszcze_ = new QLabel(this);
  lbIleJeszcze_->setObjectName(QStringLiteral("lbIleJeszcze"));
  lbIleJeszcze_->setVisible(false);

  auto* wersje = new QVBoxLayout;
  for (auto* l : {produkt, opis, wersja, data}) wersje->addWidget(l);
  auto* gora = new QHBoxLayout;
  gora->addWidget(logo, 0, Qt::AlignTop);
  gora->addLayout(wersje, 1);
  auto* uklad = new QVBoxLayout(this);
  uklad->addLayout(gora);
  uklad->addWidget(lbCo_);
  uklad->addWidget(progressBar1_);
  uklad->addWidget(lbIleJeszcze_);
  setFixedWidth(400);

  timer1_ = new QTimer(this);
  timer1_->setInterval(500);
  connect(timer1_, &QTimer::timeout, this, &TeDm_Splash::Tyknij);
}

void TeDm_Splash::Pokaz() {
  if (isVisible()) return;
  adjustSize();
  if (const QScreen* ekran = QApplication::primaryScreen())
    move(ekran->availableGeometry().center() - rect().center());
  show();
}

void TeDm_Splash::Status(const std::string& tekst) {
  Pokaz();
  lbCo_->setText(DoQt(tekst));
  start_ = Teraz();
  timer1_->start();
  repaint();
}

void TeDm_Splash::StatusPusty() {
  Pokaz();
  repaint();
}

void TeDm_Splash::Postep(double pozycja, double maksimum) {
  Pokaz();
  timer1_->stop();
  progressBar1_->setVisible(true);
  // The bar counts in whole steps; a range that large is scaled down.
  const double skala = maksimum > 1e9 ? maksimum / 1e9 : 1;
  progressBar1_->setRange(0, static_cast<int>(maksimum > 0 ? maksimum / skala : 0));
  progressBar1_->setValue(static_cast<int>(pozycja > 0 ? pozycja / skala : 0));
  ostatniaPozycja_ = pozycja;
  if (start_ == 0) start_ = Teraz();
  const std::string ile = drogowid::TekstIleJeszcze(start_, Teraz(), pozycja, maksimum);
  if (!ile.empty()) {
    lbIleJeszcze_->setText(DoQt(ile));
    lbIleJeszcze_->setVisible(true);
  }
  repaint();
  QApplication::processEvents();
}

void TeDm_Splash::Koniec() {
  timer1_->setInterval(10);
  timer1_->start();
  progressBar1_->setVisible(false);
}

void TeDm_Splash::Tyknij() {
  if (tag_ < 1) timer1_->stop();
  --tag_;
  if (isVisible()) hide();
}

QString TeDm_Splash::TekstStatusu() const {
  return lbCo_->text();
}
QString TeDm_Splash::TekstIleJeszcze() const {
  return lbIleJeszcze_->isVisible() ? lbIleJeszcze_->text() : QString();
}
bool TeDm_Splash::PasekWidoczny() const {
  return progressBar1_->isVisible();
}

}  // namespace drogowid
