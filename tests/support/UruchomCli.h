#pragma once
// Runs drogowid-cli (the path in DROGOWID_CLI) with the arguments, each quoted for the
// shell, and collects its output.

#include <string>
#include <vector>

namespace drogowid::test {

struct WynikCli {
  int kod = -1;
  std::string wyjscie;  // stdout and stderr
};

// Whether DROGOWID_CLI names the program.
bool MamCli();
WynikCli UruchomCli(const std::vector<std::string>& argumenty);
// Runs a shell command line and collects its standard output and exit code.
WynikCli UruchomPolecenie(const std::string& polecenie);

}  // namespace drogowid::test
