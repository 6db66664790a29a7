#include "widgets/ui/WstawPolaFormularza.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QWidget>

#include "base/Kodowanie.h"

namespace drogowid {
namespace {

TEST(WstawPolaFormularza, NamedControlsFillTheirPlaceholders) {
  QWidget okno;
  auto* nazwisko = new QLineEdit(QString::fromUtf8("Żółć"), &okno);
  nazwisko->setObjectName("eNazwisko");
  auto* kwota = new QSpinBox(&okno);
  kwota->setObjectName("eKwota");
  kwota->setValue(12);
  auto* wybor = new QComboBox(&okno);
  wybor->setObjectName("cbRodzaj");
  wybor->addItems({"osobowy", "ciężarowy"});
  wybor->setCurrentIndex(1);
  auto* uwagi = new QPlainTextEdit(QString::fromUtf8("ok ☺"), &okno);
  uwagi->setObjectName("eUwagi");
  (new QCheckBox("tak", &okno))->setObjectName("cbTak");
  (new QLabel("etykieta", &okno))->setObjectName("lbEtykieta");
  auto* dlugi = new QLineEdit(&okno);
  dlugi->setMaxLength(40000);
  dlugi->setText(QString(40000, 'x'));
  dlugi->setObjectName("eDlugi");

  std::string tekst = "[ENAZWISKO] [eKwota] [cbRodzaj] [eUwagi] [cbTak] [lbEtykieta] [brak]";
  WstawPolaFormularza(okno, tekst);
  EXPECT_EQ(Cp1250NaUtf8(tekst), "Żółć 12 ciężarowy ok ? tak [lbEtykieta] [brak]");

  std::string dlugiTekst = "[eDlugi]";
  WstawPolaFormularza(okno, dlugiTekst);
  EXPECT_EQ(dlugiTekst.size(), 32768u);
}

}  // namespace
}  // namespace drogowid
