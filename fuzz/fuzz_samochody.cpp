// Feeds arbitrary bytes to the car file reader and computes, for every car read, what the
// register, the tax printouts and the reminders compute from it: a damaged car record (a
// tax profile, costs or a schedule holding anything) must give figures or a message,
// never undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/KlasyProgramu.h"
#include "base/Daty.h"
#include "base/Wyjatek.h"
#include "store/QpdList.h"
#include "vehicles/RozliczeniePodatkowe.h"
#include "vehicles/Samochod.h"
#include "vehicles/ZasadyPodatkowe.h"

using namespace drogowid;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dane, size_t rozmiar) {
  RejestrujKlasyProgramu();
  static const ZasadyPodatkowe zasady = [] {
    try {
      return WczytajZasadyPodatkowe();
    } catch (const Wyjatek&) {
      return ZasadyPodatkowe();
    }
  }();
  const std::string bajty(reinterpret_cast<const char*>(dane), rozmiar);
  tQpdList lista;
  tQpdStream s(bajty);
  try {
    lista.ReadFromStream(s);
  } catch (const Wyjatek&) {
    return 0;
  }
  const double dzis = KodujDate(2026, 12, 13);
  for (int i = 0; i < lista.N(); ++i) {
    const auto* samochod = dynamic_cast<const TSamochod*>(lista.Get(i));
    if (!samochod) continue;
    try {
      KolumnyPodatkoweRejestru(*samochod, dzis, zasady);
      const WydrukRozliczeniaPodatkowego wydruk(lista, samochod, KodujDate(2026, 1, 1),
                                                KodujDate(2026, 12, 31), dzis, zasady);
      const FormularzVat26 vat26(*samochod, zasady);
    } catch (const Wyjatek&) {
    }
  }
  return 0;
}
