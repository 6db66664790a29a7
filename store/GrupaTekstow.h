#pragma once
// The texts of one element group of a generic item (Str, MStr, BStr): N texts indexed
// from 0, each an ordinary std::string to its callers.
//
// Most elements of a record are empty (a trip uses 4 of its 11 texts, a car a handful
// of its 251), so the group holds a pointer per element and a string only for an element
// that has been given one: 8 bytes for an empty text instead of 32. Reading an empty
// element of a const group gives a shared empty string; the non-const operator[] gives
// the element its own string first, which then lives as long as the group (so a
// reference to it stays valid, as with an array).

#include <array>
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace drogowid {

template <size_t N>
class GrupaTekstow {
  template <typename Grupa, typename Wartosc>
  class Iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = std::string;
    using difference_type = std::ptrdiff_t;
    using pointer = Wartosc*;
    using reference = Wartosc&;

    Iterator() = default;
    Iterator(Grupa* g, size_t i) : g_(g), i_(i) {}
    reference operator*() const { return (*g_)[i_]; }
    pointer operator->() const { return &(*g_)[i_]; }
    Iterator& operator++() {
      ++i_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator stary = *this;
      ++i_;
      return stary;
    }
    friend bool operator==(const Iterator& a, const Iterator& b) { return a.i_ == b.i_; }

   private:
    Grupa* g_ = nullptr;
    size_t i_ = 0;
  };

 public:
  using value_type = std::string;
  using iterator = Iterator<GrupaTekstow, std::string>;
  using const_iterator = Iterator<const GrupaTekstow, const std::string>;

  GrupaTekstow() = default;
  GrupaTekstow(const GrupaTekstow& inna) {
    for (size_t i = 0; i < N; ++i)
      if (inna.t_[i] && !inna.t_[i]->empty()) t_[i] = Nowy(*inna.t_[i]);
  }
  GrupaTekstow(GrupaTekstow&& inna) noexcept : t_(inna.t_) { inna.t_.fill(nullptr); }
  // Element by element, as an array: references to this group's texts stay valid.
  GrupaTekstow& operator=(const GrupaTekstow& inna) {
    if (this != &inna)
      for (size_t i = 0; i < N; ++i) Ustaw(i, inna[i]);
    return *this;
  }
  GrupaTekstow& operator=(GrupaTekstow&& inna) noexcept {
    if (this != &inna)
      for (size_t i = 0; i < N; ++i) {
        if (inna.t_[i])
          Ustaw(i, std::move(*inna.t_[i]));
        else if (t_[i])
          t_[i]->clear();
      }
    return *this;
  }
  ~GrupaTekstow() {
    for (std::string* t : t_) Usun(t);
  }

  static constexpr size_t size() { return N; }
  std::string& operator[](size_t i) {
    std::string*& t = t_[i];
    if (!t) t = Nowy(std::string());
    return *t;
  }
  const std::string& operator[](size_t i) const { return t_[i] ? *t_[i] : Pusty(); }
  std::string& at(size_t i) { return (*this)[Sprawdzony(i)]; }
  const std::string& at(size_t i) const { return (*this)[Sprawdzony(i)]; }

  iterator begin() { return {this, 0}; }
  iterator end() { return {this, N}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, N}; }

  // Gives element i the text; an empty text takes no memory unless the element already
  // has a string.
  template <typename T>
  void Ustaw(size_t i, T&& tekst) {
    std::string*& t = t_[i];
    if (t)
      *t = std::forward<T>(tekst);
    else if (!std::string_view(tekst).empty())
      t = Nowy(std::forward<T>(tekst));
  }
  void fill(const std::string& tekst) {
    for (size_t i = 0; i < N; ++i) Ustaw(i, tekst);
  }

  friend bool operator==(const GrupaTekstow& a, const GrupaTekstow& b) {
    for (size_t i = 0; i < N; ++i)
      if (a[i] != b[i]) return false;
    return true;
  }

 private:
  template <typename T>
  static std::string* Nowy(T&& tekst) {
    return new std::string(std::forward<T>(tekst));
  }
  static void Usun(std::string* t) noexcept { delete t; }
  static const std::string& Pusty() {
    static const std::string pusty;
    return pusty;
  }
  static size_t Sprawdzony(size_t i) {
    if (i >= N) throw std::out_of_range("GrupaTekstow::at");
    return i;
  }

  std::array<std::string*, N> t_{};
};

}  // namespace drogowid
