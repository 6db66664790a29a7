// drogowid-cli: the command-line companion of the program; needs no display.
#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("użycie: drogowid-cli POLECENIE ...\n", stderr);
    return 2;
  }
  std::fprintf(stderr, "nieznane polecenie: %s\n", argv[1]);
  return 2;
}
