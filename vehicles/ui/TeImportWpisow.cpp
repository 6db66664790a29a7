#include "vehicles/ui/TeImportWpisow.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <filesystem>

#include "base/Daty.h"
#include "base/Interakcja.h"
#include "base/Kodowanie.h"
#include "store/CzytaniePliku.h"
#include "store/Foldery.h"
#include "store/QpdGenericItem.h"
#include "store/QpdList.h"
#include "store/ZapisPliku.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/Samochod.h"
#include "vehicles/WykazRekordow.h"
#include "widgets/Znaczniki.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"

namespace drogowid {
namespace {

// The registration number of the car the list belongs to ("" when none): a file's rows
// for other cars are left out.
std::string NumerSamochoduListy(const tQpdList& lista) {
  tQpdList& samochody = Qpd_dm_Samochod().ListaSamochodow;
  for (int i = 0; i < samochody.N(); ++i)
    if (auto* s = dynamic_cast<TSamochod*>(samochody.Get(i));
        s && (s->Koszty.get() == &lista || s->Przejazdy.get() == &lista))
      return s->MStr[1];
  return {};
}

}  // namespace

TeImportWpisow::TeImportWpisow(RodzajWpisow rodzaj, std::string bajty,
                               const std::string& nazwaPliku, tQpdList& lista, QWidget* rodzic)
    : QDialog(rodzic), rodzaj_(rodzaj), bajty_(std::move(bajty)), lista_(lista) {
  setObjectName(QStringLiteral("TeImportWpisow"));
  setWindowTitle(rodzaj == RodzajWpisow::Przejazdy ? Q("Import przejazdów z pliku CSV")
                                                   : Q("Import kosztów z pliku CSV"));
  setSizeGripEnabled(true);
  auto* plik = new QLabel(DoQt(nazwaPliku), this);
  lbWynik = new QLabel(this);
  lbWynik->setObjectName(QStringLiteral("lbWynik"));
  lbWynik->setWordWrap(true);
  eKolumny = new QLineEdit(this);
  eKolumny->setObjectName(QStringLiteral("eKolumny"));
  eKolumny->setPlaceholderText(Q("inne nazwy kolumn: pole=kolumna, np. km=Dystans,od=Start"));
  auto* bOdswiez = new QPushButton(Q("Odśwież"), this);
  auto* uklKolumn = new QHBoxLayout;
  uklKolumn->addWidget(eKolumny, 1);
  uklKolumn->addWidget(bOdswiez);
  sg = new QTableWidget(this);
  sg->setObjectName(QStringLiteral("sg"));
  sg->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sg->verticalHeader()->hide();
  bOK = new QPushButton(Q("Dodaj"), this);
  bOK->setObjectName(QStringLiteral("bOK"));
  bAnuluj = new QPushButton(Q("Anuluj"), this);
  bAnuluj->setObjectName(QStringLiteral("bAnuluj"));
  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(plik);
  uklad->addLayout(uklKolumn);
  uklad->addWidget(lbWynik);
  uklad->addWidget(sg, 1);
  uklad->addLayout(RzadPrzyciskow({bOK, bAnuluj}));
  resize(900, 480);
  connect(bOdswiez, &QPushButton::clicked, this, [this] { Odswiez(); });
  connect(eKolumny, &QLineEdit::returnPressed, this, [this] { Odswiez(); });
  connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
  Odswiez();
}

void TeImportWpisow::Odswiez() {
  import_ = ImportWpisow();
  sg->clear();
  sg->setRowCount(0);
  try {
    const auto mapa = CzytajMapeKolumn(rodzaj_, ZQt(eKolumny->text()).value_or(std::string()));
    import_ = PrzygotujImport(rodzaj_, bajty_, mapa, lista_, NumerSamochoduListy(lista_));
  } catch (const std::exception& e) {
    std::string powod = e.what();
    if (!powod.empty() && powod[0] == '%') powod.erase(0, 1);
    lbWynik->setText(Q("Nie dodam niczego: ") + DoQt(powod));
    bOK->setEnabled(false);
    return;
  }
  // The rows as the list window will show them.
  tQpdList podglad;
  for (auto& w : import_.nowe) podglad.Add(w.get());
  std::unique_ptr<WykazRekordow> wykaz;
  if (rodzaj_ == RodzajWpisow::Przejazdy)
    wykaz = std::make_unique<WykazPrzejazdow>(&podglad);
  else
    wykaz = std::make_unique<WykazKosztow>(&podglad);
  wykaz->Wypelnij(FiltrListy(), Dzis());
  const std::vector<WierszWykazu> tabela = wykaz->Tabela();
  podglad.Odbierz();
  if (!tabela.empty()) {
    sg->setColumnCount(static_cast<int>(tabela[0].size()));
    sg->setRowCount(static_cast<int>(import_.nowe.size()));
    for (size_t r = 0; r < tabela.size(); ++r)
      for (size_t k = 0; k < tabela[r].size(); ++k) {
        const QString t = DoQt(znaczniki::TekstBezZnacznikow(tabela[r][k]));
        if (r == 0)
          sg->setHorizontalHeaderItem(static_cast<int>(k), new QTableWidgetItem(t));
        else if (r <= import_.nowe.size())
          sg->setItem(static_cast<int>(r - 1), static_cast<int>(k), new QTableWidgetItem(t));
      }
    sg->resizeColumnsToContents();
  }
  lbWynik->setText(Q("Do dodania: ") + QString::number(import_.nowe.size()) +
                   Q(", pominięte (takie same już są na liście): ") +
                   QString::number(import_.pominiete) + Q(", innych samochodów (nie dodam): ") +
                   QString::number(import_.inne.size()));
  bOK->setEnabled(!import_.nowe.empty());
}

bool ImportujWpisyZCsv(RodzajWpisow rodzaj, tQpdList& lista, QWidget* rodzic) {
  ZadaniePliku z;
  z.podpis = rodzaj == RodzajWpisow::Przejazdy ? cp("Importuj przejazdy z pliku CSV")
                                               : cp("Importuj koszty z pliku CSV");
  z.filtr = cp("Pliki CSV|*.csv;*.txt|Wszystkie pliki|*.*");
  const std::optional<std::string> plik = Uzytkownik().Plik(z);
  if (!plik) return false;
  std::string bajty = CzytajZwyklyPlik(std::filesystem::path(*plik), kMaksRozmiarPlikuWpisow);
  TeImportWpisow okno(rodzaj, std::move(bajty), ZSystemuPlikow(std::filesystem::path(*plik)), lista,
                      rodzic);
  if (okno.exec() != QDialog::Accepted || okno.Import().nowe.empty()) return false;
  DodajWpisy(okno.Import(), lista);
  SaveAll();
  return true;
}

}  // namespace drogowid
