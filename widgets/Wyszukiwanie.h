#pragma once
// The text search of the mark-up list box and combo box ("wyszukaj"). Texts are
// Windows-1250; item texts are mark-up and are searched with their tags left out, so
// that looking for "b" does not find every bold item.

#include <optional>
#include <string>
#include <vector>

namespace drogowid {

class TObject;

// The last search text, offered again for as long as the program runs.
std::string& OstatnioSzukanyTekst();

// The first item whose text contains `szukany` ignoring case or, when its object is a
// generic item, whose export line (separator "|") contains it; -1 when none does.
// `obiekty` may be shorter than `teksty` (the list box searches its texts only).
int ZnajdzPozycje(const std::vector<std::string>& teksty,
                  const std::vector<const TObject*>& obiekty, const std::string& szukany);

// Asks "Wyszukaj" / "Podaj szukany ciąg znaków" with the last search text. Nothing when
// the answer is empty or the question was cancelled; raises Blad("Nic nie znalazłem!")
// when no item matches; otherwise the found index.
std::optional<int> WyszukajPozycje(const std::vector<std::string>& teksty,
                                   const std::vector<const TObject*>& obiekty);

}  // namespace drogowid
