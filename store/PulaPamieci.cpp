#include "store/PulaPamieci.h"

#include <sys/mman.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <new>

#ifndef __has_feature
#define __has_feature(x) 0
#endif

namespace drogowid {
namespace {

// Under the sanitizers every allocation keeps its own heap block, so that a use after
// free is still caught (and their own operator new stays in place).
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer) || \
    __has_feature(memory_sanitizer)
#define DROGOWID_PULE 0
#else
#define DROGOWID_PULE 1
#endif

constexpr size_t DuzaStrona = size_t{2} << 20;
constexpr size_t RozmiarBloku = size_t{32} << 20;
// Address space for blocks, reserved once (nothing is mapped until a block is used).
constexpr size_t NajwiecejBlokow = 512;  // 16 GB
constexpr size_t Wyrownanie = 16;
// Larger allocations go to the heap.
constexpr size_t NajwiekszyKawalek = size_t{64} << 10;
// Added to a block's count of live pieces while its pool still cuts from it.
constexpr int64_t Otwarty = int64_t{1} << 62;

size_t WGore(size_t n, size_t krok) {
  return (n + krok - 1) / krok * krok;
}

// One block: a fixed slot of the reserved space.
struct Blok {
  // Pieces not yet freed, plus Otwarty while the pool cuts from the block. Whoever
  // brings it to zero gives the block back.
  std::atomic<int64_t> zywe{0};
  size_t rozmiar = 0;  // bytes mapped; under the lock
  bool wolny = true;   // under the lock
};

// Never destroyed: records may be freed at exit.
struct Obszar {
  std::mutex zamek;
  Blok bloki[NajwiecejBlokow];
  size_t blokow = 0;  // slots reserved
};

std::atomic<uintptr_t> poczatekObszaru{0};  // 0 until reserved
std::atomic<size_t> rozmiarObszaru{0};

Obszar& DaneObszaru() {
  static auto* o = new Obszar;
  return *o;
}

// Reserves the address space once; false when the system refuses it (then everything
// goes to the heap). An address-space limit leaves most of itself to the heap.
bool Zarezerwuj(Obszar& o) {
  if (poczatekObszaru.load(std::memory_order_acquire)) return true;
  if (o.blokow) return false;  // tried before and refused
  size_t blokow = NajwiecejBlokow;
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    blokow = std::min<size_t>(blokow, limit.rlim_cur / 4 / RozmiarBloku);
  o.blokow = std::max<size_t>(blokow, 1);
  if (blokow == 0) return false;
  const size_t rozmiar = blokow * RozmiarBloku;
  // Aligned to a huge page, so that the kernel can back the blocks with huge pages.
  void* p = ::mmap(nullptr, rozmiar + DuzaStrona, PROT_NONE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) return false;
  const auto a = reinterpret_cast<uintptr_t>(p);
  const uintptr_t poczatek = WGore(a, DuzaStrona);
  if (poczatek > a) ::munmap(p, poczatek - a);
  if (a + DuzaStrona > poczatek)
    ::munmap(reinterpret_cast<void*>(poczatek + rozmiar), a + DuzaStrona - poczatek);
  o.blokow = blokow;
  rozmiarObszaru.store(rozmiar, std::memory_order_relaxed);
  poczatekObszaru.store(poczatek, std::memory_order_release);
  return true;
}

void* AdresBloku(size_t i) {
  return reinterpret_cast<void*>(poczatekObszaru.load(std::memory_order_relaxed) +
                                 i * RozmiarBloku);
}

// Puts fresh inaccessible pages over [od, od + n) of a block: its memory goes back.
void Odmapuj(uintptr_t od, size_t n) {
  ::mmap(reinterpret_cast<void*>(od), n, PROT_NONE,
         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED, -1, 0);
}

// A free slot mapped for use; -1 when there is none.
int NowyBlok() {
  Obszar& o = DaneObszaru();
  std::lock_guard<std::mutex> zamek(o.zamek);
  if (!Zarezerwuj(o)) return -1;
  for (size_t i = 0; i < o.blokow; ++i) {
    Blok& b = o.bloki[i];
    if (!b.wolny) continue;
    void* p = ::mmap(AdresBloku(i), RozmiarBloku, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED, -1, 0);
    if (p == MAP_FAILED) return -1;
    ::madvise(p, RozmiarBloku, MADV_HUGEPAGE);
    b.wolny = false;
    b.rozmiar = RozmiarBloku;
    b.zywe.store(Otwarty, std::memory_order_relaxed);
    return static_cast<int>(i);
  }
  return -1;
}

void Oddaj(size_t i) {
  Obszar& o = DaneObszaru();
  std::lock_guard<std::mutex> zamek(o.zamek);
  Blok& b = o.bloki[i];
  Odmapuj(reinterpret_cast<uintptr_t>(AdresBloku(i)), b.rozmiar);
  b.rozmiar = 0;
  b.wolny = true;
}

// The pool cuts no more from the block: the untouched huge pages at its end go back at
// once, the rest when the last piece is freed.
void Zamknij(size_t i, size_t uzyte, int64_t przydzielonych) {
  Obszar& o = DaneObszaru();
  {
    std::lock_guard<std::mutex> zamek(o.zamek);
    Blok& b = o.bloki[i];
    const size_t zostaje = std::max(WGore(uzyte, DuzaStrona), DuzaStrona);
    if (zostaje < b.rozmiar) {
      Odmapuj(reinterpret_cast<uintptr_t>(AdresBloku(i)) + zostaje, b.rozmiar - zostaje);
      b.rozmiar = zostaje;
    }
  }
  const int64_t zmiana = przydzielonych - Otwarty;
  if (o.bloki[i].zywe.fetch_add(zmiana, std::memory_order_acq_rel) + zmiana == 0) Oddaj(i);
}

// The slot of a piece cut from a block, or -1 for anything else.
int BlokAdresu(const void* p) {
  const uintptr_t poczatek = poczatekObszaru.load(std::memory_order_acquire);
  const uintptr_t odstep = reinterpret_cast<uintptr_t>(p) - poczatek;
  if (!poczatek || odstep >= rozmiarObszaru.load(std::memory_order_relaxed)) return -1;
  return static_cast<int>(odstep / RozmiarBloku);
}

[[gnu::noinline]] void* ZeSterty(size_t n) {
  for (;;) {
    if (void* p = std::malloc(n ? n : 1)) return p;
    const std::new_handler h = std::get_new_handler();
    if (!h) throw std::bad_alloc();
    h();
  }
}

thread_local PulaWczytywania* aktywna = nullptr;

}  // namespace

struct PulaWczytywania::Stan {
  int blok = -1;
  char* wolne = nullptr;   // the next piece of the block
  char* koniec = nullptr;  // the block's end
  int64_t przydzielonych = 0;

  size_t Uzyte() const { return static_cast<size_t>(wolne - (koniec - RozmiarBloku)); }
  void Zamknij() const {
    if (blok >= 0) drogowid::Zamknij(static_cast<size_t>(blok), Uzyte(), przydzielonych);
  }
};

PulaWczytywania::PulaWczytywania(size_t bajtyDoWczytania) {
  if (!DROGOWID_PULE || aktywna || bajtyDoWczytania < ProgWielkosci) return;
  stan_ = new Stan;
  aktywna = this;
}

PulaWczytywania::~PulaWczytywania() {
  if (!stan_) return;
  aktywna = nullptr;
  stan_->Zamknij();
  delete stan_;
}

bool PulaWczytywania::NowyBlokPuli(PulaWczytywania& pula) {
  // The pool is off while it asks for a block: the lock may allocate.
  aktywna = nullptr;
  const int nowy = NowyBlok();
  aktywna = &pula;
  if (nowy < 0) return false;
  Stan& s = *pula.stan_;
  s.Zamknij();
  auto* poczatek = static_cast<char*>(AdresBloku(static_cast<size_t>(nowy)));
  s = Stan{nowy, poczatek, poczatek + RozmiarBloku, 0};
  return true;
}

void* PulaWczytywania::Przydziel(size_t n) {
  if (PulaWczytywania* pula = aktywna; pula && n <= NajwiekszyKawalek) {
    n = WGore(std::max<size_t>(n, 1), Wyrownanie);
    Stan& s = *pula->stan_;
    // The common case stays a few instructions: a new block is asked for out of line.
    if (static_cast<size_t>(s.koniec - s.wolne) >= n || NowyBlokPuli(*pula)) {
      void* p = s.wolne;
      s.wolne += n;
      ++s.przydzielonych;
      return p;
    }
  }
  return ZeSterty(n);
}

void PulaWczytywania::Zwolnij(void* p) noexcept {
  if (!p) return;
  const int i = BlokAdresu(p);
  if (i < 0) {
    std::free(p);
    return;
  }
  if (DaneObszaru().bloki[i].zywe.fetch_sub(1, std::memory_order_acq_rel) == 1)
    Oddaj(static_cast<size_t>(i));
}

size_t PulaWczytywania::Zajete() {
  Obszar& o = DaneObszaru();
  std::lock_guard<std::mutex> zamek(o.zamek);
  size_t razem = 0;
  for (size_t i = 0; i < o.blokow; ++i) razem += o.bloki[i].rozmiar;
  return razem;
}

}  // namespace drogowid

#if DROGOWID_PULE
// Every allocation of the program goes through the pools: what a load allocates on its
// thread (records, the texts' characters, small vectors) is cut from the load's blocks,
// everything else comes from the heap. Freeing tells the two apart by address alone.
void* operator new(size_t n) {
  return drogowid::PulaWczytywania::Przydziel(n);
}
void* operator new[](size_t n) {
  return drogowid::PulaWczytywania::Przydziel(n);
}
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  try {
    return drogowid::PulaWczytywania::Przydziel(n);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
  return operator new(n, std::nothrow);
}
void operator delete(void* p) noexcept {
  drogowid::PulaWczytywania::Zwolnij(p);
}
void operator delete[](void* p) noexcept {
  drogowid::PulaWczytywania::Zwolnij(p);
}
void operator delete(void* p, size_t) noexcept {
  drogowid::PulaWczytywania::Zwolnij(p);
}
void operator delete[](void* p, size_t) noexcept {
  drogowid::PulaWczytywania::Zwolnij(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  drogowid::PulaWczytywania::Zwolnij(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  drogowid::PulaWczytywania::Zwolnij(p);
}
#endif
