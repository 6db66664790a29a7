/*
 * Converts record texts between Windows-1250 bytes and QString one character at a time, through
 * ZnakCp1250 and BajtCp1250.
 */
#include "widgets/ui/TekstQt.h"

#include "base/Kodowanie.h"

namespace drogowid {

QString DoQt(const std::string& cp1250) {
  // Each byte becomes exactly one UTF-16 unit, so the string is sized to the byte count up front
  // and filled in place.
  QString wynik(static_cast<qsizetype>(cp1250.size()), Qt::Uninitialized);
  QChar* znaki = wynik.data();
  for (const char c : cp1250)
    *znaki++ = QChar(static_cast<char16_t>(ZnakCp1250(static_cast<unsigned char>(c))));
  return wynik;
}

std::optional<std::string> ZQt(const QString& tekst, QString* niepasujacy) {
  std::string wynik;
  wynik.reserve(static_cast<size_t>(tekst.size()));
  for (const QChar c : tekst) {
    const auto b = BajtCp1250(c.unicode());
    // The first character with no Windows-1250 byte stops the conversion, and no partial text is
    // returned.
    if (!b) {
      if (niepasujacy) *niepasujacy = QString(c);
      return std::nullopt;
    }
    wynik += static_cast<char>(*b);
  }
  return wynik;
}

}  // namespace drogowid
