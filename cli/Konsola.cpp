#include "cli/Konsola.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/Kodowanie.h"
#include "store/Foldery.h"
#include "store/RodzajeTabel.h"

namespace drogowid::cli {

std::filesystem::path PlikSamochodow() {
  return DoSystemuPlikow(ResolveTableFile(tts_Samochody, cp("Samochody.dat"), false));
}

int BladUzycia(const char* skladnia) {
  std::fprintf(stderr, "użycie: drogowid-cli %s\n", skladnia);
  return 2;
}

InterakcjaKonsoli::InterakcjaKonsoli() {
  UstawUzytkownika(this);
}
InterakcjaKonsoli::~InterakcjaKonsoli() {
  UstawUzytkownika(nullptr);
}

OdpowiedzKomunikatu InterakcjaKonsoli::Komunikat(const ZadanieKomunikatu& zadanie) {
  // The light mark-up of a message: line breaks kept, tags dropped.
  std::string tekst;
  const std::string& t = zadanie.tresc;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i] != '<') {
      tekst += t[i];
      continue;
    }
    const size_t koniec = t.find('>', i);
    if (koniec == std::string::npos) {
      tekst += t.substr(i);
      break;
    }
    if (t.compare(i, 4, "<br>") == 0) tekst += '\n';
    i = koniec;
  }
  std::fprintf(stderr, "%s\n", Cp1250NaUtf8(tekst).c_str());
  return {zadanie.widocznyAnuluj ? WynikDialogu::Anuluj : WynikDialogu::OK, false, false};
}

bool InterakcjaKonsoli::Czekanie(const std::string& tekst, double sekundy) {
  if (!czeka_) std::fprintf(stderr, "%s\n", Cp1250NaUtf8(tekst).c_str());
  czeka_ = true;
  return sekundy < kCzekanieKonsoli;
}

void TekstJson(std::string& json, std::string_view utf8) {
  json += '"';
  for (unsigned char c : utf8) {
    switch (c) {
      case '"':
        json += "\\\"";
        break;
      case '\\':
        json += "\\\\";
        break;
      case '\n':
        json += "\\n";
        break;
      case '\r':
        json += "\\r";
        break;
      case '\t':
        json += "\\t";
        break;
      default:
        if (c < 0x20) {
          char b[8];
          std::snprintf(b, sizeof b, "\\u%04x", c);
          json += b;
        } else {
          json += static_cast<char>(c);
        }
    }
  }
  json += '"';
}

std::string LiczbaJson(double liczba) {
  if (!std::isfinite(liczba)) return "null";
  char b[64];
  const auto r = std::to_chars(b, b + sizeof b, liczba);
  return std::string(b, r.ptr);
}

std::string KwotaDziesietnie(int64_t kwota) {
  const uint64_t m = kwota < 0 ? 0 - static_cast<uint64_t>(kwota) : static_cast<uint64_t>(kwota);
  char b[32];
  std::snprintf(b, sizeof b, "%s%llu.%04llu", kwota < 0 ? "-" : "",
                static_cast<unsigned long long>(m / 10000),
                static_cast<unsigned long long>(m % 10000));
  return b;
}

}  // namespace drogowid::cli
