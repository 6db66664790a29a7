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
  Polecenie(std::string nazwa, std::string skladnia, Wykonanie wykonanie);
};

struct OpisPolecenia {
  std::string nazwa;
  std::string skladnia;  // one line of usage, UTF-8
  Wykonanie wykonanie;
};
const std::vector<OpisPolecenia>& WszystkiePolecenia();

}  // namespace drogowid::cli
