#include "app/ui/TeQpdMessageListBox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/Obrazki.h"
#include "app/ui/TekstQt.h"

namespace drogowid {

TeQpdMessageListBox::TeQpdMessageListBox(const std::string& podpis, const std::string& tytul,
                                         const std::vector<std::string>& linie, QWidget* rodzic)
    : QDialog(rodzic) {
  setObjectName(QStringLiteral("TeQpdMessageListBox"));
  setWindowTitle(podpis.empty() ? QStringLiteral("Komunikat") : DoQt(podpis));
  resize(520, 360);
  auto* ikona = new QLabel(this);
  ikona->setObjectName(QStringLiteral("Image1"));
  ikona->setPixmap(ObrazekAplikacji("stop", QSize(32, 32)));
  auto* lbTYtul = new QLabel(DoQt(tytul), this);
  lbTYtul->setObjectName(QStringLiteral("lbTYtul"));
  lbTYtul->setTextFormat(Qt::RichText);
  lbTYtul->setWordWrap(true);
  auto* lb = new QListWidget(this);
  lb->setObjectName(QStringLiteral("lb"));
  for (const auto& l : linie) {
    auto* pozycja = new QListWidgetItem(lb);
    auto* etykieta = new QLabel(DoQt(l), lb);
    etykieta->setTextFormat(Qt::RichText);
    etykieta->setWordWrap(true);
    pozycja->setSizeHint(etykieta->sizeHint());
    lb->setItemWidget(pozycja, etykieta);
  }
  auto* przyciski = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  przyciski->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
  przyciski->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Anuluj"));
  connect(przyciski, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(przyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* gora = new QHBoxLayout;
  gora->addWidget(ikona, 0, Qt::AlignTop);
  gora->addWidget(lbTYtul, 1);
  auto* uklad = new QVBoxLayout(this);
  uklad->addLayout(gora);
  uklad->addWidget(lb, 1);
  uklad->addWidget(przyciski);
}

bool TeQpdMessageListBox::Pokaz() {
  return exec() == Accepted;
}

}  // namespace drogowid
