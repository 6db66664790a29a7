/*
 * Asks the user for a search text and finds the first list item containing it, looking first at
 * the item's text with its tags stripped and then, for a generic item, at its export line. The
 * last answer is kept in a function-local static string and offered again at the next question.
 */
#include "widgets/Wyszukiwanie.h"

#include "base/Dialogi.h"
#include "base/Interakcja.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "store/QpdGenericItem.h"
#include "widgets/Znaczniki.h"

namespace drogowid {

// A function-local static, so the text lives for the whole run; returning a reference lets
// WyszukajPozycje overwrite it in place.
std::string& OstatnioSzukanyTekst() {
  static std::string tekst;
  return tekst;
}

int ZnajdzPozycje(const std::vector<std::string>& teksty,
                  const std::vector<const TObject*>& obiekty, const std::string& szukany) {
  for (size_t i = 0; i < teksty.size(); ++i) {
    if (Zawiera(szukany, znaczniki::TekstBezZnacznikow(teksty[i]))) return static_cast<int>(i);
    // Items past the end of `obiekty` are matched on their texts only.
    if (i >= obiekty.size()) continue;
    if (const auto* g = dynamic_cast<const TqpdGenericItem*>(obiekty[i]))
      if (Zawiera(szukany, g->ExportString('|'))) return static_cast<int>(i);
  }
  return -1;
}

std::optional<int> WyszukajPozycje(const std::vector<std::string>& teksty,
                                   const std::vector<const TObject*>& obiekty) {
  // Asked directly rather than through WpiszTekst, which answers a cancel with the
  // default text and would search again for the last text.
  const auto odpowiedz = Uzytkownik().Tekst(cp("Wyszukaj"), cp("Podaj szukany ciąg znaków"),
                                            OstatnioSzukanyTekst(), false);
  // A cancel or an empty answer leaves the remembered text unchanged and gives no index.
  if (!odpowiedz || odpowiedz->empty()) return std::nullopt;
  OstatnioSzukanyTekst() = *odpowiedz;
  const int i = ZnajdzPozycje(teksty, obiekty, *odpowiedz);
  if (i < 0) Blad(cp("Nic nie znalazłem!"));
  return i;
}

}  // namespace drogowid
