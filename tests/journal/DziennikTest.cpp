#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "journal/Dziennik.h"
#include "journal/DziennikBlankora.h"
#include "journal/DziennikEdycja.h"
#include "journal/DziennikItem.h"
#include "store/QpdStream.h"
#include "store/RejestrKlas.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

namespace fs = std::filesystem;

std::string U(const std::string& cp1250) {
  return Cp1250NaUtf8(cp1250);
}

std::unique_ptr<TDziennikItem> Wpis(int rodzaj, double data, int64_t kwota,
                                    const std::string& tresc, const std::string& odbiorca = "",
                                    const std::string& wystawca = "") {
  auto w = std::make_unique<TDziennikItem>();
  w->Int[0] = rodzaj;
  w->Date[0] = data;
  w->Cur[0] = kwota;
  w->Str[2] = cp(tresc);
  w->Odbiorca.Nazwa = cp(odbiorca);
  w->Wystawca.Nazwa = cp(wystawca);
  return w;
}

// Every byte value in both raw blocks, party data and generic fields.
std::unique_ptr<TDziennikItem> PelnyWpis() {
  auto w =
      Wpis(1, KodujDate(2024, 3, 5), 1234500, "Czynsz\r\nza marzec", "Spółka Łąka", "Jan Żółć");
  for (size_t i = 0; i < w->DanePrzelewu.size(); ++i)
    w->DanePrzelewu[i] = static_cast<unsigned char>(255 - i);
  for (size_t i = 0; i < w->DaneWplaty.size(); ++i)
    w->DaneWplaty[i] = static_cast<unsigned char>(i * 3 + 164);
  w->Odbiorca.NIP = "123-456-32-18";
  w->Wystawca.Miasto = cp("Kraków");
  w->Bool[6] = true;
  w->Str[6] = "dodatkowy";
  return w;
}

std::string Bajty(const tQpdObject& o) {
  tQpdStream s;
  s.WriteObject(&o);
  return s.Bajty();
}

class Dziennik : public testing::Test {
 protected:
  void SetUp() override { RejestrujKlasyDziennika(); }
  test::FolderTestowy folder;
  test::ZegarTestowy zegar{KodujDate(2024, 3, 20) + 0.5};
  test::SkryptowanaInterakcja user;
};

TEST_F(Dziennik, StrumienZachowujeKazdyBajtBlokow) {
  const auto w = PelnyWpis();
  const std::string zapis = Bajty(*w);
  // Class number, generic body, two parties, then exactly 225 + 92 raw bytes.
  EXPECT_EQ(zapis.substr(zapis.size() - 92, 3), std::string("\xA4\xA7\xAA"));
  EXPECT_EQ(zapis.substr(zapis.size() - 92 - 225, 2), std::string("\xFF\xFE"));

  // Reading derives the parties' default names once; from then on the bytes stay.
  tQpdStream s0(zapis);
  const auto raz = s0.ReadObject();
  const std::string ustalony = Bajty(dynamic_cast<const tQpdObject&>(*raz));
  tQpdStream s(ustalony);
  auto wczytany = s.ReadObject();
  auto* d = dynamic_cast<TDziennikItem*>(wczytany.get());
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->Equals(dynamic_cast<TDziennikItem*>(raz.get())));
  EXPECT_TRUE(test::RowneBajty(Bajty(*d), ustalony));
  EXPECT_EQ(d->DanePrzelewu, w->DanePrzelewu);
  EXPECT_EQ(d->DaneWplaty, w->DaneWplaty);

  TDziennikItem kopia;
  kopia.CopyFrom(d);
  EXPECT_TRUE(kopia.Equals(d));
  EXPECT_TRUE(test::RowneBajty(Bajty(kopia), ustalony));

  // One byte of either block makes two entries different.
  kopia.DanePrzelewu[224] ^= 1;
  EXPECT_FALSE(kopia.Equals(d));
  kopia.CopyFrom(d);
  kopia.DaneWplaty[0] ^= 0x80;
  EXPECT_FALSE(kopia.Equals(d));
  kopia.CopyFrom(d);
  kopia.Odbiorca.NIP = "1";
  EXPECT_FALSE(kopia.Equals(d));
  // A generic item with the same fields is no journal entry.
  TqpdGenericItem ogolny;
  ogolny.CopyFrom(d);
  EXPECT_FALSE(d->Equals(&ogolny));
}

TEST_F(Dziennik, EksportDopisujeObieStrony) {
  const auto w = PelnyWpis();
  const std::string tytul = w->ExportTitleString('\t');
  const std::string linia = w->ExportString('\t');
  const auto pola = [](const std::string& t) { return std::count(t.begin(), t.end(), '\t'); };
  EXPECT_EQ(pola(tytul), pola(linia));
  EXPECT_EQ(pola(linia), pola(TqpdGenericItem().ExportString('\t')) + 2 * 26);
  EXPECT_NE(linia.find(cp("Spółka Łąka")), std::string::npos);
  EXPECT_LT(linia.find(cp("Kraków")), linia.find(cp("Spółka Łąka")));
}

TEST_F(Dziennik, RodzajeIFiltry) {
  EXPECT_EQ(U(RodzajHtml(3)), "<IMG src=\"res://TDI_ZUS\" align=\"bottom\"> ZUS");
  EXPECT_EQ(U(RodzajHtml(37)), "<IMG src=\"res://TDI_PODATKI\" align=\"bottom\"> podatki");
  EXPECT_EQ(U(RodzajHtml(6)), "<IMG src=\"res://TDI_\" align=\"bottom\"> zbiorówka");
  EXPECT_EQ(U(RodzajHtml(32)), "<IMG src=\"res://TDI_KASOWE\" align=\"bottom\"> zlec. wypłaty");
  EXPECT_EQ(NazwaRodzaju(45), "-");
  EXPECT_EQ(U(GrupaRodzaju(8)), "wypłata");
  EXPECT_TRUE(RodzajPrzelewowy(40));
  EXPECT_FALSE(RodzajPrzelewowy(30));

  for (int r = 0; r <= 60; ++r) {
    EXPECT_EQ(RodzajPrzechodzi(r, 0), r <= 55) << r;
    EXPECT_EQ(RodzajPrzechodzi(r, FiltrKasowe), r == 7 || r == 8) << r;
  }
  EXPECT_TRUE(RodzajPrzechodzi(24, FiltrFaktury | FiltrZUS));
  EXPECT_TRUE(RodzajPrzechodzi(25, FiltrFaktury | FiltrZUS));
  EXPECT_FALSE(RodzajPrzechodzi(32, FiltrPrzelewy | FiltrWplaty | FiltrZUS | FiltrKasowe |
                                        FiltrFaktury | FiltrInne | FiltrPoczta));
}

class OknoDziennika : public Dziennik {
 protected:
  void SetUp() override {
    Dziennik::SetUp();
    lista.FileName = (folder / "Dziennik Blankora.dat").string();
    lista.Add(Wpis(7, KodujDate(2024, 3, 18), 50000, "Zaliczka", "Anna Nowak", "Firma"));
    lista.Add(Wpis(0, KodujDate(2024, 3, 10), 123450000, "Czynsz\r\nmarzec",
                   "SPÓŁDZIELNIA MIESZKANIOWA", "Firma"));
    lista.Add(Wpis(18, 0, 0, "List polecony", "Urząd", "Biuro"));
    lista.Add(Wpis(10, KodujDate(2024, 2, 28), 99900, "Faktura 2/2024", "Klient", "Firma"));
  }
  void TearDown() override { UstawOknaDziennika(nullptr, nullptr); }
  tQpdGenericLIst lista;
};

TEST_F(OknoDziennika, FiltryISuma) {
  DziennikBlankora d(lista);
  EXPECT_EQ(d.deDziennikOd, KodujDate(2024, 3, 1));
  EXPECT_EQ(d.deDziennikDo, KodujDate(2024, 3, 20));
  d.Wypelnij();
  // The February invoice is out of range; the envelope without a date passes.
  ASSERT_EQ(d.Pasujace().size(), 3u);
  EXPECT_EQ(
      U(d.lbSuma()),
      "pasuje <b>3</b> druki    na sumę: <b>12\u00a0350,00 zł</b>,    ogółem w bazie: <b>4</b>");
  const auto& w = d.Wiersze();
  ASSERT_EQ(w.size(), 4u);
  EXPECT_EQ(U(w[0][7]), "tytułem");
  EXPECT_EQ(U(w[2][2]), "Spółdzielnia Mieszkaniowa");
  EXPECT_EQ(w[2][4], "10-03-2024");
  EXPECT_EQ(U(w[2][5]), "12\u00a0345,00 zł");
  EXPECT_EQ(w[2][7], "Czynsz marzec");
  EXPECT_EQ(w[3][4], "-");
  EXPECT_EQ(w[3][5], "-");
  EXPECT_EQ(w[3][0], "3");

  d.rodzaje = FiltrKasowe;
  d.Wypelnij();
  ASSERT_EQ(d.Pasujace().size(), 1u);
  EXPECT_EQ(U(d.lbSuma()).substr(0, 19), "pasuje <b>1</b> dru");
  EXPECT_NE(U(d.lbSuma()).find("<b>1</b> druk    "), std::string::npos);

  d.rodzaje = 0;
  d.deDziennikOd = KodujDate(2024, 1, 1);
  d.eWTresci = "FAKTURA";
  d.Wypelnij();
  ASSERT_EQ(d.Pasujace().size(), 1u);
  EXPECT_EQ(d.Pasujace()[0]->Rodzaj(), 10);

  d.eWTresci.clear();
  d.eWDAnych = cp("biuro");
  d.Wypelnij();
  ASSERT_EQ(d.Pasujace().size(), 1u);
  EXPECT_EQ(d.Pasujace()[0]->Rodzaj(), 18);

  d.eWDAnych = "nikt";
  d.Wypelnij();
  EXPECT_TRUE(d.Pasujace().empty());
  ASSERT_EQ(d.Wiersze().size(), 2u);
  EXPECT_EQ(d.Wiersze()[1], std::vector<std::string>(8));
  EXPECT_EQ(U(d.lbSuma()), "Nie znalazłem <b>żadnych</b> druków!    ogółem w bazie: <b>4</b>");
}

TEST_F(OknoDziennika, OdmianaRzeczownika) {
  for (const auto& [n, slowo] : std::vector<std::pair<int, std::string>>{
           {1, "druk "}, {3, "druki"}, {22, "druki"}, {5, "druków"}, {12, "druków"}}) {
    tQpdGenericLIst l;
    for (int i = 0; i < n; ++i) l.Add(Wpis(4, 0, 0, "x"));
    DziennikBlankora d(l);
    d.Wypelnij();
    EXPECT_NE(U(d.lbSuma()).find("</b> " + slowo), std::string::npos) << n << U(d.lbSuma());
  }
}

TEST_F(OknoDziennika, SkracanieDlugichTekstow) {
  lista.Add(Wpis(4, 0, 0, std::string(60, 'a') + " " + std::string(30, 'b'), std::string(55, 'k')));
  DziennikBlankora d(lista);
  d.Wypelnij();
  const auto& ostatni = d.Wiersze().back();
  EXPECT_EQ(ostatni[2], "K" + std::string(24, 'k') + Wielokropek);
  EXPECT_EQ(ostatni[7], std::string(60, 'a') + " " + Wielokropek);
  d.cbSkracaj = false;
  d.Wypelnij();
  EXPECT_EQ(d.Wiersze().back()[7].size(), 91u);
}

TEST_F(OknoDziennika, PodgladWybranegoWpisu) {
  DziennikBlankora d(lista);
  d.Wypelnij();
  EXPECT_EQ(U(d.Podglad()[0]), "(podgląd)");
  d.Wybierz(1);
  d.WybranyWpis()->Odbiorca.Miasto = cp("Łódź");
  d.WybranyWpis()->Bool[6] = true;
  d.WybranyWpis()->Str[6] = "PS";
  const auto p = d.Podglad();
  ASSERT_EQ(p.size(), 7u);
  EXPECT_EQ(U(p[0]), "rodzaj: <b><IMG src=\"res://TDI_PRZELEW\" align=\"bottom\"> przelew");
  EXPECT_EQ(U(p[1]), "wystawca:   <br>Firma ()<br>,  ");
  EXPECT_EQ(U(p[2]), "kwota:   <b>12\u00a0345,00 zł");
  EXPECT_EQ(U(p[3]), "tytułem:<br>Czynsz, marzec");
  EXPECT_EQ(U(p[4]), "odbiorca:   <br>SPÓŁDZIELNIA MIESZKANIOWA ()<br>,  Łódź");
  EXPECT_EQ(U(p[5]), "<hr><br>już był na zbiorówce");
  EXPECT_EQ(p[6], "<br>PS");
  EXPECT_FALSE(d.MoznaZaznaczycZbiorowke());
}

TEST_F(OknoDziennika, EdycjaZapisujeDziennik) {
  DziennikBlankora d(lista);
  d.Wypelnij();
  EXPECT_THROW(
      {
        try {
          d.Edytuj();
        } catch (const Wyjatek& w) {
          EXPECT_EQ(w.Komunikat(), "%Brak elementu do edycji");
          throw;
        }
      },
      Wyjatek);

  int wywolania = 0;
  UstawOknaDziennika(nullptr, [&](TDziennikItem& w) {
    ++wywolania;
    w.Str[2] = "Zaliczka na paliwo";
    return true;
  });
  d.Wybierz(0);  // kind 7, no transfer
  EXPECT_TRUE(d.Edytuj());
  EXPECT_EQ(wywolania, 1);
  EXPECT_EQ(d.Wiersze()[1][7], "Zaliczka na paliwo");
  // The change is in the file at once.
  tQpdGenericLIst zapisana;
  ASSERT_TRUE(zapisana.LoadFromFile(lista.FileName, false));
  EXPECT_EQ(dynamic_cast<TDziennikItem*>(zapisana.Get(0))->Tresc(), "Zaliczka na paliwo");

  // A cancelled editor changes and saves nothing.
  UstawOknaDziennika(nullptr, [](TDziennikItem&) { return false; });
  EXPECT_FALSE(d.Edytuj());
}

TEST_F(OknoDziennika, ZbiorowkaIPrzelewy) {
  DziennikBlankora d(lista);
  d.Wypelnij();
  const auto komunikat = [&](const std::function<void()>& f) {
    try {
      f();
    } catch (const Wyjatek& w) {
      return U(w.Komunikat().substr(w.Komunikat().starts_with('%') ? 1 : 0));
    }
    return std::string();
  };
  EXPECT_EQ(komunikat([&] { d.ZaznaczZbiorowke(); }), "Brak elementu do zaznaczenia");
  d.Wybierz(0);
  EXPECT_EQ(komunikat([&] { d.EdytujPrzelew(); }), "To nie jest przelew");
  EXPECT_FALSE(d.MoznaZaznaczycZbiorowke());
  d.Wybierz(1);
  EXPECT_TRUE(d.MoznaZaznaczycZbiorowke());
  user.OdpowiedzOK();
  d.ZaznaczZbiorowke();
  EXPECT_TRUE(d.WybranyWpis()->NaZbiorowce());
  EXPECT_FALSE(d.MoznaZaznaczycZbiorowke());
  ASSERT_EQ(user.pokazaneKomunikaty.size(), 1u);
  EXPECT_EQ(U(user.pokazaneKomunikaty[0].klucz), "Zaznaczyłem, że przelew był na zbiorówce.");
  EXPECT_TRUE(fs::exists(folder / "Dziennik Blankora.dat"));

  // Re-printing.
  d.Wybierz(-1);
  EXPECT_EQ(komunikat([&] { d.WydrukujJeszczeRaz(); }), "Zaznacz jakiś druk na liście.");
  d.deDziennikOd = 0;
  d.Wypelnij();
  d.Wybierz(3);
  ASSERT_EQ(d.WybranyWpis()->Rodzaj(), 10);
  EXPECT_EQ(komunikat([&] { d.WydrukujJeszczeRaz(); }).substr(0, 34),
            "Powtórne drukowanie faktury możl");
}

TEST_F(OknoDziennika, UsuniecieZapisujeBezPytania) {
  lista.SaveToFile(lista.FileName, false);
  DziennikBlankora d(lista);
  d.Wypelnij();
  d.Wybierz(2);
  d.UsunWpis();
  EXPECT_EQ(lista.N(), 3);
  EXPECT_EQ(d.Pasujace().size(), 2u);
  EXPECT_TRUE(user.pokazaneKomunikaty.empty());
  tQpdGenericLIst zapisana;
  ASSERT_TRUE(zapisana.LoadFromFile(lista.FileName, false));
  EXPECT_EQ(zapisana.N(), 3);
}

TEST_F(OknoDziennika, ZachowajDoPlikuWFormacieZNazwy) {
  DziennikBlankora d(lista);
  d.Wypelnij();
  lista.Add(Wpis(4, 0, 0, std::string(80, 'x') + ", \"y\"", "Nowak, Jan"));
  d.Wypelnij();
  EXPECT_FALSE(d.ZachowajDoPliku());  // cancelled
  ASSERT_EQ(user.pokazanePliki.size(), 1u);
  EXPECT_EQ(U(user.pokazanePliki[0].podpis), "Wybierz format zapisu...");
  EXPECT_EQ(user.pokazanePliki[0].nazwa, "Dziennik Blankora.txt");

  const std::string csv = (folder / "d.csv").string();
  user.pliki.push_back(csv);
  EXPECT_TRUE(d.ZachowajDoPliku());
  const std::string t = test::CzytajPlik(csv);
  // UTF-8 with its byte-order mark, so a spreadsheet reads the Polish letters.
  EXPECT_EQ(t.substr(0, 52), "\xEF\xBB\xBFlp,rodzaj,kontrahent,data druku,data,kwota,wystaw");
  // Unshortened, quoted where needed; the window shortens again afterwards.
  EXPECT_NE(t.find("\"" + std::string(80, 'x') + ", \"\"y\"\"\""), std::string::npos);
  EXPECT_NE(t.find("\"Nowak, Jan\""), std::string::npos);
  EXPECT_TRUE(d.cbSkracaj);
  EXPECT_EQ(d.Wiersze().back()[7].back(), Wielokropek);

  user.pliki.push_back((folder / "d.htm").string());
  d.ZachowajDoPliku();
  const std::string h = test::CzytajPlik(folder / "d.htm");
  EXPECT_NE(h.find("<th>lp</th>"), std::string::npos);
  EXPECT_EQ(h.find("res://"), std::string::npos);
  EXPECT_NE(h.find("charset=windows-1250"), std::string::npos);

  user.pliki.push_back((folder / "d.doc").string());
  d.ZachowajDoPliku();
  EXPECT_EQ(test::CzytajPlik(folder / "d.doc").substr(0, 6), "{\\rtf1");

  const std::string naglowek =
      cp("lp\trodzaj\tkontrahent\tdata druku\tdata\tkwota\twystawca\ttytułem");
  user.pliki.push_back((folder / "d.txt").string());
  d.ZachowajDoPliku();
  const std::string tekst = test::CzytajPlik(folder / "d.txt");
  EXPECT_EQ(tekst.substr(0, tekst.find("\r\n")), Cp1250NaUtf8(naglowek));
  EXPECT_NE(tekst.find("1\tKP\tAnna Nowak"), std::string::npos);

  // The old suite's code page when chosen; a name without an extension gets the chosen one.
  user.pliki.push_back((folder / "stary").string());
  user.filtry.push_back(1);
  d.ZachowajDoPliku();
  const std::string stary = test::CzytajPlik(folder / "stary.txt");
  EXPECT_EQ(stary.substr(0, stary.find("\r\n")), naglowek);
  user.pliki.push_back((folder / "strona").string());
  user.filtry.push_back(3);
  d.ZachowajDoPliku();
  EXPECT_NE(test::CzytajPlik(folder / "strona.htm").find("<th>lp</th>"), std::string::npos);
}

TEST_F(Dziennik, DodajWpisDziennika) {
  ListaDziennika().FileName = (folder / "Dziennik Blankora.dat").string();
  std::array<unsigned char, TDziennikItem::RozmiarPrzelewu> przelew{};
  przelew[0] = 0xAB;
  NowyWpisDziennika n;
  n.rodzaj = 3;
  n.przelew = &przelew;
  n.tresc = "Składka";
  n.kwota = 10000;
  n.drukujKwote = true;

  bool podglad = true;
  UstawFlagePodgladu([&] { return podglad; });
  EXPECT_EQ(DodajWpisDziennika(n), nullptr);
  EXPECT_EQ(ListaDziennika().N(), 0);

  podglad = false;
  TDziennikItem* w = DodajWpisDziennika(n);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Odbiorca.Nazwa, "ZUS");
  EXPECT_EQ(w->DanePrzelewu[0], 0xAB);
  EXPECT_TRUE(w->Bool[2]);
  EXPECT_TRUE(DziennikZmieniony());

  n.rodzaj = 7;
  n.przelew = nullptr;
  TDziennikItem* kp = DodajWpisDziennika(n);
  EXPECT_EQ(ListaDziennika().Get(0), kp);  // newest first
  EXPECT_EQ(RaportKasowy().N(), 1);
  EXPECT_TRUE(fs::exists(folder / "Raport kasowy.dat"));

  n.planowany = true;
  n.rodzaj = 1;
  DodajWpisDziennika(n);
  EXPECT_EQ(ListaPlanuDziennika().N(), 1);
  EXPECT_EQ(ListaDziennika().N(), 2);
  EXPECT_TRUE(fs::exists(folder / "Plan Blankora.dat"));

  tQpdGenericLIst zapisany;
  ASSERT_TRUE(zapisany.LoadFromFile(ListaDziennika().FileName, false));
  EXPECT_EQ(zapisany.N(), 2);
  UstawFlagePodgladu(nullptr);
  ListaDziennika().FreeAll();
  ListaPlanuDziennika().FreeAll();
  RaportKasowy().FreeAll();
}

}  // namespace
}  // namespace drogowid

namespace drogowid {
namespace {

TEST(EdycjaDziennika, OKZapisujeKazdePoleIStrony) {
  auto w = PelnyWpis();
  const auto blokPrzed = w->DanePrzelewu;
  EdycjaWpisuDziennika e(*w);
  EXPECT_NE(e.lbOpis.find("5-03-2024 -- przelew -- <b>123,45"), std::string::npos) << U(e.lbOpis);
  EXPECT_FALSE(e.PokazInfoFaktury());
  EXPECT_FALSE(e.bZmienKlientaClick());  // no chooser installed

  bool pytanoOUzytkownika = false;
  UstawWyborStronyDziennika([&](bool uzytkownik, TDane& d) {
    pytanoOUzytkownika = uzytkownik;
    d.Nazwa = "Nowy odbiorca";
    return true;
  });
  EXPECT_TRUE(e.bZmienKlientaClick());
  EXPECT_FALSE(pytanoOUzytkownika);
  e.eTresc = "Nowa";
  e.ceKwota = 5;
  e.cbPotwierdzony = true;
  e.cbByloNaZbiorowce = false;
  e.deData = 0;
  e.Zatwierdz(*w);
  EXPECT_EQ(w->Odbiorca.Nazwa, "Nowy odbiorca");
  EXPECT_EQ(w->Odbiorca.NIP, "123-456-32-18");
  EXPECT_EQ(w->Tresc(), "Nowa");
  EXPECT_EQ(w->Kwota(), 5);
  EXPECT_TRUE(w->Bool[7]);
  EXPECT_FALSE(w->Bool[6]);
  EXPECT_EQ(w->Data(), 0);
  EXPECT_EQ(w->DanePrzelewu, blokPrzed);
  UstawWyborStronyDziennika(nullptr);

  w->Int[0] = 0x100 + 10;  // only the low byte counts
  EXPECT_TRUE(EdycjaWpisuDziennika(*w).PokazInfoFaktury());
}

TEST(EdycjaDziennika, UjemnaKwotaOdrzucona) {
  auto w = PelnyWpis();
  const int64_t przed = w->Kwota();
  for (int pole = 0; pole < 3; ++pole) {
    EdycjaWpisuDziennika e(*w);
    (pole == 0 ? e.ceKwota : pole == 1 ? e.cePobranie : e.ceOplataPOcztowa) = -5000000;
    EXPECT_THROW(e.Zatwierdz(*w), Wyjatek) << pole;
  }
  EXPECT_EQ(w->Kwota(), przed);
}

}  // namespace
}  // namespace drogowid
