#include "app/ui/TeMain.h"
#include "startup/Wejscia.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "app/ui/Obrazki.h"
#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "startup/StartAplikacji.h"
#include "store/Ustawienia.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdClickableLabel.h"
#include "widgets/ui/TqpdHtmlLabel.h"

namespace drogowid {
namespace {

// The stored start-up option (the form storage of the suite's contracts program).
const char* const kSekcjaOpcji = "Umowy\\Main";
const char* const kOpcjaStartu = "cbStartPokaz.Checked";
const char* const kWykazPojazdow = "bWykazDelegacji";

struct Wejscie {
  const char* nazwa;
  const char* podpis;  // UTF-8
  bool naglowek;
  const char* skrot = nullptr;  // the key, shown at the right of the entry
};

const Wejscie kWejscia[] = {
    {"qpdClickableLabel7", "Samochód", true},
    {"qpdClickableLabel4", "Nowy samochód", false, "Ctrl+N"},
    {"qpdClickableLabel10", "Ewidencja przebiegu", false, "Ctrl+E"},
    {"qpdClickableLabel6", "Koszty eksploatacji", false, "Ctrl+K"},
    {"bWykazDelegacji", "Moje samochody", false, "Ctrl+M"},
    {"qpdClickableLabel5", "Trasy przejazdu", false, "Ctrl+T"},
    {"qpdClickableLabel11", "Nowy koszt", false, "Ctrl+Shift+K"},
    {"qpdClickableLabel2", "Nowy przejazd", false, "Ctrl+Shift+E"},
    {"qpdClickableLabel9", "Raporty", true},
    {"bUstawienia", "Ustawienia drukowania", false, "Ctrl+U"},
    {"bDziennikBlankora", "Dziennik...", false, "Ctrl+D"},
};
const char* const kSkrotInne = "Ctrl+I";

// "-" is a separator line.
const Wejscie kMenu[] = {
    {"Edycjabazdanych1", "Edycja baz danych...", false},
    {"k1", "użytkownicy...", false},
    {"kontrahenci1", "kontrahenci...", false},
    {"N7", "-", false},
    {"Dziennik1", "Dziennik...", false},
    {"Terminy1", "&Terminy...", false},
    {"EwidencjaVat1", "Ewidencja przebiegu pojazdu (VAT)...", false},
    {"Kilometrowka1", "Kilometrówka...", false},
    {"N1", "-", false},
    {"Opcjekopiizapasowych1", "Opcje &kopii zapasowych...", false},
    {"Opcjedrukowania1", "Opcje &drukowania...", false},
    {"N2", "-", false},
    {"Automatycznaaktualizacja1", "&Automatyczna aktualizacja...", false},
    {"Kontakttechniczny1", "&Kontakt techniczny...", false},
    {"N5", "-", false},
    {"Oprogramie1", "&O programie...", false},
    {"Zamwnaszeprogramy1", "&Zamów nasze programy...", false},
    {"N3", "-", false},
    {"Zamknij1", "Zamknij", false},
};

QString Podpis(const char* utf8) {
  return DoQt(cp(utf8));
}

// A key as the system names it ("Ctrl+N").
QString Skrot(const char* klawisz) {
  return QKeySequence(QLatin1String(klawisz)).toString(QKeySequence::NativeText);
}

}  // namespace

const std::vector<std::string>& TeMain::NazwyWejsc() {
  static const std::vector<std::string> nazwy = [] {
    std::vector<std::string> n;
    for (const auto& w : kWejscia) n.emplace_back(w.nazwa);
    n.emplace_back("bInne");
    for (const auto& w : kMenu) n.emplace_back(w.nazwa);
    return n;
  }();
  return nazwy;
}

TeMain::TeMain(QWidget* rodzic) : QWidget(rodzic) {
  setObjectName(QStringLiteral("TeMain"));
  setWindowTitle(DoQt(TytulOknaGlownego()));
  setAttribute(Qt::WA_DeleteOnClose, false);
  setAutoFillBackground(true);
  QPalette paleta = palette();
  paleta.setColor(QPalette::Window, Qt::white);
  setPalette(paleta);

  popupMenu1_ = new QMenu(this);
  popupMenu1_->setObjectName(QStringLiteral("PopupMenu1"));
  for (const auto& w : kMenu) {
    if (std::string(w.podpis) == "-") {
      popupMenu1_->addSeparator()->setObjectName(QLatin1String(w.nazwa));
      continue;
    }
    QAction* a = popupMenu1_->addAction(Podpis(w.podpis));
    a->setObjectName(QLatin1String(w.nazwa));
    const std::string nazwa = w.nazwa;
    a->setEnabled(nazwa == "Zamknij1" || nazwa == "Oprogramie1" || WejsciePodlaczone(nazwa));
    connect(a, &QAction::triggered, this, [this, nazwa] { Uruchom(nazwa); });
  }

  // The title strip.
  auto* pasek = new QWidget(this);
  pasek->setObjectName(QStringLiteral("pTytul"));
  pasek->setAutoFillBackground(true);
  QPalette ciemna = pasek->palette();
  ciemna.setColor(QPalette::Window, QColor(0x1f, 0x3a, 0x5f));
  ciemna.setColor(QPalette::WindowText, Qt::white);
  pasek->setPalette(ciemna);
  auto* tytul = new TqpdClickableLabel(QStringLiteral("   Drogowid"), pasek);
  tytul->setObjectName(QStringLiteral("qpdClickableLabel1"));
  tytul->UstawDropDownMenu(popupMenu1_);
  lbData_ = new TqpdClickableLabel(Podpis("wtorek, 21 grudnia 2002"), pasek);
  lbData_->setObjectName(QStringLiteral("lbData"));
  static_cast<TqpdClickableLabel*>(lbData_)->UstawDropDownMenu(popupMenu1_);
  for (QLabel* l : {static_cast<QLabel*>(tytul), lbData_}) {
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setPalette(ciemna);
  }
  auto* uklPaska = new QVBoxLayout(pasek);
  uklPaska->setContentsMargins(4, 6, 8, 6);
  uklPaska->addWidget(tytul);
  uklPaska->addWidget(lbData_, 0, Qt::AlignRight);

  // The logo box.
  auto* pudelko = new QWidget(this);
  auto* logo = new QLabel(pudelko);
  logo->setPixmap(ObrazekAplikacji("logo", QSize(96, 64)));
  auto* nazwa = new TqpdHtmlLabel(QStringLiteral("<b>Drogowid</b><br>") +
                                      Podpis("Ewidencja samochodów firmowych<br>Studio QPD"),
                                  pudelko);
  auto* uklPudelka = new QHBoxLayout(pudelko);
  uklPudelka->addWidget(logo);
  uklPudelka->addWidget(nazwa, 1);

  // The entry list.
  auto* lista = new QWidget;
  lista->setObjectName(QStringLiteral("pWejscia"));
  lista->setAutoFillBackground(true);
  lista->setPalette(paleta);
  auto* uklListy = new QVBoxLayout(lista);
  uklListy->setSpacing(2);
  for (const auto& w : kWejscia) {
    QString podpis = Podpis(w.podpis);
    if (w.skrot) podpis += QLatin1Char('|') + Skrot(w.skrot);
    auto* l = new TqpdClickableLabel(podpis, lista);
    l->setObjectName(QLatin1String(w.nazwa));
    const std::string nazwaWejscia = w.nazwa;
    if (w.naglowek) {
      QFont f = l->font();
      f.setBold(true);
      f.setPointSizeF(f.pointSizeF() * 1.15);
      l->setFont(f);
      l->UstawHover(false);
      if (nazwaWejscia != "qpdClickableLabel7") uklListy->addSpacing(8);
    } else {
      l->UstawDotLeft(true);
      l->setEnabled(WejsciePodlaczone(nazwaWejscia));
      connect(l, &TqpdClickableLabel::Click, this, [this, nazwaWejscia] { Uruchom(nazwaWejscia); });
      if (w.skrot) {
        auto* skrot = new QShortcut(QKeySequence(QLatin1String(w.skrot)), this);
        connect(skrot, &QShortcut::activated, l, [l] {
          if (l->isEnabled()) l->Nacisnij();
        });
      }
    }
    uklListy->addWidget(l);
  }
  auto* bInne = new TqpdClickableLabel(QStringLiteral("Inne funkcje|") + Skrot(kSkrotInne), lista);
  bInne->setObjectName(QStringLiteral("bInne"));
  bInne->UstawDotLeft(true);
  bInne->UstawDropArrowRight(true);
  bInne->UstawDropDownMenu(popupMenu1_);
  uklListy->addWidget(bInne);
  connect(new QShortcut(QKeySequence(QLatin1String(kSkrotInne)), this), &QShortcut::activated,
          bInne, [bInne] { bInne->Nacisnij(); });
  uklListy->addStretch();
  auto* przewijanie = new QScrollArea(this);
  przewijanie->setWidget(lista);
  przewijanie->setWidgetResizable(true);
  przewijanie->setFrameShape(QFrame::NoFrame);
  przewijanie->setFocusPolicy(Qt::NoFocus);

  cbStartPokaz_ = new QCheckBox(Podpis("na starcie pokaż wykaz pojazdów"), this);
  cbStartPokaz_->setObjectName(QStringLiteral("cbStartPokaz"));
  cbStartPokaz_->setChecked(ReadSettingBool(kSekcjaOpcji, kOpcjaStartu, false));

  auto* uklad = new QVBoxLayout(this);
  uklad->setContentsMargins(0, 0, 0, 6);
  uklad->addWidget(pasek);
  uklad->addWidget(pudelko);
  uklad->addWidget(przewijanie, 1);
  auto* dolny = new QHBoxLayout;
  dolny->setContentsMargins(8, 0, 8, 0);
  dolny->addWidget(cbStartPokaz_);
  uklad->addLayout(dolny);
  resize(340, 520);
}

TeMain::~TeMain() {
  WriteSettingBool(kSekcjaOpcji, kOpcjaStartu, cbStartPokaz_->isChecked());
}

void TeMain::Uruchom(const std::string& nazwa) {
  if (nazwa == "Zamknij1") {
    close();
    return;
  }
  if (const auto akcja = AkcjaWejscia(nazwa)) {
    akcja();
    return;
  }
  if (nazwa == "Oprogramie1") PokazOProgramie();
}

void TeMain::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (pokazany_) return;
  pokazany_ = true;
  FormShow();
}

void TeMain::FormShow() {
  lbData_->setText(DoQt(DataDlugo(Dzis())));
  // The keyboard starts on the first entry.
  for (const auto& w : kWejscia)
    if (auto* l = findChild<TqpdClickableLabel*>(QLatin1String(w.nazwa));
        l && !w.naglowek && l->isEnabled()) {
      l->setFocus(Qt::TabFocusReason);
      break;
    }
  // Once the window is up, so that an error of the car register goes to the handler.
  if (cbStartPokaz_->isChecked() && WejsciePodlaczone(kWykazPojazdow))
    QTimer::singleShot(0, this, [this] { Uruchom(kWykazPojazdow); });
}

void PokazOProgramie() {
  const auto& info = Informacje();
  Potwierdz("*" + info.produkt + cp(" - ") + info.opis + "\r\n" + cp("wersja ") + info.wersja +
            cp(" z ") + info.data + "<br>" + info.firma);
}

}  // namespace drogowid
