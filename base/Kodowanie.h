#pragma once
// Record texts are Windows-1250 bytes, the byte form of the data files. Conversion to
// and from Unicode goes through one lossless 256-entry table: the five bytes that
// Windows-1250 leaves unassigned map to the C1 code points of the same value and back,
// so a text read and written again is identical byte for byte.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace drogowid {

// Unicode code point of a Windows-1250 byte.
char32_t ZnakCp1250(unsigned char bajt);

// Windows-1250 byte of a code point, or nothing when the code page cannot hold it.
std::optional<unsigned char> BajtCp1250(char32_t znak);

// Windows-1250 bytes to UTF-8. Never fails.
std::string Cp1250NaUtf8(std::string_view cp1250);

// UTF-8 to Windows-1250 bytes; nothing when a character cannot be held (or the UTF-8
// is malformed). `niepasujacy` receives the first such character's UTF-8 form.
std::optional<std::string> Utf8NaCp1250(std::string_view utf8, std::string* niepasujacy = nullptr);

// For the program's own literals, written in UTF-8 in the sources: converts and
// throws std::logic_error when a literal holds a character the code page has not.
std::string cp(std::string_view utf8);

}  // namespace drogowid
