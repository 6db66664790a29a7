// drogowid-cli kredyt / amortyzacja: the loan calculator and the depreciation plan
// without a window. The loan prints what the window puts on the clipboard.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "cli/Polecenia.h"
#include "finance/DaneAmortyzacji.h"
#include "finance/KalkulatorKredytu.h"
#include "finance/Pieniadze.h"

namespace drogowid::cli {
namespace {

constexpr char kSkladniaKredytu[] =
    "kredyt --suma S --raty N --procent R --prowizja P --oplata F --data RRRR-MM-DD "
    "--formula malejace|stale|linia [--lata-przestepne L]";
constexpr char kSkladniaAmortyzacji[] = "amortyzacja --wartosc W --miesiace M --od RRRR-MM-DD";

int Uzycie(const char* skladnia) {
  std::fprintf(stderr, "użycie: drogowid-cli %s\n", skladnia);
  return 2;
}

// "--nazwa wartość" pairs; nothing when the list is malformed or a name repeats.
std::optional<std::map<std::string, std::string>> Opcje(const Argumenty& a) {
  std::map<std::string, std::string> opcje;
  if (a.size() % 2 != 0) return std::nullopt;
  for (size_t i = 0; i < a.size(); i += 2) {
    if (a[i].rfind("--", 0) != 0 || !opcje.emplace(a[i].substr(2), a[i + 1]).second)
      return std::nullopt;
  }
  return opcje;
}

// A decimal number with "." or "," as the separator.
std::optional<double> Liczba(std::string tekst) {
  for (char& c : tekst)
    if (c == ',') c = '.';
  if (tekst.empty()) return std::nullopt;
  char* koniec = nullptr;
  const double v = std::strtod(tekst.c_str(), &koniec);
  if (*koniec != '\0' || !std::isfinite(v)) return std::nullopt;
  return v;
}

// The day of an option's date; a text that names no day is refused saying why.
std::optional<double> Data(const std::map<std::string, std::string>& opcje, const char* nazwa) {
  const auto it = opcje.find(nazwa);
  if (it == opcje.end()) return std::nullopt;
  const auto data = DataZTekstu(it->second);
  if (!data || *data == 0) {
    std::fprintf(stderr, "%s\n",
                 Cp1250NaUtf8(ZlaDataWPolu(it->second, std::string("--") + nazwa)).c_str());
    return std::nullopt;
  }
  return data;
}

// The message of a stop, without the marker that picks the dialog's icon.
int Zatrzymanie(const Wyjatek& w) {
  std::string k = w.Komunikat();
  if (!k.empty() && (k[0] == '%' || k[0] == '*' || k[0] == '!')) k.erase(0, 1);
  std::fprintf(stderr, "%s\n", Cp1250NaUtf8(k).c_str());
  return 1;
}

int Kredyt(const Argumenty& a) {
  const auto opcje = Opcje(a);
  if (!opcje) return Uzycie(kSkladniaKredytu);
  auto wartosc = [&](const char* nazwa) -> std::optional<double> {
    const auto it = opcje->find(nazwa);
    return it == opcje->end() ? std::nullopt : Liczba(it->second);
  };
  ParametryKredytu p;
  const auto suma = wartosc("suma"), raty = wartosc("raty"), procent = wartosc("procent"),
             prowizja = wartosc("prowizja"), oplata = wartosc("oplata");
  const auto data = Data(*opcje, "data");
  const std::string formula = opcje->count("formula") ? opcje->at("formula") : "";
  std::optional<double> lata = 0.0;
  if (opcje->count("lata-przestepne")) lata = wartosc("lata-przestepne");
  if (!suma || !raty || !procent || !prowizja || !oplata || !data || !lata ||
      opcje->size() != (opcje->count("lata-przestepne") ? 8u : 7u))
    return Uzycie(kSkladniaKredytu);
  if (formula == "malejace")
    p.formula = FormulaSplaty::Malejace;
  else if (formula == "stale")
    p.formula = FormulaSplaty::Stale;
  else if (formula == "linia")
    p.formula = FormulaSplaty::Linia;
  else
    return Uzycie(kSkladniaKredytu);
  p.suma = *suma;
  p.iloscRat = *raty;
  p.procent = *procent;
  p.prowizja = *prowizja;
  p.oplata = *oplata;
  p.data = *data;
  p.latPrzestepnych = *lata;

  KalkulatorKredytu k;
  k.parametry = p;
  const std::string liniaRrso = "RRSO: ";
  try {
    k.Przelicz();
  } catch (const Wyjatek& w) {
    // The calculator's own rate has a bound that the rate of charge has not.
    if (!k.Przeplywy().kwoty.empty()) {
      std::fputs((liniaRrso + Cp1250NaUtf8(k.lbRrso) + "\n").c_str(), stdout);
      std::fflush(stdout);
    }
    return Zatrzymanie(w);
  }
  // A stop without a message (no instalments, a rate of 0) leaves no schedule either.
  if (!k.Blok().Przeliczony()) {
    std::fprintf(stderr, "%s\n", "Nie obliczono harmonogramu (brak rat lub oprocentowania).");
    return 1;
  }
  std::fputs(Cp1250NaUtf8(k.TekstDoSchowka()).c_str(), stdout);
  return 0;
}

int Amortyzacja(const Argumenty& a) {
  const auto opcje = Opcje(a);
  if (!opcje || opcje->size() != 3 || !opcje->count("wartosc") || !opcje->count("miesiace") ||
      !opcje->count("od"))
    return Uzycie(kSkladniaAmortyzacji);
  const auto wartosc = Liczba(opcje->at("wartosc"));
  const auto miesiace = Liczba(opcje->at("miesiace"));
  const auto od = Data(*opcje, "od");
  if (!wartosc || !miesiace || !od || !(std::fabs(*wartosc) < 1e14))
    return Uzycie(kSkladniaAmortyzacji);
  const double m = std::trunc(*miesiace);
  TDaneAmortyzacji blok;
  try {
    const int n = m < 2 ? 0 : m > 1000 ? 1000 : static_cast<int>(m);
    if (!PrzeliczAmortyzacje(blok, *od, NaJednostki(*wartosc), n)) {
      std::fprintf(stderr, "%s\n", "Okres amortyzacji musi wynosić co najmniej 2 miesiące.");
      return 1;
    }
  } catch (const Wyjatek& w) {
    return Zatrzymanie(w);
  }
  for (int k = 1; k <= blok.LiczbaOdpisow(); ++k) {
    const TOdpisAmortyzacji o = blok.Odpis(k);
    const std::string linia = std::to_string(k) + "\t" + DataKrotko(o.data) + "\t" +
                              KwotaTekst(o.kwota) + "\t" + KwotaTekst(o.pozostaje) + "\n";
    std::fputs(Cp1250NaUtf8(linia).c_str(), stdout);
  }
  return 0;
}

Polecenie kredyt("kredyt", kSkladniaKredytu, Kredyt);
Polecenie amortyzacja("amortyzacja", kSkladniaAmortyzacji, Amortyzacja);

}  // namespace
}  // namespace drogowid::cli
