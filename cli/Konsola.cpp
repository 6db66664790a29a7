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

std::string DoKonsoli(std::string_view utf8) {
  std::string w;
  static const char* cyfry = "0123456789abcdef";
  for (size_t i = 0; i < utf8.size(); ++i) {
    const char z = utf8[i];
    const auto b = static_cast<unsigned char>(z);
    const auto nastepny = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0;
    if (b == 0xC2 && nastepny >= 0x80 && nastepny <= 0x9F) {
      // The C1 controls (U+0080..U+009F) drive terminals too.
      w += "\\u00";
      w += cyfry[nastepny >> 4];
      w += cyfry[nastepny & 15];
      ++i;
    } else if (z == '\\') {
      w += "\\\\";
    } else if (z == '\n') {
      w += "\\n";
    } else if (z == '\r') {
      w += "\\r";
    } else if (z == '\t') {
      w += "\\t";
    } else if (b < 0x20 || b == 0x7f) {
      w += "\\x";
      w += cyfry[b >> 4];
      w += cyfry[b & 15];
    } else {
      w += z;
    }
  }
  return w;
}

}  // namespace drogowid::cli
