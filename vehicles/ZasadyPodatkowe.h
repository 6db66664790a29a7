#pragma once
// The tax rules of a company car as data: rows "od;zasada;wartosc;podstawa" (the day a
// rule applies from, its key, its value, its legal basis). The rows shipped with the
// program come from vehicles/dane/zasady_podatkowe.csv (built into the core); rows of
// the same form in the program folder's "zasady_podatkowe.csv" are read after them, so a
// change of law or a different reading is a row, not code. A rule on a day is the row
// of its key with the latest day not after it (of rows of one day, the one read last).
//
// Values are in units of 1/10000: a percent (50 -> 50 %), an amount in zł, a number of
// days or g/km, 1 or 0 for a yes/no rule. Texts are Windows-1250.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace drogowid {

inline constexpr char kPlikZasadPodatkowych[] = "zasady_podatkowe.csv";
// The program folder's file is read only when it is a regular file up to this size.
inline constexpr size_t kMaksRozmiarPlikuZasad = 1u << 20;

// The keys of the built-in file.
namespace zasada {
inline constexpr char kVatMieszany[] = "vat_mieszany";
inline constexpr char kVatWylacznie[] = "vat_wylacznie";
inline constexpr char kVat26Dni[] = "vat26_dni";
inline constexpr char kVat26DzienMiesiaca[] = "vat26_dzien_miesiaca";
inline constexpr char kKorektaVatMiesiace[] = "korekta_vat_miesiace";
inline constexpr char kAcWLimicieProcentowym[] = "ac_w_limicie_procentowym";
inline constexpr char kNnwWLimicieProcentowym[] = "nnw_w_limicie_procentowym";
inline constexpr char kKosztyMieszane[] = "koszty_mieszane";
inline constexpr char kKosztyWylacznie[] = "koszty_wylacznie";
inline constexpr char kKosztyPrywatny[] = "koszty_prywatny";
inline constexpr char kOcNnw[] = "oc_nnw";
inline constexpr char kLimitAc[] = "limit_ac";
inline constexpr char kLimitAcElektryczny[] = "limit_ac_elektryczny";
inline constexpr char kLimitElektryczny[] = "limit_elektryczny";
inline constexpr char kLimitSpalinowy[] = "limit_spalinowy";
inline constexpr char kLimitNiskaEmisja[] = "limit_niska_emisja";
inline constexpr char kProgCo2[] = "prog_co2";
inline constexpr char kLimitBezCo2[] = "limit_bez_co2";
inline constexpr char kLimitWgDniaWprowadzenia[] = "limit_wg_dnia_wprowadzenia";
inline constexpr char kLimitLeasinguWgDniaOplaty[] = "limit_leasingu_wg_dnia_oplaty";
}  // namespace zasada

struct ZasadaPodatkowa {
  double od = 0;
  std::string klucz;
  int64_t wartosc = 0;  // 1/10000
  std::string podstawa;
};

class ZasadyPodatkowe {
 public:
  ZasadyPodatkowe() = default;
  explicit ZasadyPodatkowe(std::vector<ZasadaPodatkowa> wiersze) : wiersze_(std::move(wiersze)) {}

  // The row in force on the day, or null.
  const ZasadaPodatkowa* Zasada(const std::string& klucz, double dzien) const;
  // Its value; a rule with no row in force raises a message naming the key and the day.
  int64_t Wartosc(const std::string& klucz, double dzien) const;
  const std::vector<ZasadaPodatkowa>& Wiersze() const { return wiersze_; }

 private:
  std::vector<ZasadaPodatkowa> wiersze_;
};

// The shipped rows, then the program folder's file. Lines that cannot be read, and values
// out of their key's range (percents 0-100, days 1-366, limits up to 5 000 000 zł), are
// left out and described in `bledy` when given; a key the program does not know is kept
// and described there too.
ZasadyPodatkowe WczytajZasadyPodatkowe(std::vector<std::string>* bledy = nullptr);
// Rows of the file's form (UTF-8 or Windows-1250); `zrodlo` names the file in `bledy`.
std::vector<ZasadaPodatkowa> CzytajZasadyPodatkowe(const std::string& tekst,
                                                   const std::string& zrodlo,
                                                   std::vector<std::string>* bledy);

}  // namespace drogowid
