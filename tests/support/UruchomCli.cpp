#include "support/UruchomCli.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace drogowid::test {

WynikCli UruchomCli(const std::vector<std::string>& argumenty) {
  const char* cli = std::getenv("DROGOWID_CLI");
  if (!cli) throw std::runtime_error("DROGOWID_CLI not set");
  std::string polecenie = std::string("'") + cli + "'";
  for (const auto& a : argumenty) polecenie += " '" + a + "'";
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
