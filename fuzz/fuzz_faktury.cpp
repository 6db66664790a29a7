// Feeds arbitrary bytes to the e-invoice reader: anything that is not a valid invoice
// must end in the reader's error (an exception carrying a message), never in a crash, a
// hang, entity expansion or an unbounded allocation. What it reads must be matched to
// cars and priced without faults too.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/Wyjatek.h"
#include "store/QpdList.h"
#include "vehicles/FakturaKsef.h"
#include "vehicles/ImportFaktur.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/Samochod.h"

using namespace drogowid;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  static tQpdList* samochody = [] {
    RejestrujKlasySamochodow();
    auto* lista = new tQpdList;
    for (const char* numer : {"KR 12345", "WA 777"}) {
      auto s = std::make_unique<TSamochod>();
      s->MStr[1] = numer;
      lista->Add(std::move(s));
    }
    return lista;
  }();
  const std::string_view bajty(reinterpret_cast<const char*>(dane), rozmiar);
  try {
    CzytajFakture(bajty);
  } catch (const Wyjatek&) {
  }
  ImportFaktur import(*samochody, {"1234563218"});
  import.DodajPlik("f.xml", bajty);
  return 0;
}
