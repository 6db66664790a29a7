#pragma once
// The length of a shortened text without building it (ranking long lists' cells).

#include <cstddef>
#include <string>

namespace drogowid {

// The length of Skroc(n, tekst) (base/Teksty.h).
size_t DlugoscSkrotu(int n, const std::string& tekst);

}  // namespace drogowid
