#include "parties/ui/TeEdycjaDanychSkarbowych.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "parties/ui/PolaStron.h"
#include "widgets/ui/PoleDaty.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"

namespace drogowid {

TeEdycjaDanychSkarbowych::TeEdycjaDanychSkarbowych(const TSkarboweDane& kopia, QWidget* rodzic)
    : QDialog(rodzic), logika_(kopia) {
  setObjectName(QStringLiteral("TeEdycjaDanychSkarbowych"));
  setWindowTitle(QStringLiteral("Edycja danych"));
  auto* uklad = new QVBoxLayout(this);
  rbFizyczna = new QRadioButton(QString::fromUtf8("podatnik będący osobą fizyczną"));
  rbNieFizyczna = new QRadioButton(QString::fromUtf8("podatnik nie będący osobą fizyczną"));
  (kopia.OsobaFizyczna ? rbFizyczna : rbNieFizyczna)->setChecked(true);
  uklad->addWidget(rbFizyczna);
  uklad->addWidget(rbNieFizyczna);
  auto* f = new QFormLayout;
  const auto pole = [&](const char* etykieta, const char* nazwa, std::string TSkarboweDane::*p) {
    auto* e = new QLineEdit(DoQt(kopia.*p));
    e->setObjectName(QStringLiteral("e") + QString::fromLatin1(nazwa));
    pola_[nazwa] = {e, p};
    f->addRow(QString::fromUtf8(etykieta), e);
  };
  pole("Imię:", "Imie", &TSkarboweDane::Imie);
  pole("Nazwisko:", "Nazwisko", &TSkarboweDane::Nazwisko);
  eDataUrodzenia = new PoleDaty;
  eDataUrodzenia->UstawDate(kopia.DataUrodzenia);
  f->addRow(QStringLiteral("Data urodzenia:"), eDataUrodzenia);
  pole("Nazwa pełna:", "Nazwapelna", &TSkarboweDane::Nazwapelna);
  pole("Kraj:", "Kraj", &TSkarboweDane::Kraj);
  pole("Województwo:", "Wojewodztwo", &TSkarboweDane::Wojewodztwo);
  pole("Powiat:", "Powiat", &TSkarboweDane::Powiat);
  pole("Gmina:", "Gmina", &TSkarboweDane::Gmina);
  pole("Ulica:", "Ulica", &TSkarboweDane::Ulica);
  pole("Nr domu:", "NrDomu", &TSkarboweDane::NrDomu);
  pole("Nr lokalu:", "NrLokalu", &TSkarboweDane::NrLokalu);
  pole("Kod pocztowy:", "KodPocztowy", &TSkarboweDane::KodPocztowy);
  pole("Miejscowość:", "Miejscowosc", &TSkarboweDane::Miejscowosc);
  pole("Poczta:", "Poczta", &TSkarboweDane::Poczta);
  uklad->addLayout(f);
  auto* bZastosuj = new QPushButton(QStringLiteral("Zastosuj i zamknij"));
  auto* bAnuluj = new QPushButton(QStringLiteral("Anuluj"));
  connect(bZastosuj, &QPushButton::clicked, this, [this] { bZastosujClick(); });
  connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
  auto* dol = RzadPrzyciskow({bAnuluj, bZastosuj});
  uklad->addLayout(dol);
}

QLineEdit* TeEdycjaDanychSkarbowych::Edycja(const std::string& pole) const {
  const auto it = pola_.find(pole);
  return it == pola_.end() ? nullptr : it->second.first;
}

void TeEdycjaDanychSkarbowych::bZastosujClick() {
  // The date first: one that names no day stops before anything is taken.
  const auto urodzenie = eDataUrodzenia->DataZKomunikatem("Data urodzenia:");
  if (!urodzenie) return;
  TSkarboweDane& d = logika_.dane;
  for (const auto& [nazwa, para] : pola_) {
    const auto tekst = TekstPola(para.first->text());
    if (!tekst) {
      para.first->setFocus();
      return;
    }
    d.*(para.second) = *tekst;
  }
  d.OsobaFizyczna = rbFizyczna->isChecked();
  d.DataUrodzenia = *urodzenie;
  bool ok = false;
  WykonajZKomunikatem([&] { ok = logika_.Zastosuj(); });
  if (ok) accept();
}

void TeEdycjaDanychSkarbowych::keyPressEvent(QKeyEvent* e) {
  if (!EnterDoNastepnego(this, e)) QDialog::keyPressEvent(e);
}

}  // namespace drogowid
