#pragma once
// The in-memory byte stream in which persistent objects are written and read.
//
// Every value is little-endian and packed, whatever the host. Reading never trusts the
// bytes: a checked read (ReadBuffer and everything built on it) throws
// BladOdczytuStrumienia when fewer bytes are left than asked; a plain read (Read and
// the raw blocks) takes what is left and leaves the rest of the target unchanged.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/Wyjatek.h"

namespace drogowid {

class TObject;
struct tQpdRecObject;
class Ujscie;
class Zrodlo;

// The stream read error: a value runs past the end of the stream.
class BladOdczytuStrumienia : public Wyjatek {
 public:
  BladOdczytuStrumienia();
};

class tQpdStream final {
 public:
  // Object references nested deeper than this in one stream are refused as damaged.
  static constexpr int MaksymalneZagniezdzenie = 32;
  // Texts longer than this are written in the long form (-1 and a 32-bit length).
  static constexpr int ProgDlugiegoTekstu = 30000;

  tQpdStream() = default;
  explicit tQpdStream(std::string bajty) : bajty_(std::move(bajty)) {}
  // A stream that only writes: its bytes go on to the sink in large pieces, so a big
  // list is never held in memory whole. Oproznij() sends what is still held.
  explicit tQpdStream(Ujscie& ujscie) : ujscie_(&ujscie) {}
  // A stream that only reads: it pulls the bytes from the source in large pieces and
  // keeps only a window of them. Bajty() is that window.
  explicit tQpdStream(Zrodlo& zrodlo) : zrodlo_(&zrodlo) {}
  ~tQpdStream() = default;
  tQpdStream(const tQpdStream&) = delete;
  tQpdStream& operator=(const tQpdStream&) = delete;

  // The memory stream. With a sink, Size() counts every byte written and Bajty() holds
  // only those not yet sent.
  size_t Size() const { return przesuniecie_ + bajty_.size() + ZrodloPozostalo(); }
  size_t Position() const { return przesuniecie_ + pozycja_; }
  // Within what the stream holds (reading from a source: within its window).
  void Seek(size_t pozycja) { pozycja_ = pozycja >= przesuniecie_ ? pozycja - przesuniecie_ : 0; }
  // Moves on n bytes that Dostepne(n) gave.
  void Pomin(size_t n) { pozycja_ += n; }
  // Room for n bytes, so that writing a large list does not copy it while it grows.
  void Reserve(size_t n) { bajty_.reserve(n); }
  size_t Pozostalo() const {
    return (pozycja_ < bajty_.size() ? bajty_.size() - pozycja_ : 0) + ZrodloPozostalo();
  }
  // The next n bytes, held together in memory, or null when fewer are left. Does not
  // move the position.
  const unsigned char* Dostepne(size_t n) {
    if (WOknie(n)) return reinterpret_cast<const unsigned char*>(bajty_.data()) + pozycja_;
    return DostepneZeZrodla(n);
  }
  const std::string& Bajty() const { return bajty_; }
  std::string Zabierz() {
    pozycja_ = 0;
    return std::move(bajty_);
  }

  // Plain read: copies up to n bytes, returns how many. A strict stream refuses a plain
  // read cut short, so a file judged by its structure cannot end inside a raw block.
  size_t Read(void* cel, size_t n);
  void UstawScisly(bool scisly) { scisly_ = scisly; }
  // Checked read: exactly n bytes or BladOdczytuStrumienia.
  void ReadBuffer(void* cel, size_t n) {
    if (WOknie(n)) {
      std::memcpy(cel, bajty_.data() + pozycja_, n);
      pozycja_ += n;
      return;
    }
    CzytajZeZrodla(cel, n);
  }
  void Write(const void* zrodlo, size_t n);
  void Write(std::string_view bajty) { Write(bajty.data(), bajty.size()); }
  void Oproznij();

  // Checked reads of single values.
  uint8_t ReadByte();
  bool ReadBool();  // any non-zero byte is true
  int16_t ReadInt16();
  uint16_t ReadUInt16();
  int32_t ReadInt32();
  int64_t ReadInt64();  // also amounts
  double ReadDouble();  // dates

  void WriteByte(uint8_t v);
  void WriteBool(bool v);
  void WriteInt16(int16_t v);
  void WriteUInt16(uint16_t v);
  void WriteInt32(int32_t v);
  void WriteInt64(int64_t v);
  void WriteDouble(double v);

  // Raw blocks: the elements one after another, read with a plain read, so a block cut
  // short by the end of the stream keeps the old values of what is missing (byte by
  // byte, as the memory copy it stands for).
  // Four blocks that follow one another (an element group of a generic item): one check
  // of the bytes left when the stream holds them all.
  void ReadBlocks(std::span<int32_t> i, std::span<int64_t> c, std::span<bool> b,
                  std::span<double> d);
  void ReadBlock(std::span<int32_t> blok);
  void ReadBlock(std::span<int64_t> blok);
  void ReadBlock(std::span<bool> blok);
  void ReadBlock(std::span<double> blok);
  void ReadBlock(std::span<unsigned char> blok);
  void WriteBlocks(std::span<const int32_t> i, std::span<const int64_t> c, std::span<const bool> b,
                   std::span<const double> d);
  void WriteBlock(std::span<const int32_t> blok);
  void WriteBlock(std::span<const int64_t> blok);
  void WriteBlock(std::span<const bool> blok);
  void WriteBlock(std::span<const double> blok);
  void WriteBlock(std::span<const unsigned char> blok);

  // Counted texts. ReadPChar gives a NUL-terminated copy of exactly the stored length,
  // or null for an empty text; WritePChar writes up to the first NUL, null as empty.
  std::unique_ptr<char[]> ReadPChar();
  std::string ReadString() { return std::string(ReadStringView()); }
  // The next counted text as a view of the stream's own bytes, valid until the next
  // read: a record copies it straight into its own text. Short texts held whole in the
  // window (nearly all of them) are read here, inline.
  // A text ends at its first NUL, as it is written: a record holds what the next write
  // keeps, so a second round through read and write changes nothing.
  std::string_view ReadStringView() {
    if (WOknie(2)) {
      const auto* p = reinterpret_cast<const unsigned char*>(bajty_.data()) + pozycja_;
      const auto krotka = static_cast<int16_t>(p[0] | p[1] << 8);
      if (krotka >= 0 && WOknie(2 + static_cast<size_t>(krotka))) {
        pozycja_ += 2 + static_cast<size_t>(krotka);
        return DoNul({reinterpret_cast<const char*>(p) + 2, static_cast<size_t>(krotka)});
      }
    }
    return DoNul(CzytajTekst());
  }
  void WritePChar(const char* tekst);
  void WriteString(const std::string& tekst);

  // Object references: the class number (0 = none), then the body. Errors raise
  // EqpdException with the store's numbered messages 202 and 203.
  std::unique_ptr<TObject> ReadObject();
  void WriteObject(const TObject* obiekt);

 private:
  static std::string_view DoNul(std::string_view t) {
    if (t.empty()) return t;  // an empty view may have no data at all
    const void* nul = std::memchr(t.data(), '\0', t.size());
    return nul ? t.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - t.data())) : t;
  }
  // The window holds the next n bytes (the common case, checked inline).
  bool WOknie(size_t n) const { return pozycja_ <= bajty_.size() && bajty_.size() - pozycja_ >= n; }
  const unsigned char* DostepneZeZrodla(size_t n);
  void CzytajZeZrodla(void* cel, size_t n);
  // Reads a counted text in any form (long, negative, cut by the window's end).
  std::string_view CzytajTekst();
  // Pulls bytes from the source until n are held past the position (or it ends).
  void Dociagnij(size_t n);
  size_t ZrodloPozostalo() const;
  void ZapiszTekst(std::string_view tekst);

  std::string bajty_;
  size_t pozycja_ = 0;
  int glebokosc_ = 0;
  Ujscie* ujscie_ = nullptr;
  Zrodlo* zrodlo_ = nullptr;
  // The class of the last object read: a list's records are mostly of one class.
  uint16_t ostatniNumer_ = 0;
  const tQpdRecObject* ostatniaKlasa_ = nullptr;
  size_t przesuniecie_ = 0;  // bytes before the window (sent to the sink, or read and dropped)
  bool scisly_ = false;
};

}  // namespace drogowid
