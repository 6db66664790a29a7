#pragma once
// Small pure helpers that turn values into the program's Polish texts and the light
// mark-up of the lists. Texts are Windows-1250 bytes; letter case, letters and
// separators come from our own Polish tables, never from the machine's locale.

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace drogowid {

// The Polish separators, fixed for the whole run.
inline constexpr char SeparatorDziesietny = ',';
inline constexpr char SeparatorTysiecy = '\xA0';  // no-break space
inline constexpr char SeparatorDaty = '-';
inline constexpr char SeparatorCzasu = ':';
inline constexpr char Wielokropek = '\x85';  // "…" of Windows-1250

// ---- Letters (Windows-1250) ----

bool JestLitera(char znak);
bool JestCyfra(char znak);
char WielkaLitera(char znak);
char MalaLitera(char znak);
std::string WielkieLitery(std::string_view tekst);
std::string MaleLitery(std::string_view tekst);

// ---- Formatting ----

// A money value (1/10000 zł) for Formatuj: %f, %n, %m, %e and %g format it exactly.
struct Kwota {
  int64_t wartosc = 0;
};

// One argument of Formatuj: an integer, a floating-point number, an amount or a text.
class ArgumentFormatu {
 public:
  enum class Rodzaj { Calkowita, Zmiennoprzecinkowa, Pieniadze, Tekst };

  template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, char>)
      ArgumentFormatu(T liczba)  // NOLINT(google-explicit-constructor)
      : rodzaj_(Rodzaj::Calkowita), calkowita_(static_cast<int64_t>(liczba)) {
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(int64_t)) {
      bezZnaku_ = true;
    }
  }
  ArgumentFormatu(double liczba)  // NOLINT(google-explicit-constructor)
      : rodzaj_(Rodzaj::Zmiennoprzecinkowa), zmiennoprzecinkowa_(liczba) {}
  ArgumentFormatu(Kwota kwota)  // NOLINT(google-explicit-constructor)
      : rodzaj_(Rodzaj::Pieniadze), calkowita_(kwota.wartosc) {}
  ArgumentFormatu(char znak)  // NOLINT(google-explicit-constructor)
      : rodzaj_(Rodzaj::Tekst), tekst_(1, znak) {}
  ArgumentFormatu(std::string_view tekst)  // NOLINT(google-explicit-constructor)
      : rodzaj_(Rodzaj::Tekst), tekst_(tekst) {}
  ArgumentFormatu(const std::string& tekst)  // NOLINT(google-explicit-constructor)
      : rodzaj_(Rodzaj::Tekst), tekst_(tekst) {}
  ArgumentFormatu(const char* tekst)  // NOLINT(google-explicit-constructor)
      : rodzaj_(Rodzaj::Tekst), tekst_(tekst ? tekst : "") {}
  ArgumentFormatu(bool) = delete;

  Rodzaj rodzaj() const { return rodzaj_; }
  int64_t calkowita() const { return calkowita_; }
  bool bezZnaku() const { return bezZnaku_; }
  double zmiennoprzecinkowa() const { return zmiennoprzecinkowa_; }
  const std::string& tekst() const { return tekst_; }

 private:
  Rodzaj rodzaj_;
  int64_t calkowita_ = 0;
  bool bezZnaku_ = false;
  double zmiennoprzecinkowa_ = 0;
  std::string tekst_;
};

// The printf-like formatting of the program: "%" [index ":"] ["-"] [width] ["." precision]
// type, with types d, u, x (capital digits), e, f, g, n (thousands grouped), m (money,
// " zł"), s and p; width and precision may be "*". Text arguments longer than 1024
// characters are first shortened with Skroc. Never throws: when the format does not fit
// the arguments, the result is the error's message, CR LF and the format.
std::string FormatujListe(std::string_view format, const std::vector<ArgumentFormatu>& argumenty);
// The same, but nothing when the format does not fit; `blad` receives the message.
std::optional<std::string> FormatujLubNic(std::string_view format,
                                          const std::vector<ArgumentFormatu>& argumenty,
                                          std::string* blad = nullptr);

template <typename... A>
std::string Formatuj(std::string_view format, const A&... argumenty) {
  return FormatujListe(format, std::vector<ArgumentFormatu>{ArgumentFormatu(argumenty)...});
}

// ---- Texts ----

// Cuts a text to at most n characters (plus the ellipsis), preferring a cut after a blank.
std::string Skroc(int n, const std::string& tekst);
// Skroc(n) when `skracaj`, otherwise Skroc(250).
std::string SkrocLubNie(int n, const std::string& tekst, bool skracaj);

// Identical, or equal ignoring letter case.
bool TenSamTekst(std::string_view a, std::string_view b);
// Polish alphabetical order of Windows-1250 texts, ignoring letter case first (a ą b c ć
// … z ź ż; other characters before the letters): below 0 when `a` comes first.
int PorownajPoPolsku(std::string_view a, std::string_view b);
// 1-based position of `czesc` in `tekst` ignoring letter case; 0 when absent (or empty).
int PozycjaBezWielkosci(std::string_view czesc, std::string_view tekst);
bool Zawiera(std::string_view czesc, std::string_view tekst);
bool ZaczynaSie(std::string_view czesc, std::string_view tekst);
// Replaces `wzor` ignoring case, searching again from the start after each replacement;
// stops when a match starts within the text just put in.
void ZamienTekst(std::string_view wzor, std::string_view zamiennik, std::string& tekst);

// CR LF to "<br>", then every other control character to a blank.
std::string TekstDoHtml(std::string_view tekst);
// Splits a text into lines at CR LF (a lone LF also ends a line); a text ending in a line
// break gives an empty last line.
std::vector<std::string> PodzielNaLinie(std::string_view tekst);
// "&", "<", ">" and '"' as their entities, so a text shows as it is inside mark-up.
std::string ZnakiHtml(std::string_view tekst);
// Removes blanks (and control characters) at both ends.
void Przytnij(std::string& tekst);
std::string Przyciety(std::string_view tekst);
// The n-th field (from 1) of a text split at `separator`.
std::string PoleTekstu(char separator, int n, std::string_view tekst);
// "tak" / "nie".
std::string TakNie(bool wartosc);
// Formatuj(format, liczba, form) with the Polish form for the number ("--- błąd ---" when
// the format fails).
std::string LiczbaZOdmiana(std::string_view format, const std::string& jeden,
                           const std::string& kilka, const std::string& wiele, int64_t liczba);
// Capitals of a name or address ("ul. Jana Pawła II 12 w Krakowie").
std::string WielkieLiteryAdresu(std::string_view tekst);
// The same with legal forms kept as typed ("Sp. z o.o.", "GmbH", "S.A."), whole words only.
std::string WielkieLiteryNazwy(const std::string& tekst);
// Roman numeral of 1 to 3998; other numbers in decimal.
std::string Rzymska(int liczba);

// ---- Money ----

// Up to 999 999,00 zł, an amount that is not a whole number of złoty is rounded to whole
// grosze, halves towards plus infinity.
int64_t ZaokraglijDoGroszy(int64_t kwota);
// "1 234,50 zł" (no-break space between thousands).
std::string KwotaTekst(int64_t kwota);
// Empty for 0.
std::string KwotaLubNic(int64_t kwota);
// Empty for 0; negative amounts in red mark-up.
std::string KwotaCzerwona(int64_t kwota);

}  // namespace drogowid
