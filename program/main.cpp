// Drogowid: wires the program together. The start-up steps of each part of the program
// are added here in their stages; the application shell runs them in order.
#include <QGuiApplication>
#include <QScreen>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/KlasyProgramu.h"
#include "app/ui/Aplikacja.h"
#include "app/ui/InterakcjaQt.h"
#include "app/ui/TeMain.h"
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

using namespace drogowid;

int main(int argc, char** argv) {
  if (JestWydrukBezOkien(argc, argv)) return WydrukBezOkien(argc, argv);
  Aplikacja aplikacja(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Drogowid"));
  // Messages of the start-up close before the main window exists.
  QApplication::setQuitOnLastWindowClosed(false);
  InstalujUslugiProgramu();
  InterakcjaQt interakcja;
  UstawUzytkownika(&interakcja);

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

  try {
    UruchomStart();
  } catch (const KoniecProgramu& k) {
    // A switch's window ended a normal run; a declined second copy holds no mark.
    zapiszOpcjeKopii();
    blokada.Zwolnij();
    UstawUzytkownika(nullptr);
    return k.kod;
  } catch (...) {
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
  {
    TeMain okno;
    QApplication::setQuitOnLastWindowClosed(true);
    okno.show();
    kod = QApplication::exec();
  }
  zapiszOpcjeKopii();
  blokada.Zwolnij();
  UstawUzytkownika(nullptr);
  return kod;
}
