#include "reports/ui/TeQpdPrinterDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <filesystem>

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "reports/OknaWydruku.h"
#include "reports/ui/Drukarka.h"
#include "reports/ui/UstawieniaDrukowania.h"
#include "store/Foldery.h"

#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"

namespace drogowid {
namespace {

QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

}  // namespace

TeQpdPrinterDialog::TeQpdPrinterDialog(const std::string& nazwa, bool bezZmian, QWidget* rodzic)
    : QDialog(rodzic) {
  setWindowTitle(U("Drukowanie"));
  setObjectName(QStringLiteral("TeQpdPrinterDialog"));
  lbNazwaWydruku = new QLabel(DoQtRaportu(nazwa), this);
  lbNazwaWydruku->setWordWrap(true);
  cbDrukarka = new QComboBox(this);
  ceKopie = new QSpinBox(this);
  ceKopie->setRange(1, 999);
  ceKopie->setSuffix(U(" egz."));
  ceKopie->setAlignment(Qt::AlignCenter);
  rbPionowo = new QRadioButton(U("pionowo"), this);
  rbPoziomo = new QRadioButton(U("poziomo"), this);
  lbCanPrintInColor = new QLabel(this);
  lbCanPrintInColor->setWordWrap(true);
  bopcje = new QPushButton(U("Opcje drukarki..."), this);
  qpdColorButton1 = new QPushButton(U("Ustawienia drukowania... >"), this);
  bWydrukuj = new QPushButton(U("&Wydrukuj"), this);
  bPodglad = new QPushButton(U("&Podgląd..."), this);
  bAnuluj = new QPushButton(U("&Anuluj"), this);
  bWydrukuj->setDefault(true);
  const std::pair<QObject*, const char*> nazwy[] = {{cbDrukarka, "cbDrukarka"},
                                                    {ceKopie, "ceKopie"},
                                                    {rbPionowo, "rbPionowo"},
                                                    {rbPoziomo, "rbPoziomo"},
                                                    {bopcje, "bopcje"},
                                                    {qpdColorButton1, "qpdColorButton1"},
                                                    {bWydrukuj, "bWydrukuj"},
                                                    {bPodglad, "bPodglad"},
                                                    {bAnuluj, "bAnuluj"},
                                                    {lbNazwaWydruku, "lbNazwaWydruku"},
                                                    {lbCanPrintInColor, "lbCanPrintInColor"}};
  for (const auto& [o, n] : nazwy) o->setObjectName(QString::fromLatin1(n));

  auto* siatka = new QGridLayout;
  siatka->addWidget(new QLabel(U("nazwa wydruku:"), this), 0, 0);
  siatka->addWidget(lbNazwaWydruku, 0, 1, 1, 2);
  siatka->addWidget(new QLabel(U("nazwa drukarki:"), this), 1, 0);
  siatka->addWidget(cbDrukarka, 1, 1, 1, 2);
  siatka->addWidget(new QLabel(U("ilość egzemplarzy:"), this), 2, 0);
  siatka->addWidget(ceKopie, 2, 1);
  auto* orientacja = new QHBoxLayout;
  orientacja->addWidget(rbPionowo);
  orientacja->addWidget(rbPoziomo);
  siatka->addLayout(orientacja, 3, 1);
  siatka->addWidget(lbCanPrintInColor, 4, 0, 1, 3);
  auto* opcje = new QHBoxLayout;
  opcje->addWidget(bopcje);
  opcje->addWidget(qpdColorButton1);
  opcje->addStretch();
  auto* przyciski = RzadPrzyciskow({bWydrukuj, bPodglad, bAnuluj});
  auto* uklad = new QVBoxLayout(this);
  uklad->addLayout(siatka);
  uklad->addLayout(opcje);
  uklad->addLayout(przyciski);

  // FormCreate
  QPrinter& d = Drukarka().Drukarka();
  d.setDocName(DoQtRaportu(nazwa));
  cbDrukarka->addItems(QPrinterInfo::availablePrinterNames());
  cbDrukarka->addItem(DoQtRaportu(NazwaDrukarkiPdf()));
  ceKopie->setValue(std::max(1, d.copyCount()));
  cbDrukarkaChange(false);
  bWydrukuj->setEnabled(cbDrukarka->count() > 0);

  if (bezZmian) {
    cbDrukarka->setEnabled(false);
    ceKopie->setEnabled(false);
    bopcje->setVisible(false);
    rbPionowo->setVisible(false);
    rbPoziomo->setVisible(false);
  }

  connect(cbDrukarka, &QComboBox::activated, this, [this] { cbDrukarkaChange(true); });
  connect(ceKopie, &QSpinBox::valueChanged, this,
          [](int n) { Drukarka().Drukarka().setCopyCount(n); });
  const auto orientuj = [this] {
    Drukarka().Drukarka().setPageOrientation(rbPoziomo->isChecked() ? QPageLayout::Landscape
                                                                    : QPageLayout::Portrait);
    cbDrukarkaChange(true);
  };
  connect(rbPoziomo, &QRadioButton::clicked, this, orientuj);
  connect(rbPionowo, &QRadioButton::clicked, this, orientuj);
  connect(bopcje, &QPushButton::clicked, this, [this] {
    QPrinter& p = Drukarka().Drukarka();
    p.setCopyCount(ceKopie->value());
    QPrintDialog pd(&p, this);
    pd.exec();
    cbDrukarkaChange(false);
    ceKopie->setValue(std::max(1, p.copyCount()));
  });
  connect(qpdColorButton1, &QPushButton::clicked, this, [this] {
    if (PokazUstawieniaDrukowania() && Potwierdz(PytanieNoweOpcje())) reject();
  });
  connect(bWydrukuj, &QPushButton::clicked, this, [this] { bWydrukujClick(); });
  connect(bPodglad, &QPushButton::clicked, this, [this] { done(Podglad); });
  connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
}

void TeQpdPrinterDialog::ZaznaczBiezaca() {
  TDrukarka& t = Drukarka();
  const QString nazwa =
      t.DrukujeDoPdf() ? DoQtRaportu(NazwaDrukarkiPdf()) : t.Drukarka().printerName();
  const int i = cbDrukarka->findText(nazwa);
  cbDrukarka->setCurrentIndex(i >= 0 ? i : cbDrukarka->count() - 1);
}

void TeQpdPrinterDialog::cbDrukarkaChange(bool zListy) {
  if (!zListy) ZaznaczBiezaca();
  TDrukarka& t = Drukarka();
  QPrinter& d = t.Drukarka();
  const QString wybrana = cbDrukarka->currentText();
  if (wybrana == DoQtRaportu(NazwaDrukarkiPdf())) {
    if (!t.DrukujeDoPdf()) {
      const QString plik = d.outputFileName();
      t.UstawPlikPdf(plik.isEmpty() ? DoSystemuPlikow(ProgramFolder() + "wydruk.pdf").string()
                                    : plik.toStdString());
    }
  } else {
    d.setOutputFormat(QPrinter::NativeFormat);
    d.setPrinterName(wybrana);
  }
  t.ObliczGeometrie();
  const QSizeF mm = d.paperRect(QPrinter::Millimeter).size();
  const bool kolor = t.DrukujeDoPdf() || d.depth() > 1;
  lbCanPrintInColor->setText(
      DoQtRaportu(TekstMozliwosciDrukarki(kolor, static_cast<int>(std::lround(mm.width())),
                                          static_cast<int>(std::lround(mm.height())))));
  const bool poziomo = d.pageLayout().orientation() == QPageLayout::Landscape;
  rbPoziomo->setChecked(poziomo);
  rbPionowo->setChecked(!poziomo);
}

void TeQpdPrinterDialog::bWydrukujClick() {
  TDrukarka& t = Drukarka();
  if (t.DrukujeDoPdf()) {
    ZadaniePliku z;
    z.doZapisu = true;
    z.bezPytaniaONadpisanie = true;  // asked below, once the extension is known
    z.podpis = cp("Zapisz wydruk do pliku PDF");
    z.filtr = cp("Dokument PDF|*.pdf");
    const std::string folder = FolderDokumentow();
    z.folder = DoSystemuPlikow(folder).string();
    const std::string nazwa = ProponowanaNazwaPdf(
        ZQt(lbNazwaWydruku->text()).value_or(std::string()), Dzis(),
        [&](const std::string& n) { return std::filesystem::exists(DoSystemuPlikow(folder + n)); });
    z.nazwa = DoSystemuPlikow(nazwa).string();
    const auto plik = Uzytkownik().Plik(z);
    if (!plik) return;  // no file chosen: the dialog stays
    const auto sciezka = PlikPdfDoZapisu(ZSystemuPlikow(*plik), [](const std::string& p) {
      return std::filesystem::exists(DoSystemuPlikow(p));
    });
    if (!sciezka) return;
    t.UstawPlikPdf(DoSystemuPlikow(*sciezka).string());
  }
  accept();
}

bool PokazDialogDrukarki(const std::string& nazwa, bool bezZmian) {
  if (QWidget* okno = QApplication::activeWindow()) okno->raise();
  TeQpdPrinterDialog dialog(nazwa, bezZmian, QApplication::activeWindow());
  const int wynik = dialog.exec();
  Drukarka().podglad = wynik == TeQpdPrinterDialog::Podglad;
  return wynik == QDialog::Accepted || wynik == TeQpdPrinterDialog::Podglad;
}

bool WybierzDrukarkeBezZmian(const std::string& nazwa) {
  return PokazDialogDrukarki(nazwa, true);
}

}  // namespace drogowid
