#pragma once
// A member value of a record that is held in memory only while it holds something.
// Callers read a T: an absent value reads as a default T, and the first write (Wlasny,
// the non-const ->, an assignment) gives it memory. So a record whose optional part is
// empty costs 8 bytes for it, not sizeof(T).

#include <memory>

namespace drogowid {

template <typename T>
class WartoscNaZadanie {
 public:
  WartoscNaZadanie() = default;
  WartoscNaZadanie(const T& t) { Wlasny() = t; }  // NOLINT: stands for the value
  WartoscNaZadanie(const WartoscNaZadanie& o) : w_(o.w_ ? std::make_unique<T>(*o.w_) : nullptr) {}
  WartoscNaZadanie(WartoscNaZadanie&&) noexcept = default;
  WartoscNaZadanie& operator=(const WartoscNaZadanie& o) {
    if (this != &o) {
      if (o.w_)
        Wlasny() = *o.w_;
      else
        w_.reset();
    }
    return *this;
  }
  WartoscNaZadanie& operator=(WartoscNaZadanie&&) noexcept = default;
  WartoscNaZadanie& operator=(const T& t) {
    Wlasny() = t;
    return *this;
  }

  // The value; a default T when absent.
  const T& Odczyt() const { return w_ ? *w_ : Domyslna(); }
  operator const T&() const { return Odczyt(); }  // NOLINT: the callers' view
  // The value itself, given memory first when absent.
  T& Wlasny() {
    if (!w_) w_ = std::make_unique<T>();
    return *w_;
  }
  // As Wlasny, but new memory is default-initialised only (for a value about to be
  // overwritten whole, such as an array of bytes).
  T& WlasnyDoNadpisania() {
    if (!w_) w_.reset(new T);
    return *w_;
  }
  const T* operator->() const { return &Odczyt(); }
  T* operator->() { return &Wlasny(); }
  bool Obecny() const { return w_ != nullptr; }
  // Back to the default value, without memory.
  void Zwolnij() { w_.reset(); }

  friend bool operator==(const WartoscNaZadanie& a, const WartoscNaZadanie& b) {
    return a.w_ == b.w_ || a.Odczyt() == b.Odczyt();
  }
  friend bool operator==(const WartoscNaZadanie& a, const T& b) { return a.Odczyt() == b; }

 private:
  static const T& Domyslna() {
    static const T wartosc{};
    return wartosc;
  }

  std::unique_ptr<T> w_;
};

}  // namespace drogowid
