#pragma once
// The scripted user of the tests: answers from queues and records what was asked.
// Installed for the lifetime of the object. An unexpected question (an empty queue)
// is answered with Cancel / nothing and recorded, so a test can check that nothing
// more was asked.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Interakcja.h"

namespace drogowid::test {

class SkryptowanaInterakcja final : public Interakcja {
 public:
  SkryptowanaInterakcja();
  ~SkryptowanaInterakcja() override;
  SkryptowanaInterakcja(const SkryptowanaInterakcja&) = delete;
  SkryptowanaInterakcja& operator=(const SkryptowanaInterakcja&) = delete;

  // Answers, consumed in order.
  std::deque<OdpowiedzKomunikatu> komunikaty;
  std::deque<OdpowiedzWyboru> wybory;
  std::deque<std::optional<std::string>> teksty;
  std::deque<bool> listyKomunikatow;
  std::deque<std::optional<std::string>> pliki;
  std::deque<int> filtry;  // the filter each answered file was chosen under

  // Run when a pick list is shown, before it is answered (what the test checks meanwhile).
  std::function<void(const ZadanieWyboru&)> przyWyborze;

  void OdpowiedzOK() { komunikaty.push_back({WynikDialogu::OK, false, false}); }
  void OdpowiedzAnuluj() { komunikaty.push_back({WynikDialogu::Anuluj, false, false}); }

  // What was asked.
  std::vector<ZadanieKomunikatu> pokazaneKomunikaty;
  std::vector<ZadanieWyboru> pokazaneWybory;
  std::vector<std::string> zachetyTekstow;
  std::vector<bool> maskowaneTeksty;  // per prompt: typed characters hidden
  std::vector<ZadaniePliku> pokazanePliki;
  std::vector<std::string> statusy;  // every status text, in order
  std::vector<std::pair<double, double>> postepy;
  int zakonczeniaStatusu = 0;
  std::vector<int> kursory;

  OdpowiedzKomunikatu Komunikat(const ZadanieKomunikatu& zadanie) override;
  OdpowiedzWyboru Wybor(const ZadanieWyboru& zadanie) override;
  std::optional<std::string> Tekst(const std::string& podpis, const std::string& zacheta,
                                   const std::string& domyslny, bool maskowany) override;
  bool ListaKomunikatow(const std::string& podpis, const std::string& tytul,
                        const std::vector<std::string>& linie) override;
  std::optional<std::string> Plik(const ZadaniePliku& zadanie) override;
  std::optional<WybranyPlik> PlikZFiltrem(const ZadaniePliku& zadanie) override;
  void Status(const std::string& tekst) override { statusy.push_back(tekst); }
  void StatusPusty() override {}
  void Postep(double pozycja, double maksimum) override { postepy.emplace_back(pozycja, maksimum); }
  void KoniecStatusu() override { ++zakonczeniaStatusu; }
  void Kursor(int numer) override { kursory.push_back(numer); }

  // Waits: every text shown; the user cancels once `anulujPoCzekaniach` were shown
  // (never when negative).
  std::vector<std::string> czekania;
  int anulujPoCzekaniach = -1;
  bool Czekanie(const std::string& tekst, double) override {
    czekania.push_back(tekst);
    return anulujPoCzekaniach < 0 || static_cast<int>(czekania.size()) < anulujPoCzekaniach;
  }
  void KoniecCzekania() override {}
};

}  // namespace drogowid::test
