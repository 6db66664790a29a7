#pragma once
// The usage lines of a manual page in packaging/man/: in the section `sekcja`, the
// ".B ..." line of each ".TP" entry, with the troff escapes taken out ("\-" is "-"), so
// that a test compares them with what the program's --help prints.

#include <string>
#include <vector>

namespace drogowid::test {

std::vector<std::string> LinieSkladni(const std::string& stronaManuala, const std::string& sekcja);
// The lines of `tekst` that hold `poczatek`, from it to the line's end.
std::vector<std::string> LinieZPomocy(const std::string& tekst, const std::string& poczatek);

}  // namespace drogowid::test
