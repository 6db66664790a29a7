// Feeds arbitrary bytes to the data file reader: a damaged file must end in the
// store's error (an exception carrying a message), never in a crash, a hang or an
// unbounded allocation. What reads whole must write back and read again the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/KlasyProgramu.h"
#include "base/Wyjatek.h"
#include "store/QpdList.h"
#include "store/RejestrKlas.h"
#include "store/ZapisPliku.h"

using namespace drogowid;

namespace {

std::string Przepisz(tQpdList& l) {
  tQpdStream s;
  l.WriteToStream(s);
  return s.Zabierz();
}

// Gives the bytes a few at a time, as a slow file would.
class Kapiace final : public Zrodlo {
 public:
  explicit Kapiace(const std::string& bajty) : bajty_(bajty) {}
  size_t Pozostalo() const override { return bajty_.size() - poz_; }
  size_t Czytaj(char* cel, size_t n) override {
    n = std::min({n, Pozostalo(), size_t{1} + poz_ % 7});
    bajty_.copy(cel, n, poz_);
    poz_ += n;
    return n;
  }

 private:
  const std::string& bajty_;
  size_t poz_ = 0;
};

// The list as read from memory and as read from a source in small pieces: the same
// entries, or the same failure.
template <typename Lista>
void PorownajZrodla(const std::string& bajty) {
  std::string zPamieci, zeZrodla;
  bool blad1 = false, blad2 = false;
  try {
    Lista l;
    tQpdStream s(bajty);
    l.ReadFromStream(s);
    zPamieci = Przepisz(l);
  } catch (const Wyjatek&) {
    blad1 = true;
  }
  try {
    Lista l;
    Kapiace k(bajty);
    tQpdStream s(k);
    l.ReadFromStream(s);
    zeZrodla = Przepisz(l);
  } catch (const Wyjatek&) {
    blad2 = true;
  }
  if (blad1 != blad2 || zPamieci != zeZrodla) std::abort();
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
  RejestrujKlasyProgramu();
  const std::string bajty(reinterpret_cast<const char*>(dane), rozmiar);
  Sprawdz<tQpdList>(bajty);
  Sprawdz<tQpdGenericLIst>(bajty);
  PorownajZrodla<tQpdGenericLIst>(bajty);
  return 0;
}
