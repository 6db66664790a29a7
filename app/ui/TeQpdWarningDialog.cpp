#include "app/ui/TeQpdWarningDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "app/ui/Obrazki.h"
#include "base/Kodowanie.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdHtmlLabel.h"
#include "widgets/ui/TqpdInfoLabel.h"

namespace drogowid {
namespace {

QLabel* Ikona(QWidget* rodzic, const char* nazwa, const char* obrazek, bool widoczna) {
  auto* l = new QLabel(rodzic);
  l->setObjectName(QLatin1String(nazwa));
  l->setPixmap(ObrazekAplikacji(obrazek, QSize(32, 32)));
  l->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  l->setVisible(widoczna);
  return l;
}

QString Wiersze(const std::string& tekst) {
  QString s = DoQt(tekst);
  s.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  return s;
}

}  // namespace

TeQpdWarningDialog::TeQpdWarningDialog(const ZadanieKomunikatu& zadanie, QWidget* rodzic)
    : QDialog(rodzic), zadanie_(zadanie) {
  setObjectName(QStringLiteral("TeQpdWarningDialog"));
  setWindowTitle(zadanie.tytul.empty() ? QStringLiteral("Uwaga!") : DoQt(zadanie.tytul));
  odpowiedz_.wynik = WynikDialogu::Anuluj;

  auto* iInfo = Ikona(this, "iInfo", "info", zadanie.ikonaInfo);
  auto* iStop = Ikona(this, "iStop", "stop", zadanie.ikonaStop);
  auto* iWykrzyknik = Ikona(this, "iWykrzyknik", "wykrzyknik", zadanie.ikonaWykrzyknik);
  auto* iQuestion = Ikona(this, "iQuestion", "pytanie", zadanie.ikonaPytanie);

  auto* panelLB = new QWidget(this);
  panelLB->setObjectName(QStringLiteral("panelLB"));
  lb_ = new TqpdHtmlLabel(DoQt(zadanie.tresc), panelLB);
  lb_->setObjectName(QStringLiteral("lb"));
  lb_->setMinimumWidth(320);
  auto* uklPanelu = new QVBoxLayout(panelLB);
  uklPanelu->setContentsMargins(4, 4, 4, 4);
  uklPanelu->addWidget(lb_);
  uklPanelu->addStretch();

  auto* lewe = new QVBoxLayout;
  lewe->addWidget(iInfo);
  lewe->addWidget(iStop);
  lewe->addStretch();
  auto* prawe = new QVBoxLayout;
  prawe->addWidget(iWykrzyknik);
  prawe->addWidget(iQuestion);
  prawe->addStretch();
  auto* gora = new QHBoxLayout;
  gora->addLayout(lewe);
  gora->addWidget(panelLB, 1);
  gora->addLayout(prawe);

  lbCzas_ = new QLabel(Wiersze(TekstBezOdliczania()), this);
  lbCzas_->setObjectName(QStringLiteral("lbCzas"));
  lbCzas_->setVisible(false);
  lbCzas_->installEventFilter(this);

  lbInfo_ = new TqpdInfoLabel(this);
  lbInfo_->setObjectName(QStringLiteral("lbInfo"));
  lbInfo_->setToolTip(DoQt(cp("naciśnij, aby zobaczyć dodatkowe informacje")));
  lbInfo_->UstawInfoText(Wiersze(zadanie.info).split(QLatin1Char('\n')));
  lbInfo_->setVisible(!zadanie.info.empty());
  lbInfo_->installEventFilter(this);

  cbDontShowAgain_ = new QCheckBox(DoQt(cp("nie pokazuj więcej takich informacji")), this);
  cbDontShowAgain_->setObjectName(QStringLiteral("cbDontShowAgain"));
  cbDontShowAgain_->setVisible(zadanie.widocznyNiePokazuj);
  connect(cbDontShowAgain_, &QCheckBox::toggled, this, [this](bool stan) {
    odpowiedz_.niePokazuj = stan;
    ZapiszNiePokazuj(stan);
  });

  bOK_ = new QPushButton(DoQt(zadanie.przyciskOK), this);
  bOK_->setObjectName(QStringLiteral("bOK"));
  bOK_->setDefault(true);
  connect(bOK_, &QPushButton::clicked, this, [this] {
    odpowiedz_.wynik = WynikDialogu::OK;
    accept();
  });
  bAnuluj_ = new QPushButton(DoQt(zadanie.przyciskAnuluj), this);
  bAnuluj_->setObjectName(QStringLiteral("bAnuluj"));
  bAnuluj_->setVisible(zadanie.widocznyAnuluj);
  // A question that deletes or overwrites data answers "Nie" to a hasty Enter.
  if (zadanie.destrukcyjny && zadanie.widocznyAnuluj) {
    bOK_->setDefault(false);
    bAnuluj_->setDefault(true);
  }
  connect(bAnuluj_, &QPushButton::clicked, this, [this] {
    odpowiedz_.wynik = WynikDialogu::Anuluj;
    reject();
  });
  bStoj_ = new QPushButton(QStringLiteral("?"), this);
  bStoj_->setObjectName(QStringLiteral("bStoj"));
  bStoj_->setVisible(false);
  bStoj_->setFixedWidth(28);
  connect(bStoj_, &QPushButton::clicked, this, &TeQpdWarningDialog::ZatrzymajOdliczanie);

  gauge1_ = new QProgressBar(this);
  gauge1_->setObjectName(QStringLiteral("Gauge1"));
  gauge1_->setRange(0, 100);
  gauge1_->setTextVisible(false);
  gauge1_->setMaximumHeight(6);
  gauge1_->setToolTip(
      DoQt(cp("Ten wskaźnik pokazuje, za kiedy okienko zamknie się samo tak, "
              "jakbyś nacisnął przycisk OK.")));
  gauge1_->setVisible(false);

  auto* dol = new QHBoxLayout;
  dol->addWidget(lbInfo_);
  dol->addWidget(cbDontShowAgain_);
  dol->addWidget(lbCzas_, 1);
  dol->addWidget(bStoj_);
  dol->addWidget(bOK_);
  dol->addWidget(bAnuluj_);

  auto* uklad = new QVBoxLayout(this);
  uklad->addLayout(gora, 1);
  uklad->addWidget(gauge1_);
  uklad->addLayout(dol);
  uklad->setSizeConstraint(QLayout::SetMinimumSize);

  timer1_ = new QTimer(this);
  timer1_->setInterval(1000 / TykniecNaSekunde);
  connect(timer1_, &QTimer::timeout, this, &TeQpdWarningDialog::Tyknij);
}

OdpowiedzKomunikatu TeQpdWarningDialog::Pokaz() {
  exec();
  return odpowiedz_;
}

void TeQpdWarningDialog::DopasujDoTekstu() {
  // A window's layout leaves the text's height for its width to us.
  layout()->activate();
  const int szerokosc = std::clamp(sizeHint().width(), minimumSizeHint().width(), 560);
  const int wysokosc = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(szerokosc)
                                                     : sizeHint().height();
  resize(szerokosc, std::max(wysokosc, minimumSizeHint().height()));
}

void TeQpdWarningDialog::showEvent(QShowEvent* e) {
  DopasujDoTekstu();
  QDialog::showEvent(e);
  gauge1_->setVisible(false);
  QApplication::beep();
  raise();
  activateWindow();
  if (zadanie_.tykniecia >= 0) {
    timer1_->start();
    Tyknij();
  }
}

void TeQpdWarningDialog::Tyknij() {
  if (zadanie_.tykniecia < 0) return;
  const auto stan = OdliczanieKomunikatu(zadanie_.tykniecia, uplynelo_);
  gauge1_->setValue(stan.postep);
  gauge1_->setVisible(stan.widocznyWskaznik);
  bStoj_->setVisible(stan.widocznyStop);
  lbCzas_->setVisible(stan.widocznyStop);
  lbCzas_->setText(Wiersze(stan.czas));
  if (stan.koniec) ZamknijSamo(true);
  ++uplynelo_;
}

void TeQpdWarningDialog::ZatrzymajOdliczanie() {
  timer1_->stop();
  zadanie_.tykniecia = -1;
  gauge1_->setVisible(false);
  bStoj_->setVisible(false);
  lbCzas_->setText(Wiersze(TekstBezOdliczania()));
}

bool TeQpdWarningDialog::OdliczanieTrwa() const {
  return timer1_->isActive();
}

void TeQpdWarningDialog::ZamknijSamo(bool minalCzas) {
  timer1_->stop();
  odpowiedz_.minalCzas = minalCzas;
  odpowiedz_.utrataAktywnosci = !minalCzas;
  odpowiedz_.wynik = WynikBezOdpowiedzi(zadanie_);
  done(odpowiedz_.wynik == WynikDialogu::OK ? Accepted : Rejected);
}

void TeQpdWarningDialog::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() != QEvent::ActivationChange || !isVisible()) return;
  if (isActiveWindow()) {
    bylAktywny_ = true;
    (bAnuluj_->isDefault() ? bAnuluj_ : bOK_)->setFocus();
    DopasujDoTekstu();
    return;
  }
  // Another window of the program took the activation; a window opened over ours (the
  // info text) does not count, nor does the focus leaving the program.
  QWidget* aktywne = QApplication::activeWindow();
  if (!bylAktywny_ || !aktywne) return;
  for (QWidget* w = aktywne; w; w = w->parentWidget())
    if (w == this) return;
  ZamknijSamo(false);
}

void TeQpdWarningDialog::mousePressEvent(QMouseEvent* e) {
  ZatrzymajOdliczanie();
  QDialog::mousePressEvent(e);
}

bool TeQpdWarningDialog::eventFilter(QObject* obiekt, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress) {
    // The info text opens over the dialog: the countdown waits for the user.
    if (obiekt == lbCzas_ || obiekt == lbInfo_) ZatrzymajOdliczanie();
  }
  return QDialog::eventFilter(obiekt, e);
}

}  // namespace drogowid
