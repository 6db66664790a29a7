#include "reports/ui/UstawieniaDrukowania.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "reports/OpcjeDruku.h"
#include "reports/ZnacznikiRaportu.h"
#include "reports/ui/Drukarka.h"
#include "store/Ustawienia.h"

#include "widgets/ui/PomocOkien.h"

namespace drogowid {
namespace {

QString U(const char* utf8) {
  return QString::fromUtf8(utf8);
}

QComboBox* ListaKrojow(QWidget* rodzic) {
  auto* c = new QComboBox(rodzic);
  c->addItems(QFontDatabase::families());
  return c;
}

// A row of a fonts grid: its label, the typeface and the size.
void WierszCzcionki(QGridLayout* siatka, int wiersz, const QString& opis, QWidget* kroj,
                    QWidget* rozmiar) {
  siatka->addWidget(new QLabel(opis, siatka->parentWidget()), wiersz, 0);
  siatka->addWidget(kroj, wiersz, 1);
  siatka->addWidget(rozmiar, wiersz, 2);
}

QSpinBox* Rozmiar(QWidget* rodzic, int od, int doo) {
  auto* s = new QSpinBox(rodzic);
  s->setRange(od, doo);
  return s;
}

QSpinBox* Margines(QWidget* rodzic, const char* przed) {
  auto* s = Rozmiar(rodzic, 0, 200);
  s->setPrefix(U(przed));
  s->setSuffix(U(" mm"));
  return s;
}

// The stored face stays selectable even when it is not installed under its own name.
void UstawKroj(QComboBox* c, const std::string& kroj) {
  const QString q = DoQtRaportu(kroj);
  int i = c->findText(q, Qt::MatchFixedString);
  if (i < 0) {
    c->insertItem(0, q);
    i = 0;
  }
  c->setCurrentIndex(i);
}

void CzytajKroj(const QComboBox* c, const QSpinBox* s, Czcionka f) {
  CzcionkaRaportu& r = CzcionkaNazwana(f);
  if (auto k = Utf8NaCp1250(c->currentText().toStdString()); k && !k->empty()) r.kroj = *k;
  r.rozmiar = s->value();
}

}  // namespace

TeUstawieniaDrukowania::TeUstawieniaDrukowania(QWidget* rodzic) : QDialog(rodzic) {
  setWindowTitle(U("Ustawienia drukowania"));
  auto* uklad = new QVBoxLayout(this);
  struct Przycisk {
    const char* nazwa;
    const char* napis;
    const char* opis;
    int numer;
  };
  const Przycisk przyciski[] = {
      {"bPrzelewy", "Opcje przelewów... >",
       "Przelewy drukują programy pakietu, które je wystawiają.", 1},
      {"bFaktury", "Opcje faktur... >", "Faktury drukują programy pakietu, które je wystawiają.",
       2},
      {"bInne", "Opcje innych druków... >",
       "Marginesy, czcionki wydruków, dziurki dla dziurkacza i koperty.", 3},
      {"bNumeracja", "Numeracja dokumentów... >",
       "Numerację dokumentów ustawia się w programach pakietu, które je wystawiają.", 4}};
  for (const auto& p : przyciski) {
    auto* b = new QPushButton(U(p.napis), this);
    b->setObjectName(QString::fromLatin1(p.nazwa));
    auto* opis = new QLabel(U(p.opis), this);
    opis->setWordWrap(true);
    auto* wiersz = new QHBoxLayout;
    wiersz->addWidget(b);
    wiersz->addWidget(opis, 1);
    uklad->addLayout(wiersz);
    if (p.numer == 3) {
      connect(b, &QPushButton::clicked, this, [this] {
        if (PokazOpcjeDruku()) wynik = 3;
      });
    } else {
      // Those options belong to the sibling programs, which are not part of this one.
      b->setEnabled(false);
    }
  }
  auto* zapisz = new QPushButton(U("Zapisz wszystkie opcje"), this);
  zapisz->setObjectName(QStringLiteral("qpdColorButton1"));
  uklad->addWidget(zapisz);
  connect(zapisz, &QPushButton::clicked, this, [this] {
    ZapiszOpcjeDruku();
    ZapiszOpcjeFaktur();
    accept();
  });
}

TeOpcjeDruku::TeOpcjeDruku(QWidget* rodzic) : QDialog(rodzic) {
  setWindowTitle(U("Opcje druków"));
  auto* zakladki = new QTabWidget(this);

  auto* ogolne = new QWidget;
  ceStawkaOdsetek = new QDoubleSpinBox(ogolne);
  ceStawkaOdsetek->setRange(0, 1000);
  ceStawkaOdsetek->setSuffix(U("% rocznie"));
  ceStawkaOdsetek->setLocale(QLocale(QLocale::Polish, QLocale::Poland));
  cbKPw3egzemplarzach = new QCheckBox(U("drukuj KP w 3 egzemplarzach"), ogolne);
  auto* fo = new QFormLayout(ogolne);
  fo->addRow(U("Stawka odsetek do wezwania do zapłaty:"), ceStawkaOdsetek);
  fo->addRow(cbKPw3egzemplarzach);
  zakladki->addTab(ogolne, U("Ogólne"));

  auto* marg = new QWidget;
  ceGornyMargines = Margines(marg, "od góry ");
  ceLewyMargines = Margines(marg, "od lewej ");
  cePrawyMargines = Margines(marg, "od prawej ");
  ceDolnyMargines = Margines(marg, "od dołu ");
  cbDziurkiDziurkacza = new QCheckBox(
      U("na drukach biurowych dziurki dla dziurkacza na lewym marginesie każdej strony"), marg);
  auto* objasnienie = new QLabel(
      U("Marginesy w razie potrzeby zostaną zwiększone tak, by żadna część wydruku nie została "
        "obcięta. Zależy to od konkretnej drukarki - plujki na przykład muszą mieć dolny "
        "margines nawet kilka centymetrów. Ustawienia marginesów nie dotyczą przelewów ani "
        "kopert. Ustawienia marginesów na fakturze dokonuje się w oknie ustawienia opcji "
        "faktur."),
      marg);
  objasnienie->setWordWrap(true);
  auto* fm = new QVBoxLayout(marg);
  fm->addWidget(new QLabel(U("marginesy różnych druków, liczone od brzegu kartki:"), marg));
  auto* siatka = new QGridLayout;
  siatka->addWidget(ceGornyMargines, 0, 1);
  siatka->addWidget(ceLewyMargines, 1, 0);
  siatka->addWidget(cePrawyMargines, 1, 2);
  siatka->addWidget(ceDolnyMargines, 2, 1);
  fm->addLayout(siatka);
  fm->addWidget(objasnienie);
  fm->addWidget(cbDziurkiDziurkacza);
  zakladki->addTab(marg, U("Marginesy"));

  auto* czc = new QWidget;
  fontNaglowek = ListaKrojow(czc);
  fontNaglowekSize = Rozmiar(czc, 10, 36);
  fontTresc = ListaKrojow(czc);
  fontTrescSize = Rozmiar(czc, 8, 16);
  fontOpisy = ListaKrojow(czc);
  fontOpisySize = Rozmiar(czc, 6, 12);
  cbOpisFontKursywa = new QCheckBox(U("opisy kursywą"), czc);
  probki_[0] = new QLabel(U("Wezwanie do zapłaty"), czc);
  probki_[1] = new QLabel(U("Wzywamy do dobrowolnego uiszczenia"), czc);
  probki_[2] = new QLabel(
      U("Jeśli należność została uiszczona, prosimy traktować to wezwanie jako niebyłe."), czc);
  probki_[2]->setWordWrap(true);
  auto* fc = new QGridLayout(czc);
  WierszCzcionki(fc, 0, U("Tytuł druków:"), fontNaglowek, fontNaglowekSize);
  WierszCzcionki(fc, 1, U("Główna treść druku:"), fontTresc, fontTrescSize);
  WierszCzcionki(fc, 2, U("Opisy i teksty dodatkowe:"), fontOpisy, fontOpisySize);
  fc->addWidget(cbOpisFontKursywa, 3, 1);
  for (int i = 0; i < 3; ++i) fc->addWidget(probki_[i], 4 + i, 0, 1, 3);
  zakladki->addTab(czc, U("Czcionki"));

  auto* kop = new QWidget;
  fontKoperta = ListaKrojow(kop);
  fontKopertaSize = Rozmiar(kop, 8, 16);
  fontOkienko = ListaKrojow(kop);
  fontOkienkoSize = Rozmiar(kop, 6, 16);
  cbADresPomocniczyBezPolskichLiter = new QCheckBox(
      U("drukuj adres pomocniczy bez polskich liter (ważne jeśli drukujesz tekstowo na igłówce)"),
      kop);
  auto* fk = new QGridLayout(kop);
  WierszCzcionki(fk, 0, U("Adres na kopercie:"), fontKoperta, fontKopertaSize);
  WierszCzcionki(fk, 1, U("w okienku adresowym, na adresie pomocniczym:"), fontOkienko,
                 fontOkienkoSize);
  fk->addWidget(cbADresPomocniczyBezPolskichLiter, 2, 0, 1, 3);
  zakladki->addTab(kop, U("Koperty"));

  auto* bOK = new QPushButton(U("Ustaw opcje!"), this);
  auto* bAnuluj = new QPushButton(U("Anuluj"), this);
  bOK->setObjectName(QStringLiteral("bOK"));
  bOK->setDefault(true);
  auto* przyciski = RzadPrzyciskow({bOK, bAnuluj});
  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(zakladki);
  uklad->addLayout(przyciski);
  connect(bOK, &QPushButton::clicked, this, [this] {
    bOKClick();
    accept();
  });
  connect(bAnuluj, &QPushButton::clicked, this, &QDialog::reject);

  FormShow();
  for (QComboBox* c : {fontNaglowek, fontTresc, fontOpisy})
    connect(c, &QComboBox::currentIndexChanged, this, [this] { OdswiezProbki(); });
  for (QSpinBox* s : {fontNaglowekSize, fontTrescSize, fontOpisySize})
    connect(s, &QSpinBox::valueChanged, this, [this] { OdswiezProbki(); });
  connect(cbOpisFontKursywa, &QCheckBox::toggled, this, [this] { OdswiezProbki(); });
}

void TeOpcjeDruku::FormShow() {
  try {
    const OpcjeDruku& o = Opcje();
    const auto inne = [&](const char* k) {
      auto it = o.inne.find(k);
      return it == o.inne.end() ? std::string("0") : it->second;
    };
    std::string stawka = inne("StawkaOdsetek");
    for (char& z : stawka)
      if (z == ',') z = '.';
    ceStawkaOdsetek->setValue(QString::fromStdString(stawka).toDouble());
    cbKPw3egzemplarzach->setChecked(ParseYes(inne("KP3")));
    ceGornyMargines->setValue(o.marginesy.gora);
    ceLewyMargines->setValue(o.marginesy.lewo);
    cePrawyMargines->setValue(o.marginesy.prawo);
    ceDolnyMargines->setValue(o.marginesy.dol);
    cbDziurkiDziurkacza->setChecked(o.dziurkiDziurkacza);
    const std::pair<QComboBox*, QSpinBox*> pola[] = {{fontNaglowek, fontNaglowekSize},
                                                     {fontTresc, fontTrescSize},
                                                     {fontOpisy, fontOpisySize},
                                                     {fontKoperta, fontKopertaSize},
                                                     {fontOkienko, fontOkienkoSize}};
    const Czcionka czcionki[] = {Czcionka::Title, Czcionka::Text, Czcionka::Opis, Czcionka::Koperta,
                                 Czcionka::Okienko};
    for (int i = 0; i < 5; ++i) {
      UstawKroj(pola[i].first, CzcionkaNazwana(czcionki[i]).kroj);
      pola[i].second->setValue(CzcionkaNazwana(czcionki[i]).rozmiar);
    }
    cbOpisFontKursywa->setChecked(o.opisKursywa);
    cbADresPomocniczyBezPolskichLiter->setChecked(o.adresBezPolskichLiter);
  } catch (const std::exception&) {
    // A value that cannot be shown keeps the control's default.
  }
  OdswiezProbki();
}

void TeOpcjeDruku::OdswiezProbki() {
  const std::pair<QComboBox*, QSpinBox*> pola[] = {
      {fontNaglowek, fontNaglowekSize}, {fontTresc, fontTrescSize}, {fontOpisy, fontOpisySize}};
  for (int i = 0; i < 3; ++i) {
    QFont f(pola[i].first->currentText());
    f.setPointSize(pola[i].second->value());
    if (i == 0) f.setBold(true);
    if (i == 2) f.setItalic(cbOpisFontKursywa->isChecked());
    probki_[i]->setFont(f);
  }
}

void TeOpcjeDruku::bOKClick() {
  try {
    OpcjeDruku& o = Opcje();
    o.inne["StawkaOdsetek"] = Formatuj("%g", ceStawkaOdsetek->value());
    o.inne["KP3"] = cbKPw3egzemplarzach->isChecked() ? "True" : "False";
    o.marginesy = {ceGornyMargines->value(), ceDolnyMargines->value(), ceLewyMargines->value(),
                   cePrawyMargines->value()};
    o.dziurkiDziurkacza = cbDziurkiDziurkacza->isChecked();
    CzytajKroj(fontNaglowek, fontNaglowekSize, Czcionka::Title);
    CzytajKroj(fontTresc, fontTrescSize, Czcionka::Text);
    CzytajKroj(fontOpisy, fontOpisySize, Czcionka::Opis);
    CzytajKroj(fontKoperta, fontKopertaSize, Czcionka::Koperta);
    CzytajKroj(fontOkienko, fontOkienkoSize, Czcionka::Okienko);
    o.opisKursywa = cbOpisFontKursywa->isChecked();
    CzcionkaNazwana(Czcionka::Opis).kursywa = o.opisKursywa;
    o.adresBezPolskichLiter = cbADresPomocniczyBezPolskichLiter->isChecked();
  } catch (const std::exception&) {
    // What could not be stored keeps its old value.
  }
  ZapiszOpcjeDruku();
}

bool PokazUstawieniaDrukowania() {
  TeUstawieniaDrukowania okno(QApplication::activeWindow());
  okno.exec();
  return okno.wynik != 0;
}

bool PokazOpcjeDruku() {
  TeOpcjeDruku okno(QApplication::activeWindow());
  return okno.exec() == QDialog::Accepted;
}

}  // namespace drogowid
