// Every dialog a user meets fits the smallest screen the program is made for
// (1280 × 800, a window frame's worth kept free), so no field or button is cut off.
#include <gtest/gtest.h>

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ui/TeMain.h"
#include "base/Daty.h"
#include "editor/ui/TeModulBazyDanych.h"
#include "finance/ui/TeHarmonogramAmortyzacji.h"
#include "finance/ui/TeKalkulatorStopyRzeczywistej.h"
#include "journal/Dziennik.h"
#include "journal/ui/TeEdycjaDziennikItem.h"
#include "maintenance/ui/TeAutoAktualizacja.h"
#include "maintenance/ui/TeOpcjeKopiiZapasowych.h"
#include "parties/ui/TeEdycjaDanych.h"
#include "parties/ui/TeEdycjaDanychSkarbowych.h"
#include "reports/ui/UstawieniaDrukowania.h"
#include "store/QpdItem.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/EdycjaKosztu.h"
#include "vehicles/EdycjaTrasy.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/Samochod.h"
#include "vehicles/ui/TeEdycjaKosztuSamochodu.h"
#include "vehicles/ui/TeEdycjaSamochodu.h"
#include "vehicles/ui/TeEdycjaStalejTrasy.h"
#include "vehicles/ui/TeNowySamochod.h"

namespace drogowid {
namespace {

const QSize kEkran(1280, 800 - 48);

TEST(OknaNaEkranie, KazdeOknoMiesciSieNaEkranie1280x800) {
  test::FolderTestowy folder;
  test::ZegarTestowy zegar{KodujDate(2026, 2, 10) + 0.4};
  test::SkryptowanaInterakcja u;
  RejestrujKlasySamochodow();
  auto s = std::make_unique<TSamochod>();
  s->MStr[1] = "KR 1";
  TSamochod* samochod = s.get();
  Qpd_dm_Samochod().ListaSamochodow.Add(std::move(s));
  EdycjaTrasy przejazd(nullptr, true, KodujDate(2026, 2, 10));
  EdycjaKosztu koszt(nullptr, KodujDate(2026, 2, 10));
  tQpdItem strona;
  TDziennikItem wpis;

  const std::vector<std::pair<const char*, std::function<std::unique_ptr<QWidget>()>>> okna = {
      {"TeMain", [] { return std::make_unique<TeMain>(); }},
      {"TeNowySamochod", [] { return std::make_unique<TeNowySamochod>(); }},
      {"TeEdycjaSamochodu", [&] { return std::make_unique<TeEdycjaSamochodu>(*samochod); }},
      {"TeEdycjaStalejTrasy", [&] { return std::make_unique<TeEdycjaStalejTrasy>(przejazd); }},
      {"TeEdycjaKosztuSamochodu", [&] { return std::make_unique<TeEdycjaKosztuSamochodu>(koszt); }},
      {"TeKalkulatorStopyRzeczywistej",
       [] { return std::make_unique<TeKalkulatorStopyRzeczywistej>(TDaneKredytu{}); }},
      {"TeHarmonogramAmortyzacji",
       [] { return std::make_unique<TeHarmonogramAmortyzacji>(TDaneAmortyzacji{}); }},
      {"TeEdycjaDanych",
       [&] { return std::make_unique<TeEdycjaDanych>(TDane{}, &strona, "Edycja danych"); }},
      {"TeEdycjaDanychSkarbowych",
       [] { return std::make_unique<TeEdycjaDanychSkarbowych>(TSkarboweDane{}); }},
      {"TeEdycjaDziennikItem", [&] { return std::make_unique<TeEdycjaDziennikItem>(wpis); }},
      {"TeOpcjeKopiiZapasowych", [] { return std::make_unique<TeOpcjeKopiiZapasowych>(false); }},
      {"TeUstawieniaDrukowania", [] { return std::make_unique<TeUstawieniaDrukowania>(); }},
      {"TeOpcjeDruku", [] { return std::make_unique<TeOpcjeDruku>(); }},
      {"TeAutoAktualizacja", [] { return std::make_unique<TeAutoAktualizacja>("Drogowid"); }},
      {"TeModulBazyDanych", [] { return std::make_unique<TeModulBazyDanych>(); }},
  };
  for (const auto& [nazwa, utworz] : okna) {
    const auto okno = utworz();
    // A window sized in its constructor opens at that size, any other at its hint.
    const QSize rozmiar = okno->testAttribute(Qt::WA_Resized) ? okno->size() : okno->sizeHint();
    EXPECT_LE(rozmiar.width(), kEkran.width()) << nazwa;
    EXPECT_LE(rozmiar.height(), kEkran.height()) << nazwa;
    EXPECT_LE(okno->minimumSizeHint().width(), kEkran.width()) << nazwa;
    EXPECT_LE(okno->minimumSizeHint().height(), kEkran.height()) << nazwa;
  }
  ZwolnijDaneSamochodow();
}

}  // namespace
}  // namespace drogowid
