#include "editor/ui/TeModulBazyDanych.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "journal/Dziennik.h"
#include "maintenance/KopieZapasowe.h"
#include "maintenance/ZestawDanych.h"
#include "maintenance/ui/TeOpcjeKopiiZapasowych.h"
#include "parties/BazaDanych.h"
#include "parties/BazyReferencyjne.h"
#include "startup/Wejscia.h"
#include "store/RodzajeTabel.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdClickableLabel.h"
#include "widgets/ui/TqpdHtmlLabel.h"
#include "widgets/ui/TqpdTabSetFlat.h"

namespace drogowid {
namespace {

TqpdClickableLabel* Link(QWidget* rodzic, const QString& podpis) {
  auto* l = new TqpdClickableLabel(podpis, rodzic);
  l->UstawDotLeft(true);
  l->UstawHover(true);
  return l;
}

QLabel* Naglowek(QWidget* rodzic, const char* tekst) {
  auto* l = new QLabel(Q(tekst), rodzic);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

}  // namespace

TeModulBazyDanych::TeModulBazyDanych(QWidget* rodzic) : QDialog(rodzic) {
  setObjectName(QStringLiteral("TeModulBazyDanych"));
  setWindowTitle(Q("Wewnętrzne bazy danych"));
  resize(820, 520);

  auto* naglowek = new QHBoxLayout;
  auto* tytul = new QLabel(Q("Wewnętrzne bazy danych"), this);
  QFont duza = tytul->font();
  duza.setPointSize(duza.pointSize() + 4);
  duza.setBold(true);
  tytul->setFont(duza);
  naglowek->addWidget(tytul, 1);

  menuNarzedzi_ = new QMenu(this);
  const auto pozycja = [this](const char* podpis, const char* nazwa, std::function<void()> f) {
    QAction* a = menuNarzedzi_->addAction(Q(podpis));
    a->setObjectName(QLatin1String(nazwa));
    connect(a, &QAction::triggered, this, [this, f = std::move(f)] { Polecenie(f); });
  };
  pozycja("Przenieś bazy danych do jednego katalogu...", "Przenies1",
          [this] { logika_.PrzeniesBazy(); });
  pozycja("Użyj wspólnego folderu danych…", "WspolnyFolder1",
          [this] { logika_.UzyjWspolnegoFolderu(); });
  menuNarzedzi_->addSeparator();
  pozycja("Użyj innego zestawu danych...", "InnyZestaw1", [this] { logika_.UzyjInnegoZestawu(); });
  pozycja("Wyłącz zestaw danych", "WylaczZestaw1", [this] { logika_.WylaczZestaw(); });
  pozycja("Użyj pustego zestawu danych...", "PustyZestaw1",
          [this] { logika_.UzyjPustegoZestawu(); });
  auto* inne = new TqpdClickableLabel(Q("Inne narzędzia..."), this);
  inne->setObjectName(QStringLiteral("bInneNarzedzia"));
  inne->UstawDropDownMenu(menuNarzedzi_);
  naglowek->addWidget(inne);

  auto* bKopie = new QPushButton(Q("Kopie zapasowe... »"), this);
  bKopie->setObjectName(QStringLiteral("bKopieZapasowe"));
  connect(bKopie, &QPushButton::clicked, this, [this] {
    kopie_ = true;
    accept();
  });
  auto* bZrob = new QPushButton(Q("Zrób kopię zapasową"), this);
  bZrob->setObjectName(QStringLiteral("bZrobKopie"));
  connect(bZrob, &QPushButton::clicked, this,
          [this] { Polecenie([this] { logika_.ZrobKopie(); }); });
  // "Zachowaj wszystko": every command already saves what it changed.
  auto* bZachowaj = new QPushButton(Q("Zachowaj wszystko"), this);
  bZachowaj->setObjectName(QStringLiteral("bZachowajWszystko"));
  connect(bZachowaj, &QPushButton::clicked, this, [this] {
    Polecenie([] {
      if (!SaveAll()) Blad(cp("Nie udało się zapisać wszystkich baz danych."));
    });
  });
  naglowek->addWidget(bKopie);
  naglowek->addWidget(bZrob);
  naglowek->addWidget(bZachowaj);

  zakladki_ = new TqpdTabSetFlat(this);
  zakladki_->setObjectName(QStringLiteral("TabSet"));
  strony_ = new QStackedWidget(this);
  for (int z = 0; z < static_cast<int>(ZakladkiBazDanych().size()); ++z) {
    zakladki_->addTab(DoQt(ZakladkiBazDanych()[static_cast<size_t>(z)].nazwa));
    strony_->addWidget(Strona(z));
  }
  zakladki_->UstawNotatnik(strony_);

  auto* uklad = new QVBoxLayout(this);
  uklad->addLayout(naglowek);
  uklad->addWidget(zakladki_);
  uklad->addWidget(strony_, 1);
  Odswiez();
}

QWidget* TeModulBazyDanych::Strona(int z) {
  const ZakladkaBazyDanych& opis = ZakladkiBazDanych()[static_cast<size_t>(z)];
  auto* strona = new QWidget(this);
  strona->setObjectName(QStringLiteral("ts%1").arg(z));
  auto* uklad = new QVBoxLayout(strona);
  auto* podpis = new QLabel(DoQt(opis.nazwa) + DoQt(opis.podpis), strona);
  QFont gruba = podpis->font();
  gruba.setBold(true);
  podpis->setFont(gruba);
  uklad->addWidget(podpis);
  auto* objasnienie = new QLabel(DoQt(opis.objasnienie), strona);
  objasnienie->setWordWrap(true);
  uklad->addWidget(objasnienie);
  auto* etykieta = new TqpdHtmlLabel({}, strona);
  etykieta->setObjectName(QStringLiteral("lbOpis%1").arg(z));
  opisy_.push_back(etykieta);
  uklad->addWidget(etykieta);

  const auto link = [&](QVBoxLayout* kolumna, const QString& tekst, const char* nazwa,
                        std::function<void()> f) {
    auto* l = Link(strona, tekst);
    l->setObjectName(QLatin1String(nazwa));
    connect(l, &TqpdClickableLabel::Click, this, [this, f = std::move(f)] { Polecenie(f); });
    kolumna->addWidget(l);
  };
  auto* kolumny = new QHBoxLayout;
  auto* baza = new QVBoxLayout;
  auto* eksport = new QVBoxLayout;
  auto* dodaj = new QVBoxLayout;
  baza->addWidget(Naglowek(strona, "Baza danych"));
  eksport->addWidget(Naglowek(strona, "Eksport"));
  dodaj->addWidget(Naglowek(strona, "Dodaj dane"));
  if (opis.edycja) link(baza, Q("Edycja danych... »"), "bEdycja", [this, z] { logika_.Edycja(z); });
  if (!opis.pytanieCzyszczenia.empty())
    link(baza, Q("Wyczyść bazę danych..."), "bWyczysc", [this, z] { logika_.Wyczysc(z); });
  link(eksport, Q("Do pliku tekstowego... »"), "bEksport", [this, z] { logika_.Eksport(z); });
  if (z == zUzytkownicy || z == zKontrahenci) {
    link(dodaj, Q("Z Dziennika Blankora..."), "bZDziennika",
         [this, z] { logika_.DodajZInnejBazy(z, zDziennik); });
    const int inna = z == zUzytkownicy ? zKontrahenci : zUzytkownicy;
    link(dodaj, Q(z == zUzytkownicy ? "Z listy kontrahentów..." : "Z listy użytkowników..."),
         "bZListy", [this, z, inna] { logika_.DodajZInnejBazy(z, inna); });
  }
  if (!opis.plikImportu.empty())
    link(dodaj, Q("Z innego pliku ") + DoQt(opis.plikImportu) + Q(" lub z kopii zapasowej... »"),
         "bZPliku", [this, z] { logika_.DodajZPliku(z); });
  if (z == zBanki)
    link(dodaj, Q("Aktualizuj z danych KIR SA..."), "bKIR", [this] { logika_.AktualizujBanki(); });
  for (auto* k : {baza, eksport, dodaj}) {
    k->addStretch();
    kolumny->addLayout(k, 1);
  }
  uklad->addLayout(kolumny, 1);
  return strona;
}

void TeModulBazyDanych::Polecenie(const std::function<void()>& f) {
  ZObslugaBledow([&] {
    f();
    return true;
  });
  Odswiez();
}

void TeModulBazyDanych::Odswiez() {
  logika_.Odswiez();
  for (size_t i = 0; i < opisy_.size() && i < logika_.opisy.size(); ++i)
    opisy_[i]->setText(DoQt(TekstDoHtml(logika_.opisy[i])));
}

void PokazModulBazyDanych(QWidget* rodzic) {
  bool kopie = false;
  {
    TeModulBazyDanych okno(rodzic);
    okno.exec();
    kopie = okno.OtworzKopieZapasowe();
  }
  if (kopie) ModulBazyDanych().KopieZapasowe();
}

void PodlaczModulBazyDanych() {
  PodlaczWejscie("Edycjabazdanych1", [] { PokazModulBazyDanych(); });
  UslugiBazyDanych u = UslugiBazDanych();
  u.edycja = [](int rodzaj) {
    switch (rodzaj) {
      case tts_Uzytkownicy:
        PokazUzytkownikow();
        break;
      case tts_Kontrahenci:
        PokazKontrahentow();
        break;
      case tts_Dziennik_Blankora:
        PokazDziennik();
        break;
      case tts_Banki:
        PokazBazeBankow();
        break;
      case tts_UrzedySkarbowe_Nowe:
        EdytujUrzedy();
        break;
      default:
        Blad(cp("Ta funkcja nie jest dostępna w tym programie."));
    }
  };
  u.wypakuj = ExtractOneFile;
  u.innyZestaw = UseOtherDataSet;
  u.wylaczZestaw = TurnOffDataSet;
  u.pustyZestaw = UseEmptyDataSet;
  u.kopieZapasowe = [] { ShowBackupOptions(true); };
  u.zrobKopie = [] { MakeLargeBackup(true, "", false, true, true); };
  UstawUslugiBazyDanych(u);
}

}  // namespace drogowid
