#include "parties/ui/TeEdycjaDanych.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "parties/BazaDanych.h"
#include "parties/EdycjaDanychSkarbowych.h"
#include "parties/ui/PolaStron.h"
#include "widgets/ui/KolejnoscOkien.h"
#include "widgets/ui/PoleDaty.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdClickableLabel.h"

namespace drogowid {

namespace {

void Kolor(QLineEdit* e, bool poprawny) {
  e->setStyleSheet(poprawny ? QString() : QStringLiteral("QLineEdit { background: #FFFF80; }"));
}

}  // namespace

TeEdycjaDanych::TeEdycjaDanych(const TDane& kopia, tQpdItem* strona, const std::string& podpis,
                               QWidget* rodzic)
    : QDialog(rodzic), logika_(kopia, strona) {
  setObjectName(QStringLiteral("TeEdycjaDanych"));
  setWindowTitle(DoQt(podpis));

  // Top.
  auto* gora = new QFormLayout;
  gora->addRow(Q("Skrót:"), Pole("id", &TDane::id, 32));
  gora->addRow(Q("Nazwa do przelewów i faktur:"), Pole("Nazwa", &TDane::Nazwa));
  gora->addRow(Q("Imię i nazwisko:"), Pole("ImieNazwisko", &TDane::ImieNazwisko));
  gora->addRow(Q("Firma lub instytucja:"), Pole("Firma", &TDane::Firma));
  auto* prywatny = new TqpdClickableLabel(Q("Użytkownik prywatny"));
  prywatny->setObjectName(QStringLiteral("lUzytkownikPrywatny"));
  auto* firma = new TqpdClickableLabel(Q("Firma"));
  firma->setObjectName(QStringLiteral("lFirma"));
  connect(prywatny, &TqpdClickableLabel::Click, this, [this] {
    logika_.UzytkownikPrywatny();
    Odswiez();
  });
  connect(firma, &TqpdClickableLabel::Click, this, [this] {
    logika_.Firma();
    Odswiez();
  });
  auto* etykiety = new QHBoxLayout;
  etykiety->addWidget(prywatny);
  etykiety->addWidget(firma);
  etykiety->addStretch();
  gora->addRow(QString(), etykiety);

  cbGrupa = new QComboBox;
  cbGrupa->setObjectName(QStringLiteral("cbGrupa"));
  cbGrupa->setEditable(true);
  cbDomyslny = new QCheckBox(Q("domyślny"));
  cbDomyslny->setObjectName(QStringLiteral("cbDomyslny"));
  bDaneSkarbowe = new QPushButton(Q("Dane skarbowe... >"));
  bDaneSkarbowe->setObjectName(QStringLiteral("bDaneSkarbowe"));
  auto* grupa = new QGroupBox;
  auto* ukladGrupy = new QHBoxLayout(grupa);
  ukladGrupy->addWidget(new QLabel(Q("Grupa:")));
  ukladGrupy->addWidget(cbGrupa, 1);
  ukladGrupy->addWidget(cbDomyslny);
  ukladGrupy->addWidget(bDaneSkarbowe);
  connect(bDaneSkarbowe, &QPushButton::clicked, this, [this] {
    WykonajZKomunikatem([this] {
      if (logika_.Strona()) EdytujDaneSkarbowe(*logika_.Strona());
    });
  });

  // Address page.
  auto* adresy = new QWidget;
  auto* a = new QFormLayout(adresy);
  lbNazwaUrzedu = new QLabel;
  lbNazwaUrzedu->setObjectName(QStringLiteral("lbNazwaUrzedu"));
  auto* nip = new QHBoxLayout;
  nip->addWidget(Pole("NIP", &TDane::NIP));
  nip->addWidget(lbNazwaUrzedu, 1);
  a->addRow(Q("NIP:"), nip);
  a->addRow(Q("Regon:"), Pole("Regon", &TDane::Regon));
  a->addRow(Q("Pesel:"), Pole("PEsel", &TDane::PEsel));
  a->addRow(Q("Adres:   (ulica/wieś i nr domu)"), Pole("Adres", &TDane::Adres));
  // "Kod pocztowy:" rows: the code, the town and the recognition by the code.
  const auto wierszKodu = [this](QFormLayout* forma, const std::string& kod,
                                 std::string TDane::*poleKodu, const std::string& miasto,
                                 std::string TDane::*poleMiasta) {
    auto* wiersz = new QHBoxLayout;
    wiersz->addWidget(Pole(kod, poleKodu, 6));
    wiersz->addWidget(new QLabel(Q("Miejscowość:")));
    wiersz->addWidget(Pole(miasto, poleMiasta), 1);
    auto* rozpoznaj = new TqpdClickableLabel(Q("Rozpoznaj po kodzie"));
    rozpoznaj->setObjectName(QStringLiteral("lRozpoznaj") + QString::fromStdString(kod));
    wiersz->addWidget(rozpoznaj);
    forma->addRow(Q("Kod pocztowy:"), wiersz);
    connect(rozpoznaj, &TqpdClickableLabel::Click, this, [this] {
      logika_.RozpoznajPoKodzie();
      Odswiez();
    });
  };
  wierszKodu(a, "Kod", &TDane::Kod, "Miasto", &TDane::Miasto);
  a->addRow(Q("Paszport:"), Pole("Paszport", &TDane::Paszport));
  auto* wysylka = new QGroupBox(Q("Adres wysyłkowy (wpisz tylko jeśli inny niż normalny adres):"));
  auto* w = new QFormLayout(wysylka);
  w->addRow(Q("Adres:"), Pole("AdresWysylki", &TDane::AdresWysylki));
  wierszKodu(w, "KodWysylki", &TDane::KodWysylki, "MiastoWysylki", &TDane::MiastoWysylki);
  a->addRow(wysylka);
  auto* konto = new QHBoxLayout;
  konto->addWidget(Pole("Konto", &TDane::Konto), 2);
  konto->addWidget(new QLabel(Q("Bank:")));
  konto->addWidget(Pole("Bank", &TDane::Bank), 1);
  auto* automat = new TqpdClickableLabel(Q("Ustaw automatycznie"));
  automat->setObjectName(QStringLiteral("lUstawBank"));
  connect(automat, &TqpdClickableLabel::Click, this, [this] {
    logika_.UstawBank();
    Odswiez();
  });
  konto->addWidget(automat);
  a->addRow(Q("Konto:"), konto);
  const auto zPrzyciskiem = [&](const char* etykieta, const std::string& nazwa,
                                std::string TDane::*pole, std::function<std::string()> adres) {
    auto* wiersz = new QHBoxLayout;
    wiersz->addWidget(Pole(nazwa, pole), 1);
    auto* b = new QPushButton(Q(etykieta).remove(QLatin1Char(':')));
    b->setObjectName(QStringLiteral("b") + QString::fromStdString(nazwa));
    connect(b, &QPushButton::clicked, this, [this, adres] { Otworz(adres); });
    wiersz->addWidget(b);
    a->addRow(Q(etykieta), wiersz);
  };
  zPrzyciskiem("Komórka:", "komorka", &TDane::komorka,
               [this] { return EdycjaDanych::AdresTelefonu(logika_.dane.komorka); });
  zPrzyciskiem("Faks:", "faks", &TDane::faks,
               [this] { return EdycjaDanych::AdresTelefonu(logika_.dane.faks); });
  zPrzyciskiem("Telefon:", "telefon", &TDane::telefon,
               [this] { return EdycjaDanych::AdresTelefonu(logika_.dane.telefon); });
  // The mail program is asked directly, so that a machine without one says so.
  zPrzyciskiem("Email:", "email", &TDane::email, [this] {
    logika_.NapiszEmail();
    return std::string();
  });
  zPrzyciskiem("WWW:", "www", &TDane::www, [this] { return logika_.AdresWWW(); });
  a->addRow(Q("Dowód osobisty:"), Pole("Dowod", &TDane::Dowod));
  a->addRow(Q("Wydany przez:"), Pole("dowodWystawca", &TDane::dowodWystawca));
  a->addRow(Q("Data wydania:"), Pole("dowodDataW", &TDane::dowodDataW));
  a->addRow(Q("Numer rejestracyjny pojazdu:"), Pole("samochod", &TDane::samochod));

  pcStrony = new QTabWidget;
  pcStrony->setObjectName(QStringLiteral("pcStrony"));
  // The address page is the tallest: on a short screen it scrolls rather than push the
  // buttons off the screen.
  auto* przewijanie = new QScrollArea;
  przewijanie->setWidgetResizable(true);
  przewijanie->setFrameShape(QFrame::NoFrame);
  przewijanie->setFocusPolicy(Qt::NoFocus);
  przewijanie->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  przewijanie->setWidget(adresy);
  pcStrony->addTab(przewijanie, Q(" Dane adresowe "));

  if (logika_.ZListy()) {
    const OpcjeStrony& o = logika_.opcje;
    eMiejsceFaktury = new QLineEdit(DoQt(o.miejsceFaktury));
    eImionaRodzicow = new QLineEdit(DoQt(o.imionaRodzicow));
    eDataUrodzenia = new PoleDaty;
    eDataUrodzenia->UstawDate(o.dataUrodzenia);
    eMiejsceUrodzenia = new QLineEdit(DoQt(o.miejsceUrodzenia));
    a->addRow(Q("Miejsce wystawienia faktury:"), eMiejsceFaktury);
    a->addRow(Q("Imiona rodziców:"), eImionaRodzicow);
    auto* urodzenie = new QHBoxLayout;
    urodzenie->addWidget(eDataUrodzenia);
    urodzenie->addWidget(new QLabel(Q("miejsce:")));
    urodzenie->addWidget(eMiejsceUrodzenia, 1);
    a->addRow(Q("Data urodzenia:"), urodzenie);

    auto* sprzedaz = new QWidget;
    auto* s = new QFormLayout(sprzedaz);
    auto* ceny = new QHBoxLayout;
    const char* poziomy[] = {"standardowy", "cena 2", "cena 3"};
    for (int i = 0; i < 3; ++i) {
      rbCena[i] = new QRadioButton(Q(poziomy[i]));
      rbCena[i]->setChecked(o.poziomCen == i);
      ceny->addWidget(rbCena[i]);
    }
    s->addRow(Q("Poziom cen:"), ceny);
    const auto liczba = [](int maks, const QString& przyrostek, int wartosc) {
      auto* e = new QSpinBox;
      e->setRange(0, maks);
      e->setSuffix(przyrostek);
      e->setValue(wartosc);
      return e;
    };
    eRabat = liczba(95, Q(" %"), o.rabat);
    eMarza = liczba(95, Q(" %"), o.marza);
    eTermin = liczba(180, Q(" dni"), o.termin);
    s->addRow(Q("Stały rabat:"), eRabat);
    s->addRow(Q("Stała marża:"), eMarza);
    cbUpowaznienie = new QCheckBox(Q("złożył upoważnienie VAT"));
    cbUpowaznienie->setChecked(o.upowaznienieVAT);
    s->addRow(QString(), cbUpowaznienie);
    auto* termin = new QHBoxLayout;
    termin->addWidget(eTermin);
    termin->addWidget(new QLabel(Q("zero jeśli brak")));
    s->addRow(Q("Stały termin płatności:"), termin);
    eUwagi = new QPlainTextEdit(DoQt(o.uwagi));
    s->addRow(Q("Uwagi:"), eUwagi);
    pcStrony->addTab(sprzedaz, Q(" Opcje sprzedaży "));

    cbGrupa->setEditText(DoQt(o.grupa));
    cbDomyslny->setChecked(o.domyslny);
  } else {
    grupa->hide();
  }

  bLitery = new QPushButton(Q("Ustaw litery po ludzku"));
  bLitery->setObjectName(QStringLiteral("bLitery"));
  bAnuluj = new QPushButton(Q("Anuluj"));
  bAnuluj->setObjectName(QStringLiteral("bAnuluj"));
  bZastosuj = new QPushButton(Q("Zastosuj i zamknij"));
  bZastosuj->setObjectName(QStringLiteral("bZastosuj"));
  bZastosuj->setDefault(true);
  connect(bLitery, &QPushButton::clicked, this, [this] {
    logika_.LiteryPoLudzku();
    Odswiez();
  });
  connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
  connect(bZastosuj, &QPushButton::clicked, this, [this] { bZastosujClick(); });
  auto* dol = new QHBoxLayout;
  dol->addWidget(bLitery);
  dol->addStretch();
  dol->addWidget(bAnuluj);
  dol->addWidget(bZastosuj);

  auto* uklad = new QVBoxLayout(this);
  uklad->addLayout(gora);
  uklad->addWidget(grupa);
  uklad->addWidget(pcStrony, 1);
  uklad->addLayout(dol);
  // The page as tall as its fields, or as the screen leaves room for (a window frame's
  // worth kept free).
  const QSize tresc = adresy->sizeHint();
  przewijanie->setMinimumWidth(tresc.width() +
                               przewijanie->verticalScrollBar()->sizeHint().width());
  const QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen();
  const int reszta = sizeHint().height() - przewijanie->sizeHint().height();
  const int miejsce = ekran ? ekran->availableGeometry().height() - reszta - 48 : tresc.height();
  przewijanie->setMinimumHeight(std::max(120, std::min(tresc.height(), miejsce)));
  Odswiez();
  PrzygotujOkno(this);
}

QLineEdit* TeEdycjaDanych::Pole(const std::string& nazwa, std::string TDane::*pole, int dlugosc) {
  auto* e = new QLineEdit;
  e->setObjectName(QStringLiteral("e") + QString::fromStdString(nazwa));
  if (dlugosc > 0 && nazwa == "id") e->setMaxLength(dlugosc);
  pola_[nazwa] = {e, pole};
  connect(e, &QLineEdit::textEdited, this, [this, nazwa, e, pole] { Zmiana(nazwa, e, pole); });
  return e;
}

QLineEdit* TeEdycjaDanych::Edycja(const std::string& pole) const {
  const auto it = pola_.find(pole);
  return it == pola_.end() ? nullptr : it->second.first;
}

void TeEdycjaDanych::Zmiana(const std::string& nazwa, QLineEdit* edycja, std::string TDane::*pole) {
  const auto tekst = TekstPola(edycja->text());
  if (!tekst) {
    edycja->setText(DoQt(logika_.dane.*pole));
    return;
  }
  logika_.dane.*pole = *tekst;
  if (nazwa == "ImieNazwisko" || nazwa == "Firma") logika_.ZmianaImieniaLubFirmy();
  if (nazwa == "Kod") logika_.ZmianaKodu(false);
  if (nazwa == "KodWysylki") logika_.ZmianaKodu(true);
  if (nazwa == "Konto" && edycja->hasFocus()) logika_.UstawBank();
  Odswiez();
}

void TeEdycjaDanych::Odswiez() {
  for (const auto& [nazwa, para] : pola_) {
    const QString tekst = DoQt(logika_.dane.*(para.second));
    if (para.first->text() != tekst) para.first->setText(tekst);
  }
  if (QLineEdit* bank = Edycja("Bank")) {
    bank->setPlaceholderText(DoQt(logika_.uwagaBanku));
    bank->setToolTip(DoQt(logika_.uwagaBanku));
  }
  Kolory();
}

void TeEdycjaDanych::Kolory() {
  const StanNumeru nip = logika_.StanNIP();
  Kolor(Edycja("NIP"), nip.poprawny);
  lbNazwaUrzedu->setText(DoQt(nip.opis));
  Kolor(Edycja("Regon"), logika_.StanRegonu().poprawny);
  Kolor(Edycja("PEsel"), logika_.StanPeselu().poprawny);
}

void TeEdycjaDanych::Otworz(const std::function<std::string()>& adres) {
  WykonajZKomunikatem([&] {
    const std::string a = adres();
    if (!a.empty()) QDesktopServices::openUrl(QUrl(DoQt(a), QUrl::StrictMode));
  });
}

void TeEdycjaDanych::keyPressEvent(QKeyEvent* e) {
  if (!EnterDoNastepnego(this, e)) QDialog::keyPressEvent(e);
}

void TeEdycjaDanych::bZastosujClick() {
  if (logika_.ZListy()) {
    OpcjeStrony& o = logika_.opcje;
    const auto grupa = TekstPola(cbGrupa->currentText());
    const auto uwagi = TekstPola(eUwagi->toPlainText());
    const auto faktura = TekstPola(eMiejsceFaktury->text());
    const auto rodzice = TekstPola(eImionaRodzicow->text());
    const auto miejsce = TekstPola(eMiejsceUrodzenia->text());
    if (!grupa || !uwagi || !faktura || !rodzice || !miejsce) return;
    const auto urodzenie = eDataUrodzenia->DataZKomunikatem("Data urodzenia:");
    if (!urodzenie) return;
    o.grupa = *grupa;
    o.uwagi = *uwagi;
    o.miejsceFaktury = *faktura;
    o.imionaRodzicow = *rodzice;
    o.miejsceUrodzenia = *miejsce;
    o.domyslny = cbDomyslny->isChecked();
    o.rabat = eRabat->value();
    o.marza = eMarza->value();
    o.termin = eTermin->value();
    o.poziomCen = rbCena[1]->isChecked() ? 1 : (rbCena[2]->isChecked() ? 2 : 0);
    o.upowaznienieVAT = cbUpowaznienie->isChecked();
    o.dataUrodzenia = *urodzenie;
  }
  bool ok = false;
  WykonajZKomunikatem([&] { ok = logika_.Zastosuj(); });
  if (ok) accept();
}

}  // namespace drogowid
