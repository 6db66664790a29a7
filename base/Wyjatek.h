#pragma once
// Every error of the program is an exception carrying a Polish message (Windows-1250
// bytes). The one error handler of the program shows it in the message dialog.

#include <stdexcept>
#include <string>

namespace drogowid {

class Wyjatek : public std::runtime_error {
 public:
  explicit Wyjatek(const std::string& komunikatCp1250) : std::runtime_error(komunikatCp1250) {}
  // The message, Windows-1250 bytes.
  std::string Komunikat() const { return what(); }
};

// The object store's own error (numbered messages such as "202: ...").
class EqpdException : public Wyjatek {
 public:
  using Wyjatek::Wyjatek;
};

// Ends the program at once with the given exit code (not an error: the handler lets it
// through).
struct KoniecProgramu {
  int kod = 0;
};

}  // namespace drogowid
