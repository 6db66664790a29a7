#include "maintenance/SumyKontrolneCab.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "store/Foldery.h"

namespace drogowid {
namespace {

constexpr uint16_t kZarezerwowane = 0x0004;
constexpr uint16_t kPoprzedni = 0x0001;
constexpr uint16_t kNastepny = 0x0002;

class Czytnik {
 public:
  Czytnik(const std::filesystem::path& p, std::string opis) : f_(p, std::ios::binary), opis_(opis) {
    if (!f_) Blad(cp("nie można go otworzyć"));
    f_.seekg(0, std::ios::end);
    rozmiar_ = static_cast<uint64_t>(f_.tellg());
    f_.seekg(0);
  }
  [[noreturn]] void Blad(const std::string& powod) const {
    throw Wyjatek(cp("Archiwum ") + opis_ + cp(" jest uszkodzone: ") + powod + ".");
  }
  void Bajty(void* cel, size_t n) {
    if (n && !f_.read(static_cast<char*>(cel), static_cast<std::streamsize>(n)))
      Blad(cp("kończy się przed końcem zapisu"));
  }
  uint32_t U(int bajtow) {
    unsigned char b[4] = {};
    Bajty(b, static_cast<size_t>(bajtow));
    uint32_t w = 0;
    for (int i = bajtow - 1; i >= 0; --i) w = w << 8 | b[i];
    return w;
  }
  void Pomin(uint64_t n) {
    if (n > rozmiar_ - Pozycja()) Blad(cp("kończy się przed końcem zapisu"));
    f_.seekg(static_cast<std::streamoff>(n), std::ios::cur);
  }
  void PominTekst() {
    for (int i = 0; i < 256; ++i)
      if (U(1) == 0) return;
    Blad(cp("nazwa sąsiedniego archiwum jest za długa"));
  }
  uint64_t Pozycja() { return static_cast<uint64_t>(f_.tellg()); }
  void Idz(uint64_t p) {
    if (p > rozmiar_) Blad(cp("folder danych leży poza plikiem"));
    f_.seekg(static_cast<std::streamoff>(p));
  }

 private:
  std::ifstream f_;
  std::string opis_;
  uint64_t rozmiar_ = 0;
};

uint32_t Suma(const unsigned char* p, size_t n, uint32_t suma) {
  for (size_t i = 0; i + 4 <= n; i += 4)
    suma ^= uint32_t{p[i]} | uint32_t{p[i + 1]} << 8 | uint32_t{p[i + 2]} << 16 |
            uint32_t{p[i + 3]} << 24;
  uint32_t reszta = 0;
  const size_t r = n % 4, k = n - r;
  // The last bytes go in from the highest, as the format's reference sum does.
  for (size_t i = 0; i < r; ++i) reszta |= uint32_t{p[k + i]} << (8 * (r - 1 - i));
  return suma ^ reszta;
}

}  // namespace

void SprawdzSumyKontrolneCab(const std::filesystem::path& archiwum) {
  Czytnik c(archiwum, ZSystemuPlikow(archiwum));
  if (c.U(4) != 0x4643534D) c.Blad(cp("to nie jest archiwum CAB"));
  c.Pomin(20);  // reserved, size, reserved, offset of the files, reserved
  c.Pomin(2);   // version
  const uint32_t folderow = c.U(2);
  c.Pomin(2);  // files
  const uint32_t flagi = c.U(2);
  c.Pomin(4);  // set id, cabinet number
  uint32_t rezerwaFolderu = 0, rezerwaBloku = 0;
  if (flagi & kZarezerwowane) {
    const uint32_t rezerwaNaglowka = c.U(2);
    rezerwaFolderu = c.U(1);
    rezerwaBloku = c.U(1);
    c.Pomin(rezerwaNaglowka);
  }
  if (flagi & kPoprzedni) {
    c.PominTekst();
    c.PominTekst();
  }
  if (flagi & kNastepny) {
    c.PominTekst();
    c.PominTekst();
  }
  struct Folder {
    uint32_t poczatek, blokow;
  };
  std::vector<Folder> foldery;
  for (uint32_t i = 0; i < folderow; ++i) {
    Folder f{c.U(4), c.U(2)};
    c.Pomin(2 + rezerwaFolderu);  // compression
    foldery.push_back(f);
  }
  std::vector<unsigned char> dane(0xFFFF);
  for (size_t i = 0; i < foldery.size(); ++i) {
    c.Idz(foldery[i].poczatek);
    for (uint32_t b = 0; b < foldery[i].blokow; ++b) {
      const uint32_t zapisana = c.U(4);
      unsigned char rozmiary[4];
      c.Bajty(rozmiary, 4);
      const size_t spakowane = rozmiary[0] | rozmiary[1] << 8;
      c.Pomin(rezerwaBloku);
      c.Bajty(dane.data(), spakowane);
      if (zapisana == 0) continue;  // "no checksum"
      if (Suma(rozmiary, 4, Suma(dane.data(), spakowane, 0)) != zapisana)
        c.Blad(cp("zła suma kontrolna bloku ") + std::to_string(b + 1) + cp(" folderu ") +
               std::to_string(i + 1));
    }
  }
}

void WylaczSumyBiblioteki() {
  static std::once_flag raz;
  std::call_once(raz, [] { ::setenv("GCAB_SKIP_CHECKSUM", "1", 0); });
}

}  // namespace drogowid
