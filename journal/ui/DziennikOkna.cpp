#include "journal/ui/DziennikOkna.h"

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "journal/Dziennik.h"
#include "journal/DziennikEdycja.h"
#include "journal/ui/ObrazkiRodzajow.h"
#include "journal/ui/TeDziennikBlankora.h"
#include "journal/ui/TeEdycjaDziennikItem.h"
#include "parties/BazaDanych.h"
#include "reports/ui/Drukarka.h"
#include "reports/ui/Wydruki.h"
#include "startup/Start.h"
#include "startup/Wejscia.h"

namespace drogowid {

void PokazOknoDziennika(QWidget* rodzic) {
  TeDziennikBlankora okno(ListaDziennika(), rodzic);
  okno.exec();
}

bool PokazEdycjeWpisuDziennika(TDziennikItem& wpis, QWidget* rodzic) {
  TeEdycjaDziennikItem okno(wpis, rodzic);
  return okno.exec() == QDialog::Accepted;
}

void DrukujTabeleDziennika(const std::vector<std::string>& wiersze, QWidget*) {
  std::vector<std::string> doDruku = wiersze;
  UstawieniaTabeli u;
  u.nazwa = "Dziennik Blankora";
  u.tytul = "<titlefont>Dziennik Blankora";
  u.kolumnaRozciagana = 7;
  // A printout that cannot be made, or is cancelled, ends without a message.
  try {
    DrukujTabele(doDruku, u);
  } catch (const std::exception&) {
  }
}

void PodlaczDziennikBlankora() {
  DodajObrazkiRodzajow();
  DodajKrokStartu(EtapStartu::ModulyPakietu, "dziennik blankora", OtworzDziennik);
  // Nothing printed while only previewing is recorded.
  UstawFlagePodgladu([] { return Drukarka().podglad; });
  UstawOknaDziennika([] { PokazOknoDziennika(); },
                     [](TDziennikItem& wpis) { return PokazEdycjeWpisuDziennika(wpis); });
  // The entry editor's "zmień": the issuer from the users, the recipient from the
  // contractors.
  UstawWyborStronyDziennika([](bool uzytkownik, TDane& dane) {
    const tQpdItem* strona = uzytkownik ? WybierzUzytkownika() : WybierzKontrahenta();
    if (!strona) return false;
    dane = strona->Dane;
    return true;
  });
  PodlaczWejscie("bDziennikBlankora", PokazDziennik);
  PodlaczWejscie("Dziennik1", PokazDziennik);
}

}  // namespace drogowid
