/*
 * Connects the journal module to the application. It registers the module's start step, gives the
 * journal the functions that open its windows and choose a party, and binds two main-window
 * entries to showing the journal. Printing the journal table only raises the message that it is
 * not available.
 */
#include "reports/ui/DziennikOkna.h"

#include "app/Start.h"
#include "app/ui/TeMain.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "parties/BazaDanych.h"
#include "reports/Dziennik.h"
#include "reports/DziennikEdycja.h"
#include "reports/ui/TeDziennikBlankora.h"
#include "reports/ui/TeEdycjaDziennikItem.h"

namespace drogowid {

void PokazOknoDziennika(QWidget* rodzic) {
  TeDziennikBlankora okno(ListaDziennika(), rodzic);
  okno.exec();
}

bool PokazEdycjeWpisuDziennika(TDziennikItem& wpis, QWidget* rodzic) {
  TeEdycjaDziennikItem okno(wpis, rodzic);
  // True only when the editor was accepted.
  return okno.exec() == QDialog::Accepted;
}

void DrukujTabeleDziennika(const std::vector<std::string>&, QWidget*) {
  Blad(cp("Drukowanie Dziennika Blankora nie jest jeszcze dostępne."));
}

void PodlaczDziennikBlankora() {
  DodajKrokStartu(EtapStartu::ModulyPakietu, "dziennik blankora", OtworzDziennik);
  UstawOknaDziennika([] { PokazOknoDziennika(); },
                     [](TDziennikItem& wpis) { return PokazEdycjeWpisuDziennika(wpis); });
  // The entry editor's "zmień": the issuer from the users, the recipient from the
  // contractors.
  UstawWyborStronyDziennika([](bool uzytkownik, TDane& dane) {
    const tQpdItem* strona = uzytkownik ? WybierzUzytkownika() : WybierzKontrahenta();
    // A cancelled choice leaves `dane` unchanged.
    if (!strona) return false;
    dane = strona->Dane;
    return true;
  });
  // Both main-window entries open the same journal.
  TeMain::PodlaczWejscie("bDziennikBlankora", PokazDziennik);
  TeMain::PodlaczWejscie("Dziennik1", PokazDziennik);
}

}  // namespace drogowid
