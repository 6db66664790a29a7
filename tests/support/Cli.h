#pragma once
// Runs the built drogowid-cli (its path comes from DROGOWID_CLI, which the build sets
// for every core test) with stderr joined to stdout.

#include <string>
#include <vector>

namespace drogowid::test {

struct WynikCli {
  int kod = -1;
  std::string wyjscie;  // stdout and stderr, UTF-8
};

// Whether DROGOWID_CLI names the program.
bool MamCli();
// Each argument is passed as it is (quoted for the shell).
WynikCli UruchomCli(const std::vector<std::string>& argumenty);

}  // namespace drogowid::test
