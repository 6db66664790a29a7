#include "maintenance/ArchiwumZip.h"

#include <zip.h>

#include <algorithm>
#include <memory>

#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "store/Foldery.h"

namespace drogowid {
namespace {

struct ZamknijZip {
  void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZamknijPlikZip {
  void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// The archive's name text in Windows-1250, characters it cannot hold shown as "?".
std::string NazwaCp1250(const char* utf8) {
  std::string wynik;
  const std::string tekst = utf8 ? utf8 : "";
  if (auto cp = Utf8NaCp1250(tekst)) return *cp;
  for (unsigned char c : tekst) wynik += c < 0x80 ? static_cast<char>(c) : '?';
  return wynik;
}

bool KonczySie(const std::string& tekst, const std::string& koniec) {
  return tekst.size() >= koniec.size() &&
         TenSamTekst(std::string_view(tekst).substr(tekst.size() - koniec.size()), koniec);
}

}  // namespace

bool BezpiecznaSciezkaCzlonkaZip(const std::string& nazwa) {
  if (nazwa.empty() || nazwa[0] == '/' || nazwa[0] == '\\') return false;
  if (nazwa.size() > 1 && nazwa[1] == ':') return false;
  size_t poczatek = 0;
  for (size_t i = 0; i <= nazwa.size(); ++i) {
    if (i < nazwa.size() && static_cast<unsigned char>(nazwa[i]) < 0x20) return false;
    if (i == nazwa.size() || nazwa[i] == '/' || nazwa[i] == '\\') {
      if (nazwa.compare(poczatek, i - poczatek, "..") == 0 && i - poczatek == 2) return false;
      poczatek = i + 1;
    }
  }
  return true;
}

std::vector<CzlonekZip> CzytajZip(const std::string& sciezka, const std::string& rozszerzenie,
                                  const LimityZip& limity) {
  int blad = 0;
  std::unique_ptr<zip_t, ZamknijZip> zip(
      zip_open(DoSystemuPlikow(sciezka).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &blad));
  if (!zip) {
    zip_error_t e;
    zip_error_init_with_code(&e, blad);
    const std::string opis = zip_error_strerror(&e);
    zip_error_fini(&e);
    throw Wyjatek(cp("Nie mogę otworzyć archiwum ZIP ") + sciezka + " (" + opis + ").");
  }
  std::vector<CzlonekZip> wynik;
  const zip_int64_t ile = zip_get_num_entries(zip.get(), 0);
  size_t razem = 0, obejrzane = 0;
  for (zip_int64_t i = 0; i < ile; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(zip.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS, &st) != 0 ||
        !(st.valid & ZIP_STAT_NAME))
      continue;
    std::string nazwa = NazwaCp1250(st.name);
    if (!nazwa.empty() && nazwa.back() == '/') continue;  // a folder
    if (!KonczySie(nazwa, rozszerzenie)) continue;
    CzlonekZip czlonek;
    czlonek.nazwa = nazwa;
    if (++obejrzane > limity.maksCzlonkow) {
      czlonek.blad = cp("archiwum ma zbyt wiele plików");
      wynik.push_back(std::move(czlonek));
      break;
    }
    if (!BezpiecznaSciezkaCzlonkaZip(nazwa)) {
      czlonek.blad = cp("niebezpieczna nazwa pliku w archiwum");
    } else if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
      czlonek.blad = cp("plik w archiwum jest zaszyfrowany");
    } else if ((st.valid & ZIP_STAT_SIZE) && st.size > limity.maksCzlonka) {
      czlonek.blad = cp("plik większy niż ") + SizeText(static_cast<int64_t>(limity.maksCzlonka));
    } else if (razem >= limity.maksRazem) {
      czlonek.blad = cp("archiwum rozpakowuje się do zbyt wielu danych");
    } else {
      std::unique_ptr<zip_file_t, ZamknijPlikZip> plik(
          zip_fopen_index(zip.get(), static_cast<zip_uint64_t>(i), 0));
      if (!plik) {
        czlonek.blad = cp("nie mogę odczytać pliku z archiwum");
      } else {
        // The declared size may lie: read at most one byte over the limit.
        const size_t granica = std::min(limity.maksCzlonka, limity.maksRazem - razem) + 1;
        std::string bajty;
        char bufor[65536];
        bool zle = false;
        while (bajty.size() < granica) {
          const zip_int64_t n =
              zip_fread(plik.get(), bufor,
                        static_cast<zip_uint64_t>(std::min(sizeof bufor, granica - bajty.size())));
          if (n < 0) {
            zle = true;
            break;
          }
          if (n == 0) break;
          bajty.append(bufor, static_cast<size_t>(n));
        }
        if (zle)
          czlonek.blad = cp("plik w archiwum jest uszkodzony");
        else if (bajty.size() >= granica)
          czlonek.blad = cp("plik większy niż ") + SizeText(static_cast<int64_t>(granica - 1));
        else
          czlonek.bajty = std::move(bajty);
        razem += czlonek.bajty.size();
      }
    }
    wynik.push_back(std::move(czlonek));
  }
  return wynik;
}

}  // namespace drogowid
