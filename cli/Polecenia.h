#pragma once
// Commands of drogowid-cli. Each command file registers its commands with a static
// Polecenie object; main() dispatches on the first argument.

#include <functional>
#include <string>
#include <vector>

namespace drogowid::cli {

// Arguments after the command name, as given (the local 8-bit form of the shell).
using Argumenty = std::vector<std::string>;
// Returns the process exit code.
using Wykonanie = std::function<int(const Argumenty&)>;

struct Polecenie {
  // `pomoc`: lines the command's --help prints after its usage (UTF-8).
  Polecenie(std::string nazwa, std::string skladnia, Wykonanie wykonanie, std::string pomoc = {});
};

struct OpisPolecenia {
  std::string nazwa;
  std::string skladnia;  // one line of usage, UTF-8
  Wykonanie wykonanie;
  std::string pomoc;
};
const std::vector<OpisPolecenia>& WszystkiePolecenia();

}  // namespace drogowid::cli
