#include "store/QpdObject.h"

#include "base/Wyjatek.h"

namespace drogowid {

void tQpdObject::Load(tQpdStream&) {}
void tQpdObject::Store(tQpdStream&) const {}

std::string tQpdObject::ExportString(char) const {
  throw Wyjatek("Abstract Error");
}

std::string tQpdObject::ExportTitleString(char) const {
  return {};
}
void tQpdObject::NormalizeExportString(std::string&, char) const {}
void tQpdObject::PodajPola(OdbiorcaPol&) const {}

}  // namespace drogowid
