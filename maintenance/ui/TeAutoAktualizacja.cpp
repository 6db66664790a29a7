#include "maintenance/ui/TeAutoAktualizacja.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "maintenance/KopieZapasowe.h"
#include "maintenance/ui/OknaSerwisu.h"
#include "startup/StartAplikacji.h"
#include "startup/StartSkroty.h"
#include "store/Foldery.h"
#include "store/ProgramyPakietu.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdClickableLabel.h"
#include "widgets/ui/TqpdHTMListbox.h"
#include "widgets/ui/TqpdHtmlLabel.h"
#include "widgets/ui/TqpdTabSetFlat.h"

namespace drogowid {
namespace {

double DzienZ(const QDateTime& czas) {
  if (!czas.isValid()) return 0;
  const QDateTime lokalny = czas.toLocalTime();
  const QDate d = lokalny.date();
  const QTime t = lokalny.time();
  return KodujDate(d.year(), d.month(), d.day()) + KodujCzas(t.hour(), t.minute(), t.second());
}

// A page of the notebook: its heading and its controls.
QWidget* Strona(QStackedWidget* notatnik, const char* naglowek) {
  auto* strona = new QWidget(notatnik);
  auto* uklad = new QVBoxLayout(strona);
  uklad->addWidget(new TqpdHtmlLabel(Q("<b>") + Q(naglowek) + Q("</b>"), strona));
  notatnik->addWidget(strona);
  return strona;
}

[[noreturn]] void Stop(const std::string& komunikat) {
  throw Wyjatek(komunikat);
}

}  // namespace

TeAutoAktualizacja::TeAutoAktualizacja(const std::string& produkt, QWidget* rodzic)
    : QDialog(rodzic), produkt_(produkt) {
  setObjectName("TeAutoAktualizacja");
  setWindowTitle(DoQt(produkt + ": ") + Q("Automatyczna aktualizacja programu"));

  tsKroki = new TqpdTabSetFlat(this);
  for (const char* t :
       {" Aktualizacja ", " Łączenie ", " Wybór plików ", " Wybór opcji ", " Aktualizowanie "})
    tsKroki->addTab(Q(t));
  nbKroki = new QStackedWidget(this);

  auto* powitanie = Strona(nbKroki, "Witamy w aktualizacji internetowej");
  lbOstatnia = new TqpdHtmlLabel(DoQt(TekstOstatniejAktualizacji(produkt)), powitanie);
  bNowosci = new QPushButton(Q("Pokaż, co nowego w ostatnich aktualizacjach..."), powitanie);
  connect(bNowosci, &QPushButton::clicked, this, [] {
    const QUrl adres(DoQt(StronaNowosci()));
    // Only web addresses go to the browser.
    if (adres.scheme() == "https" || adres.scheme() == "http") QDesktopServices::openUrl(adres);
  });
  auto* lbPytajnik = new TqpdClickableLabel(Q("?"), powitanie);
  connect(lbPytajnik, &TqpdClickableLabel::Click, this, [] {
    std::vector<std::string> linie;
    for (const auto& p : InneProgramyPakietu()) linie.push_back(p.produkt + " - " + p.plik);
    PokazListeKomunikatow("Uruchomione aplikacje",
                          cp("Oto lista aktualnie uruchomionych programów"), linie);
  });
  powitanie->layout()->addWidget(lbOstatnia);
  powitanie->layout()->addWidget(bNowosci);
  powitanie->layout()->addWidget(lbPytajnik);
  static_cast<QVBoxLayout*>(powitanie->layout())->addStretch();

  auto* laczenie = Strona(nbKroki, "Trwa łączenie i pobieranie danych");
  lbInformacja = new TqpdHtmlLabel({}, laczenie);
  laczenie->layout()->addWidget(lbInformacja);
  static_cast<QVBoxLayout*>(laczenie->layout())->addStretch();

  auto* pliki = Strona(nbKroki, "Wybierz pliki, które mają zostać pobrane");
  clbPliki = new TqpdHTMListbox(pliki);
  clbPliki->UstawPolaWyboru(true);
  lbDataListy = new QLabel(pliki);
  const auto& info = Informacje();
  pliki->layout()->addWidget(clbPliki);
  pliki->layout()->addWidget(lbDataListy);
  pliki->layout()->addWidget(
      new QLabel(Q("Zainstalowana wersja: ") + DoQt(info.wersja + ", " + info.data), pliki));

  auto* opcje = Strona(nbKroki, "Wybierz tryb aktualizacji i serwer, z którego chcesz skorzystać");
  cbSerwer = new QComboBox(opcje);
  cbKopia = new QCheckBox(opcje);
  cbZostawExe = new QCheckBox(opcje);
  rbSzybka = new QRadioButton(opcje);
  rbTradycyjna = new QRadioButton(opcje);
  cbKopia->setChecked(true);
  cbZostawExe->setChecked(true);
  rbTradycyjna->setChecked(true);
  opcje->layout()->addWidget(
      new QLabel(Q("Wybierz serwer, z którego chcesz pobrać pliki:"), opcje));
  opcje->layout()->addWidget(cbSerwer);
  opcje->layout()->addWidget(PolaZOpisem(
      cbKopia, cp("najpierw wykonaj <b>kopię zapasową</b> już zainstalowanego programu")));
  opcje->layout()->addWidget(
      PolaZOpisem(cbZostawExe, cp("<b>pozostaw plik EXE</b> bieżącej wersji programu z możliwością "
                                  "uruchomienia z menu Start")));
  opcje->layout()->addWidget(PolaZOpisem(
      rbSzybka, cp("<b>szybka, bez restartu</b><br>instalator nowej wersji programu zostanie "
                   "uruchomiony zaraz po jego pobraniu - czasem niektóre pliki mogą nie zostać "
                   "zastąpione")));
  opcje->layout()->addWidget(PolaZOpisem(
      rbTradycyjna, cp("<b>tradycyjna</b><br>pliki zostaną zaktualizowane dopiero przy następnym "
                       "uruchomieniu programu - opcja zalecana")));
  static_cast<QVBoxLayout*>(opcje->layout())->addStretch();

  auto* pobieranie = Strona(nbKroki, "Trwa pobieranie plików");
  lbPlik = new QLabel(pobieranie);
  lbAdres = new QLabel(pobieranie);
  lbPobrano = new QLabel(pobieranie);
  pbPostep = new QProgressBar(pobieranie);
  mLog = new QPlainTextEdit(pobieranie);
  mLog->setReadOnly(true);
  for (QWidget* w : std::initializer_list<QWidget*>{lbPlik, lbAdres, lbPobrano, pbPostep, mLog})
    pobieranie->layout()->addWidget(w);

  bStart = new QPushButton(Q("&Start >"), this);
  bStart->setDefault(true);
  bZamknij = new QPushButton(Q("Z&amknij"), this);
  bSzczegoly = new QPushButton(Q("Szczegóły..."), this);
  connect(bSzczegoly, &QPushButton::clicked, this, [] { Potwierdz(SzczegolyBezpieczenstwa()); });
  connect(bStart, &QPushButton::clicked, this,
          [this] { WykonajZKomunikatem([this] { bStartClick(); }); });
  connect(bZamknij, &QPushButton::clicked, this, &TeAutoAktualizacja::Zamknij);
  connect(tsKroki, &QTabBar::tabBarClicked, this, [this](int i) {
    // "Back" from any later step returns to the first.
    if (i == 0 && nbKroki->currentIndex() > 0 && !biezace_) Krok(0);
  });

  auto* przyciski = RzadPrzyciskow({bSzczegoly, bStart, bZamknij});
  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(tsKroki);
  uklad->addWidget(nbKroki, 1);
  uklad->addLayout(przyciski);
  resize(600, 480);
  Krok(0);
}

TeAutoAktualizacja::~TeAutoAktualizacja() {
  if (biezace_) biezace_->abort();
}

void TeAutoAktualizacja::Krok(int krok) {
  tsKroki->setCurrentIndex(krok);
  nbKroki->setCurrentIndex(krok);
  bStart->setEnabled(krok == 0 || krok == 2 || krok == 3);
}

void TeAutoAktualizacja::Log(const std::string& linia) {
  LogAktualizacji(linia);
  mLog->appendPlainText(DoQt(linia));
}

TeAutoAktualizacja::Odpowiedz TeAutoAktualizacja::Zadanie(
    const QString& adres, const QByteArray& metoda, bool lista,
    const std::function<void(const QByteArray&)>& odbiorca, int64_t limit) {
  Odpowiedz o;
  const QUrl url(adres);
  if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https")) {
    o.blad = Q("Nieprawidłowy adres: ") + adres;
    return o;
  }
  QNetworkRequest zadanie(url);
  zadanie.setRawHeader("User-Agent", lista ? QByteArray("AA2002 ") + DoQt(produkt_).toUtf8()
                                           : QByteArray("AA/2002/09"));
  zadanie.setRawHeader("From", lista ? DoQt(produkt_).toUtf8()
                                     : QByteArray("Studio QPD: Automatyczna Aktualizacja 2002"));
  zadanie.setRawHeader("Accept", "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*");
  QNetworkReply* odp = metoda == "HEAD" ? siec_.head(zadanie) : siec_.get(zadanie);
  biezace_ = odp;
  // The reply keeps no more than this; the rest waits in the socket until read.
  odp->setReadBufferSize(1 << 16);
  QElapsedTimer zegar;
  zegar.start();
  connect(odp, &QNetworkReply::downloadProgress, this,
          [this, &zegar](qint64 odebrano, qint64 razem) {
            if (razem <= 0) return;
            pbPostep->setRange(0, static_cast<int>(std::min<qint64>(razem, INT32_MAX)));
            pbPostep->setValue(static_cast<int>(std::min<qint64>(odebrano, INT32_MAX)));
            lbPobrano->setText(DoQt(TekstPostepu(odebrano, razem, zegar.elapsed() / 86400000.0)));
          });
  // Read as it arrives, so that a long or endless answer is never held whole.
  std::string bladOdbioru;
  const auto czytaj = [&] {
    if (!bladOdbioru.empty()) return;
    const QByteArray kawalek = odp->readAll();
    if (kawalek.isEmpty()) return;
    try {
      if (odbiorca) {
        odbiorca(kawalek);
      } else {
        if (o.dane.size() + kawalek.size() > limit)
          throw Wyjatek(cp("Odpowiedź serwera jest dłuższa niż ") + std::to_string(limit) +
                        cp(" bajtów - przerwano."));
        o.dane += kawalek;
      }
    } catch (const std::exception& e) {
      bladOdbioru = e.what();
      odp->abort();
    }
  };
  connect(odp, &QNetworkReply::readyRead, this, czytaj);
  QEventLoop petla;
  connect(odp, &QNetworkReply::finished, &petla, &QEventLoop::quit);
  if (!odp->isFinished()) petla.exec();
  czytaj();
  biezace_ = nullptr;
  o.kodHttp = odp->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  if (odp->error() != QNetworkReply::NoError) o.blad = odp->errorString();
  if (!bladOdbioru.empty()) o.bladOdbioru = bladOdbioru;
  const QVariant dlugosc = odp->header(QNetworkRequest::ContentLengthHeader);
  if (dlugosc.isValid()) o.oczekiwano = dlugosc.toLongLong();
  o.ostatniaZmiana = odp->header(QNetworkRequest::LastModifiedHeader).toDateTime();
  o.naglowki = odp->rawHeaderPairs();
  odp->disconnect(this);
  odp->deleteLater();
  return o;
}

void TeAutoAktualizacja::bStartClick() {
  KrokNaprzod();
  // "Z&amknij" during a request: the request ended, now the window closes.
  if (przerwano_) done(zainstalowane_ > 0 ? Accepted : Rejected);
}

void TeAutoAktualizacja::KrokNaprzod() {
  switch (nbKroki->currentIndex()) {
    case 0:
      if (OtherSuiteProgramsRunning(false, true)) {
        reject();
        return;
      }
      Polacz();
      return;
    case 2: {
      bool jest = false;
      for (int i = 0; i < clbPliki->Ilosc(); ++i) jest = jest || clbPliki->Zaznaczona(i);
      if (!jest) Blad(cp("Nie wybrałeś żadnych plików!"));
      Krok(3);
      return;
    }
    case 3: {
      const int ile = Aktualizuj();
      if (nbKroki->currentIndex() == 4) done(ile > 0 ? Accepted : Rejected);
      return;
    }
    default:
      return;
  }
}

bool TeAutoAktualizacja::Polacz() {
  Krok(1);
  try {
    const Odpowiedz o = Zadanie(DoQt(AdresListy()), "GET", true);
    if (!o.bladOdbioru.empty()) Stop(o.bladOdbioru);
    if (!o.blad.isEmpty()) Stop(cp("Nie udało się pobrać danych!"));
    if (o.dane.isEmpty()) Stop(cp("Nie udało się pobrać prawidłowych danych!"));
    if (!KluczPublicznyListy().empty()) {
      const Odpowiedz podpis = Zadanie(DoQt(AdresPodpisuListy()), "GET", true);
      SprawdzPodpisListy(o.dane.toStdString(),
                         podpis.blad.isEmpty() ? podpis.dane.toStdString() : std::string());
    }
    const std::string plik = ProgramFolder() + "a.qpd";
    if (!ZapiszPlikAtomowo(plik, o.dane.toStdString()))
      Stop(cp("Nie udało się zapisać pliku ") + plik);
    lista_ = CzytajListeAktualizacji(plik, produkt_);
    if (lista_.informacja.empty()) Stop(cp("Nie udało się pobrać prawidłowych danych!"));
    SprawdzDateListy(lista_, produkt_);
    lbInformacja->setText(DoQt(lista_.informacja));
    cbSerwer->clear();
    for (const auto& w : WpisySerwerow(lista_)) cbSerwer->addItem(DoQt(w));
    cbSerwer->setCurrentIndex(
        static_cast<int>(QRandomGenerator::global()->bounded(cbSerwer->count())));
    if (!lista_.sekcjaProduktu || lista_.pliki.empty())
      Stop(cp("Nie ma żadnych plików do zaktualizowania!"));
    lbDataListy->setText(Q("Informacja o aktualizacji: ") + DoQt(lista_.dataListy));
    clbPliki->Wyczysc();
    const double ostatnia = OstatniaAktualizacja(produkt_);
    for (const auto& p : lista_.pliki) {
      const Odpowiedz h = Zadanie(DoQt(AdresPliku("", p.sciezka)), "HEAD", false, {}, 0);
      double data = 0;
      for (const auto& [nazwa, wartosc] : h.naglowki)
        if (nazwa.contains("Last-Modified")) {
          Log("HEAD: " + nazwa.toStdString() + ": " + wartosc.toStdString());
          data = DzienZ(h.ostatniaZmiana);
        }
      if (!h.blad.isEmpty() && h.kodHttp != 404)
        Log("ERROR: " + ZQt(h.blad).value_or(h.blad.toStdString()));
      clbPliki->Dodaj(DoQt(TekstPozycji(ZnacznikStanu(data, ostatnia), p)));
    }
    Potwierdz(lista_.informacja);
    for (int i = 0; i < clbPliki->Ilosc(); ++i) clbPliki->UstawZaznaczona(i, true);
    Krok(2);
    return true;
  } catch (const Wyjatek& e) {
    if (!przerwano_)
      Potwierdz(e.Komunikat() + "\r\n" + cp("Spróbuj jeszcze raz za jakiś czas ") +
                cp("albo pobierz nasze programy z naszej strony internetowej."));
    Krok(0);
    return false;
  }
}

void TeAutoAktualizacja::ZachowajBiezacaWersje() {
  if (!Potwierdz(cp("Czy zachować bieżącą wersję programu?") + "\r\n" +
                 cp("Wykonam do niej skrót w menu Start? Możesz go później ") +
                 cp("bez problemu skasować w dowolnym momencie.")))
    return;
  const std::string program = WlasnyProgram();
  // Kept among the program's data: the executable's own folder is never written.
  const std::string kopia =
      ProgramFolder() + "_AA_" + Informacje().wersja + "_" + NazwaZeSciezki(program);
  if (!KopiujPlikAtomowo(program, kopia) || FileSizeOf(kopia) != FileSizeOf(program))
    Blad(cp("Nie udało się skopiować pliku!"));
  try {
    const std::string folder = FolderMenuAplikacji() + "Dobry Warsztat/Zachowane/";
    std::filesystem::create_directories(DoSystemuPlikow(folder));
    const std::string nazwa =
        Informacje().produkt + cp(" (sprzed aktualizacji ") + DataSlownie(Dzis()) + ")";
    ZapiszPlikAtomowo(folder + nazwa + ".desktop",
                      TrescSkrotu(nazwa, DoSystemuPlikow(kopia).string()));
  } catch (const std::exception&) {
    // The shortcut is a convenience: the copy is there.
  }
}

int TeAutoAktualizacja::Aktualizuj() {
  Krok(4);
  zainstalowane_ = 0;
  try {
    if (cbZostawExe->isChecked()) ZachowajBiezacaWersje();
    if (cbKopia->isChecked() && !MakeLargeBackup(false, WlasnyProgram(), true, true, true) &&
        !Potwierdz(cp("Niestety, nie udało się wykonać kopii zapasowej.") + "\r\n" +
                   cp("Możesz kontynuować na własne ryzyko.")))
      Blad(cp("Przerwano!"));
    const std::string host = HostZWpisu(ZQt(cbSerwer->currentText()).value_or(""));
    for (int i = 0; i < clbPliki->Ilosc() && !przerwano_; ++i)
      if (clbPliki->Zaznaczona(i)) PobierzPlik(lista_.pliki[static_cast<size_t>(i)], host);
  } catch (const Wyjatek& e) {
    if (!przerwano_) Potwierdz(e.Komunikat());
    Krok(0);
  }
  return zainstalowane_;
}

void TeAutoAktualizacja::PobierzPlik(const PlikAktualizacji& plik, const std::string& host) {
  const std::string cel = ProgramFolder() + plik.nazwa;
  lbAdres->setText(cbSerwer->currentText().section(QChar(' '), 0, 0) + "-" + DoQt(plik.sciezka));
  lbPlik->setText(DoQt(cel));
  // Streamed to a temporary file beside the target; nothing is written over it until the
  // download is whole and checked.
  std::unique_ptr<PobieranyPlik> pobierany;
  const Odpowiedz o =
      Zadanie(DoQt(AdresPliku(host, plik.sciezka)), "GET", false, [&](const QByteArray& kawalek) {
        if (!pobierany) {
          const QVariant dlugosc =
              biezace_ ? biezace_->header(QNetworkRequest::ContentLengthHeader) : QVariant();
          pobierany = std::make_unique<PobieranyPlik>(
              ProgramFolder(), plik, dlugosc.isValid() ? dlugosc.toLongLong() : -1);
        }
        pobierany->Dopisz(kawalek.constData(), static_cast<size_t>(kawalek.size()));
      });
  const int64_t odebrano = pobierany ? pobierany->Odebrano() : 0;
  lbPobrano->setText(DoQt(Formatuj("%.3f kB", static_cast<double>(odebrano) / 1000)));
  if (przerwano_) return;
  if (!o.bladOdbioru.empty()) Stop(o.bladOdbioru);
  // A connection cut before the announced length is reported as a short file.
  const bool krotszy = o.oczekiwano > 0 && odebrano < o.oczekiwano;
  if (!o.blad.isEmpty() && !krotszy)
    Stop(std::to_string(o.kodHttp) + cp(": Nie udało się pobrać danych!"));
  if (!pobierany) SprawdzPobrany(plik, std::string(), o.oczekiwano);
  const std::string tekst = pobierany->Zainstaluj();
  ++zainstalowane_;
  ZapiszDateListy(lista_, produkt_);
  Log("OK: " + cel);
  Potwierdz(tekst);
  if (!JestWykonywalny(plik.nazwa)) return;
  if (plik.sha256.empty()) {
    Potwierdz(cp("!Lista aktualizacji nie podała sumy kontrolnej SHA-256 pliku ") + cel +
              cp(", więc nie zostanie on uruchomiony automatycznie."));
    return;
  }
  if (rbSzybka->isChecked() && MoznaUruchomic(cel, plik.sha256) &&
      Potwierdz(cp("Czy zamknąć program i zainstalować nową aktualizację?") + "\r\n" +
                cp("Jeśli wybierzesz Nie, aktualizacja zostanie ") +
                cp("przeprowadzona tradycyjnie, czyli przy następnym uruchomieniu programu.")) &&
      QDesktopServices::openUrl(
          QUrl::fromLocalFile(QString::fromStdString(DoSystemuPlikow(cel).string())))) {
    ZakonczProces();
    return;
  }
  ZapiszOczekujacy(ProgramFolder(), plik);
  Potwierdz(cel + "\r\n" +
            cp("Ten plik EXE zostanie uruchomiony (po sprawdzeniu jego sumy kontrolnej) ") +
            cp("przy następnym uruchomieniu programu.") + "\r\n" +
            cp("Zamknij program i uruchom go jeszcze raz!"));
}

void TeAutoAktualizacja::Zamknij() {
  przerwano_ = true;
  if (biezace_) {
    biezace_->abort();
    return;  // the waiting step ends and closes the window
  }
  done(zainstalowane_ > 0 ? Accepted : Rejected);
}

void TeAutoAktualizacja::closeEvent(QCloseEvent* e) {
  if (biezace_) {
    przerwano_ = true;
    biezace_->abort();
  }
  QDialog::closeEvent(e);
}

bool AktualizujProgram(const std::string& produkt) {
  TeAutoAktualizacja okno(produkt, OknoRodzica());
  if (okno.exec() != QDialog::Accepted) return false;
  ZapiszOstatniaAktualizacje(produkt, Dzis());
  Potwierdz(
      cp("Jak najszybciej zamknij program i uruchom Windows ponownie, aby zobaczyć efekty "
         "wprowadzonych zmian."));
  return true;
}

}  // namespace drogowid
