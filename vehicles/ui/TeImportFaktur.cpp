#include "vehicles/ui/TeImportFaktur.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "parties/BazaDanych.h"
#include "store/Foldery.h"
#include "store/QpdList.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/ImportFaktur.h"
#include "vehicles/Samochod.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"

namespace drogowid {

TeImportFaktur::TeImportFaktur(ImportFaktur& import, QWidget* rodzic)
    : QDialog(rodzic), import_(import) {
  setObjectName(QStringLiteral("TeImportFaktur"));
  setWindowTitle(Q("Import faktur KSeF"));
  resize(1100, 500);
  sg = new QTableWidget(this);
  sg->setColumnCount(11);
  sg->setHorizontalHeaderLabels({Q("dodaj"), Q("plik"), Q("numer"), Q("sprzedawca"), Q("data"),
                                 Q("samochód"), Q("netto"), Q("VAT"), Q("brutto"), Q("rodzaj"),
                                 Q("stan")});
  sg->verticalHeader()->hide();
  sg->horizontalHeader()->setStretchLastSection(true);
  sg->setSelectionMode(QAbstractItemView::NoSelection);
  lbIle = new QLabel(this);
  bDodajPliki = new QPushButton(Q("Dodaj pliki..."), this);
  bDodajFolder = new QPushButton(Q("Dodaj folder..."), this);
  bOK = new QPushButton(Q("Zapisz"), this);
  bAnuluj = new QPushButton(Q("Anuluj"), this);
  auto* uklad = new QVBoxLayout(this);
  uklad->addLayout(RzadPrzyciskow({bDodajPliki, bDodajFolder}));
  uklad->addWidget(sg);
  uklad->addWidget(lbIle);
  uklad->addLayout(RzadPrzyciskow({bOK, bAnuluj}));
  connect(bDodajPliki, &QPushButton::clicked, this, [this] {
    const QStringList pliki = QFileDialog::getOpenFileNames(
        this, Q("Faktury KSeF"), QString(), Q("Faktury KSeF (*.xml *.zip);;Wszystkie pliki (*)"));
    WykonajZKomunikatem([&] {
      for (const QString& p : pliki) import_.DodajSciezke(ZSystemuPlikow(p.toStdString()));
      Wypelnij();
    });
  });
  connect(bDodajFolder, &QPushButton::clicked, this, [this] {
    const QString folder = QFileDialog::getExistingDirectory(this, Q("Folder z fakturami KSeF"));
    if (folder.isEmpty()) return;
    WykonajZKomunikatem([&] {
      import_.DodajSciezke(ZSystemuPlikow(folder.toStdString()));
      Wypelnij();
    });
  });
  connect(bOK, &QPushButton::clicked, this, [this] { WykonajZKomunikatem([this] { OKClick(); }); });
  connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
  connect(sg, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* it) {
    if (wypelniam_ || it->column() != kZaznacz) return;
    import_.Zaznacz(static_cast<size_t>(it->row()), it->checkState() == Qt::Checked);
    Wypelnij();
  });
  Wypelnij();
}

void TeImportFaktur::Wypelnij() {
  wypelniam_ = true;
  const auto& faktury = import_.Faktury();
  sg->setRowCount(static_cast<int>(faktury.size()));
  for (size_t i = 0; i < faktury.size(); ++i) {
    const auto& f = faktury[i];
    const int w = static_cast<int>(i);
    auto komorka = [&](int k, const std::string& tekst, bool doPrawej = false) {
      auto* it = new QTableWidgetItem(DoQt(tekst));
      it->setFlags(Qt::ItemIsEnabled);
      if (doPrawej) it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      sg->setItem(w, k, it);
    };
    auto* zaznacz = new QTableWidgetItem;
    const bool doDodania = f.stan == StanFaktury::DoDodania;
    zaznacz->setFlags(doDodania ? Qt::ItemIsEnabled | Qt::ItemIsUserCheckable : Qt::NoItemFlags);
    zaznacz->setCheckState(doDodania && f.zaznaczona ? Qt::Checked : Qt::Unchecked);
    sg->setItem(w, kZaznacz, zaznacz);
    komorka(kPlik, NazwaZeSciezki(f.plik));
    komorka(kNumer, f.faktura ? f.faktura->numer : "");
    komorka(kSprzedawca,
            f.faktura ? f.faktura->nazwaSprzedawcy + " (" + f.faktura->nipSprzedawcy + ")" : "");
    komorka(kData, f.faktura ? DataKrotko(f.faktura->dataWystawienia) : "");
    int64_t netto = 0, vat = 0, brutto = 0;
    std::string auta;
    for (const auto& k : f.koszty) {
      netto += k.netto, vat += k.vat, brutto += k.brutto;
      auta += (auta.empty() ? "" : " + ") + k.samochod->MStr[1];
    }
    komorka(kNetto, f.koszty.empty() ? "" : KwotaTekst(netto), true);
    komorka(kVat, f.koszty.empty() ? "" : KwotaTekst(vat), true);
    komorka(kBrutto, f.koszty.empty() ? "" : KwotaTekst(brutto), true);
    // Nothing is added before "Zapisz".
    std::string stan = f.stan == StanFaktury::DoDodania ? cp("do dodania") : OpisStanu(f);
    if (f.stan != StanFaktury::Odrzucona && !f.powod.empty()) stan += ": " + f.powod;
    komorka(kStan, stan);
    sg->item(w, kStan)->setToolTip(DoQt(stan));
    sg->removeCellWidget(w, kSamochod);
    sg->removeCellWidget(w, kRodzaj);
    if (!f.faktura || f.stan == StanFaktury::Odrzucona || f.stan == StanFaktury::Duplikat ||
        f.stan == StanFaktury::Dodana) {
      komorka(kSamochod, auta);
      komorka(kRodzaj, f.koszty.empty() ? "" : NazwaRodzajuKosztu(f.koszty[0].rodzaj));
      continue;
    }
    // The car: the match (or the pick's prompt), then every car to give it the whole invoice.
    auto* samochod = new QComboBox;
    samochod->addItem(DoQt(auta.empty() ? cp("— wybierz —") : auta));
    int wybrany = 0;
    for (size_t s = 0; s < import_.Samochody().size(); ++s) {
      TSamochod* x = import_.Samochody()[s];
      samochod->addItem(DoQt(OpisSamochodu(*x)));
      if (f.wybranySamochod == x) wybrany = static_cast<int>(s) + 1;
    }
    samochod->setCurrentIndex(wybrany);
    connect(samochod, &QComboBox::activated, this, [this, i](int n) {
      WykonajZKomunikatem([&] {
        import_.WybierzSamochod(i,
                                n <= 0 ? nullptr : import_.Samochody()[static_cast<size_t>(n - 1)]);
        Wypelnij();
      });
    });
    sg->setCellWidget(w, kSamochod, samochod);
    auto* rodzaj = new QComboBox;
    for (RodzajKosztu r : kRodzajeKosztow) rodzaj->addItem(DoQt(NazwaRodzajuKosztu(r)));
    const std::optional<RodzajKosztu> obecny =
        f.koszty.empty() ? f.wybranyRodzaj : std::optional<RodzajKosztu>(f.koszty[0].rodzaj);
    rodzaj->setCurrentIndex(-1);
    for (int r = 0; r < rodzaj->count(); ++r)
      if (obecny && kRodzajeKosztow[r] == *obecny) rodzaj->setCurrentIndex(r);
    connect(rodzaj, &QComboBox::activated, this, [this, i](int n) {
      if (n < 0) return;
      import_.WybierzRodzaj(i, kRodzajeKosztow[n]);
      Wypelnij();
    });
    sg->setCellWidget(w, kRodzaj, rodzaj);
  }
  sg->resizeColumnsToContents();
  const auto l = import_.Policz();
  int zaznaczone = 0;
  for (const auto& f : faktury) zaznaczone += f.stan == StanFaktury::DoDodania && f.zaznaczona;
  lbIle->setText(
      DoQt(Formatuj(cp("faktur: %d · do dodania: %d (zaznaczone: %d) · duplikaty: %d · bez "
                       "samochodu: %d · odrzucone: %d"),
                    static_cast<int>(faktury.size()), l.doDodania, zaznaczone, l.duplikaty,
                    l.bezSamochodu, l.odrzucone)));
  bOK->setEnabled(zaznaczone > 0);
  wypelniam_ = false;
}

void TeImportFaktur::OKClick() {
  import_.Zapisz([] { return SaveAll(); });
  accept();
}

bool PokazImportFaktur(tQpdList* koszty, QWidget* rodzic) {
  if (!koszty) return false;
  auto& samochody = Qpd_dm_Samochod().ListaSamochodow;
  ImportFaktur import(samochody, NipyFirmy(ListaUzytkownikow()),
                      SamochodKosztow(samochody, koszty));
  TeImportFaktur okno(import, rodzic);
  return okno.exec() == QDialog::Accepted;
}

}  // namespace drogowid
