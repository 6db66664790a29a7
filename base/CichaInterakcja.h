#pragma once
// Shows nothing and answers every question with Cancel: what the core talks to until a
// user is installed, and a base for those that stand in for a person only in part.

#include <optional>
#include <string>
#include <vector>

#include "base/Interakcja.h"

namespace drogowid {

class CichaInterakcja : public Interakcja {
 public:
  OdpowiedzKomunikatu Komunikat(const ZadanieKomunikatu&) override { return {}; }
  OdpowiedzWyboru Wybor(const ZadanieWyboru&) override { return {}; }
  std::optional<std::string> Tekst(const std::string&, const std::string&, const std::string&,
                                   bool) override {
    return std::nullopt;
  }
  bool ListaKomunikatow(const std::string&, const std::string&,
                        const std::vector<std::string>&) override {
    return false;
  }
  std::optional<std::string> Plik(const ZadaniePliku&) override { return std::nullopt; }
  void Status(const std::string&) override {}
  void StatusPusty() override {}
  void Postep(double, double) override {}
  void KoniecStatusu() override {}
  void Kursor(int) override {}
};

}  // namespace drogowid
