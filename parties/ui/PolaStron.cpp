#include "parties/ui/PolaStron.h"

#include "app/ui/TekstQt.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"

namespace drogowid {

std::optional<std::string> TekstPola(const QString& tekst) {
  QString zly;
  auto wynik = ZQt(tekst, &zly);
  if (!wynik)
    Potwierdz(
        cp("%Wpisany tekst zawiera znak, którego program nie potrafi zapisać (U+") +
        QString::number(zly.at(0).unicode(), 16).toUpper().rightJustified(4, '0').toStdString() +
        cp("). Popraw tekst."));
  return wynik;
}

}  // namespace drogowid
