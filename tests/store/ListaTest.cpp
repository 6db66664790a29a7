#include <gtest/gtest.h>

#include "base/Kodowanie.h"
#include "store/QpdGenericItem.h"
#include "store/QpdList.h"
#include "store/RejestrKlas.h"
#include "support/SkryptowanaInterakcja.h"

namespace drogowid {
namespace {

std::string Cialo(tQpdList& l) {
  tQpdStream s;
  l.WriteToStream(s);
  return s.Bajty();
}

std::string Liczba16(int v) {
  return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

// A class the registry knows but that is neither an object nor a list.
class TObcy : public TObject {};
// A record class nobody registered.
class TNiezarejestrowany : public tQpdObject {
 public:
  std::string ExportString(char) const override { return {}; }
};

TEST(Lista, PusteListy) {
  tQpdList l;
  EXPECT_EQ(Cialo(l), std::string(6, '\0'));
  tQpdSortedList p;
  EXPECT_EQ(Cialo(p), std::string(6, '\0') + "\x01");
  tQpdGenericLIst g;
  EXPECT_EQ(Cialo(g), std::string(6, '\0') + "\x01");
}

TEST(Lista, WpisyZNumeramiKlas) {
  tQpdList l;
  l.Add(std::make_unique<TqpdGenericItem>());
  l.Add(nullptr);
  auto* wewnetrzna = new tQpdList;
  l.Add(wewnetrzna);
  const std::string b = Cialo(l);
  // A nested list goes under 50, although 100 also reads as a list.
  EXPECT_EQ(b, std::string("\x03\x00\x03\x00\x00\x00", 6) + Liczba16(711) + std::string(253, '\0') +
                   Liczba16(0) + Liczba16(50) + std::string(6, '\0'));

  tQpdList w;
  tQpdStream s(b);
  w.ReadFromStream(s);
  ASSERT_EQ(w.N(), 3);
  EXPECT_NE(dynamic_cast<TqpdGenericItem*>(w.Get(0)), nullptr);
  EXPECT_EQ(w.Get(1), nullptr);
  EXPECT_EQ(w.ObjectAt(1), nullptr);
  EXPECT_EQ(w.ObjectAt(2), nullptr);  // a list is no tQpdObject
  EXPECT_EQ(w.ObjectAt(3), nullptr);
  EXPECT_NE(dynamic_cast<tQpdList*>(w.Get(2)), nullptr);

  tQpdStream s100(Liczba16(100) + std::string(6, '\0'));
  auto o = s100.ReadObject();
  EXPECT_EQ(typeid(*o), typeid(tQpdList));
}

TEST(Lista, OdczytDopisujeIPomijaNaglowekPustej) {
  tQpdList l;
  l.Add(std::make_unique<TqpdGenericItem>());
  // Count 0 or negative: no entries, the other two words not interpreted.
  tQpdStream s(std::string("\x00\x00\x07\x00\x09\x00", 6) +
               std::string("\xFE\xFF\x01\x00\x01\x00", 6));
  l.ReadFromStream(s);
  l.ReadFromStream(s);
  EXPECT_EQ(l.N(), 1);
  EXPECT_EQ(s.Pozostalo(), 0u);
}

TEST(Lista, FlagaSortowaniaZPliku) {
  auto o = tQpdStream(Liczba16(700) + std::string(6, '\0') + "\x05").ReadObject();
  EXPECT_EQ(static_cast<tQpdSortedList&>(*o).SortFlag, 5);
  // Cut before the flag: the zero state.
  auto o2 = tQpdStream(Liczba16(712) + std::string(6, '\0')).ReadObject();
  EXPECT_EQ(static_cast<tQpdSortedList&>(*o2).SortFlag, 0);
}

TEST(RejestrKlas, KomunikatyNumerowane) {
  test::SkryptowanaInterakcja u;
  RegisterStoreClass<TObcy>("TObcy", 30001);
  try {
    RegisterStoreClass<TqpdGenericItem>("TDrugaKlasa", 30001);
    FAIL();
  } catch (const EqpdException& e) {
    EXPECT_EQ(e.Komunikat(), cp("201: Identyfikator \"TDrugaKlasa\" jest już w użyciu."));
  }
  EXPECT_EQ(FindClassByNumber(30001)->Nazwa, "TObcy");
  EXPECT_EQ(FindClassByName("TqpdGenericItem")->Number, 711);
  EXPECT_EQ(FindClassByName("tqpdgenericitem"), nullptr);

  try {
    tQpdStream(Liczba16(12345)).ReadObject();
    FAIL();
  } catch (const EqpdException& e) {
    EXPECT_EQ(e.Komunikat(), cp("202: Próba obsługi niezarejestrowanego typu numer 12345."));
  }
  // A refused number between two records of one class: the stream still knows that class.
  const std::string pozycja = Liczba16(711) + std::string(253, '\0');
  tQpdStream ciag(pozycja + Liczba16(12345) + pozycja);
  EXPECT_NE(dynamic_cast<TqpdGenericItem*>(ciag.ReadObject().get()), nullptr);
  EXPECT_THROW(ciag.ReadObject(), EqpdException);
  EXPECT_NE(dynamic_cast<TqpdGenericItem*>(ciag.ReadObject().get()), nullptr);
  EXPECT_EQ(ciag.Pozostalo(), 0u);
  try {
    tQpdStream(Liczba16(30001)).ReadObject();
    FAIL();
  } catch (const EqpdException& e) {
    EXPECT_EQ(e.Komunikat(), cp("203: Nie można odczytać ze strumienia typu TObcy."));
  }
  TObcy obcy;
  tQpdStream s;
  EXPECT_THROW(s.WriteObject(&obcy), EqpdException);

  // An unregistered class is announced, then refused.
  TNiezarejestrowany n;
  EXPECT_THROW(s.WriteObject(&n), EqpdException);
  ASSERT_EQ(u.pokazaneKomunikaty.size(), 1u);
  EXPECT_NE(u.pokazaneKomunikaty[0].tresc.find("202:"), std::string::npos);
}

TEST(Lista, UszkodzoneCialaKonczaSieBledem) {
  // Lists nested without end, far more than any file holds.
  std::string gleboka;
  for (int i = 0; i < 100000; ++i)
    gleboka += std::string("\x01\x00\x01\x00\x00\x00", 6) + Liczba16(50);
  // A count far beyond the bytes present.
  const std::string duzaLiczba = std::string("\xFF\x7F\xFF\x7F\x00\x00", 6) + Liczba16(711);
  for (const auto& b : {gleboka, duzaLiczba, std::string("\x01\x00", 2)}) {
    tQpdList l;
    tQpdStream s(b);
    EXPECT_THROW(l.ReadFromStream(s), Wyjatek);
  }
}

TEST(Lista, OperacjeNaWpisach) {
  tQpdList l;
  for (int i = 0; i < 4; ++i) {
    auto e = std::make_unique<TqpdGenericItem>();
    e->Int[0] = i;
    l.Add(std::move(e));
  }
  auto wartosc = [](TObject* o) { return static_cast<TqpdGenericItem*>(o)->Int[0]; };
  EXPECT_EQ(wartosc(l.FirstThat([&](TObject* o) { return wartosc(o) >= 1; }, 0)), 1);
  EXPECT_EQ(wartosc(l.FirstThat([&](TObject* o) { return wartosc(o) >= 1; }, 1)), 3);
  EXPECT_EQ(l.FirstThat([](TObject*) { return true; }, 2), nullptr);

  int32_t suma = 0;
  const int32_t ostatni = l.ForEach(
      1,
      [](void* d, TObject* o) {
        *static_cast<int32_t*>(d) += static_cast<TqpdGenericItem*>(o)->Int[0];
        return static_cast<TqpdGenericItem*>(o)->Int[0];
      },
      &suma);
  EXPECT_EQ(suma, 6);
  EXPECT_EQ(ostatni, 0);  // visited last to first

  // Duplicates: another instance with equal fields.
  auto* kopia = new TqpdGenericItem;
  kopia->Int[0] = 2;
  EXPECT_TRUE(l.HasEqualOther(kopia));
  EXPECT_FALSE(l.HasEqualOther(l.Get(2)));
  delete kopia;

  std::unique_ptr<TObject> wyjety(l.Get(1));
  l.Put(1, nullptr);
  l.Pack();
  ASSERT_EQ(l.N(), 3);
  EXPECT_EQ(wartosc(l.Get(1)), 2);
}

}  // namespace
}  // namespace drogowid
