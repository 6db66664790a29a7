#include "vehicles/ui/TeTerminy.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>

#include <cstdlib>

#include "base/Daty.h"
#include "store/QpdList.h"
#include "support/Srodowisko.h"
#include "vehicles/OknaSamochodow.h"
#include "vehicles/Samochod.h"
#include "vehicles/Terminy.h"
#include "widgets/ui/TqpdHTMListbox.h"

namespace drogowid {
namespace {

TEST(TeTerminy, RowsSettingsAndOpeningACar) {
  test::FolderTestowy folder;
  const double dzis = KodujDate(2024, 3, 10);
  test::ZegarTestowy zegar(dzis);
  tQpdList lista;
  auto* s = new TSamochod;
  s->MStr[1] = "WA 1";
  s->MStr[2] = "Opel Astra";
  s->MBool[1] = true;
  s->MDate[4] = dzis + 10;
  s->MDate[3] = dzis - 2;
  lista.Add(s);

  PrzegladTerminow logika(lista);
  TeTerminy okno(logika);
  EXPECT_EQ(okno.lbTerminy->Ilosc(), 2);
  EXPECT_EQ(okno.lbTytul->text(),
            QString::fromUtf8("<b>Terminy w ciągu 14 dni i już minione:</b>"));
  EXPECT_FALSE(okno.bOtworz->isEnabled());  // no car window yet
  okno.show();
  // A picture to look at: DROGOWID_ZRZUT=<file.png>.
  if (const char* zrzut = std::getenv("DROGOWID_ZRZUT")) okno.grab().save(zrzut);

  okno.eIleDni->setValue(5);
  EXPECT_EQ(okno.lbTerminy->Ilosc(), 1);
  EXPECT_EQ(UstawieniaTerminow::Wczytaj().dni, 5);
  okno.cbNaStarcie->setChecked(false);
  EXPECT_FALSE(UstawieniaTerminow::Wczytaj().naStarcie);

  int otwarto = 0;
  Okna().edycjaSamochodu = [&](TSamochod& samochod) {
    ++otwarto;
    samochod.MDate[3] = dzis + 365;
    return true;
  };
  okno.eIleDni->setValue(14);
  ASSERT_TRUE(okno.bOtworz->isEnabled());
  okno.bOtworz->click();
  EXPECT_EQ(otwarto, 1);
  EXPECT_EQ(okno.lbTerminy->Ilosc(), 1);
  Okna().edycjaSamochodu = nullptr;
}

}  // namespace
}  // namespace drogowid
