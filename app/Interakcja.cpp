#include "app/Interakcja.h"

namespace drogowid {
namespace {

class CichaInterakcja final : public Interakcja {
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

CichaInterakcja cicha;
Interakcja* zainstalowana = &cicha;

}  // namespace

Interakcja& Uzytkownik() {
  return *zainstalowana;
}

void UstawUzytkownika(Interakcja* interakcja) {
  zainstalowana = interakcja ? interakcja : &cicha;
}

}  // namespace drogowid
