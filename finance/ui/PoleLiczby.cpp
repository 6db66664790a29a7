/*
 * Turns typed text into a number and keeps a PoleLiczby showing its own formatted value.
 * CzytajLiczbe parses the text, and Wartosc clamps that result to the limits or falls back to the
 * last value set. UstawWartosc, also run on leaving the field, stores the clamped value and
 * rewrites the text through the format.
 */
#include "finance/ui/PoleLiczby.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "widgets/ui/TekstQt.h"

namespace drogowid {

bool CzytajLiczbe(const QString& tekst, double& wartosc) {
  std::string liczba;
  for (const QChar z : tekst.trimmed()) {
    // Any Unicode digit becomes its ASCII form. A sign counts only before anything else, and the
    // first other character ends the scan.
    if (z.isDigit())
      liczba += static_cast<char>(z.digitValue() + '0');
    else if (z == ',' || z == '.')
      liczba += '.';
    else if ((z == '-' || z == '+') && liczba.empty())
      liczba += static_cast<char>(z.unicode());
    else if (z.isSpace() || z == QChar(0xA0))
      continue;  // thousands separators
    else
      break;
  }
  if (liczba.empty()) return false;
  char* koniec = nullptr;
  const double v = std::strtod(liczba.c_str(), &koniec);
  // Collected text that strtod cannot read whole is refused rather than read in part: "1,2,3"
  // collected as "1.2.3", or a lone sign.
  if (koniec == liczba.c_str() || *koniec != '\0' || !std::isfinite(v)) return false;
  wartosc = v;
  return true;
}

PoleLiczby::PoleLiczby(Format format, double minimum, double maksimum, QWidget* rodzic)
    : QLineEdit(rodzic), format_(std::move(format)), minimum_(minimum), maksimum_(maksimum) {
  setAlignment(Qt::AlignRight);
  UstawWartosc(0);
}

double PoleLiczby::Wartosc() const {
  double v = wartosc_;
  if (!CzytajLiczbe(text(), v)) return wartosc_;
  return std::clamp(v, minimum_, maksimum_);
}

void PoleLiczby::UstawWartosc(double wartosc) {
  wartosc_ = std::clamp(wartosc, minimum_, maksimum_);
  setText(DoQt(format_(wartosc_)));
}

void PoleLiczby::focusOutEvent(QFocusEvent* zdarzenie) {
  UstawWartosc(Wartosc());
  QLineEdit::focusOutEvent(zdarzenie);
}

}  // namespace drogowid
