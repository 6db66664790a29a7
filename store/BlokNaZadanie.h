#pragma once
// A fixed-size byte block of a record that is held in memory only while it holds
// something. Callers see an array of N bytes: an absent block reads as N zeros, and
// the first write through a non-const accessor gives it memory (zeroed). So a record
// whose optional block is not in the file costs 8 bytes for it, not N.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <memory>

namespace drogowid {

template <size_t N>
class BlokNaZadanie {
 public:
  using Tablica = std::array<unsigned char, N>;
  using value_type = unsigned char;
  using iterator = typename Tablica::iterator;
  using const_iterator = typename Tablica::const_iterator;

  BlokNaZadanie() = default;
  BlokNaZadanie(const Tablica& t) { Wlasny() = t; }  // NOLINT: stands for the array
  BlokNaZadanie(const BlokNaZadanie& o) : b_(o.b_ ? std::make_unique<Tablica>(*o.b_) : nullptr) {}
  BlokNaZadanie(BlokNaZadanie&&) noexcept = default;
  BlokNaZadanie& operator=(const BlokNaZadanie& o) {
    if (this != &o) {
      if (o.b_)
        Wlasny() = *o.b_;
      else
        b_.reset();
    }
    return *this;
  }
  BlokNaZadanie& operator=(BlokNaZadanie&&) noexcept = default;
  BlokNaZadanie& operator=(const Tablica& t) {
    Wlasny() = t;
    return *this;
  }

  // The bytes as an array; zeros when absent.
  const Tablica& Odczyt() const { return b_ ? *b_ : Zera(); }
  operator const Tablica&() const { return Odczyt(); }  // NOLINT: the callers' view
  // The array itself, given memory first when absent.
  Tablica& Wlasny() {
    if (!b_) b_ = std::make_unique<Tablica>();
    return *b_;
  }
  bool Obecny() const { return b_ != nullptr; }
  // Back to all zeros, without memory.
  void Zwolnij() { b_.reset(); }

  // Reads the block through `czytaj(cel, n)`, which returns how many bytes it gave; the
  // bytes it did not give are zero. The memory is not zeroed first.
  template <typename F>
  void Wczytaj(F&& czytaj) {
    if (!b_) b_.reset(new Tablica);  // left uninitialised: overwritten below
    const size_t ile = std::min(czytaj(b_->data(), N), N);
    std::memset(b_->data() + ile, 0, N - ile);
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
    if (v == 0 && !b_) return;
    Wlasny().fill(v);
  }

  friend bool operator==(const BlokNaZadanie& a, const BlokNaZadanie& b) {
    return a.b_ == b.b_ || a.Odczyt() == b.Odczyt();
  }
  friend bool operator==(const BlokNaZadanie& a, const Tablica& b) { return a.Odczyt() == b; }

 private:
  static const Tablica& Zera() {
    static const Tablica zera{};
    return zera;
  }

  std::unique_ptr<Tablica> b_;
};

}  // namespace drogowid
