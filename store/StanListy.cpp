#include "store/StanListy.h"

#include "store/QpdList.h"
#include "store/QpdStream.h"

namespace drogowid {
namespace {

std::string Bajty(tQpdList& lista) {
  tQpdStream s;
  lista.WriteToStream(s);
  return s.Zabierz();
}

}  // namespace

StanListy::StanListy(tQpdList& lista) : lista_(&lista), bajty_(Bajty(lista)) {}

bool StanListy::Zmieniona() const {
  return Bajty(*lista_) != bajty_;
}

bool StanListy::Przywroc() {
  if (!Zmieniona()) return false;
  lista_->FreeAll();
  tQpdStream s(bajty_);
  lista_->ReadFromStream(s);
  return true;
}

}  // namespace drogowid
