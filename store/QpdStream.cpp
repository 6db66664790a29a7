#include "store/QpdStream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "store/QpdList.h"
#include "store/RejestrKlas.h"
#include "store/ZapisPliku.h"

namespace drogowid {
namespace {

template <typename U>
U ZBajtowLE(const unsigned char* p) {
  U v = 0;
  for (size_t i = 0; i < sizeof(U); ++i) v |= static_cast<U>(static_cast<U>(p[i]) << (8 * i));
  return v;
}

template <typename U>
void DoBajtowLE(U v, unsigned char* p) {
  for (size_t i = 0; i < sizeof(U); ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Byte form of one element of a raw block, and back.
template <typename T>
struct Element;
template <>
struct Element<int32_t> {
  static constexpr size_t W = 4;
  static void Do(int32_t v, unsigned char* p) { DoBajtowLE(static_cast<uint32_t>(v), p); }
  static int32_t Z(const unsigned char* p) { return static_cast<int32_t>(ZBajtowLE<uint32_t>(p)); }
};
template <>
struct Element<int64_t> {
  static constexpr size_t W = 8;
  static void Do(int64_t v, unsigned char* p) { DoBajtowLE(static_cast<uint64_t>(v), p); }
  static int64_t Z(const unsigned char* p) { return static_cast<int64_t>(ZBajtowLE<uint64_t>(p)); }
};
template <>
struct Element<double> {
  static constexpr size_t W = 8;
  static void Do(double v, unsigned char* p) { DoBajtowLE(std::bit_cast<uint64_t>(v), p); }
  static double Z(const unsigned char* p) { return std::bit_cast<double>(ZBajtowLE<uint64_t>(p)); }
};
template <>
struct Element<bool> {
  static constexpr size_t W = 1;
  static void Do(bool v, unsigned char* p) { *p = v ? 1 : 0; }
  static bool Z(const unsigned char* p) { return *p != 0; }
};
template <>
struct Element<unsigned char> {
  static constexpr size_t W = 1;
  static void Do(unsigned char v, unsigned char* p) { *p = v; }
  static unsigned char Z(const unsigned char* p) { return *p; }
};

}  // namespace

namespace {
// Bytes held between the stream and its sink or source.
constexpr size_t PorcjaUjscia = 1 << 20;
}  // namespace

BladOdczytuStrumienia::BladOdczytuStrumienia() : Wyjatek(cp("Błąd odczytu strumienia")) {}

size_t tQpdStream::ZrodloPozostalo() const {
  return zrodlo_ ? zrodlo_->Pozostalo() : 0;
}

void tQpdStream::Dociagnij(size_t n) {
  if (!zrodlo_ || (pozycja_ <= bajty_.size() && bajty_.size() - pozycja_ >= n)) return;
  // Drop what was read, then fill the window up to at least n bytes.
  const size_t zuzyte = std::min(pozycja_, bajty_.size());
  bajty_.erase(0, zuzyte);
  przesuniecie_ += zuzyte;
  pozycja_ -= zuzyte;
  const size_t cel = std::max(n, PorcjaUjscia);
  while (bajty_.size() - pozycja_ < n && zrodlo_->Pozostalo() > 0) {
    const size_t bylo = bajty_.size();
    const size_t chce = std::min(cel - (bylo - pozycja_), zrodlo_->Pozostalo());
    bajty_.resize(bylo + chce);
    const size_t ile = zrodlo_->Czytaj(bajty_.data() + bylo, chce);
    bajty_.resize(bylo + ile);
    if (ile == 0) break;
  }
}

const unsigned char* tQpdStream::DostepneZeZrodla(size_t n) {
  Dociagnij(n);
  if (pozycja_ > bajty_.size() || bajty_.size() - pozycja_ < n) return nullptr;
  return reinterpret_cast<const unsigned char*>(bajty_.data()) + pozycja_;
}

size_t tQpdStream::Read(void* cel, size_t n) {
  Dociagnij(n);
  const size_t ile = pozycja_ >= bajty_.size() ? 0 : std::min(n, bajty_.size() - pozycja_);
  if (scisly_ && ile < n) throw BladOdczytuStrumienia();
  if (ile == 0) return 0;
  std::memcpy(cel, bajty_.data() + pozycja_, ile);
  pozycja_ += ile;
  return ile;
}

void tQpdStream::CzytajZeZrodla(void* cel, size_t n) {
  if (n > Pozostalo() || Read(cel, n) != n) throw BladOdczytuStrumienia();
}

void tQpdStream::Oproznij() {
  if (!ujscie_ || bajty_.empty()) return;
  ujscie_->Zapisz(bajty_.data(), bajty_.size());
  przesuniecie_ += bajty_.size();
  bajty_.clear();
  pozycja_ = 0;
}

void tQpdStream::Write(const void* zrodlo, size_t n) {
  if (n == 0) return;
  if (pozycja_ == bajty_.size()) {
    if (ujscie_ && bajty_.size() + n > PorcjaUjscia) {
      Oproznij();
      if (n >= PorcjaUjscia) {
        ujscie_->Zapisz(static_cast<const char*>(zrodlo), n);
        przesuniecie_ += n;
        return;
      }
      if (bajty_.capacity() < PorcjaUjscia) bajty_.reserve(PorcjaUjscia);
    }
    bajty_.append(static_cast<const char*>(zrodlo), n);
    pozycja_ += n;
    return;
  }
  if (pozycja_ > bajty_.size()) bajty_.resize(pozycja_, '\0');
  const size_t nadpisz = std::min(n, bajty_.size() - pozycja_);
  std::memcpy(bajty_.data() + pozycja_, zrodlo, nadpisz);
  bajty_.append(static_cast<const char*>(zrodlo) + nadpisz, n - nadpisz);
  pozycja_ += n;
}

namespace {
template <typename T>
T CzytajWartosc(tQpdStream& s) {
  unsigned char b[Element<T>::W];
  s.ReadBuffer(b, sizeof b);
  return Element<T>::Z(b);
}
template <typename T>
void ZapiszWartosc(tQpdStream& s, T v) {
  unsigned char b[Element<T>::W];
  Element<T>::Do(v, b);
  s.Write(b, sizeof b);
}
}  // namespace

uint8_t tQpdStream::ReadByte() {
  return CzytajWartosc<unsigned char>(*this);
}
bool tQpdStream::ReadBool() {
  return CzytajWartosc<bool>(*this);
}
int16_t tQpdStream::ReadInt16() {
  return static_cast<int16_t>(ReadUInt16());
}
uint16_t tQpdStream::ReadUInt16() {
  unsigned char b[2];
  ReadBuffer(b, 2);
  return ZBajtowLE<uint16_t>(b);
}
int32_t tQpdStream::ReadInt32() {
  return CzytajWartosc<int32_t>(*this);
}
int64_t tQpdStream::ReadInt64() {
  return CzytajWartosc<int64_t>(*this);
}
double tQpdStream::ReadDouble() {
  return CzytajWartosc<double>(*this);
}

void tQpdStream::WriteByte(uint8_t v) {
  ZapiszWartosc<unsigned char>(*this, v);
}
void tQpdStream::WriteBool(bool v) {
  ZapiszWartosc<bool>(*this, v);
}
void tQpdStream::WriteInt16(int16_t v) {
  WriteUInt16(static_cast<uint16_t>(v));
}
void tQpdStream::WriteUInt16(uint16_t v) {
  unsigned char b[2];
  DoBajtowLE(v, b);
  Write(b, 2);
}
void tQpdStream::WriteInt32(int32_t v) {
  ZapiszWartosc<int32_t>(*this, v);
}
void tQpdStream::WriteInt64(int64_t v) {
  ZapiszWartosc<int64_t>(*this, v);
}
void tQpdStream::WriteDouble(double v) {
  ZapiszWartosc<double>(*this, v);
}

namespace {

// Whether a block's memory is already its byte form (numbers on a little-endian host).
template <typename T>
constexpr bool JakWPamieci = std::endian::native == std::endian::little &&
                             sizeof(T) == Element<T>::W && !std::is_same_v<T, bool>;

template <typename T>
size_t RozmiarBloku(std::span<T> blok) {
  return blok.size() * Element<std::remove_const_t<T>>::W;
}

// Fills the block from bytes known to hold it; the bytes after it.
template <typename T>
const unsigned char* ZBajtow(std::span<T> blok, const unsigned char* p) {
  constexpr size_t W = Element<T>::W;
  if constexpr (JakWPamieci<T>)
    std::memcpy(blok.data(), p, blok.size() * W);
  else
    for (size_t i = 0; i < blok.size(); ++i) blok[i] = Element<T>::Z(p + i * W);
  return p + blok.size() * W;
}

template <typename T>
void CzytajBlok(tQpdStream& s, std::span<T> blok) {
  constexpr size_t W = Element<T>::W;
  const size_t rozmiar = RozmiarBloku(blok);
  if (const unsigned char* p = s.Dostepne(rozmiar)) {
    ZBajtow(blok, p);
    s.Pomin(rozmiar);
    return;
  }
  // Cut short: what is missing keeps its old bytes, as a plain memory copy would.
  std::string bufor(rozmiar, '\0');
  auto* b = reinterpret_cast<unsigned char*>(bufor.data());
  for (size_t i = 0; i < blok.size(); ++i) Element<T>::Do(blok[i], b + i * W);
  s.Read(b, rozmiar);
  for (size_t i = 0; i < blok.size(); ++i) blok[i] = Element<T>::Z(b + i * W);
}

// The block's byte form into p; the bytes after it.
template <typename T>
unsigned char* DoBajtow(std::span<const T> blok, unsigned char* p) {
  constexpr size_t W = Element<T>::W;
  if constexpr (JakWPamieci<T>)
    std::memcpy(p, blok.data(), blok.size() * W);
  else
    for (size_t i = 0; i < blok.size(); ++i) Element<T>::Do(blok[i], p + i * W);
  return p + blok.size() * W;
}

template <typename T>
void ZapiszBlok(tQpdStream& s, std::span<const T> blok) {
  constexpr size_t W = Element<T>::W;
  if constexpr (JakWPamieci<T>) {
    s.Write(blok.data(), blok.size() * W);
  } else {
    unsigned char b[256 * W];
    for (size_t i = 0; i < blok.size(); i += 256) {
      const auto kawalek = blok.subspan(i, std::min<size_t>(256, blok.size() - i));
      s.Write(b, static_cast<size_t>(DoBajtow(kawalek, b) - b));
    }
  }
}

}  // namespace

void tQpdStream::ReadBlock(std::span<int32_t> blok) {
  CzytajBlok(*this, blok);
}
void tQpdStream::ReadBlock(std::span<int64_t> blok) {
  CzytajBlok(*this, blok);
}
void tQpdStream::ReadBlock(std::span<bool> blok) {
  CzytajBlok(*this, blok);
}
void tQpdStream::ReadBlock(std::span<double> blok) {
  CzytajBlok(*this, blok);
}
void tQpdStream::ReadBlock(std::span<unsigned char> blok) {
  Read(blok.data(), blok.size());
}
void tQpdStream::ReadBlocks(std::span<int32_t> i, std::span<int64_t> c, std::span<bool> b,
                            std::span<double> d) {
  const size_t rozmiar = RozmiarBloku(i) + RozmiarBloku(c) + RozmiarBloku(b) + RozmiarBloku(d);
  if (const unsigned char* p = Dostepne(rozmiar)) {
    ZBajtow(d, ZBajtow(b, ZBajtow(c, ZBajtow(i, p))));
    Pomin(rozmiar);
    return;
  }
  ReadBlock(i);
  ReadBlock(c);
  ReadBlock(b);
  ReadBlock(d);
}
void tQpdStream::WriteBlocks(std::span<const int32_t> i, std::span<const int64_t> c,
                             std::span<const bool> b, std::span<const double> d) {
  const size_t rozmiar = RozmiarBloku(i) + RozmiarBloku(c) + RozmiarBloku(b) + RozmiarBloku(d);
  unsigned char bufor[1024];
  if (rozmiar > sizeof bufor) {
    WriteBlock(i);
    WriteBlock(c);
    WriteBlock(b);
    WriteBlock(d);
    return;
  }
  // A generic item's group in one piece.
  DoBajtow(d, DoBajtow(b, DoBajtow(c, DoBajtow(i, bufor))));
  Write(bufor, rozmiar);
}
void tQpdStream::WriteBlock(std::span<const int32_t> blok) {
  ZapiszBlok(*this, blok);
}
void tQpdStream::WriteBlock(std::span<const int64_t> blok) {
  ZapiszBlok(*this, blok);
}
void tQpdStream::WriteBlock(std::span<const bool> blok) {
  ZapiszBlok(*this, blok);
}
void tQpdStream::WriteBlock(std::span<const double> blok) {
  ZapiszBlok(*this, blok);
}
void tQpdStream::WriteBlock(std::span<const unsigned char> blok) {
  Write(blok.data(), blok.size());
}

std::string_view tQpdStream::CzytajTekst() {
  const int16_t krotka = ReadInt16();
  int64_t dlugosc = 0;
  if (krotka > 0) {
    dlugosc = krotka;
  } else if (krotka == -1) {
    dlugosc = ReadInt32();
    // A negative length cannot come from a writer: the stream is damaged.
    if (dlugosc < 0) throw BladOdczytuStrumienia();
  } else {
    return {};
  }
  const auto n = static_cast<size_t>(dlugosc);
  // Checked against the bytes left before anything is allocated.
  if (!WOknie(n) && static_cast<uint64_t>(dlugosc) > Pozostalo()) throw BladOdczytuStrumienia();
  const unsigned char* p = Dostepne(n);
  if (!p) throw BladOdczytuStrumienia();
  pozycja_ += n;
  return {reinterpret_cast<const char*>(p), n};
}

void tQpdStream::ZapiszTekst(std::string_view tekst) {
  if (const void* nul = std::memchr(tekst.data(), '\0', tekst.size()))
    tekst = tekst.substr(0, static_cast<size_t>(static_cast<const char*>(nul) - tekst.data()));
  if (tekst.size() > static_cast<size_t>(ProgDlugiegoTekstu)) {
    WriteInt16(-1);
    WriteInt32(static_cast<int32_t>(tekst.size()));
    Write(tekst);
    return;
  }
  // A short text goes out with its length in one piece.
  unsigned char b[2 + 256];
  DoBajtowLE(static_cast<uint16_t>(tekst.size()), b);
  if (tekst.size() > sizeof b - 2) {
    Write(b, 2);
    Write(tekst);
    return;
  }
  if (!tekst.empty()) std::memcpy(b + 2, tekst.data(), tekst.size());
  Write(b, 2 + tekst.size());
}

std::unique_ptr<char[]> tQpdStream::ReadPChar() {
  const std::string_view t = ReadStringView();
  if (t.empty()) return nullptr;
  auto wynik = std::make_unique<char[]>(t.size() + 1);
  std::memcpy(wynik.get(), t.data(), t.size());
  wynik[t.size()] = '\0';
  return wynik;
}

void tQpdStream::WritePChar(const char* tekst) {
  ZapiszTekst(tekst ? std::string_view(tekst) : std::string_view());
}

void tQpdStream::WriteString(const std::string& tekst) {
  ZapiszTekst(tekst);
}

namespace {

std::string Komunikat202(int numer) {
  return cp("202: Próba obsługi niezarejestrowanego typu numer ") + std::to_string(numer) + ".";
}

std::string Komunikat203(const std::string& nazwa) {
  return cp("203: Nie można odczytać ze strumienia typu ") + nazwa + ".";
}

}  // namespace

std::unique_ptr<TObject> tQpdStream::ReadObject() {
  const uint16_t numer = ReadUInt16();
  if (numer == 0) return nullptr;
  if (numer != ostatniNumer_) {
    const tQpdRecObject* nowa = FindClassByNumber(numer);
    if (!nowa) throw EqpdException(Komunikat202(numer));
    ostatniaKlasa_ = nowa;
    ostatniNumer_ = numer;
  }
  const tQpdRecObject* klasa = ostatniaKlasa_;
  if (klasa->Rodzaj == RodzajKlasy::Inny || !klasa->Utworz)
    throw EqpdException(Komunikat203(klasa->Nazwa));
  // Objects inside lists inside objects: a damaged stream must not recurse without
  // bound (a car holds lists of records, which could hold cars...).
  if (glebokosc_ >= MaksymalneZagniezdzenie) throw BladOdczytuStrumienia();
  std::unique_ptr<TObject> obiekt = klasa->Utworz();
  ++glebokosc_;
  try {
    if (klasa->Rodzaj == RodzajKlasy::Obiekt)
      static_cast<tQpdObject&>(*obiekt).Load(*this);
    else
      static_cast<tQpdList&>(*obiekt).ReadFromStream(*this);
  } catch (...) {
    --glebokosc_;
    throw;
  }
  --glebokosc_;
  return obiekt;
}

void tQpdStream::WriteObject(const TObject* obiekt) {
  if (!obiekt) {
    WriteUInt16(0);
    return;
  }
  const tQpdRecObject* klasa = FindClassOf(*obiekt);
  if (!klasa) {
    // An unregistered class has no number to show.
    const std::string tekst = Komunikat202(0);
    Potwierdz(tekst);
    throw EqpdException(tekst);
  }
  if (klasa->Rodzaj == RodzajKlasy::Inny) throw EqpdException(Komunikat203(klasa->Nazwa));
  WriteUInt16(static_cast<uint16_t>(klasa->Number));
  if (klasa->Rodzaj == RodzajKlasy::Obiekt)
    static_cast<const tQpdObject&>(*obiekt).Store(*this);
  else
    const_cast<tQpdList&>(static_cast<const tQpdList&>(*obiekt)).WriteToStream(*this);
}

}  // namespace drogowid
