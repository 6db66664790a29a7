// Drogowid: wires the program together. The start-up steps of each part of the program
// are added here in their stages; the application shell runs them in order.
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/KlasyProgramu.h"
#include "app/Powitanie.h"
#include "app/ui/Aplikacja.h"
#include "app/ui/InterakcjaQt.h"
#include "app/ui/TeMain.h"
#include "app/ui/TePowitanie.h"
#include "app/ui/ZamykanieNaSygnal.h"
#include "base/BledyZapisu.h"
#include "base/Dialogi.h"
#include "base/Wyjatek.h"
#include "editor/ui/TeModulBazyDanych.h"
#include "journal/ui/DziennikOkna.h"
#include "maintenance/MalaKopia.h"
#include "maintenance/ui/OknaSerwisu.h"
#include "parties/ui/CzesciStron.h"
#include "program/UslugiProgramu.h"
#include "program/ui/WydrukBezOkien.h"
#include "startup/Start.h"
#include "startup/StartAplikacji.h"
#include "startup/StartBlokada.h"
#include "startup/Wejscia.h"
#include "store/Foldery.h"
#include "store/ProgramyPakietu.h"
#include "store/QpdList.h"
#include "vehicles/ui/CzesciSamochodow.h"
#include "vehicles/ui/PodlaczWydruki.h"
#include "vehicles/ui/TeTerminy.h"
#include "widgets/ui/OdswiezanieOkien.h"

using namespace drogowid;

namespace {

// What the manual page says in short.
int Pomoc() {
  std::printf(
      "użycie: drogowid [/pierwszyraz] [/kolorystandardowe]\n"
      "       drogowid /about|/ustawienia|/kopiezapasowe|/pierwszykrok|/instaluj|/usuwator\n"
      "%s"
      "       drogowid --help|--version\n"
      "\nPrzełączniki (wielkość liter bez znaczenia):\n"
      "  /pierwszyraz         zaproponuj skróty na pulpicie i w menu programów\n"
      "  /kolorystandardowe   okna w kolorach systemu\n"
      "  /about               tylko okno \"O programie\"\n"
      "  /ustawienia          tylko ustawienia drukowania\n"
      "  /kopiezapasowe       tylko opcje kopii zapasowych\n"
      "  /pierwszykrok, /instaluj, /usuwator   zakończ od razu (okna innych programów pakietu)\n"
      "\nKod wyjścia: 0 powodzenie, 1 błąd, 2 zły wiersz poleceń.\n"
      "Zmienne środowiska: DROGOWID_ROOT przenosi wszystkie foldery programu do wskazanego "
      "folderu.\nSIGTERM i SIGHUP zamykają program tak jak polecenie \"Zamknij\".\n"
      "Więcej: man drogowid\n",
      // Its first line starts with "użycie: " too: aligned with the lines above.
      ("       " + std::string(SkladniaWydrukuBezOkien())
                       .substr(std::string(SkladniaWydrukuBezOkien()).find("drogowid")))
          .c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h"))
    return Pomoc();
  if (argc == 2 && std::string(argv[1]) == "--version") {
    std::printf("drogowid %s\n", Informacje().wersja.c_str());
    return 0;
  }
  if (JestWydrukBezOkien(argc, argv)) return WydrukBezOkien(argc, argv);
  Aplikacja aplikacja(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Drogowid"));
  // Messages of the start-up close before the main window exists.
  QApplication::setQuitOnLastWindowClosed(false);
  InstalujUslugiProgramu();
  InterakcjaQt interakcja;
  UstawUzytkownika(&interakcja);
  ZamykanieNaSygnal sygnaly;

  std::vector<std::string> argumenty;
  for (int i = 1; i < argc; ++i) argumenty.emplace_back(argv[i]);
  const std::string program = WlasnyProgram();
  BlokadaKopii blokada(DoSystemuPlikow(FolderBlokadKopii()), program);

  // Saved at the end only when loaded: a start that failed earlier must not overwrite
  // the stored options with the defaults.
  bool opcjeKopiiWczytane = false;
  const auto zapiszOpcjeKopii = [&] {
    if (opcjeKopiiWczytane) ZapiszOpcjeKopii();
  };

  DodajKrokStartu(EtapStartu::Magazyn, "klasy magazynu", [] { RejestrujKlasyProgramu(); });
  // Before any table is opened: a new data folder gets its tables without five warnings.
  DodajKrokStartu(EtapStartu::Magazyn, "pierwsze uruchomienie", [] { PrzygotujPierwszyStart(); });
  UstawHakPomijaniaPlikow([] { SkipFileCreation() = true; });
  DodajKrokStartu(EtapStartu::Kursory, "kursory", RejestrujKursory);
  DodajKrokStartu(EtapStartu::OknoStatusu, "okno statusu", PokazStatusPusty);
  // Before the switches: the backup window of "/kopiezapasowe" shows the stored options.
  DodajKrokStartu(EtapStartu::UstawieniaAplikacji, "opcje kopii", [&] {
    WczytajOpcjeKopii();
    opcjeKopiiWczytane = true;
  });
  DodajKrokStartu(EtapStartu::UstawieniaAplikacji, "ustawienia aplikacji", [&] {
    const QScreen* ekran = QGuiApplication::primaryScreen();
    aplikacja.UzyjKolorowStandardowych(MaPrzelacznik(argumenty, "/kolorystandardowe") ||
                                       (ekran && ekran->depth() <= 15));
    UstawAplikacje(argumenty, program, blokada);
  });
  UstawOknoPrzelacznika("/about", PokazOProgramie);
  PodlaczWydruki(
      PodlaczWejscie,
      [](const std::string& n, std::function<void()> f) {
        DodajKrokStartu(EtapStartu::ModulyPakietu, n, std::move(f));
      },
      UstawOknoPrzelacznika);
  PodlaczCzesciStron();
  PodlaczDziennikBlankora();
  PodlaczModulBazyDanych();
  PodlaczCzesciSamochodow();
  PodlaczTerminy();
  // After a restore the process ends at once: a save would overwrite the restored files.
  PodlaczSerwis([&] {
    blokada.Zwolnij();
    std::_Exit(0);
  });

  // A full or read-only disk fails every file at start: one window says what and why.
  ZacznijZbieracBledyZapisu();
  try {
    UruchomStart();
    PokazZebraneBledyZapisu();
  } catch (const KoniecProgramu& k) {
    PokazZebraneBledyZapisu();
    // A switch's window ended a normal run; a declined second copy holds no mark.
    zapiszOpcjeKopii();
    blokada.Zwolnij();
    UstawUzytkownika(nullptr);
    return k.kod;
  } catch (...) {
    PokazZebraneBledyZapisu();
    // Without its tables the program cannot go on.
    PokazWyjatek(std::current_exception());
    blokada.Zwolnij();
    UstawUzytkownika(nullptr);
    return 1;
  }
  ZakonczStatus();
  UstawTytulAplikacji("Drogowid");
  UstawKursor(kursor::Domyslny);

  int kod = 0;
  if (!sygnaly.Zamykanie()) {
    TeMain okno;
    sygnaly.UstawOknoGlowne(&okno);
    QApplication::setQuitOnLastWindowClosed(true);
    okno.show();
    // Several workstations on one folder: what the others save shows here.
    ObserwujTabele(&okno);
    QTimer::singleShot(0, &okno, [&okno] { PokazPowitanieJesliPierwszyStart(&okno); });
    kod = QApplication::exec();
    sygnaly.UstawOknoGlowne(nullptr);
  }
  // Closed by a signal: what the windows held in memory is written, as their own close
  // or a later save would have written it.
  if (sygnaly.Zamykanie()) SaveAll();
  zapiszOpcjeKopii();
  blokada.Zwolnij();
  UstawUzytkownika(nullptr);
  return kod;
}
