#include "app/ui/TeQpdMessageListBox.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ui/Obrazki.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdHTMListbox.h"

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
  auto* lb = new TqpdHTMListbox(this);
  lb->setObjectName(QStringLiteral("lb"));
  QStringList pozycje;
  for (const auto& l : linie) pozycje << DoQt(l);
  lb->UstawPozycje(pozycje);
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
