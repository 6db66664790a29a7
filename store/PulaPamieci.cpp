#include "store/PulaPamieci.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#ifndef __has_feature
#define __has_feature(x) 0
#endif

namespace drogowid {
namespace {

// Under the sanitizers every object keeps its own heap block, so that a use after free
// is still caught.
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer) || \
    __has_feature(memory_sanitizer)
constexpr bool PuleWlaczone = false;
#else
constexpr bool PuleWlaczone = true;
#endif

constexpr size_t DuzaStrona = size_t{2} << 20;
constexpr size_t RozmiarBloku = size_t{32} << 20;
constexpr size_t Wyrownanie = 16;
// Larger allocations go to the heap.
constexpr size_t NajwiekszyKawalek = size_t{64} << 10;

uintptr_t Adres(const void* p) {
  return reinterpret_cast<uintptr_t>(p);
}

size_t WGore(size_t n, size_t krok) {
  return (n + krok - 1) / krok * krok;
}

// A block of memory from the system, cut from its start onwards.
struct Blok {
  uintptr_t poczatek = 0;
  size_t rozmiar = 0;         // bytes mapped
  size_t uzyte = 0;           // bytes cut; only the owning pool's thread, while open
  size_t przydzielonych = 0;  // pieces cut; as uzyte
  size_t zwolnionych = 0;     // pieces freed; under the lock
  bool otwarty = true;        // still cut by its pool; under the lock
};

// Every block, sorted by address. Never destroyed: records may be freed at exit.
std::mutex& Zamek() {
  static auto* m = new std::mutex;
  return *m;
}
std::vector<Blok*>& Bloki() {
  static auto* v = new std::vector<Blok*>;
  return *v;
}
std::atomic<size_t> liczbaBlokow{0};

// Under the lock.
Blok* Znajdz(uintptr_t p) {
  auto& v = Bloki();
  auto it = std::upper_bound(v.begin(), v.end(), p,
                             [](uintptr_t a, const Blok* b) { return a < b->poczatek; });
  if (it == v.begin()) return nullptr;
  Blok* b = *(it - 1);
  return p < b->poczatek + b->rozmiar ? b : nullptr;
}

// Under the lock: back to the system.
void Oddaj(Blok* b) {
  auto& v = Bloki();
  v.erase(std::find(v.begin(), v.end(), b));
  liczbaBlokow.store(v.size(), std::memory_order_release);
  ::munmap(reinterpret_cast<void*>(b->poczatek), b->rozmiar);
  delete b;
}

// Under the lock: the pool cuts no more from the block. The untouched huge pages at its
// end go back at once, the rest when the last piece is freed.
void Zamknij(Blok* b) {
  b->otwarty = false;
  if (b->zwolnionych == b->przydzielonych) {
    Oddaj(b);
    return;
  }
  const size_t zostaje = WGore(b->uzyte, DuzaStrona);
  if (zostaje < b->rozmiar) {
    ::munmap(reinterpret_cast<void*>(b->poczatek + zostaje), b->rozmiar - zostaje);
    b->rozmiar = zostaje;
  }
}

Blok* NowyBlok() {
  // Aligned to a huge page, so that the kernel can back it with huge pages.
  void* p = ::mmap(nullptr, RozmiarBloku + DuzaStrona, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  const uintptr_t a = Adres(p);
  const uintptr_t poczatek = WGore(a, DuzaStrona);
  const uintptr_t koniec = a + RozmiarBloku + DuzaStrona;
  if (poczatek > a) ::munmap(p, poczatek - a);
  if (koniec > poczatek + RozmiarBloku)
    ::munmap(reinterpret_cast<void*>(poczatek + RozmiarBloku), koniec - poczatek - RozmiarBloku);
  ::madvise(reinterpret_cast<void*>(poczatek), RozmiarBloku, MADV_HUGEPAGE);
  auto* b = new Blok;
  b->poczatek = poczatek;
  b->rozmiar = RozmiarBloku;
  std::lock_guard<std::mutex> zamek(Zamek());
  auto& v = Bloki();
  v.insert(std::upper_bound(v.begin(), v.end(), poczatek,
                            [](uintptr_t x, const Blok* y) { return x < y->poczatek; }),
           b);
  liczbaBlokow.store(v.size(), std::memory_order_release);
  return b;
}

thread_local PulaWczytywania* aktywna = nullptr;

}  // namespace

struct PulaWczytywania::Stan {
  Blok* biezacy = nullptr;
};

PulaWczytywania::PulaWczytywania(size_t bajtyDoWczytania) {
  if (!PuleWlaczone || aktywna || bajtyDoWczytania < ProgWielkosci) return;
  stan_ = new Stan;
  aktywna = this;
}

PulaWczytywania::~PulaWczytywania() {
  if (!stan_) return;
  aktywna = nullptr;
  if (stan_->biezacy) {
    std::lock_guard<std::mutex> zamek(Zamek());
    Zamknij(stan_->biezacy);
  }
  delete stan_;
}

void* PulaWczytywania::Przydziel(size_t n) {
  if (PulaWczytywania* pula = aktywna; pula && n <= NajwiekszyKawalek) {
    n = WGore(std::max<size_t>(n, 1), Wyrownanie);
    Stan& s = *pula->stan_;
    if (!s.biezacy || s.biezacy->rozmiar - s.biezacy->uzyte < n) {
      Blok* nowy = NowyBlok();
      if (nowy) {
        if (s.biezacy) {
          std::lock_guard<std::mutex> zamek(Zamek());
          Zamknij(s.biezacy);
        }
        s.biezacy = nowy;
      }
    }
    if (Blok* b = s.biezacy; b && b->rozmiar - b->uzyte >= n) {
      void* p = reinterpret_cast<void*>(b->poczatek + b->uzyte);
      b->uzyte += n;
      ++b->przydzielonych;
      return p;
    }
  }
  return ::operator new(n);
}

void PulaWczytywania::Zwolnij(void* p) noexcept {
  if (!p) return;
  if (liczbaBlokow.load(std::memory_order_acquire) != 0) {
    std::lock_guard<std::mutex> zamek(Zamek());
    if (Blok* b = Znajdz(Adres(p))) {
      ++b->zwolnionych;
      if (!b->otwarty && b->zwolnionych == b->przydzielonych) Oddaj(b);
      return;
    }
  }
  ::operator delete(p);
}

size_t PulaWczytywania::Zajete() {
  std::lock_guard<std::mutex> zamek(Zamek());
  size_t razem = 0;
  for (const Blok* b : Bloki()) razem += b->rozmiar;
  return razem;
}

}  // namespace drogowid
