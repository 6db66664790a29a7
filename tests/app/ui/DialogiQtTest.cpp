#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include "app/ui/Aplikacja.h"
#include "app/ui/InterakcjaQt.h"
#include "app/ui/TeDm_Splash.h"
#include "app/ui/TeQpdInputBox.h"
#include "app/ui/TeQpdWarningDialog.h"
#include "app/ui/TqpdSelectForm.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "store/Ustawienia.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "support/ui/Klawiatura.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdHTMListbox.h"
#include "widgets/ui/TqpdInfoLabel.h"

namespace drogowid {
namespace {

template <typename T>
T* Kontrolka(QWidget* okno, const char* nazwa) {
  return okno->findChild<T*>(QLatin1String(nazwa));
}

ZadanieKomunikatu Pytanie(int tykniecia, bool destrukcyjny) {
  ZadanieKomunikatu z;
  z.tytul = "Drogowid";
  z.tresc = cp("<b>Czy usunąć?</b><br>   trasa");
  z.ikonaPytanie = true;
  z.przyciskOK = "&Tak";
  z.przyciskAnuluj = "&Nie";
  z.widocznyAnuluj = true;
  z.tykniecia = tykniecia;
  z.destrukcyjny = destrukcyjny;
  return z;
}

TEST(TeQpdWarningDialog, ShowsWhatWasDecided) {
  auto z = Pytanie(-1, false);
  z.info = "dodatkowe";
  TeQpdWarningDialog okno(z);
  okno.show();
  EXPECT_EQ(okno.windowTitle(), "Drogowid");
  EXPECT_EQ(Kontrolka<QLabel>(&okno, "lb")->text(), DoQt(z.tresc));
  EXPECT_EQ(Kontrolka<QPushButton>(&okno, "bOK")->text(), "&Tak");
  EXPECT_EQ(Kontrolka<QPushButton>(&okno, "bAnuluj")->text(), "&Nie");
  EXPECT_TRUE(Kontrolka<QPushButton>(&okno, "bAnuluj")->isVisible());
  EXPECT_TRUE(Kontrolka<QLabel>(&okno, "iQuestion")->isVisible());
  EXPECT_FALSE(Kontrolka<QLabel>(&okno, "iStop")->isVisible());
  EXPECT_TRUE(Kontrolka<TqpdInfoLabel>(&okno, "lbInfo")->isVisible());
  EXPECT_EQ(Kontrolka<TqpdInfoLabel>(&okno, "lbInfo")->InfoText(), QStringList{"dodatkowe"});
  EXPECT_FALSE(Kontrolka<QCheckBox>(&okno, "cbDontShowAgain")->isVisible());
  EXPECT_FALSE(okno.OdliczanieTrwa());
  okno.close();

  ZadanieKomunikatu bezTytulu;
  TeQpdWarningDialog drugie(bezTytulu);
  EXPECT_EQ(drugie.windowTitle(), "Uwaga!");
}

TEST(TeQpdWarningDialog, CountdownClosesWithOkOrForDestructiveWithCancel) {
  for (const bool destrukcyjny : {false, true}) {
    SCOPED_TRACE(destrukcyjny);
    TeQpdWarningDialog okno(Pytanie(10, destrukcyjny));
    OdpowiedzKomunikatu odp;
    QTimer::singleShot(0, &okno, [&] {
      EXPECT_TRUE(okno.OdliczanieTrwa());
      for (int i = 0; i < 10 && okno.isVisible(); ++i) okno.Tyknij();
      EXPECT_TRUE(Kontrolka<QPushButton>(&okno, "bStoj")->isVisible());
      EXPECT_TRUE(Kontrolka<QProgressBar>(&okno, "Gauge1")->isVisible());
      EXPECT_EQ(Kontrolka<QLabel>(&okno, "lbCzas")->text(),
                DoQt(cp("okienko zniknie za 1 sek.\n(możesz zamknąć je sam)")));
      okno.Tyknij();
    });
    odp = okno.Pokaz();
    EXPECT_TRUE(odp.minalCzas);
    EXPECT_EQ(odp.wynik, destrukcyjny ? WynikDialogu::Anuluj : WynikDialogu::OK);
  }
}

TEST(TeQpdWarningDialog, StoppedCountdownNeverCloses) {
  TeQpdWarningDialog okno(Pytanie(3, false));
  okno.show();
  okno.ZatrzymajOdliczanie();
  for (int i = 0; i < 10; ++i) okno.Tyknij();
  EXPECT_TRUE(okno.isVisible());
  EXPECT_FALSE(okno.OdliczanieTrwa());
  EXPECT_FALSE(Kontrolka<QPushButton>(&okno, "bStoj")->isVisible());
  EXPECT_EQ(Kontrolka<QLabel>(&okno, "lbCzas")->text(),
            DoQt(cp("Naciśnij OK lub Anuluj, aby zakończyć.")));
  okno.close();
}

TEST(TeQpdWarningDialog, UserAnswers) {
  for (const char* przycisk : {"bOK", "bAnuluj"}) {
    TeQpdWarningDialog okno(Pytanie(-1, true));
    QTimer::singleShot(0, &okno, [&] { Kontrolka<QPushButton>(&okno, przycisk)->click(); });
    const auto odp = okno.Pokaz();
    EXPECT_FALSE(odp.minalCzas || odp.utrataAktywnosci);
    EXPECT_EQ(odp.wynik, std::string(przycisk) == "bOK" ? WynikDialogu::OK : WynikDialogu::Anuluj);
  }
}

TEST(TeQpdWarningDialog, LosingActivationClosesItLikeItsCountdown) {
  for (const bool destrukcyjny : {false, true}) {
    SCOPED_TRACE(destrukcyjny);
    TeQpdWarningDialog okno(Pytanie(-1, destrukcyjny));
    QWidget inne;
    QDialog nad(&okno);  // a window opened over the dialog (its info text)
    QTimer::singleShot(50, &okno, [&] {
      okno.activateWindow();
      QApplication::processEvents();
      nad.show();
      nad.activateWindow();
      QApplication::processEvents();
      EXPECT_TRUE(okno.isVisible());
      nad.close();
      okno.activateWindow();
      QApplication::processEvents();
      inne.show();
      inne.activateWindow();
    });
    QTimer::singleShot(2000, &okno, [&] { okno.reject(); });  // not closed: fail below
    const auto odp = okno.Pokaz();
    EXPECT_TRUE(odp.utrataAktywnosci);
    EXPECT_FALSE(odp.minalCzas);
    EXPECT_EQ(odp.wynik, destrukcyjny ? WynikDialogu::Anuluj : WynikDialogu::OK);
  }
}

TEST(TeQpdWarningDialog, TickingDontShowAgainStoresTheFlagAtOnce) {
  test::FolderTestowy folder;
  InterakcjaQt interakcja;
  UstawUzytkownika(&interakcja);
  QTimer::singleShot(0, [] {
    auto* okno = qobject_cast<TeQpdWarningDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(okno, nullptr);
    Kontrolka<QCheckBox>(okno, "cbDontShowAgain")->setChecked(true);
    EXPECT_TRUE(ReadSettingBool("DontShowAgain", "Klucz", false));
    Kontrolka<QPushButton>(okno, "bOK")->click();
  });
  EXPECT_TRUE(PotwierdzZKluczem("Uwaga!", "Klucz", true));
  QObject straz;  // shown after all: closed with Cancel, the check below fails
  QTimer::singleShot(1000, &straz, [] {
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
  });
  EXPECT_TRUE(PotwierdzZKluczem("Uwaga!", "Klucz", true));
  UstawUzytkownika(nullptr);
}

TEST(TqpdSelectForm, AnswersWithTheSelectedRow) {
  ZadanieWyboru z;
  z.pozycje = {"<b>A</b>", "B", "C"};
  z.tytul = "Tytul";
  {
    // By keyboard alone: the list has the focus and its first item, Down and Enter pick
    // the second.
    TqpdSelectForm okno(z);
    QTimer::singleShot(0, &okno, [&] {
      EXPECT_EQ(okno.Lista()->Indeks(), 0);
      EXPECT_EQ(okno.focusWidget(), okno.Lista());
      QApplication::setActiveWindow(&okno);
      test::Nacisnij(Qt::Key_Down);
      test::Nacisnij(Qt::Key_Return);
    });
    const auto odp = okno.Pokaz();
    EXPECT_TRUE(odp.ok);
    EXPECT_EQ(odp.indeks, 1);
  }
  {
    TqpdSelectForm okno(z);
    QTimer::singleShot(0, &okno, [&] {
      okno.Lista()->UstawIndeks(2);
      okno.Akceptuj();
    });
    const auto odp = okno.Pokaz();
    EXPECT_TRUE(odp.ok);
    EXPECT_EQ(odp.indeks, 2);
  }
  {
    TqpdSelectForm okno(z);
    QTimer::singleShot(0, &okno, [&] { okno.reject(); });
    EXPECT_FALSE(okno.Pokaz().ok);
  }
  z.przyciskAnuluj.clear();
  z.tytul.clear();
  TqpdSelectForm lista(z);
  lista.show();
  EXPECT_FALSE(Kontrolka<QPushButton>(&lista, "cancelbtn")->isVisible());
  EXPECT_FALSE(Kontrolka<QLabel>(&lista, "title")->isVisible());
  lista.close();
}

TEST(TqpdSelectForm, SearchSelectsTheFirstMatchAndRaisesWhenNone) {
  test::SkryptowanaInterakcja uzytkownik;
  ZadanieWyboru z;
  z.pozycje = {"Kraków", "Tarnów", "Tarnobrzeg"};
  TqpdSelectForm okno(z);
  uzytkownik.teksty.push_back(std::string("tarn"));
  okno.Wyszukaj();
  EXPECT_EQ(okno.Lista()->Indeks(), 1);
  uzytkownik.teksty.push_back(std::string("Gdynia"));
  EXPECT_THROW(okno.Wyszukaj(), Wyjatek);
  EXPECT_EQ(okno.Lista()->Indeks(), 1);
}

TEST(TeQpdInputBox, MasksAndRefusesWhatTheCodePageCannotHold) {
  test::SkryptowanaInterakcja uzytkownik;
  TeQpdInputBox okno("Haslo", "Podaj", "x", true);
  EXPECT_EQ(okno.Pole()->echoMode(), QLineEdit::Password);
  QTimer::singleShot(0, &okno, [&] {
    okno.Pole()->setText(QStringLiteral("zły ✓"));
    okno.Akceptuj();
    EXPECT_TRUE(okno.isVisible());
    okno.Pole()->setText(QStringLiteral("żółw"));
    okno.Akceptuj();
  });
  EXPECT_EQ(okno.Pokaz(), cp("żółw"));
  ASSERT_EQ(uzytkownik.pokazaneKomunikaty.size(), 1u);
  EXPECT_NE(uzytkownik.pokazaneKomunikaty[0].tresc.find("U+2713"), std::string::npos);

  TeQpdInputBox jawne("A", "B", "", false);
  EXPECT_EQ(jawne.Pole()->echoMode(), QLineEdit::Normal);
  QTimer::singleShot(0, &jawne, [&] { jawne.reject(); });
  EXPECT_EQ(jawne.Pokaz(), std::nullopt);
}

// A save dialog offered the documents folder before it exists starts in its nearest
// existing parent, not in the folder the program was started from.
TEST(InterakcjaQt, FileDialogStartsInTheNearestExistingFolder) {
  QTemporaryDir tmp;
  const std::string dom = tmp.path().toStdString();
  EXPECT_EQ(PoczatekWyboruPliku(dom + "/nie_ma/Dokumenty", "Wykaz.pdf"),
            tmp.path() + QStringLiteral("/Wykaz.pdf"));
  EXPECT_EQ(PoczatekWyboruPliku(dom, ""), tmp.path());
  EXPECT_EQ(PoczatekWyboruPliku("", "a.pdf"), QStringLiteral("a.pdf"));
}

TEST(TeDm_Splash, StatusProgressAndHiding) {
  test::ZegarTestowy zegar(37632.5);
  auto& okno = TeDm_Splash::Okno();
  okno.Status(cp("Odczytuję Samochody... "));
  EXPECT_TRUE(okno.isVisible());
  EXPECT_EQ(okno.TekstStatusu(), DoQt(cp("Odczytuję Samochody... ")));
  okno.Postep(0, 0);
  EXPECT_TRUE(okno.PasekWidoczny());
  EXPECT_TRUE(okno.TekstIleJeszcze().isEmpty());
  zegar.Ustaw(37632.5 + 1.0 / 24 / 60);  // one minute later, a quarter done
  okno.Postep(25, 100);
  EXPECT_EQ(okno.TekstIleJeszcze(), DoQt(cp("jeszcze ok. 3 min. 0 sek.")));
  okno.Koniec();
  EXPECT_FALSE(okno.PasekWidoczny());
  okno.Tyknij();
  EXPECT_FALSE(okno.isVisible());
}

TEST(Aplikacja, ErrorHandlerShowsTheMessage) {
  test::SkryptowanaInterakcja uzytkownik;
  EXPECT_FALSE(ZObslugaBledow([]() -> bool { Blad(cp("Nie wybrałeś samochodu!")); }));
  EXPECT_TRUE(ZObslugaBledow([] { return true; }));
  ASSERT_EQ(uzytkownik.pokazaneKomunikaty.size(), 1u);
  EXPECT_EQ(uzytkownik.kursory.back(), kursor::Domyslny);
  uzytkownik.pokazaneKomunikaty.clear();

  PokazWyjatek(std::make_exception_ptr(Wyjatek(cp("%Nie wybrałeś samochodu!"))));
  PokazWyjatek(std::make_exception_ptr(std::runtime_error("disk full")));
  ASSERT_EQ(uzytkownik.pokazaneKomunikaty.size(), 2u);
  EXPECT_EQ(uzytkownik.pokazaneKomunikaty[0].tresc, cp("Nie wybrałeś samochodu!"));
  EXPECT_TRUE(uzytkownik.pokazaneKomunikaty[0].ikonaStop);
  EXPECT_EQ(uzytkownik.pokazaneKomunikaty[1].tresc, "disk full");
}

TEST(Aplikacja, QtsOwnDialogsSpeakPolish) {
  ASSERT_TRUE(WczytajTlumaczeniaQt(*QCoreApplication::instance()))
      << "qt6-translations-l10n is not installed (scripts/install-deps.sh)";
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Anuluj"));
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "File &name:"),
            QString::fromUtf8("Nazwa &pliku:"));
  // The other tests of this program see Qt's own texts again.
  qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator*>());
}

TEST(InterakcjaQt, FileFilters) {
  EXPECT_EQ(FiltrPlikow(cp("Dane|*.dat;*.txt|Wszystkie pliki|*.*")),
            QStringLiteral("Dane (*.dat *.txt);;Wszystkie pliki (*.*)"));
}

}  // namespace
}  // namespace drogowid
