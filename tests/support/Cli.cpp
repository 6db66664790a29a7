#include "support/Cli.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

namespace drogowid::test {
namespace {

std::string WCudzyslowie(const std::string& tekst) {
  std::string wynik = "'";
  for (char c : tekst) wynik += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return wynik + "'";
}

}  // namespace

bool MamCli() {
  return std::getenv("DROGOWID_CLI") != nullptr;
}

WynikCli UruchomCli(const std::vector<std::string>& argumenty) {
  WynikCli w;
  const char* cli = std::getenv("DROGOWID_CLI");
  if (!cli) return w;
  std::string polecenie = WCudzyslowie(cli);
  for (const auto& a : argumenty) polecenie += " " + WCudzyslowie(a);
  FILE* p = popen((polecenie + " 2>&1").c_str(), "r");
  if (!p) return w;
  char bufor[4096];
  size_t n = 0;
  while ((n = std::fread(bufor, 1, sizeof bufor, p)) > 0) w.wyjscie.append(bufor, n);
  const int stan = pclose(p);
  w.kod = WIFEXITED(stan) ? WEXITSTATUS(stan) : -1;
  return w;
}

}  // namespace drogowid::test
