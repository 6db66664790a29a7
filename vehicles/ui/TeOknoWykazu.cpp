#include "vehicles/ui/TeOknoWykazu.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Interakcja.h"
#include "base/Kodowanie.h"
#include "store/QpdGenericItem.h"
#include "store/QpdList.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/OknaSamochodow.h"
#include "vehicles/WykazRekordow.h"
#include "vehicles/ui/PolaSamochodow.h"
#include "widgets/ui/KolejnoscOkien.h"
#include "widgets/ui/OdswiezanieOkien.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdClickableLabel.h"
#include "widgets/ui/TqpdHTMLComboBox.h"
#include "widgets/ui/TqpdHtmlGrid.h"
#include "widgets/ui/TqpdHtmlLabel.h"
#include "widgets/ui/TqpdPanel.h"

namespace drogowid {
namespace {

// Texts measured per column when the columns are fitted.
constexpr int kMierzonychTekstow = 40;

TqpdClickableLabel* Wejscie(const char* podpis, const char* nazwa, QWidget* rodzic) {
  auto* l = new TqpdClickableLabel(Q(podpis), rodzic);
  l->setObjectName(QLatin1String(nazwa));
  l->UstawDotLeft(true);
  return l;
}

}  // namespace

TeOknoWykazu::TeOknoWykazu(WykazRekordow& wykaz, const Podpisy& p, QWidget* rodzic)
    : QDialog(rodzic), wykaz_(wykaz) {
  setWindowTitle(Q(p.okno));
  setSizeGripEnabled(true);

  lbIle = new TqpdClickableLabel(QString(), this);
  lbIle->setObjectName(QStringLiteral("lbIle"));
  lbIle->UstawHtmlAware(true);
  lbIle->UstawHover(false);

  pFiltr = new TqpdPanel(this);
  pFiltr->setObjectName(QStringLiteral("pFiltr"));
  auto* uklFiltra = new QHBoxLayout(pFiltr);
  uklFiltra->addWidget(new QLabel(Q("Nazwa:"), pFiltr));
  eNazwa = new QLineEdit(pFiltr);
  eNazwa->setObjectName(QStringLiteral("eNazwa"));
  uklFiltra->addWidget(eNazwa, 1);
  cbTylkoSluzbowe = new QCheckBox(Q(p.tylkoSluzbowe), pFiltr);
  cbTylkoSluzbowe->setObjectName(QStringLiteral("cbTylkoSluzbowe"));
  uklFiltra->addWidget(cbTylkoSluzbowe);
  if (p.okres) {
    uklFiltra->addWidget(new QLabel(Q("Okres:"), pFiltr));
    cbOkres = new TqpdHTMLComboBox(pFiltr);
    cbOkres->setObjectName(QStringLiteral("cbOkres"));
    for (const auto& o : ListaOkresow(Dzis())) cbOkres->DodajKod(DoQt(o.tekst), o.kod);
    cbOkres->UstawIndeks(-1);
    cbOkres->setMinimumWidth(170);
    uklFiltra->addWidget(cbOkres);
  }

  sg = new TqpdHtmlGrid(this);
  sg->setObjectName(QStringLiteral("sg"));
  sg->UstawStaleWiersze(1);
  sg->UstawWysokoscWiersza(17);

  bOK = new QPushButton(Q("Zapisz i zamknij"), this);
  bOK->setObjectName(QStringLiteral("bOK"));
  bAnuluj = new QPushButton(Q("Anuluj"), this);
  bAnuluj->setObjectName(QStringLiteral("bAnuluj"));

  auto* bok = new QWidget(this);
  auto* uklBoku = new QVBoxLayout(bok);
  auto* grupa = new TqpdClickableLabel(Q(p.grupa), bok);
  QFont f = grupa->font();
  f.setBold(true);
  grupa->setFont(f);
  grupa->UstawHover(false);
  uklBoku->addWidget(grupa);
  lbNowy = Wejscie(p.nowy, "lbNowy", bok);
  lbZmien = Wejscie("Zmień…", "lbZmien", bok);
  lbUsun = Wejscie("Usuń", "lbUsun", bok);
  bFiltruj = Wejscie("Filtruj", "bFiltruj", bok);
  bFiltruj->UstawFocusControl(pFiltr);
  bPokazWszystko = Wejscie("Pokaż wszystkie", "bPokazWszystko", bok);
  for (auto* l : {lbNowy, lbZmien, lbUsun, bFiltruj, bPokazWszystko}) uklBoku->addWidget(l);
  if (p.drukuj) {
    uklBoku->addSpacing(12);
    bDrukuj = Wejscie("Drukuj wykaz", "bDrukuj", bok);
    uklBoku->addWidget(bDrukuj);
  }
  uklBoku->addStretch();
  uklBoku_ = uklBoku;

  auto* uklGlowny = new QVBoxLayout;
  uklGlowny->addWidget(lbIle);
  uklGlowny->addWidget(pFiltr);
  uklGlowny->addWidget(sg, 1);
  if (p.legenda) {
    auto* legenda = new TqpdHtmlLabel(Q(p.legenda), this);
    legenda->setObjectName(QStringLiteral("lbLegenda"));
    uklGlowny->addWidget(legenda);
  }
  auto* przyciski = RzadPrzyciskow({bOK, bAnuluj});
  uklGlowny->addLayout(przyciski);
  auto* uklad = new QHBoxLayout(this);
  uklad->addLayout(uklGlowny, 1);
  uklad->addWidget(bok);
  resize(980, 560);

  auto obsluz = [this](void (TeOknoWykazu::*obsluga)()) {
    return [this, obsluga] { WykonajZKomunikatem([this, obsluga] { (this->*obsluga)(); }); };
  };
  connect(lbNowy, &TqpdClickableLabel::Click, this, obsluz(&TeOknoWykazu::NowyClick));
  connect(lbZmien, &TqpdClickableLabel::Click, this, obsluz(&TeOknoWykazu::ZmienClick));
  connect(lbUsun, &TqpdClickableLabel::Click, this, obsluz(&TeOknoWykazu::UsunClick));
  connect(sg, &TqpdHtmlGrid::DblClick, this, obsluz(&TeOknoWykazu::DblClick));
  connect(bPokazWszystko, &TqpdClickableLabel::Click, this,
          obsluz(&TeOknoWykazu::PokazWszystkoClick));
  connect(bOK, &QPushButton::clicked, this, obsluz(&TeOknoWykazu::OKClick));
  connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);
  if (bDrukuj)
    connect(bDrukuj, &TqpdClickableLabel::Click, this, obsluz(&TeOknoWykazu::DrukujClick));
  const auto wypelnij = obsluz(&TeOknoWykazu::Wypelnij);
  connect(pFiltr, &TqpdPanel::Przelaczony, this, wypelnij);
  connect(eNazwa, &QLineEdit::textEdited, this, wypelnij);
  connect(cbTylkoSluzbowe, &QCheckBox::clicked, this, wypelnij);
  if (cbOkres) connect(cbOkres, &TqpdHTMLComboBox::Change, this, wypelnij);
  // What another workstation saved shows while the window is open.
  odswiezanie_ = std::make_unique<OdswiezanieOkna>(this, wypelnij);
  PrzechodzEnterem(this);
  PrzygotujOkno(this);
}

TeOknoWykazu::~TeOknoWykazu() = default;

TqpdClickableLabel* TeOknoWykazu::DodajWejscie(const char* podpis, const char* nazwa,
                                               std::function<void()> akcja) {
  auto* l = Wejscie(podpis, nazwa, uklBoku_->parentWidget());
  // Above the stretch that keeps the group at the top.
  uklBoku_->insertWidget(uklBoku_->count() - 1, l);
  connect(l, &TqpdClickableLabel::Click, this,
          [akcja = std::move(akcja)] { WykonajZKomunikatem(akcja); });
  return l;
}

void TeOknoWykazu::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (pokazany_) return;
  pokazany_ = true;
  stany_.emplace_back(*wykaz_.Lista());
  for (tQpdList* l : InneListy())
    if (l) stany_.emplace_back(*l);
  WykonajZKomunikatem([this] { Wypelnij(); });
  if (!MaZapamietanePolozenie(this)) DopasujSzerokosc();
  UstawKursor(kursor::Domyslny);
}

void TeOknoWykazu::DopasujSzerokosc() {
  // Wide enough for every column of the grid and the side group, within the screen.
  int kolumny = sg->frameWidth() * 2 + sg->verticalScrollBar()->sizeHint().width();
  for (int k = 0; k < sg->Kolumny(); ++k) kolumny += sg->SzerokoscKolumny(k);
  const int potrzebna = width() - sg->width() + kolumny;
  const QScreen* ekran = screen() ? screen() : QGuiApplication::primaryScreen();
  const QRect dostepne = ekran ? ekran->availableGeometry() : QRect(0, 0, potrzebna, height());
  const int szerokosc = std::min(std::max(width(), potrzebna), dostepne.width() - 16);
  if (szerokosc == width()) return;
  resize(szerokosc, height());
  QRect r = frameGeometry();
  r.moveCenter(dostepne.center());
  move(std::max(dostepne.left(), r.left()), std::max(dostepne.top(), r.top()));
}

FiltrListy TeOknoWykazu::Filtr() const {
  FiltrListy f;
  f.otwarty = pFiltr->Otwarty();
  f.nazwa = ZQt(eNazwa->text()).value_or(std::string());
  f.tylkoSluzbowe = cbTylkoSluzbowe->isChecked();
  // Only an entry after "- cała baza" filters.
  if (cbOkres && cbOkres->Indeks() > 0) f.okres = static_cast<int>(cbOkres->Kod(cbOkres->Indeks()));
  return f;
}

void TeOknoWykazu::Wypelnij() {
  const int wiersz = sg->Wiersz();
  wykaz_.Wypelnij(Filtr(), Dzis());
  // The grid asks for a row's cells only when it draws or measures them.
  const WierszWykazu& naglowek = wykaz_.Naglowek();
  const int kolumn = static_cast<int>(naglowek.size());
  ZrodloWierszy zrodlo;
  zrodlo.wiersze = wykaz_.WierszeSiatki() - 1;
  zrodlo.komorki = [this, komorki = WierszWykazu()](int r, std::vector<QString>& q) mutable {
    wykaz_.KomorkiSiatki(r, komorki);
    q.resize(komorki.size());
    for (size_t k = 0; k < komorki.size(); ++k) q[k] = DoQt(komorki[k]);
  };
  zrodlo.komorka = [this](int r, int k) { return DoQt(wykaz_.KomorkaSiatki(r, k)); };
  zrodlo.obiekt = [this](int r) { return static_cast<TObject*>(wykaz_.Obiekt(r)); };
  zrodlo.najdluzsze = [this](int ile) { return wykaz_.NajdluzszeWiersze(ile); };
  sg->PoczatekZmian();
  sg->UstawZrodlo(kolumn, std::move(zrodlo));
  for (int k = 0; k < kolumn; ++k) sg->UstawKomorke(k, 0, DoQt(naglowek[static_cast<size_t>(k)]));
  sg->KoniecZmian();
  for (int k : wykaz_.KolumnyDoPrawej()) sg->UstawWyrownanieKolumny(k, Qt::AlignRight);
  sg->DopasujKolumny(2, kMierzonychTekstow);
  if (wiersz > 0 && wiersz < sg->Wiersze()) sg->UstawWiersz(wiersz);
  lbIle->setText(DoQt(wykaz_.TekstIlosci()));
}

void TeOknoWykazu::NowyClick() {
  if (!Nowy()) return;
  Wypelnij();
  sg->UstawWiersz(wykaz_.IloscWierszy());
}

void TeOknoWykazu::ZmienClick() {
  TqpdGenericItem* rekord = wykaz_.Biezacy(sg->Wiersz());
  if (!Zmien(rekord)) return;
  Wypelnij();
  const int r = wykaz_.WierszObiektu(rekord);
  sg->UstawWiersz(r > 0 ? r : 1);
}

void TeOknoWykazu::DblClick() {
  try {
    ZmienClick();
  } catch (...) {
    NowyClick();
  }
}

void TeOknoWykazu::UsunClick() {
  if (wykaz_.Usun(sg->Wiersz())) Wypelnij();
}

void TeOknoWykazu::PokazWszystkoClick() {
  pFiltr->Zwin();
  Wypelnij();
}

void TeOknoWykazu::DrukujClick() {
  // The subtitle states the filter the rows were chosen by, not the entries left selected
  // in a closed panel.
  const std::string tylko = ZQt(cbTylkoSluzbowe->text()).value_or(std::string());
  DrukujWykaz(wykaz_.Tabela(), wykaz_.Wydruk(Filtr().Opis(Dzis(), tylko)));
}

void TeOknoWykazu::OKClick() {
  stany_.clear();
  accept();
  SaveAll();
}

void TeOknoWykazu::reject() {
  bool przywrocone = false;
  for (StanListy& s : stany_) przywrocone = s.Przywroc() || przywrocone;
  stany_.clear();
  if (przywrocone) {
    // The records they pointed at are gone.
    auto& m = Qpd_dm_Samochod();
    m.OstatniaTrasa = nullptr;
    m.OstatniKoszt = nullptr;
    ZObslugaBledow([] { return SaveAll(); });
  }
  QDialog::reject();
}

}  // namespace drogowid
