#include "parties/ui/CzesciStron.h"

#include <QApplication>

#include "parties/BazaDanych.h"
#include "parties/BazyReferencyjne.h"
#include "parties/ui/TeDane.h"
#include "parties/ui/TeDaneTabela.h"
#include "parties/ui/TeEdycjaDanych.h"
#include "parties/ui/TeEdycjaDanychSkarbowych.h"
#include "parties/ui/TeEdycjaUrzedow.h"
#include "parties/ui/TeWybierzKontrahenta.h"
#include "startup/Start.h"
#include "startup/Wejscia.h"

namespace drogowid {

void ZainstalujOknaStron() {
  OknaStron okna;
  okna.wybierz = [](tQpdList& lista, tQpdItem* biezacy,
                    const std::string& podpis) -> std::optional<tQpdItem*> {
    TeWybierzKontrahenta okno(lista, biezacy, podpis, QApplication::activeWindow());
    if (okno.exec() != QDialog::Accepted) return std::nullopt;
    return okno.Logika().Wybrana();
  };
  okna.baza = [](tQpdList& lista, const std::string& podpis) {
    TeDane okno(lista, podpis, QApplication::activeWindow());
    return okno.exec() == QDialog::Accepted;
  };
  okna.edytor = [](TDane& kopia, tQpdItem* strona, const std::string& podpis) {
    TeEdycjaDanych okno(kopia, strona, podpis, QApplication::activeWindow());
    if (okno.exec() != QDialog::Accepted) return false;
    kopia = okno.Logika().dane;
    return true;
  };
  okna.skarbowe = [](TSkarboweDane& kopia) {
    TeEdycjaDanychSkarbowych okno(kopia, QApplication::activeWindow());
    if (okno.exec() != QDialog::Accepted) return false;
    kopia = okno.Dane();
    return true;
  };
  okna.tabela = [](tQpdList& lista) {
    TeDaneTabela okno(lista, QApplication::activeWindow());
    okno.exec();
  };
  okna.urzedy = [] {
    TeEdycjaUrzedow okno(QApplication::activeWindow());
    okno.exec();
  };
  UstawOknaStron(std::move(okna));
}

void PodlaczCzesciStron() {
  ZainstalujOknaStron();
  DodajKrokStartu(EtapStartu::BazyReferencyjne, "bazy referencyjne", OtworzBazyReferencyjne);
  DodajKrokStartu(EtapStartu::ModulyPakietu, "strony", OtworzBazyStron);
  DodajKrokStartu(EtapStartu::ModulyPakietu, "typowi kontrahenci", OtworzTypowychKontrahentow);
  PodlaczWejscie("k1", [] { PokazUzytkownikow(); });
  PodlaczWejscie("kontrahenci1", [] { PokazKontrahentow(); });
}

}  // namespace drogowid
