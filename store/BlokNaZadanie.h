#pragma once
// A fixed-size byte block of a record that is held in memory only while it holds
// something. Callers see an array of N bytes: an absent block reads as N zeros, and
// the first write through a non-const accessor gives it memory (zeroed). So a record
// whose optional block is not in the file costs 8 bytes for it, not N.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include "store/WartoscNaZadanie.h"

namespace drogowid {

template <size_t N>
class BlokNaZadanie {
 public:
  using Tablica = std::array<unsigned char, N>;
  using value_type = unsigned char;
  using iterator = typename Tablica::iterator;
  using const_iterator = typename Tablica::const_iterator;

  BlokNaZadanie() = default;
  BlokNaZadanie(const Tablica& t) : b_(t) {}  // NOLINT: stands for the array
  BlokNaZadanie& operator=(const Tablica& t) {
    b_ = t;
    return *this;
  }

  // The bytes as an array; zeros when absent.
  const Tablica& Odczyt() const { return b_.Odczyt(); }
  operator const Tablica&() const { return Odczyt(); }  // NOLINT: the callers' view
  // The array itself, given memory first when absent.
  Tablica& Wlasny() { return b_.Wlasny(); }
  bool Obecny() const { return b_.Obecny(); }
  // Back to all zeros, without memory.
  void Zwolnij() { b_.Zwolnij(); }

  // Reads the block through `czytaj(cel, n)`, which returns how many bytes it gave; the
  // bytes it did not give are zero. The memory is not zeroed first.
  template <typename F>
  void Wczytaj(F&& czytaj) {
    Tablica& t = b_.WlasnyDoNadpisania();
    const size_t ile = std::min(czytaj(t.data(), N), N);
    std::memset(t.data() + ile, 0, N - ile);
  }

  static constexpr size_t size() { return N; }
  unsigned char& operator[](size_t i) { return Wlasny()[i]; }
  unsigned char operator[](size_t i) const { return Odczyt()[i]; }
  unsigned char* data() { return Wlasny().data(); }
  const unsigned char* data() const { return Odczyt().data(); }
  iterator begin() { return Wlasny().begin(); }
  iterator end() { return Wlasny().end(); }
  const_iterator begin() const { return Odczyt().begin(); }
  const_iterator end() const { return Odczyt().end(); }
  unsigned char& front() { return Wlasny().front(); }
  unsigned char& back() { return Wlasny().back(); }
  unsigned char front() const { return Odczyt().front(); }
  unsigned char back() const { return Odczyt().back(); }
  void fill(unsigned char v) {
    if (v == 0 && !b_.Obecny()) return;
    Wlasny().fill(v);
  }

  friend bool operator==(const BlokNaZadanie& a, const BlokNaZadanie& b) { return a.b_ == b.b_; }
  friend bool operator==(const BlokNaZadanie& a, const Tablica& b) { return a.b_ == b; }

 private:
  WartoscNaZadanie<Tablica> b_;
};

}  // namespace drogowid
