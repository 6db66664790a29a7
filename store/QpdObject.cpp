#include "store/QpdObject.h"

#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "store/RejestrKlas.h"

namespace drogowid {

void tQpdObject::Load(tQpdStream&) {}
void tQpdObject::Store(tQpdStream&) const {}

std::string tQpdObject::ExportString(char) const {
  // A record of the bare base class (class 101) has no fields to export.
  const tQpdRecObject* klasa = FindClassOf(*this);
  throw Wyjatek(cp("Pozycja klasy ") + ClassName(*this) + " (" +
                std::to_string(klasa ? (klasa->Number & 0xFFFF) : 0) +
                cp(") nie ma postaci tekstowej: tego pliku nie da się wyeksportować."));
}

std::string tQpdObject::ExportTitleString(char) const {
  return {};
}
void tQpdObject::NormalizeExportString(std::string&, char) const {}
void tQpdObject::PodajPola(OdbiorcaPol&) const {}

}  // namespace drogowid
