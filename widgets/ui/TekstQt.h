#pragma once
// The windows' edge between record texts (Windows-1250 bytes) and QString.

#include <QString>

#include <optional>
#include <string>

namespace drogowid {

QString DoQt(const std::string& cp1250);
// Nothing when the text holds a character Windows-1250 cannot; `niepasujacy` gets it.
std::optional<std::string> ZQt(const QString& tekst, QString* niepasujacy = nullptr);
// A window's own text, written as a UTF-8 literal.
inline QString Q(const char* utf8) {
  return QString::fromUtf8(utf8);
}

}  // namespace drogowid
