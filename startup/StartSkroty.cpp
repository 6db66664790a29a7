#include "startup/StartSkroty.h"

#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "store/Foldery.h"

namespace drogowid {
namespace {

// Quoting of an Exec argument, then the escapes of a string value.
std::string CytujExec(const std::string& s) {
  std::string q = "\"";
  for (const char c : s) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') q += '\\';
    if (c == '%') q += '%';
    q += c;
  }
  q += '"';
  std::string w;
  for (const char c : q) {
    if (c == '\\')
      w += "\\\\";
    else if (c == '\n')
      w += "\\n";
    else if (c == '\r')
      w += "\\r";
    else if (c == '\t')
      w += "\\t";
    else
      w += c;
  }
  return w;
}

std::string OdkodujWartosc(const std::string& s) {
  std::string w;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      w += s[i];
      continue;
    }
    const char n = s[++i];
    w += n == 's' ? ' ' : n == 'n' ? '\n' : n == 't' ? '\t' : n == 'r' ? '\r' : n;
  }
  return w;
}

// The first argument of an Exec value.
std::string PierwszyArgument(const std::string& exec) {
  std::string w;
  size_t i = exec.find_first_not_of(' ');
  if (i == std::string::npos) return w;
  if (exec[i] != '"') {
    const auto k = exec.find(' ', i);
    w = exec.substr(i, k == std::string::npos ? std::string::npos : k - i);
  } else {
    for (++i; i < exec.size() && exec[i] != '"'; ++i) {
      if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
      w += exec[i];
    }
  }
  std::string bezProcentow;
  for (size_t j = 0; j < w.size(); ++j) {
    bezProcentow += w[j];
    if (w[j] == '%' && j + 1 < w.size() && w[j + 1] == '%') ++j;
  }
  return bezProcentow;
}

}  // namespace

std::string TrescSkrotu(const std::string& produkt, const std::string& program) {
  std::ostringstream s;
  s << "[Desktop Entry]\n"
    << "Type=Application\n"
    << "Name=" << produkt << "\n"
    << "Comment=" << Cp1250NaUtf8(cp("Rozliczanie kosztów samochodu w firmie.")) << "\n"
    << "Exec=" << CytujExec(program) << "\n"
    << "Terminal=false\n"
    << "Categories=Office;\n";
  return s.str();
}

std::optional<std::string> CelSkrotu(const std::string& tresc) {
  std::istringstream in(tresc);
  std::string linia;
  bool wpis = false;
  while (std::getline(in, linia)) {
    if (!linia.empty() && linia.back() == '\r') linia.pop_back();
    if (!linia.empty() && linia[0] == '[') {
      wpis = linia == "[Desktop Entry]";
      continue;
    }
    if (!wpis || linia.rfind("Exec", 0) != 0) continue;
    const auto rowna = linia.find('=');
    if (rowna == std::string::npos || linia.find_first_not_of(' ', 4) != rowna) continue;
    const auto cel = PierwszyArgument(OdkodujWartosc(linia.substr(rowna + 1)));
    if (cel.empty()) return std::nullopt;
    return cel;
  }
  return std::nullopt;
}

bool ZadbajOSkrot(const std::string& folder, const std::string& produkt,
                  const std::string& program) {
  const std::string plik = ZUkosnikiem(folder) + produkt + ".desktop";
  const std::string lokalny = DoSystemuPlikow(program).string();
  if (PlikIstnieje(plik)) {
    const auto cel = CelSkrotu(CzytajPlikJesliJest(plik).value_or("").substr(0, 1 << 16));
    if (cel == lokalny) return false;
    const std::string celTekst = cel ? ZSystemuPlikow(*cel) : std::string();
    if (!Potwierdz(cp("Znalazłem skrót do programu, ale wskazuje na inny plik, niż powinien. "
                      "Poprawić?") +
                       "\r\n" + cp("Program: ") + program + "\r\n" + cp("Skrót: ") + plik + "\r\n" +
                       cp("Wskazuje na: ") + celTekst,
                   true))  // overwrites the user's shortcut
      return false;
  } else if (!Potwierdz(cp("Czy stworzyć automatycznie skrót do programu?") + "\r\n" +
                        cp("Skrót: ") + plik + "\r\n" + cp("Program: ") + program)) {
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(DoSystemuPlikow(folder), ec);
  if (!ZapiszPlikAtomowo(plik, TrescSkrotu(produkt, lokalny))) return false;
  // Desktops start only entries marked executable.
  ::chmod(DoSystemuPlikow(plik).c_str(), 0755);
  return true;
}

void ZadbajOSkroty(const std::string& pulpit, const std::string& menu, const std::string& produkt,
                   const std::string& program) {
  if (!Zawiera("usuwator", NazwaZeSciezki(program))) ZadbajOSkrot(pulpit, produkt, program);
  ZadbajOSkrot(menu, produkt, program);
}

}  // namespace drogowid
