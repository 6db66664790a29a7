#include "parties/ui/TeEdycjaUrzedow.h"

#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "parties/ui/PolaStron.h"
#include "store/Foldery.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdClickableLabel.h"
#include "widgets/ui/TqpdHTMListbox.h"

namespace drogowid {

namespace {

QPushButton* Przycisk(const char* podpis) {
  return new QPushButton(Q(podpis));
}

}  // namespace

TeEdycjaUrzedow::TeEdycjaUrzedow(QWidget* rodzic) : QDialog(rodzic) {
  setObjectName(QStringLiteral("TeEdycjaUrzedow"));
  setWindowTitle(Q("Edycja bazy urzędów skarbowych"));
  resize(900, 620);
  ZakonczStatus();

  // Page "Edycja".
  auto* edycja = new QWidget;
  lbWykaz = new TqpdHTMListbox;
  connect(lbWykaz, &TqpdHTMListbox::Click, this, [this] {
    logika_.Wybierz(lbWykaz->Indeks());
    WypelnijPola();
  });
  auto* bNowy = Przycisk("Nowy urząd");
  auto* bUsun = Przycisk("Usuń");
  auto* bSortuj = Przycisk("&Sortuj");
  connect(bNowy, &QPushButton::clicked, this, [this] { Wykonaj([this] { logika_.NowyUrzad(); }); });
  connect(bUsun, &QPushButton::clicked, this, [this] { Wykonaj([this] { logika_.Usun(); }); });
  connect(bSortuj, &QPushButton::clicked, this, [this] { Wykonaj([this] { logika_.Sortuj(); }); });
  auto* lewa = new QVBoxLayout;
  lewa->addWidget(new QLabel(Q("Wykaz urzędów")));
  lewa->addWidget(lbWykaz, 1);
  auto* przyciskiListy = new QHBoxLayout;
  for (auto* b : {bNowy, bUsun, bSortuj}) przyciskiListy->addWidget(b);
  lewa->addLayout(przyciskiListy);

  auto* f = new QFormLayout;
  eNazwa = new QLineEdit;
  eAdres = new QLineEdit;
  eKod = new QLineEdit;
  eMiasto = new QLineEdit;
  eKonto = new QLineEdit;
  lbBank = new QLabel;
  ePrefiks1 = new QLineEdit;
  ePrefiks2 = new QLineEdit;
  eOpis = new QLineEdit;
  eZasieg = new QPlainTextEdit;
  eWojewodztwo = new QLineEdit;
  eMiastaGminy = new QPlainTextEdit;
  cbIBAN = new QCheckBox(QStringLiteral("IBAN"));
  lbKonta = new QLabel;
  auto* nazwa = new TqpdClickableLabel(Q("Nazwa:"));
  // Ctrl + the label: the import, as the "-" button.
  connect(nazwa, &TqpdClickableLabel::Click, this, [this] {
    if (QApplication::keyboardModifiers() & Qt::ControlModifier) Importuj();
  });
  f->addRow(nazwa, eNazwa);
  f->addRow(Q("Adres:"), eAdres);
  auto* kod = new QHBoxLayout;
  kod->addWidget(eKod);
  kod->addWidget(eMiasto, 1);
  f->addRow(QString(), kod);
  auto* konto = new QHBoxLayout;
  konto->addWidget(eKonto, 1);
  konto->addWidget(lbBank);
  auto* pomoc = new TqpdClickableLabel(QStringLiteral("?"));
  connect(pomoc, &TqpdClickableLabel::Click, this, [this] { Potwierdz(logika_.Pomoc()); });
  konto->addWidget(pomoc);
  f->addRow(Q("Konto:"), konto);
  auto* prefiksy = new QHBoxLayout;
  prefiksy->addWidget(ePrefiks1);
  prefiksy->addWidget(ePrefiks2);
  f->addRow(Q("Prefiks NIPu:"), prefiksy);
  f->addRow(Q("Komentarz:"), eOpis);
  f->addRow(Q("Zasięg i właściwość miejscowa:"), eZasieg);
  f->addRow(Q("Województwo:"), eWojewodztwo);
  f->addRow(Q("Miasta i gminy:"), eMiastaGminy);
  f->addRow(cbIBAN, lbKonta);
  connect(eKonto, &QLineEdit::textEdited, this, [this] {
    if (auto t = ZQt(eKonto->text())) logika_.pola.Konto = *t;
    lbBank->setText(DoQt(logika_.BankKonta()));
    lbKonta->setText(DoQt(logika_.KontaUrzedu()));
  });
  connect(cbIBAN, &QCheckBox::toggled, this, [this](bool iban) {
    logika_.pola.IBAN = iban;
    lbKonta->setText(DoQt(logika_.KontaUrzedu()));
  });
  auto* bZastosuj = Przycisk("Zastosuj");
  auto* bWyjatki = Przycisk("Lista wyjątków...");
  auto* bDodajNIP = Przycisk("Dodaj NIP...");
  auto* bZachowaj = Przycisk("Zachowaj zmiany");
  connect(bZastosuj, &QPushButton::clicked, this, [this] {
    if (!CzytajPola()) return;
    Wykonaj([this] { logika_.Zastosuj(); });
  });
  connect(bWyjatki, &QPushButton::clicked, this,
          [this] { WykonajZKomunikatem([this] { logika_.ListaWyjatkow(); }); });
  connect(bDodajNIP, &QPushButton::clicked, this,
          [this] { WykonajZKomunikatem([this] { logika_.DodajNIP(); }); });
  connect(bZachowaj, &QPushButton::clicked, this,
          [this] { WykonajZKomunikatem([this] { logika_.ZachowajZmiany(); }); });
  auto* prawa = new QVBoxLayout;
  prawa->addLayout(f);
  auto* przyciski = new QHBoxLayout;
  for (auto* b : {bZastosuj, bWyjatki, bDodajNIP, bZachowaj}) przyciski->addWidget(b);
  prawa->addLayout(przyciski);
  auto* ukladEdycji = new QHBoxLayout(edycja);
  ukladEdycji->addLayout(lewa, 1);
  ukladEdycji->addLayout(prawa, 2);

  // Page "Tabela".
  auto* tabela = new QWidget;
  sgTabela = new QTableWidget;
  sgTabela->setSortingEnabled(true);
  auto* bZastosujZamknij = Przycisk("Zastosuj zmiany i zamknij");
  auto* bZastosujZachowaj = Przycisk("Zastosuj i zachowaj");
  auto* bAnuluj = Przycisk("Anuluj");
  auto* bImport = Przycisk("-");
  connect(bZastosujZamknij, &QPushButton::clicked, this, [this] { ZastosujTabele(true); });
  connect(bZastosujZachowaj, &QPushButton::clicked, this, [this] { ZastosujTabele(false); });
  connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
  connect(bImport, &QPushButton::clicked, this, [this] { Importuj(); });
  auto* ukladTabeli = new QVBoxLayout(tabela);
  ukladTabeli->addWidget(sgTabela, 1);
  auto* dol = new QHBoxLayout;
  dol->addWidget(bImport);
  dol->addStretch();
  for (auto* b : {bZastosujZamknij, bZastosujZachowaj, bAnuluj}) dol->addWidget(b);
  ukladTabeli->addLayout(dol);

  pcStrony = new QTabWidget;
  pcStrony->addTab(edycja, QStringLiteral("Edycja"));
  pcStrony->addTab(tabela, QStringLiteral("Tabela"));
  connect(pcStrony, &QTabWidget::currentChanged, this, [this](int strona) {
    if (strona == 1)
      WypelnijTabele();
    else
      WypelnijWykaz();
  });
  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(pcStrony);
  WypelnijWykaz();
}

void TeEdycjaUrzedow::Wykonaj(const std::function<void()>& akcja) {
  WykonajZKomunikatem(akcja);
  WypelnijWykaz();
}

void TeEdycjaUrzedow::WypelnijWykaz() {
  QStringList linie;
  for (const auto& l : logika_.Wykaz()) linie << DoQt(l);
  lbWykaz->UstawPozycje(linie);
  lbWykaz->UstawIndeks(logika_.Wybrany());
  WypelnijPola();
}

void TeEdycjaUrzedow::WypelnijPola() {
  const auto& p = logika_.pola;
  eNazwa->setText(DoQt(p.Nazwa));
  eAdres->setText(DoQt(p.Adres));
  eKod->setText(DoQt(p.Kod));
  eMiasto->setText(DoQt(p.Miasto));
  eKonto->setText(DoQt(p.Konto));
  ePrefiks1->setText(DoQt(p.PrefiksNIP1));
  ePrefiks2->setText(DoQt(p.PrefiksNIP2));
  eOpis->setText(DoQt(p.Opis));
  eZasieg->setPlainText(DoQt(p.Zasieg));
  eWojewodztwo->setText(DoQt(p.Wojewodztwo));
  eMiastaGminy->setPlainText(DoQt(p.MiastaGminy));
  const bool iban = p.IBAN;
  cbIBAN->setChecked(iban);
  logika_.pola.IBAN = iban;
  lbBank->setText(DoQt(logika_.BankKonta()));
  lbKonta->setText(DoQt(logika_.KontaUrzedu()));
}

bool TeEdycjaUrzedow::CzytajPola() {
  auto& p = logika_.pola;
  const std::pair<std::string*, QString> pola[] = {{&p.Nazwa, eNazwa->text()},
                                                   {&p.Adres, eAdres->text()},
                                                   {&p.Kod, eKod->text()},
                                                   {&p.Miasto, eMiasto->text()},
                                                   {&p.Konto, eKonto->text()},
                                                   {&p.PrefiksNIP1, ePrefiks1->text()},
                                                   {&p.PrefiksNIP2, ePrefiks2->text()},
                                                   {&p.Opis, eOpis->text()},
                                                   {&p.Zasieg, eZasieg->toPlainText()},
                                                   {&p.Wojewodztwo, eWojewodztwo->text()},
                                                   {&p.MiastaGminy, eMiastaGminy->toPlainText()}};
  for (const auto& [cel, tekst] : pola) {
    const auto t = TekstPola(tekst);
    if (!t) return false;
    *cel = *t;
  }
  p.IBAN = cbIBAN->isChecked();
  return true;
}

void TeEdycjaUrzedow::WypelnijTabele() {
  const auto wiersze = logika_.Tabela();
  sgTabela->setSortingEnabled(false);
  sgTabela->clear();
  sgTabela->setColumnCount(EdycjaUrzedow::Kolumn);
  sgTabela->setRowCount(static_cast<int>(wiersze.size()));
  QStringList naglowki;
  for (const auto& n : EdycjaUrzedow::Naglowki()) naglowki << DoQt(n);
  sgTabela->setHorizontalHeaderLabels(naglowki);
  for (size_t w = 0; w < wiersze.size(); ++w) {
    for (int k = 0; k < EdycjaUrzedow::Kolumn; ++k) {
      auto* komorka = new QTableWidgetItem(DoQt(wiersze[w].komorki[static_cast<size_t>(k)]));
      // The row's office rides on its first cell.
      if (k == 0)
        komorka->setData(Qt::UserRole, QVariant::fromValue(static_cast<void*>(wiersze[w].urzad)));
      sgTabela->setItem(static_cast<int>(w), k, komorka);
    }
  }
  sgTabela->resizeColumnsToContents();
  sgTabela->setSortingEnabled(true);
}

void TeEdycjaUrzedow::ZastosujTabele(bool zamknij) {
  std::vector<EdycjaUrzedow::WierszTabeli> wiersze;
  for (int w = 0; w < sgTabela->rowCount(); ++w) {
    EdycjaUrzedow::WierszTabeli wiersz;
    for (int k = 0; k < EdycjaUrzedow::Kolumn; ++k) {
      const QTableWidgetItem* komorka = sgTabela->item(w, k);
      const auto t = TekstPola(komorka ? komorka->text() : QString());
      if (!t) return;
      wiersz.komorki[static_cast<size_t>(k)] = *t;
      if (k == 0 && komorka)
        wiersz.urzad = static_cast<TUrzadSkarbowy*>(komorka->data(Qt::UserRole).value<void*>());
    }
    wiersze.push_back(wiersz);
  }
  bool ok = false;
  WykonajZKomunikatem([&] {
    logika_.ZastosujTabele(wiersze);
    ok = true;
  });
  if (ok && zamknij) accept();
  WypelnijTabele();
}

void TeEdycjaUrzedow::Importuj() {
  ZadaniePliku z;
  z.podpis = "Import";
  z.filtr = "Pliki tekstowe|*.txt|Wszystkie pliki|*.*";
  z.folder = DoSystemuPlikow(ProgramFolder()).string();
  const auto plik = Uzytkownik().Plik(z);
  if (!plik || plik->empty()) return;
  Wykonaj([&] { logika_.Importuj(ZSystemuPlikow(std::filesystem::path(*plik))); });
  if (pcStrony->currentIndex() == 1) WypelnijTabele();
}

}  // namespace drogowid
