// drogowid-cli kopia / archiwum: the large backup without asking (for a nightly job)
// and the list of an archive's members.
#include <cstdio>
#include <string>

#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "cli/Konsola.h"
#include "cli/Polecenia.h"
#include "maintenance/Archiwum.h"
#include "maintenance/KopieZapasowe.h"
#include "maintenance/MalaKopia.h"
#include "store/Foldery.h"

namespace drogowid::cli {
namespace {

constexpr char kSkladniaKopii[] = "kopia [--folder FOLDER]";
constexpr char kSkladniaArchiwum[] = "archiwum ARCHIWUM";

int Kopia(const Argumenty& a) {
  if (!(a.empty() || (a.size() == 2 && a[0] == "--folder"))) return BladUzycia(kSkladniaKopii);
  InterakcjaKonsoli konsola;
  WczytajOpcjeKopii();
  // Asked for explicitly: made even when the program's own backups are switched off.
  OpcjeKopii().wykonujDuze = true;
  if (a.size() == 2) {
    const auto folder = Utf8NaCp1250(a[1]);
    if (!folder || !FolderIstnieje(*folder)) {
      std::fprintf(stderr, "błąd: folder nie istnieje: %s\n", a[1].c_str());
      return 1;
    }
    OpcjeKopii().sciezkaKopii = ZUkosnikiem(*folder);
  }
  if (!MakeLargeBackup(true, "", false, false, true)) {
    std::fprintf(
        stderr, "błąd: %s\n",
        Cp1250NaUtf8(cp("Nie udało się wykonać kopii zapasowej!") + "\r\n" + PowodBleduKopii())
            .c_str());
    return 1;
  }
  std::printf("%s\n", DoSystemuPlikow(OstatniaDuzaKopia()).c_str());
  return 0;
}

int Archiwum(const Argumenty& a) {
  if (a.size() != 1) return BladUzycia(kSkladniaArchiwum);
  const std::string archiwum = ZSystemuPlikow(a[0]);
  if (!PlikIstnieje(archiwum)) {
    std::fprintf(stderr, "błąd: plik nie istnieje: %s\n", a[0].c_str());
    return 1;
  }
  try {
    for (const auto& c : SpisArchiwum(archiwum))
      std::printf("%12lld  %s\n", static_cast<long long>(c.rozmiar),
                  DoKonsoli(Cp1250NaUtf8(c.nazwa)).c_str());
  } catch (const Wyjatek& e) {
    std::fprintf(stderr, "błąd: %s\n", Cp1250NaUtf8(e.Komunikat()).c_str());
    return 1;
  }
  return 0;
}

Polecenie kopia("kopia", kSkladniaKopii, Kopia);
Polecenie archiwum("archiwum", kSkladniaArchiwum, Archiwum);

}  // namespace
}  // namespace drogowid::cli
