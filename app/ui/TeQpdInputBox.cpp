#include "app/ui/TeQpdInputBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "widgets/ui/TekstQt.h"

namespace drogowid {

TeQpdInputBox::TeQpdInputBox(const std::string& podpis, const std::string& zacheta,
                             const std::string& domyslny, bool maskowany, QWidget* rodzic)
    : QDialog(rodzic) {
  setObjectName(QStringLiteral("TeQpdInputBox"));
  setWindowTitle(DoQt(podpis));
  lbPrompt1_ = new QLabel(DoQt(zacheta), this);
  lbPrompt1_->setObjectName(QStringLiteral("lbPrompt1"));
  lbPrompt1_->setWordWrap(true);
  eInput1_ = new QLineEdit(DoQt(domyslny), this);
  eInput1_->setObjectName(QStringLiteral("eInput1"));
  eInput1_->setMinimumWidth(320);
  if (maskowany) {
    eInput1_->setEchoMode(QLineEdit::Password);
    eInput1_->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
  }
  lbPrompt1_->setBuddy(eInput1_);
  auto* przyciski = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  przyciski->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
  przyciski->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Anuluj"));
  connect(przyciski, &QDialogButtonBox::accepted, this, &TeQpdInputBox::Akceptuj);
  connect(przyciski, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(lbPrompt1_);
  uklad->addWidget(eInput1_);
  uklad->addWidget(przyciski);
}

void TeQpdInputBox::Akceptuj() {
  QString zly;
  auto tekst = ZQt(eInput1_->text(), &zly);
  if (!tekst) {
    eInput1_->setFocus();
    Potwierdz(
        cp("%Wpisany tekst zawiera znak, którego program nie potrafi zapisać (U+") +
        QString::number(zly.at(0).unicode(), 16).toUpper().rightJustified(4, '0').toStdString() +
        cp("). Popraw tekst."));
    return;
  }
  wynik_ = std::move(tekst);
  accept();
}

std::optional<std::string> TeQpdInputBox::Pokaz() {
  exec();
  return wynik_;
}

}  // namespace drogowid
