#include "maintenance/ui/TeKontaktTechniczny.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "maintenance/ui/OknaSerwisu.h"
#include "maintenance/ui/TqpdUserInfo.h"
#include "reports/ui/Wydruki.h"
#include "startup/StartAplikacji.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdHtmlLabel.h"
#include "widgets/ui/WstawPolaFormularza.h"

namespace drogowid {
namespace {

QWidget* Strona(QStackedWidget* notatnik) {
  auto* s = new QWidget(notatnik);
  new QVBoxLayout(s);
  notatnik->addWidget(s);
  return s;
}

}  // namespace

InformacjeOSrodowisku SrodowiskoProgramu() {
  const auto& i = Informacje();
  InformacjeOSrodowisku s{i.produkt, i.firma, i.wersja, i.data, qVersion(), {}};
  for (const QScreen* e : QGuiApplication::screens()) {
    if (!s.ekran.empty()) s.ekran += "; ";
    s.ekran += std::to_string(e->size().width()) + " x " + std::to_string(e->size().height()) +
               ", " + std::to_string(static_cast<int>(e->logicalDotsPerInch())) + " dpi";
  }
  return s;
}

TeKontaktTechniczny::TeKontaktTechniczny(const std::string& produkt,
                                         const InformacjeOSrodowisku& srodowisko, QWidget* rodzic)
    : QDialog(rodzic), produkt_(produkt) {
  setObjectName("TeKontaktTechniczny");
  setWindowTitle(Q("Kontakt techniczny"));
  lbNaglowek = new QLabel(this);
  QFont f = lbNaglowek->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.3);
  lbNaglowek->setFont(f);
  nbKroki = new QStackedWidget(this);

  auto* s0 = Strona(nbKroki);
  rbTechnikalia = new QRadioButton(s0);
  rbZamowienia = new QRadioButton(s0);
  rbZlotaRybka = new QRadioButton(s0);
  auto* rodzaje = new QButtonGroup(s0);
  for (auto* rb : {rbTechnikalia, rbZamowienia, rbZlotaRybka}) rodzaje->addButton(rb);
  s0->layout()->addWidget(PolaZOpisem(
      rbTechnikalia, cp("<b>kwestie techniczne</b><br>jeśli program lub jakaś funkcja nie działa "
                        "tak, jak tego oczekujesz, wykryłeś błąd, masz problemy z uruchomieniem "
                        "jakiejś funkcji, nie wiesz jak wykonać jakąś czynność")));
  s0->layout()->addWidget(PolaZOpisem(
      rbZamowienia, cp("<b>zamówienia i marketing</b><br>jeśli chcesz zamówić dodatkowe "
                       "licencje, aktualizację na CD-ROM, sprawdzić ceny, zamówić inny program")));
  s0->layout()->addWidget(PolaZOpisem(
      rbZlotaRybka, cp("<b>Złota Rybka</b><br>jeśli brakuje Ci jakiejś opcji w programie, masz "
                       "specjalne życzenie, coś chciałbyś zmienić lub masz jakieś propozycje")));
  s0->layout()->addWidget(
      new QLabel(Q("Naciśnij F1, aby przeczytać najczęściej zadawane pytania."), s0));
  static_cast<QVBoxLayout*>(s0->layout())->addStretch();

  auto* s1 = Strona(nbKroki);
  sgDane = new TqpdUserData(s1);
  s1->layout()->addWidget(sgDane);
  s1->layout()->addWidget(
      new QLabel(Q("Twoje dane posłużą wyłącznie do udzielenia odpowiedzi."), s1));

  auto* s2 = Strona(nbKroki);
  sgInformacje = new TqpdUserInfo(s2);
  sgInformacje->UstawWiersze(InformacjeTechniczne(srodowisko));
  sgInformacje->resizeColumnToContents(0);
  s2->layout()->addWidget(sgInformacje);
  s2->layout()->addWidget(
      new QLabel(Q("Możesz usunąć z tabeli to, czego nie chcesz wysyłać."), s2));

  auto* s3 = Strona(nbKroki);
  mTresc = new QPlainTextEdit(s3);
  mTresc->setObjectName("mTresc");
  s3->layout()->addWidget(new QLabel(Q("Opisz problem, życzenie lub pomysł:"), s3));
  s3->layout()->addWidget(mTresc);

  auto* s4 = Strona(nbKroki);
  auto* odpowiedz = new TqpdHtmlLabel(
      Q("Odpowiemy, gdy tylko problem zostanie rozwiązany - zwykle w postaci zaproszenia do "
        "pobrania aktualizacji programu."),
      s4);
  s4->layout()->addWidget(odpowiedz);
  static_cast<QVBoxLayout*>(s4->layout())->addStretch();

  auto* s5 = Strona(nbKroki);
  rbPoczta = new QRadioButton(s5);
  rbMailem = new QRadioButton(s5);
  auto* sposoby = new QButtonGroup(s5);
  sposoby->addButton(rbPoczta);
  sposoby->addButton(rbMailem);
  s5->layout()->addWidget(PolaZOpisem(
      rbPoczta, cp("<b>wydrukuj, wyślę pocztą lub faksem</b><br>formularz zostanie wydrukowany "
                   "na drukarce, zapakuj go w kopertę i wyślij na nasz adres albo włóż do faksu "
                   "i prześlij")));
  s5->layout()->addWidget(PolaZOpisem(
      rbMailem, cp("<b>mailem</b><br>czyli internetową pocztą elektroniczną, za pośrednictwem "
                   "Twojego programu pocztowego. Kopia wiadomości zostanie zachowana w programie "
                   "pocztowym.")));
  static_cast<QVBoxLayout*>(s5->layout())->addStretch();

  switch (ZapamietanyRodzaj()) {
    case RodzajWiadomosci::Technikalia:
      rbTechnikalia->setChecked(true);
      break;
    case RodzajWiadomosci::Zamowienia:
      rbZamowienia->setChecked(true);
      break;
    case RodzajWiadomosci::ZlotaRybka:
      rbZlotaRybka->setChecked(true);
      break;
    case RodzajWiadomosci::Brak:
      break;
  }
  (ZapamietaneDostarczenie() == Dostarczenie::Poczta ? rbPoczta : rbMailem)->setChecked(true);

  bWstecz = new QPushButton(this);
  bDalej = new QPushButton(this);
  bDalej->setDefault(true);
  connect(bDalej, &QPushButton::clicked, this,
          [this] { WykonajZKomunikatem([this] { bDalejClick(); }); });
  connect(bWstecz, &QPushButton::clicked, this, &TeKontaktTechniczny::bWsteczClick);
  auto* przyciski = RzadPrzyciskow({bWstecz, bDalej});
  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(lbNaglowek);
  uklad->addWidget(nbKroki, 1);
  uklad->addLayout(przyciski);
  resize(520, 440);
  PokazKrok(0);
}

TeKontaktTechniczny::~TeKontaktTechniczny() {
  ZapamietajWybor(Rodzaj(), Sposob());
}

int TeKontaktTechniczny::Krok() const {
  return nbKroki->currentIndex();
}

void TeKontaktTechniczny::PokazKrok(int krok) {
  nbKroki->setCurrentIndex(krok);
  lbNaglowek->setText(DoQt(NaglowekKroku(krok)));
  bDalej->setText(DoQt(PrzyciskNaprzod(krok)));
  bWstecz->setText(DoQt(PrzyciskWstecz(krok)));
}

RodzajWiadomosci TeKontaktTechniczny::Rodzaj() const {
  if (rbTechnikalia->isChecked()) return RodzajWiadomosci::Technikalia;
  if (rbZamowienia->isChecked()) return RodzajWiadomosci::Zamowienia;
  if (rbZlotaRybka->isChecked()) return RodzajWiadomosci::ZlotaRybka;
  return RodzajWiadomosci::Brak;
}

Dostarczenie TeKontaktTechniczny::Sposob() const {
  if (rbPoczta->isChecked()) return Dostarczenie::Poczta;
  if (rbMailem->isChecked()) return Dostarczenie::Mailem;
  return Dostarczenie::Brak;
}

void TeKontaktTechniczny::bDalejClick() {
  switch (Krok()) {
    case 0:
      SprawdzKrok0(Rodzaj());
      if (Rodzaj() == RodzajWiadomosci::Zamowienia) {
        // Orders are not handled by the technical contact: the maker's order page.
        Potwierdz(cp("*Zamówienia przyjmujemy przez naszą stronę internetową lub telefonicznie. ") +
                  produkt_);
        reject();
        return;
      }
      break;
    case 1:
      sgDane->ZapiszDane();
      SprawdzKrok1(sgDane->Dane());
      break;
    case 3:
      SprawdzKrok3(ZQt(mTresc->toPlainText()).value_or(""));
      break;
    case LiczbaKrokowKontaktu - 1:
      Wyslij();
      return;
    default:
      break;
  }
  PokazKrok(Krok() + 1);
}

void TeKontaktTechniczny::bWsteczClick() {
  if (Krok() == 0)
    reject();
  else
    PokazKrok(Krok() - 1);
}

std::string TeKontaktTechniczny::Wiadomosc() const {
  std::string t = SkomponujWiadomosc(Rodzaj(), ZQt(mTresc->toPlainText()).value_or(""),
                                     sgDane->WierszeSiatki(), sgInformacje->WierszeSiatki());
  WstawPolaFormularza(*this, t);
  return t;
}

void TeKontaktTechniczny::Wyslij() {
  const std::string tekst = Wiadomosc();
  switch (Sposob()) {
    case Dostarczenie::Poczta:
      if (DrukujTekst(cp("Wiadomość dla QPD"), NaglowekFaksu() + "<hr>" + tekst, nullptr, 10, 3, 0,
                      true)) {
        Potwierdz(cp("Wyślij wydruk do QPD faksem lub pocztą. Adres i numer faksu znajdziesz na "
                     "górze wydruku.") +
                  "\r\n" + cp("Odpowiedź prześlemy tą samą drogą w ciągu kilkunastu dni."));
        accept();
      }
      return;
    case Dostarczenie::Mailem:
      if (WyslijWiadomoscMailem(produkt_, Rodzaj(), tekst)) accept();
      return;
    case Dostarczenie::Brak:
      Blad(cp("Wybierz formę przesłania informacji do QPD!") + "\r\n" +
           cp("Masz do wyboru kilka opcji, najszybciej będzie internetem."));
  }
}

void PokazKontaktTechniczny(const std::string& produkt) {
  TeKontaktTechniczny okno(produkt, SrodowiskoProgramu(), OknoRodzica());
  okno.exec();
}

}  // namespace drogowid
