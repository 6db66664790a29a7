/*
 * Checks that history-keeping edit and combo boxes given the same section share one list, newest
 * first, while another section keeps its own. The lists are written to qpd.history in the
 * configuration folder, and a box created later reads them back, with the section name matched
 * regardless of case.
 */
#include <gtest/gtest.h>

#include "store/Foldery.h"
#include "support/Srodowisko.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdLuEdit.h"

namespace drogowid {
namespace {

TEST(TqpdLuCombo, SynchronisedBoxesOfOneSectionShareTheirHistory) {
  test::FolderTestowy folder;
  TqpdLuCombo skad, dokad;
  skad.UstawHistorie(QStringLiteral("Przejazd-SkadDokad"));
  dokad.UstawHistorie(QStringLiteral("Przejazd-SkadDokad"));
  TqpdLuEdit cel;
  cel.UstawHistorie(QStringLiteral("Przejazd-Cel"), 100, false);

  // Each Zatwierdz adds the typed text to the front of the section's list.
  skad.setEditText(QStringLiteral("Kraków, ul. Długa 1"));
  skad.Zatwierdz();
  dokad.setEditText(QStringLiteral("Tarnów"));
  dokad.Zatwierdz();
  cel.setText(QStringLiteral("spotkanie z klientem"));
  cel.Zatwierdz();

  const QStringList oczekiwane = {QStringLiteral("Tarnów"), QStringLiteral("Kraków, ul. Długa 1")};
  EXPECT_EQ(skad.Historia(), oczekiwane);
  ASSERT_EQ(skad.count(), 2);
  EXPECT_EQ(skad.itemText(0), QStringLiteral("Tarnów"));  // the drop-down, newest first
  // Confirming leaves the typed text in the field rather than the newest list entry.
  EXPECT_EQ(skad.currentText(), QStringLiteral("Kraków, ul. Długa 1"));  // typed text kept
  EXPECT_EQ(cel.Historia(), QStringList{QStringLiteral("spotkanie z klientem")});

  // Kept in "qpd.history": a box of a later window reads it back.
  EXPECT_TRUE(PlikIstnieje(FolderKonfiguracji() + "qpd.history"));
  TqpdLuEdit pozniej;
  // The lower-case section name still finds the shared list, so section names ignore case.
  pozniej.UstawHistorie(QStringLiteral("przejazd-skaddokad"), 100, false);
  EXPECT_EQ(pozniej.Historia(), oczekiwane);
}

}  // namespace
}  // namespace drogowid
