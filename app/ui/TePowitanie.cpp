#include "app/ui/TePowitanie.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/Powitanie.h"
#include "base/Kodowanie.h"
#include "parties/BazaDanych.h"
#include "store/Foldery.h"
#include "vehicles/OknaSamochodow.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"

namespace drogowid {
namespace {

// A step done is ticked off, so the user sees what is left.
void PodlaczKrok(QPushButton* przycisk, bool (*krok)()) {
  QObject::connect(przycisk, &QPushButton::clicked, przycisk, [przycisk, krok] {
    bool zrobione = false;
    WykonajZKomunikatem([&] { zrobione = krok(); });
    if (zrobione && !przycisk->text().startsWith(QChar(0x2713)))
      przycisk->setText(QString(QChar(0x2713)) + QLatin1Char(' ') + przycisk->text());
  });
}

}  // namespace

TePowitanie::TePowitanie(QWidget* rodzic) : QDialog(rodzic) {
  setObjectName(QStringLiteral("TePowitanie"));
  setWindowTitle(QStringLiteral("Drogowid – pierwsze uruchomienie"));
  lbTekst_ = new QLabel(DoQt(TekstPowitania(DataFolder(), FolderKonfiguracji())), this);
  lbTekst_->setObjectName(QStringLiteral("lbTekst"));
  lbTekst_->setWordWrap(true);
  lbTekst_->setTextFormat(Qt::RichText);
  lbTekst_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lbTekst_->setMinimumWidth(460);

  bDaneFirmy = new QPushButton(QStringLiteral("&Dane mojej firmy..."), this);
  bDaneFirmy->setObjectName(QStringLiteral("bDaneFirmy"));
  bPierwszySamochod = new QPushButton(QStringLiteral("&Pierwszy samochód..."), this);
  bPierwszySamochod->setObjectName(QStringLiteral("bPierwszySamochod"));
  bZamknij = new QPushButton(QStringLiteral("&Zamknij"), this);
  bZamknij->setObjectName(QStringLiteral("bZamknij"));
  bDaneFirmy->setDefault(true);

  PodlaczKrok(bDaneFirmy, &NowyUzytkownik);
  PodlaczKrok(bPierwszySamochod, &NowySamochod);
  connect(bZamknij, &QPushButton::clicked, this, &QDialog::accept);

  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(lbTekst_);
  uklad->addSpacing(8);
  uklad->addLayout(RzadPrzyciskow({bDaneFirmy, bPierwszySamochod, bZamknij}));
  setTabOrder(bDaneFirmy, bPierwszySamochod);
  setTabOrder(bPierwszySamochod, bZamknij);
}

void PokazPowitanieJesliPierwszyStart(QWidget* rodzic) {
  if (!JestPierwszyStart()) return;
  ZakonczPierwszyStart();
  TePowitanie okno(rodzic);
  okno.exec();
}

}  // namespace drogowid
