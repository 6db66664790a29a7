#include "support/UruchomCli.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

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
  const char* cli = std::getenv("DROGOWID_CLI");
  if (!cli) throw std::runtime_error("DROGOWID_CLI not set");
  std::string polecenie = WCudzyslowie(cli);
  for (const auto& a : argumenty) polecenie += " " + WCudzyslowie(a);
  return UruchomPolecenie(polecenie + " 2>&1");
}

WynikCli UruchomPolecenie(const std::string& polecenie) {
  WynikCli w;
  FILE* p = popen(polecenie.c_str(), "r");
  if (!p) return w;
  char bufor[4096];
  size_t n;
  while ((n = fread(bufor, 1, sizeof bufor, p)) > 0) w.wyjscie.append(bufor, n);
  const int status = pclose(p);
  w.kod = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return w;
}

}  // namespace drogowid::test
