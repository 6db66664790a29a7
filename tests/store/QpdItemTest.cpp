#include "store/QpdItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "base/Kodowanie.h"
#include "store/QpdStream.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

using test::RowneBajty;

std::string Zapisz(const tQpdItem& item) {
  tQpdStream s;
  item.Store(s);
  return s.Bajty();
}

std::string PustyTDane() {
  return std::string(26, '\0') + std::string("\x02\x00||", 4) + std::string("\x01\x00|", 3) +
         std::string(6, '\0');
}

TEST(tQpdItem, UkladWStrumieniu) {
  tQpdItem item;
  item.Domyslny = true;
  item.StalyRabat = 5;
  item.StalaMarza = -2;
  item.StalyTerminPlatnosci = 14;
  item.Opcje[0] = 0xAB;
  const std::string oczekiwane = std::string("\x01", 1) + PustyTDane() + std::string(253, '\0') +
                                 std::string("\x05\x00\x00\x00\xFE\xFF\xFF\xFF", 8) +
                                 std::string(1, '\0')  // no tax data
                                 + std::string("\x0E\x00\x00\x00\xAB", 5) + std::string(233, '\0');
  EXPECT_TRUE(RowneBajty(Zapisz(item), oczekiwane));

  tQpdItem po;
  po.DaneSkarbowe->Nazwisko = "stare";
  tQpdStream s(oczekiwane);
  po.Load(s);
  EXPECT_EQ(s.Pozostalo(), 0u);
  EXPECT_TRUE(po.Domyslny);
  EXPECT_EQ(po.StalaMarza, -2);
  EXPECT_EQ(po.StalyTerminPlatnosci, 14);
  EXPECT_EQ(po.Opcje, item.Opcje);
  EXPECT_FALSE(po.DaneSkarbowe.Obecny());  // no tax data in the stream: reset
}

// A party without options or tax data holds no memory for them; a stream cut short in
// the options keeps the old bytes of the rest, as the plain read of a block does.
TEST(tQpdItem, PustaStronaNieTrzymaOpcjiAniDanychSkarbowych) {
  const std::string pusta = Zapisz(tQpdItem{});
  tQpdItem po;
  po.Opcje[200] = 7;
  po.DaneSkarbowe->NIP = "1";
  tQpdStream s(pusta);
  po.Load(s);
  EXPECT_FALSE(po.Opcje.Obecny());
  EXPECT_FALSE(po.DaneSkarbowe.Obecny());
  EXPECT_TRUE(RowneBajty(Zapisz(po), pusta));

  po.Opcje[200] = 7;
  tQpdStream krotki(pusta.substr(0, pusta.size() - 100));
  po.Load(krotki);
  EXPECT_EQ(po.Opcje[200], 7);
  EXPECT_EQ(po.Opcje[0], 0);
}

TEST(tQpdItem, DaneSkarboweNieGinaPrzyZapisie) {
  tQpdItem item;
  item.Dane.id = "F";
  item.Dane.Nazwa = "Firma";
  item.Dane.Firma = "Firma";
  item.DaneSkarbowe->UrzadSkarbowy = "US Radom";
  const std::string bajty = Zapisz(item);
  tQpdItem po;
  tQpdStream s(bajty);
  po.Load(s);
  EXPECT_EQ(s.Pozostalo(), 0u);
  EXPECT_TRUE(po.MaDaneSkarbowe);
  EXPECT_EQ(po.DaneSkarbowe.Odczyt().UrzadSkarbowy, "US Radom");
  EXPECT_TRUE(po.Equals(&item));
  EXPECT_TRUE(RowneBajty(Zapisz(po), bajty));
  // Without tax data nothing follows the options.
  EXPECT_EQ(Zapisz(tQpdItem{}).size(), 1 + 39 + 253 + 4 + 4 + 1 + 4 + 234u);
}

TEST(tQpdItem, KopiaIRownosc) {
  tQpdItem a;
  a.Str[9] = "Grupa";
  a.Dane.Nazwa = cp("Zakład");
  a.StalyRabat = 3;
  a.Domyslny = true;
  a.Opcje[1] = 1;
  a.Znacznik = 7;
  tQpdItem b;
  b.CopyFrom(&a);
  EXPECT_EQ(b.Str[9], "Grupa");
  EXPECT_EQ(b.Dane.Nazwa, a.Dane.Nazwa);
  EXPECT_TRUE(b.Domyslny);
  EXPECT_EQ(b.Opcje[1], 1);
  EXPECT_EQ(b.Znacznik, 7);
  b.Dane.Nazwa = cp("ZAKŁAD");
  b.Domyslny = false;
  b.Opcje[1] = 2;
  EXPECT_TRUE(b.Equals(&a));  // letter case, Domyslny and Opcje do not count
  b.StalyRabat = 4;
  EXPECT_FALSE(b.Equals(&a));

  // A plain generic item compares by the generic groups only.
  TqpdGenericItem g;
  g.Str[9] = "grupa";
  EXPECT_TRUE(a.Equals(&g));
}

TEST(tQpdItem, EksportDoklejaDaneStrony) {
  tQpdItem item;
  item.Dane.id = "X";
  EXPECT_EQ(item.ExportString(';'), std::string(55, ';') + "X" + std::string(25, ';') + ';');
  // The heading names every column in words a reader knows, one a column.
  const std::string tytul = Cp1250NaUtf8(item.ExportTitleString(';'));
  EXPECT_EQ(std::count(tytul.begin(), tytul.end(), ';'), 55 + 25 + 1);
  EXPECT_TRUE(tytul.starts_with("tekst 0;imiona rodziców;miejsce wystawienia faktury;")) << tytul;
  EXPECT_NE(tytul.find(";data 10;identyfikator;nazwa;imię i nazwisko;"), std::string::npos);
  EXPECT_TRUE(tytul.ends_with(";data wydania dowodu;;"));
}

TEST(tQpdItem, OpisyStrony) {
  tQpdItem item;
  TDane& d = item.Dane;
  d.id = "KOW";
  d.Nazwa = "Jan Kowalski";
  d.ImieNazwisko = "Jan Kowalski";
  d.Adres = "Polna 1";
  d.Kod = "26-600";
  d.Miasto = "Radom";
  d.NIP = "1";
  d.Regon = "2";
  d.email = "a@b.pl";
  EXPECT_EQ(ItemHtml(item),
            "KOW: <b>Jan Kowalski</b><br>Polna 1, 26-600 <b>Radom</b><br><b>1</b>"
            "email: <a href=\"mailto:a@b.pl\">a@b.pl</a>");
  d.Nazwa = "Kowalski";
  d.Firma = "Sklep";
  EXPECT_EQ(ItemHtml(item).rfind("<b>KOW</b>: Jan Kowalski, <b>Kowalski</b> Sklep<br>", 0), 0u);
  // Without a short name the description starts with the name, no ": " before it.
  d.id.clear();
  EXPECT_EQ(ItemHtml(item).rfind("Jan Kowalski, <b>Kowalski</b> Sklep<br>", 0), 0u);
  d.Firma.clear();
  d.Nazwa = "Jan Kowalski";
  EXPECT_EQ(ItemHtml(item).rfind("<b>Jan Kowalski</b><br>", 0), 0u);
  d.id = "KOW";
  d.Nazwa = "Kowalski";
  d.Firma = "Sklep";
  EXPECT_EQ(ItemLine(item), cp("(KOW) Kowalski • Polna 1, 26-600 Radom • 1 2"));
  d.telefon = "5";
  d.komorka = "6";
  d.Konto = "7";
  EXPECT_EQ(ItemContactsHtml(item),
            cp("<br>email: <a href=\"mailto:a@b.pl\">a@b.pl</a><br>konto: 7 w "
               "<br>telefon: 5, komórka: 6, "));
}

}  // namespace
}  // namespace drogowid
