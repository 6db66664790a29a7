// Feeds arbitrary bytes to the data file reader: a damaged file must end in the
// store's error (an exception carrying a message), never in a crash, a hang or an
// unbounded allocation. What reads whole must write back and read again the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Wyjatek.h"
#include "store/QpdList.h"
#include "store/RejestrKlas.h"
#include "vehicles/KlasySamochodow.h"

using namespace drogowid;

namespace {

std::string Przepisz(tQpdList& l) {
  tQpdStream s;
  l.WriteToStream(s);
  return s.Zabierz();
}

template <typename Lista>
void Sprawdz(const std::string& bajty) {
  Lista l;
  tQpdStream s(bajty);
  try {
    l.ReadFromStream(s);
  } catch (const Wyjatek&) {
    return;
  }
  const std::string raz = Przepisz(l);
  Lista l2;
  tQpdStream s2(raz);
  l2.ReadFromStream(s2);
  if (s2.Pozostalo() != 0 || Przepisz(l2) != raz) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  RejestrujKlasyMagazynu();
  RejestrujKlasySamochodow();
  const std::string bajty(reinterpret_cast<const char*>(dane), rozmiar);
  Sprawdz<tQpdList>(bajty);
  Sprawdz<tQpdGenericLIst>(bajty);
  return 0;
}
