#include "vehicles/ui/TeImportFaktur.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "base/Kodowanie.h"
#include "store/QpdList.h"
#include "support/Srodowisko.h"
#include "vehicles/ImportFaktur.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/Samochod.h"

namespace drogowid {
namespace {

TEST(TeImportFaktur, PodgladWyborSamochoduIZapis) {
  test::FolderTestowy folder;
  RejestrujKlasySamochodow();
  tQpdList lista;
  for (const char* n : {"KR 12345", "WA 777"}) {
    auto* s = new TSamochod;
    s->MStr[1] = n;
    lista.Add(s);
  }
  auto* auto2 = static_cast<TSamochod*>(lista.ObjectAt(1));
  ImportFaktur import(lista, {"1234563218"});
  const std::string fixture = std::string(DROGOWID_TEST_DATA) + "/faktury/paliwo_fa3.xml";
  std::string bezAuta = test::CzytajPlik(fixture);
  bezAuta.replace(bezAuta.find("kr 12345"), 8, "brak");
  bezAuta.replace(bezAuta.find("FP/123"), 6, "FP/124");
  import.DodajPlik("bez.xml", bezAuta);
  import.DodajSciezke(cp(fixture));
  TeImportFaktur okno(import);
  ASSERT_EQ(okno.sg->rowCount(), 2);
  EXPECT_EQ(okno.sg->item(0, TeImportFaktur::kStan)->text().toStdString(),
            "brak samochodu: faktura nie wskazuje samochodu z wykazu");
  EXPECT_EQ(okno.sg->item(1, TeImportFaktur::kBrutto)->text(), QString::fromUtf8("246,00 zł"));
  // Picking a car for the first invoice makes it one to add.
  auto* samochod = qobject_cast<QComboBox*>(okno.sg->cellWidget(0, TeImportFaktur::kSamochod));
  ASSERT_TRUE(samochod);
  samochod->setCurrentIndex(2);
  emit samochod->activated(2);
  EXPECT_EQ(import.Faktury()[0].stan, StanFaktury::DoDodania);
  EXPECT_EQ(okno.sg->item(0, TeImportFaktur::kZaznacz)->checkState(), Qt::Checked);
  // Unticking the second leaves it out of the save.
  okno.sg->item(1, TeImportFaktur::kZaznacz)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(import.Faktury()[1].zaznaczona);
  okno.OKClick();
  EXPECT_EQ(okno.result(), QDialog::Accepted);
  EXPECT_EQ(auto2->Koszty->N(), 1);
  EXPECT_EQ(static_cast<TSamochod*>(lista.ObjectAt(0))->Koszty->N(), 0);
}

}  // namespace
}  // namespace drogowid
