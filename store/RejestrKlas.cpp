#include "store/RejestrKlas.h"

#include <deque>

#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "store/QpdGenericItem.h"
#include "store/QpdList.h"

namespace drogowid {
namespace {

std::deque<tQpdRecObject>& Wpisy() {
  static std::deque<tQpdRecObject> wpisy;
  return wpisy;
}

// The registry as every lookup sees it: the store's own classes come first.
std::deque<tQpdRecObject>& Rejestr() {
  RejestrujKlasyMagazynu();
  return Wpisy();
}

const tQpdRecObject* Znajdz(int32_t numer) {
  for (const auto& w : Wpisy())
    if ((w.Number & 0xFFFF) == (numer & 0xFFFF)) return &w;
  return nullptr;
}

void Dodaj(tQpdRecObject wpis) {
  if (Znajdz(wpis.Number))
    throw EqpdException(cp("201: Identyfikator \"") + wpis.Nazwa + cp("\" jest już w użyciu."));
  Wpisy().push_back(std::move(wpis));
}

}  // namespace

void RejestrujKlasyMagazynu() {
  static bool zrobione = false;
  if (zrobione) return;
  zrobione = true;
  RegisterStoreClass<tQpdList>("tQpdList", 50);
  RegisterStoreClass<tQpdList>("tQpdList", 100);
  RegisterStoreClass<tQpdObject>("tQpdObject", 101);
  RegisterStoreClass<tQpdSortedList>("tQpdSortedList", 700);
  RegisterStoreClass<TqpdGenericItem>("TqpdGenericItem", 711);
  RegisterStoreClass<tQpdGenericLIst>("tQpdGenericLIst", 712);
  RegisterStoreClass<tQpdMegaItem>("tQpdMegaItem", 713);
  RegisterStoreClass<tQpdBigItem>("tQpdBigItem", 714);
}

void RegisterStoreClass(tQpdRecObject wpis) {
  RejestrujKlasyMagazynu();
  Dodaj(std::move(wpis));
}

const tQpdRecObject* FindClassByNumber(int32_t numer) {
  Rejestr();
  return Znajdz(numer);
}

const tQpdRecObject* FindClassByName(const std::string& nazwa) {
  for (const auto& w : Rejestr())
    if (w.Nazwa == nazwa) return &w;
  return nullptr;
}

const tQpdRecObject* FindClassOf(const TObject& obiekt) {
  // Lists are written one class after another: the last answer is usually right again.
  static const tQpdRecObject* ostatni = nullptr;
  const std::type_index typ = typeid(obiekt);
  if (ostatni && ostatni->Typ == typ) return ostatni;
  for (const auto& w : Rejestr())
    if (w.Typ == typ) return ostatni = &w;
  return nullptr;
}

std::string ClassName(const TObject& obiekt) {
  const tQpdRecObject* w = FindClassOf(obiekt);
  return w ? w->Nazwa : "TObject";
}

}  // namespace drogowid
