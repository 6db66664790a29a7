// Feeds arbitrary bytes to the e-invoice reader: anything that is not a valid invoice
// must end in the reader's error (an exception carrying a message), never in a crash, a
// hang, entity expansion or an unbounded allocation. What it reads must be matched to
// cars and priced without faults too, and what the import offers must save: each cost
// within a car's range, its net and VAT adding up to its gross.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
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
  static const bool zarejestrowane = [] {
    RejestrujKlasySamochodow();
    return true;
  }();
  (void)zarejestrowane;
  tQpdList samochody;
  for (const char* numer : {"KR 12345", "WA 777"}) {
    auto s = std::make_unique<TSamochod>();
    s->MStr[1] = numer;
    samochody.Add(std::move(s));
  }
  const std::string_view bajty(reinterpret_cast<const char*>(dane), rozmiar);
  try {
    CzytajFakture(bajty);
  } catch (const Wyjatek&) {
  }
  ImportFaktur import(samochody, {"1234563218"});
  import.DodajPlik("f.xml", bajty);
  import.Zapisz([] { return true;
});  // raises only on a fault: the fuzzer stops there
for (const auto& f : import.Faktury())
  for (const auto& k : f.koszty)
    if (std::llabs(k.brutto) > kMaksKwotaKosztuZFaktury || k.netto + k.vat != k.brutto)
      std::abort();
return 0;
}
