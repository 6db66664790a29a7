#include "app/ui/TqpdSelectForm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "base/Dialogi.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdHTMListbox.h"

namespace drogowid {

TqpdSelectForm::TqpdSelectForm(const ZadanieWyboru& zadanie, QWidget* rodzic)
    : QDialog(rodzic), zadanie_(zadanie) {
  setObjectName(QStringLiteral("TqpdSelectForm"));
  setWindowTitle(DoQt(zadanie.podpis));
  resize(460, 420);

  title_ = new QLabel(DoQt(zadanie.tytul), this);
  title_->setObjectName(QStringLiteral("title"));
  title_->setTextFormat(Qt::RichText);
  title_->setWordWrap(true);
  title_->setVisible(!zadanie.tytul.empty());

  auto* bWyszukaj = new QPushButton(QStringLiteral("wyszukaj..."), this);
  bWyszukaj->setObjectName(QStringLiteral("bWyszukaj"));
  bWyszukaj->setFlat(true);
  connect(bWyszukaj, &QPushButton::clicked, this, &TqpdSelectForm::Wyszukaj);

  xSelectList_ = new TqpdHTMListbox(this);
  xSelectList_->setObjectName(QStringLiteral("xSelectList"));
  xSelectList_->UstawWielokrotny(zadanie.wielokrotny);
  xSelectList_->UstawKoloryZaznaczenia(Qt::black, Qt::white);
  QStringList pozycje;
  for (const auto& p : zadanie.pozycje) pozycje << DoQt(p);
  xSelectList_->UstawPozycje(pozycje);
  // Long lines scroll sideways; a list of a few shows them whole.
  xSelectList_->UstawPrzewijanieWPoziomie(true);
  if (xSelectList_->Ilosc() <= 200) xSelectList_->PoszerzDoPozycji();
  // The keyboard starts in the list, on the given item or else the first: arrows and
  // Enter work at once.
  if (zadanie.indeks >= 0 && zadanie.indeks < xSelectList_->Ilosc())
    xSelectList_->UstawIndeks(zadanie.indeks);
  else if (xSelectList_->Ilosc() > 0)
    xSelectList_->UstawIndeks(0);
  xSelectList_->setFocus(Qt::OtherFocusReason);
  connect(xSelectList_, &TqpdHTMListbox::Click, this, &TqpdSelectForm::OdswiezOK);
  connect(xSelectList_, &TqpdHTMListbox::Change, this, &TqpdSelectForm::OdswiezOK);
  connect(xSelectList_, &TqpdHTMListbox::DblClick, this, &TqpdSelectForm::Akceptuj);

  okbtn_ = new QPushButton(DoQt(zadanie.przyciskOK), this);
  okbtn_->setObjectName(QStringLiteral("okbtn"));
  okbtn_->setDefault(true);
  connect(okbtn_, &QPushButton::clicked, this, &TqpdSelectForm::Akceptuj);
  cancelbtn_ = new QPushButton(DoQt(zadanie.przyciskAnuluj), this);
  cancelbtn_->setObjectName(QStringLiteral("cancelbtn"));
  cancelbtn_->setVisible(!zadanie.przyciskAnuluj.empty());
  connect(cancelbtn_, &QPushButton::clicked, this, &QDialog::reject);

  auto* przyciski = new QHBoxLayout;
  przyciski->addWidget(bWyszukaj);
  przyciski->addStretch();
  przyciski->addWidget(okbtn_);
  przyciski->addWidget(cancelbtn_);
  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(title_);
  uklad->addWidget(xSelectList_, 1);
  uklad->addLayout(przyciski);
  OdswiezOK();
}

void TqpdSelectForm::OdswiezOK() {
  // A list to look at only (no cancel) can always be closed with OK.
  okbtn_->setEnabled(zadanie_.przyciskAnuluj.empty() || xSelectList_->Indeks() >= 0);
}

void TqpdSelectForm::Akceptuj() {
  odpowiedz_.ok = true;
  odpowiedz_.indeks = xSelectList_->Indeks();
  const auto zaznaczone = xSelectList_->Zaznaczone();
  odpowiedz_.zaznaczone.assign(zaznaczone.begin(), zaznaczone.end());
  accept();
}

void TqpdSelectForm::Wyszukaj() {
  const int i = WyszukajWLiscie(zadanie_.pozycje, zadanie_.podpis);
  if (i >= 0) xSelectList_->UstawIndeks(i);
  OdswiezOK();
}

OdpowiedzWyboru TqpdSelectForm::Pokaz() {
  exec();
  return odpowiedz_;
}

}  // namespace drogowid
