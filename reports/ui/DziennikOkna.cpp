#include "reports/ui/DziennikOkna.h"

#include "app/Start.h"
#include "app/ui/TeMain.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "reports/Dziennik.h"
#include "reports/ui/TeDziennikBlankora.h"
#include "reports/ui/TeEdycjaDziennikItem.h"

namespace drogowid {

void PokazOknoDziennika(QWidget* rodzic) {
  TeDziennikBlankora okno(ListaDziennika(), rodzic);
  okno.exec();
}

bool PokazEdycjeWpisuDziennika(TDziennikItem& wpis, QWidget* rodzic) {
  TeEdycjaDziennikItem okno(wpis, rodzic);
  return okno.exec() == QDialog::Accepted;
}

void DrukujTabeleDziennika(const std::vector<std::string>&, QWidget*) {
  Blad(cp("Drukowanie Dziennika Blankora nie jest jeszcze dostępne."));
}

void PodlaczDziennikBlankora() {
  DodajKrokStartu(EtapStartu::ModulyPakietu, "dziennik blankora", OtworzDziennik);
  UstawOknaDziennika([] { PokazOknoDziennika(); },
                     [](TDziennikItem& wpis) { return PokazEdycjeWpisuDziennika(wpis); });
  TeMain::PodlaczWejscie("bDziennikBlankora", PokazDziennik);
  TeMain::PodlaczWejscie("Dziennik1", PokazDziennik);
}

}  // namespace drogowid
