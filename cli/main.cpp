// drogowid-cli: the command-line companion of the program; needs no display.
// Its texts are Polish, printed as UTF-8.
#include <cstdio>
#include <exception>

#include "cli/Polecenia.h"
#include "program/UslugiProgramu.h"

namespace drogowid::cli {
namespace {

std::vector<OpisPolecenia>& Rejestr() {
  static std::vector<OpisPolecenia> rejestr;
  return rejestr;
}

int Uzycie() {
  std::fputs("użycie: drogowid-cli POLECENIE ARGUMENTY...\npolecenia:\n", stderr);
  for (const auto& p : Rejestr()) std::fprintf(stderr, "  %s\n", p.skladnia.c_str());
  return 2;
}

}  // namespace

Polecenie::Polecenie(std::string nazwa, std::string skladnia, Wykonanie wykonanie) {
  Rejestr().push_back({std::move(nazwa), std::move(skladnia), std::move(wykonanie)});
}

const std::vector<OpisPolecenia>& WszystkiePolecenia() {
  return Rejestr();
}

}  // namespace drogowid::cli

int main(int argc, char** argv) {
  using namespace drogowid::cli;
  drogowid::InstalujUslugiProgramu();
  if (argc < 2) return Uzycie();
  const std::string nazwa = argv[1];
  for (const auto& p : WszystkiePolecenia()) {
    if (p.nazwa != nazwa) continue;
    try {
      return p.wykonanie(Argumenty(argv + 2, argv + argc));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "błąd: %s\n", e.what());
      return 1;
    }
  }
  std::fprintf(stderr, "nieznane polecenie: %s\n", nazwa.c_str());
  return Uzycie();
}
