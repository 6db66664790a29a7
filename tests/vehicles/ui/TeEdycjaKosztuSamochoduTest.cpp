// The cost editor's amounts typed from an invoice: the gross typed stays, net or VAT
// typed fills the other from it, three amounts that do not add up are refused with the
// numbers on screen, and Ctrl+Enter from a field being edited checks what it shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include <string>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "finance/ui/PoleLiczby.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "support/ui/Klawiatura.h"
#include "vehicles/EdycjaKosztu.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/ui/TeEdycjaKosztuSamochodu.h"

namespace drogowid {
namespace {

const double kDzis = KodujDate(2026, 2, 10);

class TeEdycjaKosztu : public ::testing::Test {
 protected:
  void SetUp() override { RejestrujKlasySamochodow(); }

  // Typed into the field as a user would: the old text selected, the keys, then Tab
  // unless the edit is left open.
  static void Wpisz(PoleLiczby* pole, const char* tekst, bool tab = true) {
    pole->setFocus(Qt::TabFocusReason);
    pole->selectAll();
    for (const char* z = tekst; *z; ++z) {
      const Qt::Key klawisz = *z == ','   ? Qt::Key_Comma
                              : *z == '-' ? Qt::Key_Minus
                                          : static_cast<Qt::Key>(Qt::Key_0 + (*z - '0'));
      test::Nacisnij(klawisz, Qt::NoModifier, QString(QLatin1Char(*z)));
    }
    if (tab) test::Nacisnij(Qt::Key_Tab);
  }

  static std::string Tekst(PoleLiczby* pole) { return pole->text().toStdString(); }

  test::FolderTestowy folder;
  test::ZegarTestowy zegar{kDzis};
  test::SkryptowanaInterakcja u;
};

TEST_F(TeEdycjaKosztu, BruttoZostajeNettoAlboVatDopelniaDrugie) {
  TKosztSamochodu k;
  k.Date[1] = kDzis;
  EdycjaKosztu e(&k, kDzis);
  TeEdycjaKosztuSamochodu okno(e);
  test::Aktywuj(&okno, okno.eNazwa);
  okno.eNazwa->setText(QStringLiteral("Paliwo"));
  // Gross, then net: the VAT from the gross, the gross as typed.
  Wpisz(okno.eKwota, "738");
  Wpisz(okno.eNetto, "600");
  EXPECT_EQ(okno.eKwota->Wartosc(), 738);
  EXPECT_EQ(okno.eVat->Wartosc(), 138);
  // A typo in the VAT, Ctrl+Enter while still in it: refused with the three numbers shown.
  Wpisz(okno.eVat, "130", false);
  test::Nacisnij(Qt::Key_Return, Qt::ControlModifier);
  ASSERT_EQ(u.pokazaneKomunikaty.size(), 1u);
  const std::string tresc = Cp1250NaUtf8(u.pokazaneKomunikaty[0].tresc);
  EXPECT_NE(tresc.find("Kwota brutto 738,00 zł nie jest sumą netto 600,00 zł i VAT 130,00 zł"),
            std::string::npos)
      << tresc;
  EXPECT_EQ(Tekst(okno.eKwota), "738,00 zł");
  EXPECT_EQ(k.Cur[1], 0);  // nothing saved
  EXPECT_TRUE(okno.isVisible());
  // Corrected, then saved as typed.
  Wpisz(okno.eVat, "138", false);
  test::Nacisnij(Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(u.pokazaneKomunikaty.size(), 1u);
  const KwotyKosztu q = KwotyKosztuSamochodu(k);
  EXPECT_EQ(q.brutto, 7380000);
  EXPECT_EQ(q.netto, 6000000);
  EXPECT_EQ(q.vat, 1380000);
}

TEST_F(TeEdycjaKosztu, NettoIVatDajaBrutto) {
  TKosztSamochodu k;
  k.Date[1] = kDzis;
  EdycjaKosztu e(&k, kDzis);
  TeEdycjaKosztuSamochodu okno(e);
  test::Aktywuj(&okno, okno.eNazwa);
  Wpisz(okno.eNetto, "600");
  Wpisz(okno.eVat, "138");
  EXPECT_EQ(okno.eKwota->Wartosc(), 738);
  // The gross was filled, so it follows the net typed again.
  Wpisz(okno.eNetto, "610");
  EXPECT_EQ(okno.eKwota->Wartosc(), 748);
  EXPECT_EQ(okno.eVat->Wartosc(), 138);
}

}  // namespace
}  // namespace drogowid
