#pragma once
// The class registry: maps the 16-bit class numbers written into streams to classes.
// The store's own classes (50, 100 tQpdList; 101 tQpdObject; 700 tQpdSortedList;
// 711 TqpdGenericItem; 712 tQpdGenericLIst; 713 tQpdMegaItem; 714 tQpdBigItem) are
// registered when the registry is first used; each module registers its own classes
// once at start-up with RegisterStoreClass<T>("TName", number).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

#include "store/QpdObject.h"

namespace drogowid {

enum class RodzajKlasy { Obiekt, Lista, Inny };

// One registry entry.
struct tQpdRecObject {
  int32_t Number = 0;  // the low 16 bits are the class number
  std::string Nazwa;   // class name, letter case counts
  std::type_index Typ = typeid(void);
  RodzajKlasy Rodzaj = RodzajKlasy::Inny;
  // Creates an instance in its zero state (every field empty, 0 or absent).
  std::function<std::unique_ptr<TObject>()> Utworz;
};

// Adds an entry at the end; a number already registered raises EqpdException
// "201: Identyfikator "%s" jest już w użyciu." with the new class's name.
void RegisterStoreClass(tQpdRecObject wpis);

template <typename T>
void RegisterStoreClass(const std::string& nazwa, int32_t numer) {
  static_assert(std::is_base_of_v<TObject, T>);
  tQpdRecObject w;
  w.Number = numer;
  w.Nazwa = nazwa;
  w.Typ = typeid(T);
  if constexpr (std::is_base_of_v<tQpdList, T>)
    w.Rodzaj = RodzajKlasy::Lista;
  else if constexpr (std::is_base_of_v<tQpdObject, T>)
    w.Rodzaj = RodzajKlasy::Obiekt;
  if constexpr (requires { T::UtworzZerowy(); })
    w.Utworz = [] { return std::unique_ptr<TObject>(T::UtworzZerowy()); };
  else if constexpr (!std::is_abstract_v<T>)
    w.Utworz = [] { return std::unique_ptr<TObject>(std::make_unique<T>()); };
  RegisterStoreClass(std::move(w));
}

// The first entry whose low 16 bits equal the number, or null.
const tQpdRecObject* FindClassByNumber(int32_t numer);
// The first entry with exactly this class name, or null.
const tQpdRecObject* FindClassByName(const std::string& nazwa);
// The first entry of the object's own class, or null.
const tQpdRecObject* FindClassOf(const TObject& obiekt);
// The registered name of the object's class ("TObject" when it is not registered).
std::string ClassName(const TObject& obiekt);

// Registers the store's own classes; called by the first use of the registry, safe to
// call again.
void RejestrujKlasyMagazynu();

}  // namespace drogowid
