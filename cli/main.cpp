// drogowid-cli: the command-line companion of the program; needs no display.
// Its texts are Polish, printed as UTF-8.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <system_error>

#include "cli/Polecenia.h"
#include "maintenance/Pozostalosci.h"
#include "program/UslugiProgramu.h"
#include "startup/StartAplikacji.h"
#include "store/Foldery.h"

namespace drogowid::cli {
namespace {

std::vector<OpisPolecenia>& Rejestr() {
  static std::vector<OpisPolecenia> rejestr;
  return rejestr;
}

void WypiszUzycie(std::FILE* f) {
  std::fputs(
      "użycie: drogowid-cli POLECENIE ARGUMENTY...\n"
      "       drogowid-cli POLECENIE --help\npolecenia:\n",
      f);
  for (const auto& p : Rejestr()) std::fprintf(f, "  %s\n", p.skladnia.c_str());
}

int Uzycie() {
  WypiszUzycie(stderr);
  return 2;
}

// The whole help: what the manual page says in short.
int Pomoc() {
  WypiszUzycie(stdout);
  std::fputs(
      "\nKod wyjścia: 0 powodzenie, 1 polecenie odmówiło (powód na stderr), 2 zły wiersz\n"
      "poleceń lub plik, którego nie da się odczytać (terminy: 1, gdy coś jest do zrobienia).\n"
      "Zmienne środowiska: DROGOWID_ROOT przenosi wszystkie foldery programu (ustawienia,\n"
      "dane, kopie) do wskazanego folderu.\n"
      "Więcej: man drogowid-cli\n",
      stdout);
  return 0;
}

bool ProsbaOPomoc(const std::string& a) {
  return a == "--help" || a == "-h";
}

}  // namespace

Polecenie::Polecenie(std::string nazwa, std::string skladnia, Wykonanie wykonanie,
                     std::string pomoc) {
  Rejestr().push_back(
      {std::move(nazwa), std::move(skladnia), std::move(wykonanie), std::move(pomoc)});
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
  if (ProsbaOPomoc(nazwa)) return Pomoc();
  if (nazwa == "--version") {
    std::printf("drogowid-cli %s\n", drogowid::Informacje().wersja.c_str());
    return 0;
  }
  // The command names alone, one a line (the shell completion reads them).
  if (nazwa == "--polecenia") {
    for (const auto& p : WszystkiePolecenia()) std::printf("%s\n", p.nazwa.c_str());
    return 0;
  }
  for (const auto& p : WszystkiePolecenia()) {
    if (p.nazwa != nazwa) continue;
    for (int i = 2; i < argc; ++i) {
      if (!ProsbaOPomoc(argv[i])) continue;
      std::printf("użycie: drogowid-cli %s\n%s", p.skladnia.c_str(), p.pomoc.c_str());
      return 0;
    }
    try {
      // What killed copies left (temporaries, extraction folders) goes first, as at the
      // window's start; a folder that cannot be looked at is no reason to stop. Without
      // the program's folder nothing ran here yet, and a command that writes nothing
      // must leave no folder behind.
      try {
        std::error_code ec;
        if (std::filesystem::is_directory(
                drogowid::DoSystemuPlikow(drogowid::FolderPakietu()) / "Drogowid", ec))
          drogowid::UsunPozostalosciProgramu();
      } catch (const std::exception&) {
      }
      return p.wykonanie(Argumenty(argv + 2, argv + argc));
    } catch (const std::exception& e) {
      std::fprintf(stderr, "błąd: %s\n", e.what());
      return 1;
    }
  }
  std::fprintf(stderr, "nieznane polecenie: %s\n", nazwa.c_str());
  return Uzycie();
}
