#pragma once
// Memory for the records that reading a large data file creates.
//
// Loading a base of a few hundred thousand records used to spend most of its time in
// the allocator and in page faults: heap blocks for every record and every longer text,
// each page touched first by the kernel (a fresh 4 KB page), then filled. While a
// PulaWczytywania lives, everything its thread allocates with `new` (records, their
// texts' characters, small vectors) is instead cut one piece after another from large
// blocks of its own, advised to the kernel for huge pages: no per-piece header, a page
// fault per 2 MB instead of per 4 KB. The program's operator new and delete go through
// here; freeing tells a block's piece from a heap one by its address alone.
//
// What is cut stays ordinary memory: `delete` works on it as on any other, from any
// thread, at any time; a block goes back to the system when the last piece cut from it
// is freed (and its pool has ended). Memory freed inside a block is not reused, which
// suits records that, once read, mostly live as long as their list.

#include <cstddef>

namespace drogowid {

class PulaWczytywania {
 public:
  // Below this many bytes to read, the pool does nothing: the ordinary heap serves a
  // small file better than a block of huge pages.
  static constexpr size_t ProgWielkosci = size_t{1} << 20;

  // `bajtyDoWczytania`: the size of what is about to be read. A pool already active on
  // this thread makes this one do nothing (nested reads share the outer pool).
  explicit PulaWczytywania(size_t bajtyDoWczytania);
  ~PulaWczytywania();
  PulaWczytywania(const PulaWczytywania&) = delete;
  PulaWczytywania& operator=(const PulaWczytywania&) = delete;

  // n bytes (aligned to 16) from the pool active on this thread, or from the heap.
  static void* Przydziel(size_t n);
  // Frees what Przydziel gave.
  static void Zwolnij(void* p) noexcept;
  // Bytes the pools hold from the system now (for tests and measurements).
  static size_t Zajete();

 private:
  struct Stan;
  // Gives the pool a fresh block; false when the system has none.
  [[gnu::noinline]] static bool NowyBlokPuli(PulaWczytywania& pula);
  Stan* stan_ = nullptr;
};

}  // namespace drogowid
