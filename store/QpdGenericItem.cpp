/*
 * Reads, writes, exports, compares and copies generic items, whose base, mega and big variants
 * each hold five parallel groups of texts, integers, amounts, flags and dates. Every helper here
 * works on one set of five groups. A derived class runs the base call first and then the same
 * helper on its own M or B groups, which keeps the stream order, export columns and titles in
 * step. Field dumps go to an OdbiorcaPol as five records per set of groups.
 */
#include "store/QpdGenericItem.h"

#include <cstdlib>
#include <span>

#include "base/Daty.h"
#include "base/Teksty.h"
#include "store/Foldery.h"
#include "store/QpdList.h"
#include "store/QpdStream.h"
#include "store/ZapisPliku.h"

namespace drogowid {
namespace {

// Reads the N texts first and then the four value arrays in one ReadBlocks call, the same order
// ZapiszGrupe writes; changing only one of the two breaks every stored file.
template <size_t N>
void WczytajGrupe(tQpdStream& s, GrupaTekstow<N>& str, std::array<int32_t, N>& i,
                  std::array<int64_t, N>& c, std::array<bool, N>& b, std::array<double, N>& d) {
  for (size_t k = 0; k < N; ++k) str.Ustaw(k, s.ReadStringView());
  s.ReadBlocks(i, c, b, d);
}

template <size_t N>
void ZapiszGrupe(tQpdStream& s, const GrupaTekstow<N>& str, const std::array<int32_t, N>& i,
                 const std::array<int64_t, N>& c, const std::array<bool, N>& b,
                 const std::array<double, N>& d) {
  for (const auto& t : str) s.WriteString(t);
  s.WriteBlocks(i, c, b, d);
}

template <size_t N>
void EksportujGrupe(std::string& w, char sep, const GrupaTekstow<N>& str,
                    const std::array<int32_t, N>& i, const std::array<int64_t, N>& c,
                    const std::array<bool, N>& b, const std::array<double, N>& d) {
  // Every element, empty or not, is followed by the separator, so a row has 5×N fields and ends
  // with a separator. Zero integers and false flags become empty fields, true flags "tak".
  for (const auto& t : str) (w += t) += sep;
  for (auto v : i) {
    if (v) w += std::to_string(v);
    w += sep;
  }
  for (auto v : c) (w += EksportKwoty(v)) += sep;
  for (auto v : b) {
    if (v) w += "tak";
    w += sep;
  }
  for (auto v : d) (w += EksportDaty(v)) += sep;
}

// Names the columns in the order EksportujGrupe writes them: all texts, then all integers, and so
// on, each kind numbered from 0. For n = 11 and no prefix this gives s0..s10, i0..i10, c0..c10,
// b0..b10, d0..d10; the mega group with "M" gives Ms0..Ms250 and so on.
void TytulyGrupy(std::string& w, char sep, const char* przedrostek, size_t n) {
  for (const char* etykieta : {"s", "i", "c", "b", "d"})
    for (size_t k = 0; k < n; ++k) (((w += przedrostek) += etykieta) += std::to_string(k)) += sep;
}

template <size_t N>
bool RowneGrupy(const GrupaTekstow<N>& s1, const std::array<int32_t, N>& i1,
                const std::array<int64_t, N>& c1, const std::array<bool, N>& b1,
                const std::array<double, N>& d1, const GrupaTekstow<N>& s2,
                const std::array<int32_t, N>& i2, const std::array<int64_t, N>& c2,
                const std::array<bool, N>& b2, const std::array<double, N>& d2) {
  for (size_t k = 0; k < N; ++k)
    if (!TenSamTekst(s1[k], s2[k])) return false;
  return i1 == i2 && c1 == c2 && b1 == b2 && d1 == d2;
}

// "0" to "250": the element names of every group, made once (a dump of a large base
// names millions of elements).
const std::array<std::string, tQpdMegaItem::RozmiarM>& NazwyIndeksow() {
  // Sized for the largest group (251 elements), so PodajGrupe can index it for any N up to that.
  static const auto nazwy = [] {
    std::array<std::string, tQpdMegaItem::RozmiarM> n;
    for (size_t k = 0; k < n.size(); ++k) n[k] = std::to_string(k);
    return n;
  }();
  return nazwy;
}

template <size_t N>
void PodajGrupe(OdbiorcaPol& o, const char* przedrostek, const GrupaTekstow<N>& str,
                const std::array<int32_t, N>& i, const std::array<int64_t, N>& c,
                const std::array<bool, N>& b, const std::array<double, N>& d) {
  const std::string p = przedrostek;
  const auto& nazwy = NazwyIndeksow();
  // Each kind becomes its own record, named by the prefix plus Str, Int, Cur, Bool or Date, with
  // its elements named by index; for example "MInt" holds elements 0 to 250.
  o.PoczatekRekordu(p + "Str");
  for (size_t k = 0; k < N; ++k) o.Tekst(nazwy[k], str[k]);
  o.KoniecRekordu();
  o.PoczatekRekordu(p + "Int");
  for (size_t k = 0; k < N; ++k) o.Liczba(nazwy[k], i[k]);
  o.KoniecRekordu();
  o.PoczatekRekordu(p + "Cur");
  for (size_t k = 0; k < N; ++k) o.Kwota(nazwy[k], c[k]);
  o.KoniecRekordu();
  o.PoczatekRekordu(p + "Bool");
  for (size_t k = 0; k < N; ++k) o.Flaga(nazwy[k], b[k]);
  o.KoniecRekordu();
  o.PoczatekRekordu(p + "Date");
  for (size_t k = 0; k < N; ++k) o.Data(nazwy[k], d[k]);
  o.KoniecRekordu();
}

}  // namespace

std::string EksportKwoty(int64_t kwota) {
  // Cur values are in 1/10000 zł: dividing by 100 gives grosze, and the remainder is the part
  // below a grosz. Example: 12350 gives 123 grosze with remainder 50; 123 is odd, so it becomes
  // 124, written "1", separator, "24". Amounts that round to zero grosze, such as 50 or -49, give
  // an empty field.
  if (kwota == 0) return {};
  // To whole grosze, halves to even.
  const bool ujemna = kwota < 0;
  // Taking the magnitude in unsigned arithmetic keeps the most negative int64_t from overflowing.
  const uint64_t m = ujemna ? 0 - static_cast<uint64_t>(kwota) : static_cast<uint64_t>(kwota);
  uint64_t grosze = m / 100;
  const uint64_t reszta = m % 100;
  if (reszta > 50 || (reszta == 50 && grosze % 2 == 1)) ++grosze;
  if (grosze == 0) return {};
  std::string w = ujemna ? "-" : "";
  w += std::to_string(grosze / 100);
  const unsigned g = static_cast<unsigned>(grosze % 100);
  if (g) {
    w += SeparatorDziesietny;
    // The tens digit is always written and the units digit only when it is non-zero: 1 grosz gives
    // "0", separator, "01"; 10 grosze give "0", separator, "1".
    w += static_cast<char>('0' + g / 10);
    if (g % 10) w += static_cast<char>('0' + g % 10);
  }
  return w;
}

std::string EksportDaty(double data) {
  // A zero date means no date and exports as an empty field; otherwise the year, month and day
  // from DekodujDate are written zero-padded around SeparatorDaty.
  if (data == 0) return {};
  int r, m, d;
  DekodujDate(data, r, m, d);
  char bufor[32];
  std::snprintf(bufor, sizeof bufor, "%04d%c%02d%c%02d", r, SeparatorDaty, m, SeparatorDaty, d);
  return bufor;
}

// ---- TqpdGenericItem ----

void TqpdGenericItem::Load(tQpdStream& s) {
  WczytajGrupe(s, Str, Int, Cur, Bool, Date);
}
void TqpdGenericItem::Store(tQpdStream& s) const {
  ZapiszGrupe(s, Str, Int, Cur, Bool, Date);
}

std::string TqpdGenericItem::ExportString(char sep) const {
  std::string w;
  EksportujGrupe(w, sep, Str, Int, Cur, Bool, Date);
  return w;
}

std::string TqpdGenericItem::ExportTitleString(char sep) const {
  std::string w;
  TytulyGrupy(w, sep, "", Rozmiar);
  return w;
}

void TqpdGenericItem::NormalizeExportString(std::string& tekst, char sep) const {
  // Only CR LF pairs are replaced, each by one character that differs from the separator; a lone
  // CR or LF is copied as it is. With a TAB separator, "a\r\nb" becomes "a|b".
  const std::string zamiennik = sep == '\t' ? "|" : "\t";
  std::string w;
  w.reserve(tekst.size());
  for (size_t i = 0; i < tekst.size(); ++i) {
    if (tekst[i] == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n') {
      w += zamiennik;
      ++i;
    } else {
      w += tekst[i];
    }
  }
  tekst = std::move(w);
}

void TqpdGenericItem::PodajPola(OdbiorcaPol& o) const {
  PodajGrupe(o, "", Str, Int, Cur, Bool, Date);
}

bool TqpdGenericItem::LoadFromFile(const std::string& nazwaPliku) {
  bool wynik = false;
  try {
    // Any failure, from reading the file to decoding it, lands in the catch and leaves the result
    // false; groups read before the failure keep their new values.
    tQpdStream s(CzytajCalyPlik(DoSystemuPlikow(nazwaPliku)));
    Load(s);
    wynik = true;
  } catch (...) {
  }
  // A failed load of a file that does not exist writes the current content there, but the call
  // still returns false. A file that exists but fails to load is left untouched.
  if (!wynik && !PlikIstnieje(nazwaPliku)) SaveToFile(nazwaPliku);
  return wynik;
}

bool TqpdGenericItem::SaveToFile(const std::string& nazwaPliku) {
  try {
    // The whole body is built in memory before the file is touched, so a failure in Store never
    // reaches the disk.
    tQpdStream s;
    Store(s);
    EnsureWritable(nazwaPliku);
    ZapiszPlikBezpiecznie(DoSystemuPlikow(nazwaPliku), s.Bajty());
    return true;
  } catch (...) {
    return false;
  }
}

void TqpdGenericItem::CopyFrom(const TqpdGenericItem* inny) {
  // Null resets the base groups to their defaults: empty texts, zero numbers, false flags and zero
  // dates.
  if (!inny) {
    Str = {};
    Int = {};
    Cur = {};
    Bool = {};
    Date = {};
    return;
  }
  Str = inny->Str;
  Int = inny->Int;
  Cur = inny->Cur;
  Bool = inny->Bool;
  Date = inny->Date;
}

bool TqpdGenericItem::Equals(const TqpdGenericItem* inny) const {
  if (!inny) return false;
  return RowneGrupy(Str, Int, Cur, Bool, Date, inny->Str, inny->Int, inny->Cur, inny->Bool,
                    inny->Date);
}

// ---- tQpdMegaItem ----

void tQpdMegaItem::Load(tQpdStream& s) {
  TqpdGenericItem::Load(s);
  WczytajGrupe(s, MStr, MInt, MCur, MBool, MDate);
}

void tQpdMegaItem::Store(tQpdStream& s) const {
  TqpdGenericItem::Store(s);
  ZapiszGrupe(s, MStr, MInt, MCur, MBool, MDate);
}

std::string tQpdMegaItem::ExportString(char sep) const {
  std::string w = TqpdGenericItem::ExportString(sep);
  EksportujGrupe(w, sep, MStr, MInt, MCur, MBool, MDate);
  return w;
}

std::string tQpdMegaItem::ExportTitleString(char sep) const {
  std::string w = TqpdGenericItem::ExportTitleString(sep);
  TytulyGrupy(w, sep, "M", RozmiarM);
  return w;
}

void tQpdMegaItem::PodajPola(OdbiorcaPol& o) const {
  TqpdGenericItem::PodajPola(o);
  PodajGrupe(o, "M", MStr, MInt, MCur, MBool, MDate);
}

void tQpdMegaItem::CopyFrom(const TqpdGenericItem* inny) {
  TqpdGenericItem::CopyFrom(inny);
  // The M groups are copied only from another mega item; from any other class, or from null, they
  // keep their current values.
  if (const auto* m = dynamic_cast<const tQpdMegaItem*>(inny)) {
    MStr = m->MStr;
    MInt = m->MInt;
    MCur = m->MCur;
    MBool = m->MBool;
    MDate = m->MDate;
  }
}

bool tQpdMegaItem::Equals(const TqpdGenericItem* inny) const {
  if (!TqpdGenericItem::Equals(inny)) return false;
  const auto* m = dynamic_cast<const tQpdMegaItem*>(inny);
  // An item of another class counts as equal when the base groups match, since only the groups
  // both classes hold are compared.
  if (!m) return true;
  return RowneGrupy(MStr, MInt, MCur, MBool, MDate, m->MStr, m->MInt, m->MCur, m->MBool, m->MDate);
}

// ---- tQpdBigItem ----

void tQpdBigItem::Load(tQpdStream& s) {
  TqpdGenericItem::Load(s);
  WczytajGrupe(s, BStr, BInt, BCur, BBool, BDate);
}

void tQpdBigItem::Store(tQpdStream& s) const {
  TqpdGenericItem::Store(s);
  ZapiszGrupe(s, BStr, BInt, BCur, BBool, BDate);
}

std::string tQpdBigItem::ExportString(char sep) const {
  std::string w = TqpdGenericItem::ExportString(sep);
  EksportujGrupe(w, sep, BStr, BInt, BCur, BBool, BDate);
  return w;
}

std::string tQpdBigItem::ExportTitleString(char sep) const {
  std::string w = TqpdGenericItem::ExportTitleString(sep);
  TytulyGrupy(w, sep, "B", RozmiarB);
  return w;
}

void tQpdBigItem::PodajPola(OdbiorcaPol& o) const {
  TqpdGenericItem::PodajPola(o);
  PodajGrupe(o, "B", BStr, BInt, BCur, BBool, BDate);
}

void tQpdBigItem::CopyFrom(const TqpdGenericItem* inny) {
  TqpdGenericItem::CopyFrom(inny);
  if (const auto* b = dynamic_cast<const tQpdBigItem*>(inny)) {
    BStr = b->BStr;
    BInt = b->BInt;
    BCur = b->BCur;
    BBool = b->BBool;
    BDate = b->BDate;
  }
}

bool tQpdBigItem::Equals(const TqpdGenericItem* inny) const {
  if (!TqpdGenericItem::Equals(inny)) return false;
  const auto* b = dynamic_cast<const tQpdBigItem*>(inny);
  if (!b) return true;
  return RowneGrupy(BStr, BInt, BCur, BBool, BDate, b->BStr, b->BInt, b->BCur, b->BBool, b->BDate);
}

}  // namespace drogowid
