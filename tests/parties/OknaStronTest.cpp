// The logic of the party windows: list, selection, editor and table.
#include <gtest/gtest.h>
#include <filesystem>

#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "parties/BazaDanych.h"
#include "parties/BazyReferencyjne.h"
#include "parties/DaneTabela.h"
#include "parties/EdycjaDanych.h"
#include "parties/ListaStron.h"
#include "parties/WyborStrony.h"
#include "store/Foldery.h"
#include "support/NadawcaTestowy.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

tQpdItem* Dodaj(tQpdList& lista, const std::string& id, const std::string& miasto = "") {
  auto s = std::make_unique<tQpdItem>();
  s->Dane.id = id;
  s->Dane.Nazwa = id;
  s->Dane.Firma = id;
  s->Dane.Miasto = miasto;
  tQpdItem* w = s.get();
  lista.Add(std::move(s));
  return w;
}

std::string Komunikat(const std::function<void()>& f) {
  try {
    f();
  } catch (const Wyjatek& w) {
    return w.Komunikat();
  }
  return "(nic)";
}

class OknaStron : public ::testing::Test {
 protected:
  void SetUp() override { RejestrujKlasyStron(); }
  test::FolderTestowy folder;
  test::SkryptowanaInterakcja uzytkownik;
  tQpdList lista;
};

TEST_F(OknaStron, WyszukiwanieWLiscie) {
  Dodaj(lista, "Alfa", "Gdynia");
  Dodaj(lista, "Beta", "Sopot");
  ListaStron okno(lista);
  okno.Pokaz();
  okno.WybierzWiersz(1);
  uzytkownik.teksty.push_back("gdynia");
  okno.Wyszukaj();
  EXPECT_EQ(okno.Wybrany(), 0);
  EXPECT_EQ(ListaStron::OstatnioSzukany(), "gdynia");
  EXPECT_EQ(okno.Licznik(), "element 1 z 2");
  uzytkownik.teksty.push_back("Krak");
  EXPECT_EQ(Komunikat([&] { okno.Wyszukaj(); }), cp("%Nic nie znalazłem!"));
  EXPECT_EQ(okno.Wybrany(), 0);
}

TEST_F(OknaStron, UsuwanieKlonow) {
  Dodaj(lista, "A");
  Dodaj(lista, "A");
  Dodaj(lista, "B");
  tQpdItem* ostatniA = Dodaj(lista, "A");
  ListaStron okno(lista);
  okno.Pokaz();
  uzytkownik.OdpowiedzOK();  // keep it so
  uzytkownik.OdpowiedzOK();  // the notice about the file
  okno.UsunKlony();
  ASSERT_EQ(lista.Count(), 2);
  EXPECT_EQ(lista.Get(1), ostatniA);
  EXPECT_EQ(uzytkownik.pokazaneKomunikaty[0].tresc,
            cp("Przed kompaktowaniem w bazie było 4 pozycji, teraz jest 2. Czy tak zostawić?"));
  // The removed ones are kept in a file beside the program.
  bool plik = false;
  for (const auto& w : std::filesystem::directory_iterator(DoSystemuPlikow(ProgramFolder())))
    plik |= w.path().filename().string().find("usuni") != std::string::npos;
  EXPECT_TRUE(plik);
  EXPECT_EQ(Komunikat([&] { okno.UsunKlony(); }), cp("%Nie było klonów."));

  // Answered no: the removed ones go back at the end.
  Dodaj(lista, "B");
  uzytkownik.OdpowiedzAnuluj();
  okno.UsunKlony();
  ASSERT_EQ(lista.Count(), 3);
  EXPECT_EQ(static_cast<tQpdItem*>(lista.Get(2))->Dane.id, "B");
}

TEST_F(OknaStron, AkcjeBezZaznaczenia) {
  ListaStron okno(lista);
  okno.Pokaz();
  EXPECT_EQ(Komunikat([&] { okno.Usun(); }), cp("%Nie zaznaczyłeś żadnego elementu!"));
  EXPECT_EQ(okno.Licznik(), "element 0 z 0");
}

TEST_F(OknaStron, PrzesuwanieIUsuwanie) {
  tQpdItem* a = Dodaj(lista, "A");
  Dodaj(lista, "B");
  ListaStron okno(lista);
  okno.Pokaz();
  okno.WDol();
  EXPECT_EQ(lista.Get(1), a);
  EXPECT_EQ(okno.Wybrana(), a);
  okno.WDol();  // already last
  EXPECT_EQ(lista.Get(1), a);
  uzytkownik.OdpowiedzOK();
  okno.Usun();
  EXPECT_EQ(lista.Count(), 1);
  EXPECT_NE(uzytkownik.pokazaneKomunikaty[0].tresc.find("(A) A"), std::string::npos);
}

TEST_F(OknaStron, WyborZFiltrem) {
  Dodaj(lista, "Alfa", "Gdynia");
  tQpdItem* b = Dodaj(lista, "Beta", "Sopot");
  b->Domyslny = true;
  WyborStrony okno(lista);
  okno.Pokaz(nullptr);
  EXPECT_EQ(okno.Wybrana(), b);  // the default party of a list that is neither of the two
  EXPECT_EQ(okno.Licznik(), "element 2 z 2 (w bazie: 2 z 2)");
  EXPECT_EQ(okno.Wiersze()[0].komorki[0], "1<br></b>");
  okno.UstawFiltr("sopot");
  ASSERT_EQ(okno.Wiersze().size(), 1u);
  EXPECT_EQ(okno.Wybrana(), b);
  okno.UstawFiltr("nic takiego");
  ASSERT_EQ(okno.Wiersze().size(), 1u);
  EXPECT_EQ(okno.Wybrana(), nullptr);  // OK selects no party
}

TEST_F(OknaStron, KomorkaNazwy) {
  TDane d;
  d.id = "X";
  d.ImieNazwisko = "Jan Kowalski";
  d.Firma = "Bardzo Długa Nazwa Firmy Handlowej";
  const std::string t = WyborStrony::KomorkaNazwy(d);
  EXPECT_NE(t.find("<br>"), std::string::npos);
  EXPECT_EQ(t.substr(t.size() - 8), "</b></b>");
}

TEST_F(OknaStron, EdytorKodINumery) {
  ListaMiast().FreeAll();
  auto m = std::make_unique<TMiasto>();
  m->Kod = "80-180";
  m->Miasto = cp("Gdańsk");
  ListaMiast().Add(std::move(m));
  EdycjaDanych e(TDane{}, nullptr);
  e.dane.Kod = "80-18";
  e.ZmianaKodu(false);
  EXPECT_EQ(e.dane.Miasto, "");
  e.dane.Kod = "80-180";
  e.ZmianaKodu(false);
  EXPECT_EQ(e.dane.Miasto, cp("Gdańsk"));
  e.dane.Miasto = "Inne";
  e.ZmianaKodu(false);  // a town already there stays
  EXPECT_EQ(e.dane.Miasto, "Inne");
  ListaMiast().FreeAll();

  e.dane.ImieNazwisko = "Jan Nowak";
  e.ZmianaImieniaLubFirmy();
  EXPECT_EQ(e.dane.Nazwa, "Jan Nowak");
  e.dane.Firma = "Nowak sp.";
  e.ZmianaImieniaLubFirmy();
  EXPECT_EQ(e.dane.Nazwa, "Nowak sp.");

  e.dane.NIP = "123-456-32-19";
  EXPECT_FALSE(e.StanNIP().poprawny);
  EXPECT_EQ(e.StanNIP().opis, cp("BŁĘDNY NIP"));
  e.dane.NIP = "";
  EXPECT_TRUE(e.StanNIP().poprawny);
  e.dane.Regon = "12345678";
  EXPECT_FALSE(e.StanRegonu().poprawny);
  e.dane.PEsel = "44051401359";
  EXPECT_TRUE(e.StanPeselu().poprawny);
}

TEST_F(OknaStron, AdresyPrzyciskow) {
  struct Przypadek {
    const char* www;
    const char* wynik;  // empty: refused
  };
  for (const auto& p : std::initializer_list<Przypadek>{
           {"www.firma.pl", "http://www.firma.pl"},
           {"https://firma.pl/o-nas?x=1", "https://firma.pl/o-nas?x=1"},
           {"HTTP://firma.pl", "HTTP://firma.pl"},
           {"file:///etc/passwd", ""},
           {"/etc/passwd", ""},
           {"c:\\windows\\system32", ""},
           {"javascript:alert(1)", ""},
           {"ftp://firma.pl", ""},
           {"firma pl", ""},
           {"a.b", ""},
       }) {
    SCOPED_TRACE(p.www);
    EdycjaDanych e(TDane{}, nullptr);
    e.dane.www = p.www;
    if (*p.wynik)
      EXPECT_EQ(e.AdresWWW(), p.wynik);
    else
      EXPECT_THROW(e.AdresWWW(), Wyjatek);
  }
  EdycjaDanych e(TDane{}, nullptr);
  e.dane.email = "jan@firma.pl";
  EXPECT_EQ(e.AdresEmail(), "mailto:jan@firma.pl");
  for (const char* zly : {"jan", "jan@firma.pl?cc=x@y.pl", "jan@firma.pl&body=x", "a@b@c.pl"}) {
    e.dane.email = zly;
    EXPECT_EQ(Komunikat([&] { e.AdresEmail(); }), "%Wpisz poprawny adres email!") << zly;
  }
  // The e-mail button hands the address to the mail program and says when none is set up.
  test::NadawcaTestowy poczta;
  e.dane.email = " jan@firma.pl ";
  EXPECT_TRUE(e.NapiszEmail());
  EXPECT_EQ(poczta.wyslane.at(0).adresOdbiorcy, "jan@firma.pl");
  poczta.wynik = 1;
  EXPECT_FALSE(e.NapiszEmail());
  ASSERT_EQ(uzytkownik.pokazaneKomunikaty.size(), 1u);
  EXPECT_NE(uzytkownik.pokazaneKomunikaty[0].tresc.find("programu pocztowego"), std::string::npos);
  EXPECT_EQ(EdycjaDanych::AdresTelefonu("+48 (58) 123-45-67 wew. 5"), "tel:+485812345675");
  EXPECT_THROW(EdycjaDanych::AdresTelefonu("brak"), Wyjatek);
}

TEST_F(OknaStron, EdytorZastosujIOpcje) {
  tQpdItem s;
  s.Str[9] = "Grupa";
  s.Bool[2] = true;
  EdycjaDanych e(s.Dane, &s);
  EXPECT_EQ(e.opcje.poziomCen, 2);
  uzytkownik.OdpowiedzAnuluj();
  EXPECT_FALSE(e.Zastosuj());  // nothing important typed: asked, stays open
  e.dane.Firma = "F";
  e.opcje.poziomCen = 1;
  e.opcje.rabat = 5;
  EXPECT_TRUE(e.Zastosuj());
  EXPECT_TRUE(s.Bool[1]);
  EXPECT_FALSE(s.Bool[2]);
  EXPECT_EQ(s.StalyRabat, 5);
  EXPECT_EQ(uzytkownik.pokazaneKomunikaty.size(), 1u);
  // The ID card's day: a day that does not exist is refused naming the field, a real one
  // kept as typed.
  e.dane.dowodDataW = "31-02-2026";
  try {
    e.Zastosuj();
    ADD_FAILURE() << "31-02-2026 accepted";
  } catch (const Wyjatek& w) {
    EXPECT_NE(Cp1250NaUtf8(w.Komunikat()).find("w polu \"Data wydania:\""), std::string::npos);
  }
  e.dane.dowodDataW = "15.03.2026";
  EXPECT_TRUE(e.Zastosuj());
  EXPECT_EQ(e.dane.dowodDataW, "15.03.2026");

  e.dane.www = "www.FIRMA.pl/Strona";
  e.dane.Adres = "ul. polna 5";
  e.dane.email = "Jan@Firma.pl";
  e.dane.NIP = "DE123456789";
  e.dane.id = "MUELLER";
  e.LiteryPoLudzku();
  EXPECT_EQ(e.dane.Adres, "ul. Polna 5");
  EXPECT_EQ(e.dane.www, "www.FIRMA.pl/Strona");
  EXPECT_EQ(e.dane.email, "Jan@Firma.pl");
  // Identifiers and the short name stay as typed.
  EXPECT_EQ(e.dane.NIP, "DE123456789");
  EXPECT_EQ(e.dane.id, "MUELLER");
  // Legal forms keep their spelling; the rest of the name is set right.
  const std::pair<const char*, const char*> nazwy[] = {
      {"MUELLER GmbH", "Mueller GmbH"},
      {"KOWALSKI SP. Z O.O.", "Kowalski SP. Z O.O."},
      {"kowalski Sp. z o.o.", "Kowalski Sp. z o.o."},
      {"ORLEN S.A.", "Orlen S.A."},
      {"agata nowak", "Agata Nowak"},  // "ag" inside a word is no legal form
  };
  for (const auto& [przed, po] : nazwy) {
    e.dane.Nazwa = przed;
    e.LiteryPoLudzku();
    EXPECT_EQ(e.dane.Nazwa, po) << przed;
  }
}

// With no bank base the account gives no bank: the hint is shown, never stored as data.
TEST_F(OknaStron, BankBezBazyNieJestDanymi) {
  ListaMalychBankow().FreeAll();
  EdycjaDanych e(TDane{}, nullptr);
  e.dane.Bank = cp("Mój bank");
  e.dane.Konto = "60102010260000042270201111";
  e.UstawBank();
  EXPECT_EQ(e.dane.Bank, cp("Mój bank"));
  EXPECT_EQ(e.uwagaBanku, cp("» brak bazy banków"));
}

TEST_F(OknaStron, ImportCSV) {
  // Twelve values and eleven semicolons, no TAB.
  auto strony = StronyZCSV(
      "id;Nazwa;Imie;Firma;Adres;80-180;Miasto;Bank;Konto;NIP;Regon;Pesel\r\n"
      "\r\n"
      "b\tB\r\n");
  ASSERT_EQ(strony.size(), 2u);
  EXPECT_EQ(strony[0]->Dane.id, "id");
  EXPECT_EQ(strony[0]->Dane.Kod, "80-180");
  EXPECT_EQ(strony[0]->Dane.PEsel, "Pesel");
  EXPECT_EQ(strony[1]->Dane.Nazwa, "B");

  // Quoted fields keep separators, quotes and line breaks; UTF-8 is read.
  strony = StronyZCSV("\"a\tb\"\t\"Firma \"\"Krzak\"\"\r\nsp.\"\t\xC5\x81\xC3\xB3\x64\xC5\xBA\r\n");
  ASSERT_EQ(strony.size(), 1u);
  EXPECT_EQ(strony[0]->Dane.id, "a\tb");
  EXPECT_EQ(strony[0]->Dane.Nazwa, "Firma \"Krzak\"\r\nsp.");
  EXPECT_EQ(strony[0]->Dane.ImieNazwisko, cp("Łódź"));

  EXPECT_EQ(Komunikat([] { StronyZCSV("a\tb\r\nc\t\"otwarty\r\n"); }).substr(0, 50),
            cp("%Błędny plik: w wierszu 2 cudzysłów nie został zam").substr(0, 50));
  const std::string bladZnaku =
      Komunikat([] { StronyZCSV("a\r\n\xE2\x82\xAC ok\r\n\xE4\xB8\xAD\r\n"); });
  EXPECT_NE(bladZnaku.find("Wiersz 3"), std::string::npos) << bladZnaku;
}

TEST_F(OknaStron, EksportIImportWRundzie) {
  tQpdItem* s = Dodaj(lista, "X");
  s->Dane.Nazwa = "Firma \"Krzak\";\tsp.\r\nz o.o.";
  s->Dane.www = "www.x.pl";
  s->Dane.Miasto = cp("Gdańsk");
  DaneTabela tabela(lista);
  const auto po = StronyZCSV(tabela.TekstEksportuCSV());
  ASSERT_EQ(po.size(), 1u);
  EXPECT_EQ(po[0]->Dane.Nazwa, s->Dane.Nazwa);
  EXPECT_EQ(po[0]->Dane.www, "www.x.pl");
  EXPECT_EQ(po[0]->Dane.Miasto, cp("Gdańsk"));
  const std::string html = tabela.Eksport(DaneTabela::Format::Html);
  EXPECT_NE(html.find("Firma &quot;Krzak&quot;"), std::string::npos);
}

// A spreadsheet's CSV gets no cell it would take for a formula; the text export, read by
// other programs, keeps the bytes as typed.
TEST_F(OknaStron, EksportCsvBezFormul) {
  const struct {
    const char* wpisane;
    const char* wArkuszu;
  } przypadki[] = {
      {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
      {"@SUM(A1)", "'@SUM(A1)"},
      {"+1+2", "'+1+2"},
      {"-2", "'-2"},
      {"\tx", "'\tx"},
      {"Firma = Krzak", "Firma = Krzak"},
  };
  for (const auto& p : przypadki) {
    lista.FreeAll();
    Dodaj(lista, "X")->Dane.Nazwa = p.wpisane;
    DaneTabela tabela(lista);
    const std::string csv = tabela.Eksport(DaneTabela::Format::CSV);
    EXPECT_NE(csv.find(std::string("X;") + p.wArkuszu), std::string::npos) << csv;
    EXPECT_EQ(StronyZCSV(tabela.TekstEksportuCSV()).at(0)->Dane.Nazwa, p.wpisane);
  }
}

TEST_F(OknaStron, PlikiEksportuDlaInnychProgramow) {
  tQpdItem* s = Dodaj(lista, "X");
  s->Dane.Miasto = cp("Łódź");
  DaneTabela tabela(lista);
  // A name typed for another program's format gets the extension of the text written.
  uzytkownik.pliki.push_back((folder / "kontrahenci.xls").string());
  tabela.EksportCSV();
  EXPECT_FALSE(std::filesystem::exists(folder / "kontrahenci.xls"));
  const std::string tekst = test::CzytajPlik(folder / "kontrahenci.txt");
  EXPECT_EQ(tekst, Cp1250NaUtf8(tabela.TekstEksportuCSV()));
  EXPECT_EQ(StronyZCSV(tekst).at(0)->Dane.Miasto, cp("Łódź"));

  // The CSV in UTF-8 with its byte-order mark, or in the old suite's code page.
  uzytkownik.pliki.push_back((folder / "eksport").string());
  tabela.ZapiszDoPliku(DaneTabela::Format::CSV);
  EXPECT_EQ(test::CzytajPlik(folder / "eksport.csv"),
            "\xEF\xBB\xBF" + Cp1250NaUtf8(tabela.Eksport(DaneTabela::Format::CSV)));
  uzytkownik.pliki.push_back((folder / "stary.csv").string());
  uzytkownik.filtry.push_back(1);
  tabela.ZapiszDoPliku(DaneTabela::Format::CSV);
  EXPECT_EQ(test::CzytajPlik(folder / "stary.csv"), tabela.Eksport(DaneTabela::Format::CSV));

  uzytkownik.pliki.push_back(std::nullopt);
  tabela.ImportCSV();
  EXPECT_NE(uzytkownik.pokazanePliki.back().filtr.find("*.csv"), std::string::npos);
}

TEST_F(OknaStron, ImportNieudanyNicNieDodaje) {
  Dodaj(lista, "A");
  DaneTabela tabela(lista);
  const auto plik = folder / "import.txt";
  test::ZapiszPlik(plik, "b\tB\r\n\"c\tC\r\n");
  EXPECT_THROW(tabela.ImportCSV(ZSystemuPlikow(plik)), Wyjatek);
  EXPECT_EQ(lista.Count(), 1);

  test::ZapiszPlik(plik, "b\tB\r\nc\tC\r\n");
  uzytkownik.OdpowiedzOK();
  EXPECT_EQ(tabela.ImportCSV(ZSystemuPlikow(plik)), 2);
  EXPECT_EQ(lista.Count(), 3);
  EXPECT_EQ(tabela.Wierszy(), 4);
}

// What is no text file of parties is refused with its line, before anything is added.
TEST_F(OknaStron, ImportOdrzucaPlikiNieTekstowe) {
  std::string smieci;
  for (int i = 0; i < 4096; ++i) smieci += static_cast<char>((i * 7919 + 13) % 256);
  const struct {
    const char* przypadek;
    std::string tresc;
    const char* oczekiwany;
  } przypadki[] = {
      {"CR line ends", "a\tA\rb\tB\rc\tC\r", "w wierszu 1 wiersz kończy się samym znakiem CR"},
      {"separators only", "a\tA\r\n\t\t\t\r\n", "w wierszu 2 są same separatory"},
      {"semicolons only", "a\tA\r\n;;;;;;;;;;;;\r\n", "w wierszu 2 są same separatory"},
      {"NUL", "a\tA\r\nb\tB\r\nc" + std::string(1, '\0') + "\tC\r\n",
       "w wierszu 3 jest bajt zerowy"},
      {"binary", smieci, "Błędny plik: w wierszu 1 "},
      // Read as Windows-1250 it would turn every Polish letter into two wrong ones.
      {"UTF-8 with a stray byte", "a\tŁódź\r\nb\tKrak\xF3w\r\n",
       "w wierszu 2 bajt 0xF3 nie jest znakiem UTF-8"},
      {"byte of neither code", "a\tA\r\nb\tB\x98\r\n",
       "w wierszu 2 bajt 0x98 nie jest znakiem ani"},
      {"extra columns", "a\tA\r\n" + std::string(22, '\t') + "x\r\n",
       "w wierszu 2 jest 23 pól, a dane kontrahenta mają ich 22."},
      {"long field", "a\tA\r\n\"b\r\n\"\t" + std::string(1001, 'n') + "\r\n",
       "w wierszu 2 pole 2 ma 1001 znaków (najwyżej 1000)."},
  };
  for (const auto& p : przypadki) {
    SCOPED_TRACE(p.przypadek);
    const std::string k = Komunikat([&] { StronyZCSV(p.tresc); });
    EXPECT_NE(k.find(cp(p.oczekiwany)), std::string::npos) << Cp1250NaUtf8(k);
    EXPECT_NE(k.find(cp("Nic nie zostało dodane.")), std::string::npos);
  }
}

// A list holds at most 32767 entries: an import past that is refused before it adds any.
TEST_F(OknaStron, ImportPonadLimitListyNicNieDodaje) {
  Dodaj(lista, "A");
  DaneTabela tabela(lista);
  std::string tresc;
  for (int i = 0; i < MaksymalnaLiczbaWpisow; ++i) tresc += "s" + std::to_string(i) + "\tS\r\n";
  const auto plik = folder / "duzy.txt";
  test::ZapiszPlik(plik, tresc);
  const std::string k = Komunikat([&] { tabela.ImportCSV(ZSystemuPlikow(plik)); });
  EXPECT_NE(k.find("32767"), std::string::npos) << Cp1250NaUtf8(k);
  EXPECT_EQ(lista.Count(), 1);
}

TEST_F(OknaStron, TabelaKomorki) {
  DaneTabela tabela(lista);
  EXPECT_EQ(tabela.Wierszy(), 1);
  tabela.UstawKomorke(0, 6, "Sopot");  // the empty row gets a new party
  ASSERT_EQ(lista.Count(), 1);
  EXPECT_EQ(static_cast<tQpdItem*>(lista.Get(0))->Dane.Miasto, "Sopot");
  EXPECT_EQ(tabela.Wierszy(), 2);
  EXPECT_EQ(tabela.Komorka(0, 6), "Sopot");
}

// "Anuluj" of the table: an edited party gets back its first data (after two edits), a
// party typed into the empty row leaves, the untouched one stays the same object.
TEST_F(OknaStron, TabelaCofnij) {
  tQpdItem* alfa = Dodaj(lista, "Alfa");
  tQpdItem* beta = Dodaj(lista, "Beta");
  DaneTabela tabela(lista);
  tabela.UstawKomorke(0, 1, "Alfa Sp. z o.o.");
  tabela.UstawKomorke(0, 1, "Alfa S.A.");
  tabela.UstawKomorke(2, 1, "Gamma");
  ASSERT_EQ(lista.Count(), 3);
  tabela.Cofnij();
  ASSERT_EQ(lista.Count(), 2);
  EXPECT_EQ(lista.Get(0), alfa);
  EXPECT_EQ(lista.Get(1), beta);
  EXPECT_EQ(alfa->Dane.Nazwa, "Alfa");
  EXPECT_EQ(tabela.Wierszy(), 3);
}

}  // namespace
}  // namespace drogowid
