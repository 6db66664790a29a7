// drogowid-cli kopia / archiwum / odtworz: the large backup without asking (for a nightly
// job), the list of an archive's members and the restore of its tables.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "app/KlasyProgramu.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "cli/Konsola.h"
#include "cli/Polecenia.h"
#include "maintenance/Archiwum.h"
#include "maintenance/KopieZapasowe.h"
#include "maintenance/MalaKopia.h"
#include "store/Foldery.h"
#include "store/RodzajeTabel.h"

namespace drogowid::cli {
namespace {

constexpr char kSkladniaKopii[] = "kopia [--folder FOLDER]";
constexpr char kSkladniaArchiwum[] = "archiwum ARCHIWUM";
constexpr char kSkladniaOdtworz[] = "odtworz ARCHIWUM [--folder DANE] [--na-probe] [PLIK...]";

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

std::string Konsola(const std::string& cp1250) {
  return DoKonsoli(Cp1250NaUtf8(cp1250));
}

// One line a member: member, destination, status (odtworzono / pominięto / odmowa: why).
// Exit 0 when every member asked for was restored (or would be, with --na-probe), 1 when
// any was refused, 2 when the archive cannot be read.
int Odtworz(const Argumenty& a) {
  std::string archiwum, folder;
  bool naProbe = false;
  std::vector<std::string> nazwy;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == "--folder" && i + 1 < a.size()) {
      const auto f = Utf8NaCp1250(a[++i]);
      if (!f || !FolderIstnieje(*f)) {
        std::fprintf(stderr, "błąd: folder nie istnieje: %s\n", a[i].c_str());
        return 2;
      }
      folder = ZUkosnikiem(*f);
    } else if (a[i] == "--na-probe") {
      naProbe = true;
    } else if (!a[i].empty() && a[i][0] == '-') {
      return BladUzycia(kSkladniaOdtworz);
    } else if (archiwum.empty()) {
      archiwum = ZSystemuPlikow(a[i]);
    } else {
      const auto n = Utf8NaCp1250(a[i]);
      if (!n) return BladUzycia(kSkladniaOdtworz);
      nazwy.push_back(*n);
    }
  }
  if (archiwum.empty()) return BladUzycia(kSkladniaOdtworz);
  RejestrujKlasyProgramu();
  InterakcjaKonsoli konsola;
  std::vector<CzlonekArchiwum> spis;
  try {
    if (!PlikIstnieje(archiwum)) throw Wyjatek(cp("plik nie istnieje: ") + archiwum);
    spis = SpisArchiwum(archiwum);
  } catch (const Wyjatek& e) {
    std::fprintf(stderr, "błąd: %s\n", Cp1250NaUtf8(e.Komunikat()).c_str());
    return 2;
  }
  const auto zamowiony = [&](const std::string& n) {
    return nazwy.empty() || std::any_of(nazwy.begin(), nazwy.end(),
                                        [&](const std::string& z) { return TenSamTekst(z, n); });
  };
  bool odmowa = false;
  std::vector<bool> znalezione(nazwy.size(), false);
  for (const auto& c : spis) {
    for (size_t i = 0; i < nazwy.size(); ++i)
      znalezione[i] = znalezione[i] || TenSamTekst(nazwy[i], c.nazwa);
    std::string opis;
    int typ = -1;
    std::string cel = BezpiecznaNazwaCzlonka(c.nazwa) ? CelPlikuKopii(c.nazwa, opis, typ) : "";
    if (typ >= 0 && !folder.empty()) cel = folder + NazwaZeSciezki(cel);
    std::string stan;
    if (typ < 0 || !zamowiony(c.nazwa)) {
      // Only tables: the settings files belong to the program's window.
      if (!nazwy.empty() && zamowiony(c.nazwa)) {
        stan = cp("odmowa: to nie jest tabela danych (") + opis + ")";
        odmowa = true;
      } else {
        stan = cp("pominięto");
      }
    } else {
      const std::string powod = OdtworzPlikKopii(archiwum, c.nazwa, cel, typ, naProbe);
      odmowa = odmowa || !powod.empty();
      stan = !powod.empty() ? cp("odmowa: ") + powod
             : naProbe      ? cp("odtworzono (na próbę: nic nie zapisano)")
                            : cp("odtworzono");
    }
    std::printf("%s\t%s\t%s\n", Konsola(c.nazwa).c_str(), Konsola(cel.empty() ? "-" : cel).c_str(),
                Konsola(stan).c_str());
  }
  for (size_t i = 0; i < nazwy.size(); ++i)
    if (!znalezione[i]) {
      std::printf("%s\t-\t%s\n", Konsola(nazwy[i]).c_str(),
                  Konsola(cp("odmowa: nie ma go w archiwum")).c_str());
      odmowa = true;
    }
  return odmowa ? 1 : 0;
}

Polecenie kopia("kopia", kSkladniaKopii, Kopia);
Polecenie odtworz("odtworz", kSkladniaOdtworz, Odtworz);
Polecenie archiwum("archiwum", kSkladniaArchiwum, Archiwum);

}  // namespace
}  // namespace drogowid::cli
