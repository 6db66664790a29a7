#pragma once
// The program's shortcuts ("/pierwszyraz"): a desktop entry named after the product,
// on the desktop and in the applications menu, pointing at the running executable.

#include <optional>
#include <string>

namespace drogowid {

// The desktop entry that starts `program` (a local path).
std::string TrescSkrotu(const std::string& produkt, const std::string& program);
// The executable a desktop entry starts, or nothing when it names none.
std::optional<std::string> CelSkrotu(const std::string& tresc);

// Looks after "<folder>/<produkt>.desktop" (folder and program are path texts): asks
// before creating a missing one or correcting one that points at another file; writes
// it on OK. True when written.
bool ZadbajOSkrot(const std::string& folder, const std::string& produkt,
                  const std::string& program);

// Both shortcuts: the desktop first (not for the uninstaller), then the menu.
void ZadbajOSkroty(const std::string& pulpit, const std::string& menu, const std::string& produkt,
                   const std::string& program);

}  // namespace drogowid
