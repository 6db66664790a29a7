#pragma once
// Runs drogowid-cli (the path in DROGOWID_CLI, set by the build for every test).

#include <string>
#include <vector>

namespace drogowid::test {

struct WynikCli {
  int kod = -1;
  std::string wyjscie;  // stdout and stderr
};

// Each argument is quoted for the shell.
WynikCli UruchomCli(const std::vector<std::string>& argumenty);

}  // namespace drogowid::test
