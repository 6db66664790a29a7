#pragma once
// What the commands of drogowid-cli share: usage errors, the console standing in for
// the user, and JSON texts.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "base/CichaInterakcja.h"

namespace drogowid::cli {

// The program's own car data file, where the windows read and save the cars.
std::filesystem::path PlikSamochodow();

// Prints the usage line to stderr; returns the exit code 2.
int BladUzycia(const char* skladnia);
// A text from a file (UTF-8) safe to print: control characters and "\" as escapes
// ("\n", "\x1b"), so a name can neither break lines nor drive the terminal.
std::string DoKonsoli(std::string_view utf8);

// While it lives, messages go to stderr in UTF-8 and every question is answered with
// Cancel: a command never waits for a person.
class InterakcjaKonsoli final : public CichaInterakcja {
 public:
  InterakcjaKonsoli();
  ~InterakcjaKonsoli() override;
  InterakcjaKonsoli(const InterakcjaKonsoli&) = delete;
  InterakcjaKonsoli& operator=(const InterakcjaKonsoli&) = delete;

  OdpowiedzKomunikatu Komunikat(const ZadanieKomunikatu& zadanie) override;
  // Says once on stderr what it waits for; gives up after kCzekanieKonsoli seconds
  // (long enough for a stale lock of another computer to be taken over).
  bool Czekanie(const std::string& tekst, double sekundy) override;
  void KoniecCzekania() override { czeka_ = false; }

  static constexpr double kCzekanieKonsoli = 120;

 private:
  bool czeka_ = false;
};

// Appends a JSON string (the text is UTF-8).
void TekstJson(std::string& json, std::string_view utf8);
// A number in its shortest exact form; null for what JSON cannot hold.
std::string LiczbaJson(double liczba);
// An amount in 1/10000 zł as "12.3456".
std::string KwotaDziesietnie(int64_t kwota);

}  // namespace drogowid::cli
