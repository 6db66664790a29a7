/*
 * Builds the dialog that edits one journal entry: every control starts from the matching field of
 * the EdycjaWpisuDziennika logic object, and on OK each control is read back into that object,
 * which then writes the entry through Zatwierdz. The two "zmień" buttons go to the logic's own
 * change methods, and their labels are redrawn only when those methods report a change. Amounts
 * are shown in units of one whole, not in the stored integer units. An exception thrown while
 * reading the controls comes before accept(), so the dialog stays open and the entry is left as it
 * was.
 */
#include "journal/ui/TeEdycjaDziennikItem.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "finance/Pieniadze.h"
#include "finance/ui/PoleLiczby.h"
#include "widgets/ui/PoleDaty.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdHtmlLabel.h"

namespace drogowid {
namespace {

// The stored amount is divided by 10000 for display, so 123450 shows as 12.345. The field's text
// formatter and KwotaPola both turn the value back with NaJednostki. The field's range is ±1e12.
PoleLiczby* PoleKwoty(QWidget* rodzic, const char* nazwa, int64_t kwota) {
  auto* p =
      new PoleLiczby([](double v) { return KwotaTekst(NaJednostki(v)); }, -1e12, 1e12, rodzic);
  p->setObjectName(QLatin1String(nazwa));
  p->UstawWartosc(static_cast<double>(kwota) / 10000.0);
  return p;
}

// Gives the field's value in the stored integer units, by the same conversion the field uses to
// format its text.
int64_t KwotaPola(const PoleLiczby* p) {
  return NaJednostki(p->Wartosc());
}

// A text that Windows-1250 cannot hold stops OK with the character named.
std::string Tekst(const QLineEdit* e) {
  QString zly;
  const auto t = ZQt(e->text(), &zly);
  if (!t) Blad(cp("Tego znaku nie można zapisać w danych: ") + ZQt(zly).value_or("?"));
  return *t;
}

}  // namespace

// wpis_ keeps a reference to the entry for bOKClick, and logika_ is built from that same entry, so
// every control's starting value comes from it.
TeEdycjaDziennikItem::TeEdycjaDziennikItem(TDziennikItem& wpis, QWidget* rodzic)
    : QDialog(rodzic), wpis_(wpis), logika_(wpis) {
  setObjectName(QStringLiteral("TeEdycjaDziennikItem"));
  setWindowTitle(Q("Edytuj wpis Dziennika Blankora"));

  lbOpis = new TqpdHtmlLabel(DoQt(logika_.lbOpis), this);
  lbOpis->setObjectName(QStringLiteral("lbOpis"));
  lbUser = new TqpdHtmlLabel(DoQt(logika_.lbUser()), this);
  lbUser->setObjectName(QStringLiteral("lbUser"));
  lbKlient = new TqpdHtmlLabel(DoQt(logika_.lbKlient()), this);
  lbKlient->setObjectName(QStringLiteral("lbKlient"));
  bZmienUzytkownika = new QPushButton(Q("zmień"), this);
  bZmienUzytkownika->setObjectName(QStringLiteral("bZmienUzytkownika"));
  bZmienKlienta = new QPushButton(Q("zmień"), this);
  bZmienKlienta->setObjectName(QStringLiteral("bZmienKlienta"));
  // The label is set again only when bZmienUzytkownikaClick returns true. A cancelled change
  // leaves the text as it was.
  connect(bZmienUzytkownika, &QPushButton::clicked, this, [this] {
    WykonajZKomunikatem([this] {
      if (logika_.bZmienUzytkownikaClick()) lbUser->setText(DoQt(logika_.lbUser()));
    });
  });
  connect(bZmienKlienta, &QPushButton::clicked, this, [this] {
    WykonajZKomunikatem([this] {
      if (logika_.bZmienKlientaClick()) lbKlient->setText(DoQt(logika_.lbKlient()));
    });
  });

  // Each line edit gets an object name that matches the logic field it edits.
  const auto linia = [this](const char* nazwa, const std::string& tekst) {
    auto* e = new QLineEdit(DoQt(tekst), this);
    e->setObjectName(QLatin1String(nazwa));
    return e;
  };
  eTresc = linia("eTresc", logika_.eTresc);
  eDodatkowyTekst = linia("eDodatkowyTekst", logika_.eDodatkowyTekst);
  eNumer = linia("eNumer", logika_.eNumer);
  // The check-box helper gives the box its caption, its object name and its starting state.
  const auto pole = [this](const char* podpis, const char* nazwa, bool stan) {
    auto* c = new QCheckBox(Q(podpis), this);
    c->setObjectName(QLatin1String(nazwa));
    c->setChecked(stan);
    return c;
  };
  cbDrukujDate = pole("Drukuj datę:", "cbDrukujDate", logika_.cbDrukujDate);
  deData = new PoleDaty(this);
  deData->setObjectName(QStringLiteral("deData"));
  deData->UstawDate(logika_.deData);
  cbDrukujKwote = pole("Drukuj kwotę:", "cbDrukujKwote", logika_.cbDrukujKwote);
  ceKwota = PoleKwoty(this, "ceKwota", logika_.ceKwota);
  cePobranie = PoleKwoty(this, "cePobranie", logika_.cePobranie);
  ceOplataPOcztowa = PoleKwoty(this, "ceOplataPOcztowa", logika_.ceOplataPOcztowa);
  cbEliksir = pole("eliksir", "cbEliksir", logika_.cbEliksir);
  cbGotowkowy = pole("gotówkowy", "cbGotowkowy", logika_.cbGotowkowy);
  cbByloNaZbiorowce = pole("było na zbiorówce", "cbByloNaZbiorowce", logika_.cbByloNaZbiorowce);
  cbPotwierdzony = pole("potwierdzony", "cbPotwierdzony", logika_.cbPotwierdzony);

  auto* formularz = new QFormLayout;
  // The label stretches and the button stays at the top. A long multi-line label then keeps its
  // button level with the first line.
  const auto strona = [this](TqpdHtmlLabel* l, QPushButton* b) {
    auto* w = new QHBoxLayout;
    w->addWidget(l, 1);
    w->addWidget(b, 0, Qt::AlignTop);
    return w;
  };
  formularz->addRow(Q("Wystawca: (użytkownik)"), strona(lbUser, bZmienUzytkownika));
  formularz->addRow(Q("Odbiorca: (kontrahent)"), strona(lbKlient, bZmienKlienta));
  formularz->addRow(Q("Treść:"), eTresc);
  formularz->addRow(Q("Dodatkowy tekst:"), eDodatkowyTekst);
  formularz->addRow(Q("Numer:"), eNumer);
  formularz->addRow(cbDrukujDate, deData);
  formularz->addRow(cbDrukujKwote, ceKwota);
  formularz->addRow(Q("pobranie:"), cePobranie);
  formularz->addRow(Q("opłata pocztowa:"), ceOplataPOcztowa);
  auto* flagi = new QHBoxLayout;
  for (QCheckBox* c : {cbEliksir, cbGotowkowy, cbByloNaZbiorowce, cbPotwierdzony})
    flagi->addWidget(c);
  formularz->addRow(flagi);
  // The row with the "only a copy" note is shown only when the logic asks for it.
  if (logika_.PokazInfoFaktury()) {
    auto* info = new QLabel(QStringLiteral("?"), this);
    info->setObjectName(QStringLiteral("lbFakturaInfo"));
    auto* faktura = new QLabel(Q("Uwaga: to tylko kopia niektórych informacji."), this);
    faktura->setObjectName(QStringLiteral("lbFaktura"));
    formularz->addRow(info, faktura);
  }

  bOK = new QPushButton(QStringLiteral("OK"), this);
  bOK->setObjectName(QStringLiteral("bOK"));
  bOK->setDefault(true);
  bAnuluj = new QPushButton(QStringLiteral("Anuluj"), this);
  bAnuluj->setObjectName(QStringLiteral("bAnuluj"));
  connect(bOK, &QPushButton::clicked, this,
          [this] { WykonajZKomunikatem([this] { bOKClick(); }); });
  // Cancel only rejects. Nothing was copied into logika_ yet, so the entry keeps all its values.
  connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
  auto* przyciski = RzadPrzyciskow({bOK, bAnuluj});

  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(lbOpis);
  uklad->addLayout(formularz);
  uklad->addLayout(przyciski);
}

void TeEdycjaDziennikItem::bOKClick() {
  // Read first: a date that names no day stops here, before anything is taken.
  const double dzien = deData->Data("Drukuj datę:");
  // Tekst refuses text that Windows-1250 cannot hold. Each refusal comes before Zatwierdz, so the
  // entry is not half written.
  logika_.eTresc = Tekst(eTresc);
  logika_.eDodatkowyTekst = Tekst(eDodatkowyTekst);
  logika_.eNumer = Tekst(eNumer);
  logika_.cbDrukujDate = cbDrukujDate->isChecked();
  // An unchanged day keeps the time of day the entry was printed at.
  if (dzien == 0)
    logika_.deData = 0;
  else if (dzien != std::floor(wpis_.Data()))
    logika_.deData = dzien;
  logika_.cbDrukujKwote = cbDrukujKwote->isChecked();
  logika_.ceKwota = KwotaPola(ceKwota);
  logika_.cePobranie = KwotaPola(cePobranie);
  logika_.ceOplataPOcztowa = KwotaPola(ceOplataPOcztowa);
  logika_.cbEliksir = cbEliksir->isChecked();
  logika_.cbGotowkowy = cbGotowkowy->isChecked();
  logika_.cbByloNaZbiorowce = cbByloNaZbiorowce->isChecked();
  logika_.cbPotwierdzony = cbPotwierdzony->isChecked();
  // The entry is written only here, after every control was read. If Zatwierdz throws, accept() is
  // never reached.
  logika_.Zatwierdz(wpis_);
  accept();
}

}  // namespace drogowid
