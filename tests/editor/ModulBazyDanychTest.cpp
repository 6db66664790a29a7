#include "editor/ModulBazyDanych.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "journal/Dziennik.h"
#include "store/Foldery.h"
#include "store/QpdItem.h"
#include "store/QpdList.h"
#include "store/Rejestr.h"
#include "store/RejestrKlas.h"
#include "store/RodzajeTabel.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"
#include "vehicles/KlasySamochodow.h"

namespace drogowid {
namespace {

namespace fs = std::filesystem;

std::string U(const std::string& cp1250) {
  return Cp1250NaUtf8(cp1250);
}

std::unique_ptr<tQpdItem> Strona(const std::string& nazwa, const std::string& nip = "") {
  auto s = std::make_unique<tQpdItem>();
  s->Dane.id = nazwa.substr(0, 3);
  s->Dane.Nazwa = cp(nazwa);
  s->Dane.Miasto = "Opole";
  s->Dane.NIP = nip;
  return s;
}

// The message of the stop a command raises; empty when it did not stop.
std::string Stop(const std::function<void()>& f) {
  try {
    f();
  } catch (const Wyjatek& w) {
    // Without the error marker the user-level stop carries.
    return U(w.Komunikat().substr(w.Komunikat().starts_with('%') ? 1 : 0));
  }
  return {};
}

class BazyDanych : public testing::Test {
 protected:
  void SetUp() override {
    RejestrujKlasySamochodow();
    RejestrujKlasyDziennika();
    Otworz(uzytkownicy, tts_Uzytkownicy);
    Otworz(kontrahenci, tts_Kontrahenci);
    Otworz(dziennik, tts_Dziennik_Blankora);
    uzytkownicy.Add(Strona("Firma Jan Kowalski", "111"));
    kontrahenci.Add(Strona("Klient Jeden", "222"));
    kontrahenci.Add(Strona("Klient Dwa", "333"));
    // As the program holds them: read from their files.
    for (tQpdList* l : {&uzytkownicy, &kontrahenci}) {
      ASSERT_TRUE(l->SaveToFile(l->FileName, false));
      l->FreeAll();
      ASSERT_TRUE(l->LoadFromFile(l->FileName, false));
    }
  }
  void TearDown() override { UstawUslugiBazyDanych({}); }

  void Otworz(tQpdGenericLIst& l, int rodzaj) {
    l.Kind = static_cast<uint8_t>(rodzaj);
    l.FileName = DataFolder() + OpisTabeli(rodzaj).plikDomyslny;
    OpenLists().insert(OpenLists().begin(), &l);  // found before any other list of the kind
  }
  void OK(int ile) {
    for (int i = 0; i < ile; ++i) user.OdpowiedzOK();
  }
  std::string Plik(const std::string& nazwa) const { return (folder / nazwa).string(); }

  test::FolderTestowy folder;
  test::ZegarTestowy zegar{KodujDate(2024, 3, 20) + 0.5};
  test::SkryptowanaInterakcja user;
  tQpdGenericLIst uzytkownicy, kontrahenci, dziennik;
};

TEST_F(BazyDanych, ZakladkiIOpisy) {
  ModulBazyDanych m;
  ASSERT_EQ(ZakladkiBazDanych().size(), 6u);
  EXPECT_EQ(U(ZakladkiBazDanych()[zUrzedy].nazwa), "Urzędy skarbowe");
  EXPECT_EQ(ZakladkiBazDanych()[zKody].rodzaj, 9);
  ASSERT_EQ(m.opisy.size(), 6u);
  EXPECT_EQ(m.opisy[zKontrahenci].substr(0, 23), "baza zawiera 2 pozycji\r");
  EXPECT_EQ(U(m.opisy[zBanki]), "baza danych nie jest otwarta");
  kontrahenci.Add(Strona("Trzeci"));
  m.Odswiez();
  EXPECT_EQ(m.opisy[zKontrahenci].substr(0, 22), "baza zawiera 3 pozycji");
  EXPECT_EQ(Stop([&] { m.Eksport(zBanki); }), "Banki: ta baza danych nie jest otwarta.");
}

TEST_F(BazyDanych, EksportDoPlikuTekstowego) {
  ModulBazyDanych m;
  EXPECT_EQ(Stop([&] { m.Eksport(zKontrahenci); }),
            "Gdzie zapisać tę bazę danych?: Nie wybrano lokalizacji.");
  EXPECT_EQ(user.pokazanePliki[0].nazwa, "kontrahenci.txt");
  EXPECT_EQ(user.pokazanePliki[0].filtr,
            cp("pliki tekstowe (UTF-8)|*.txt|pliki tekstowe (Windows-1250, dla starszych "
               "programów)|*.txt"));
  user.pliki.push_back(Plik("k.txt"));
  user.OdpowiedzOK();
  EXPECT_TRUE(m.Eksport(zKontrahenci));
  // UTF-8, its heading in the captions of the parties table.
  const std::string t = test::CzytajPlik(folder / "k.txt");
  EXPECT_NE(t.find("Klient Dwa"), std::string::npos);
  EXPECT_NE(t.find("\tidentyfikator\tnazwa\timię i nazwisko\t"), std::string::npos);
}

TEST_F(BazyDanych, AktualizacjaBankowPytaOPlikIMozeBycPorzucona) {
  ModulBazyDanych m;
  user.pliki.push_back(std::nullopt);
  m.AktualizujBanki();
  ASSERT_EQ(user.pokazanePliki.size(), 1u);
  EXPECT_EQ(user.pokazanePliki[0].podpis, "Baza oddzialy.dbf w formacie txt");
  EXPECT_TRUE(user.pokazaneKomunikaty.empty());
}

TEST_F(BazyDanych, WyczyszczenieWymagaSlowa) {
  ModulBazyDanych m;
  for (const char* slowo : {"wyczysc", "", "WYCZYŚĆ!"}) {
    user.teksty.push_back(cp(slowo));
    EXPECT_EQ(Stop([&] { m.Wyczysc(zKontrahenci); }), "Nie wpisałeś żądanego tekstu, przerwano.");
  }
  user.teksty.push_back(std::nullopt);  // cancelled
  EXPECT_NE(Stop([&] { m.Wyczysc(zKontrahenci); }), "");
  // The second question cancelled.
  user.teksty.push_back(cp("WYCZYŚĆ"));
  user.OdpowiedzAnuluj();
  EXPECT_FALSE(m.Wyczysc(zKontrahenci));
  EXPECT_EQ(kontrahenci.N(), 2);
  EXPECT_EQ(std::distance(fs::directory_iterator(DoSystemuPlikow(DataFolder())),
                          fs::directory_iterator()),
            2);
  EXPECT_EQ(U(user.zachetyTekstow[0]), "Wpisz słowo WYCZYŚĆ, aby wyczyścić tę bazę danych.");
  EXPECT_EQ(Stop([&] { m.Wyczysc(zBanki); }), "Ta funkcja nie jest dostępna w tym programie.");
}

TEST_F(BazyDanych, WyczyszczenieZapisujeNajpierwKopieAwaryjna) {
  for (const char* slowo : {"wyczyść", "WyCzYśĆ"}) {
    kontrahenci.Add(Strona("Klient Nowy"));
    kontrahenci.SaveToFile(kontrahenci.FileName, false);
    const std::string przed = test::CzytajPlik(DoSystemuPlikow(kontrahenci.FileName));
    const std::string kopia = kontrahenci.FileName + ".akz.20240320.120000";
    fs::remove(DoSystemuPlikow(kopia));
    ModulBazyDanych m;
    user.teksty.push_back(cp(slowo));
    OK(3);  // the second question, the copy's notice, the much-smaller-file question
    EXPECT_TRUE(m.Wyczysc(zKontrahenci)) << slowo;
    EXPECT_EQ(kontrahenci.N(), 0);
    EXPECT_TRUE(test::RowneBajty(test::CzytajPlik(DoSystemuPlikow(kopia)), przed));
    tQpdGenericLIst zapisana;
    ASSERT_TRUE(zapisana.LoadFromFile(kontrahenci.FileName, false));
    EXPECT_EQ(zapisana.N(), 0);
    EXPECT_EQ(m.opisy[zKontrahenci].substr(0, 22), "baza zawiera 0 pozycji");
  }
}

TEST_F(BazyDanych, NieudanaKopiaAwaryjnaZatrzymujeCzyszczenie) {
  // The copy's name is taken: the copy fails.
  test::ZapiszPlik(DoSystemuPlikow(kontrahenci.FileName + ".akz.20240320.120000"), "x");
  const std::string przed = test::CzytajPlik(DoSystemuPlikow(kontrahenci.FileName));
  ModulBazyDanych m;
  user.teksty.push_back(cp("WYCZYŚĆ"));
  OK(2);
  EXPECT_EQ(Stop([&] { m.Wyczysc(zKontrahenci); }),
            "Nie wyczyściłem bazy danych: nie udało się zapisać jej awaryjnej kopii.");
  EXPECT_EQ(kontrahenci.N(), 2);
  EXPECT_EQ(test::CzytajPlik(DoSystemuPlikow(kontrahenci.FileName)), przed);
}

TEST_F(BazyDanych, DodanieZInnejBazyPytaODuplikaty) {
  auto wpis = std::make_unique<TDziennikItem>();
  wpis->Odbiorca =
      kontrahenci.ObjectAt(0) ? dynamic_cast<tQpdItem*>(kontrahenci.Get(0))->Dane : TDane{};
  dziennik.Add(std::move(wpis));
  auto drugi = std::make_unique<TDziennikItem>();
  drugi->Odbiorca = dynamic_cast<tQpdItem*>(kontrahenci.Get(0))->Dane;
  dziennik.Add(std::move(drugi));
  auto trzeci = std::make_unique<TDziennikItem>();
  trzeci->Odbiorca.Nazwa = "Apteka";
  trzeci->Odbiorca.id = "APT";
  dziennik.Add(std::move(trzeci));
  dziennik.Add(std::make_unique<TDziennikItem>());  // no party at all

  ModulBazyDanych m;
  user.wybory.push_back({true, -1, {0, 1}});
  user.OdpowiedzOK();  // ignore the duplicate
  EXPECT_EQ(m.DodajZInnejBazy(zKontrahenci, zDziennik), 1);
  ASSERT_EQ(user.pokazaneWybory.size(), 1u);
  const auto& w = user.pokazaneWybory[0];
  EXPECT_EQ(U(w.podpis), "Import kontrahentów");
  EXPECT_EQ(U(w.tytul), "Wybierz jednego lub kilku kontrahentów");
  EXPECT_TRUE(w.wielokrotny);
  // The same line once, sorted.
  ASSERT_EQ(w.pozycje.size(), 2u);
  EXPECT_EQ(U(w.pozycje[0]), "<b>APT</b>: Apteka • ,  <b></b> • ");
  EXPECT_EQ(U(w.pozycje[1]), "<b>Kli</b>: Klient Jeden • ,  <b>Opole</b> • 222");
  EXPECT_EQ(kontrahenci.N(), 3);
  ASSERT_EQ(user.pokazaneKomunikaty.size(), 1u);
  EXPECT_NE(U(user.pokazaneKomunikaty[0].tresc).find("Zignorować duplikat?"), std::string::npos);

  // Users from the contractors: a duplicate kept.
  user.wybory.push_back({true, 0, {}});
  user.OdpowiedzAnuluj();
  kontrahenci.Add(Strona("Firma Jan Kowalski", "111"));
  EXPECT_EQ(m.DodajZInnejBazy(zKontrahenci, zUzytkownicy), 1);
  EXPECT_EQ(U(user.pokazaneWybory[1].podpis), "Import kontrahentów");
  // A cancelled pick adds nothing.
  EXPECT_EQ(m.DodajZInnejBazy(zUzytkownicy, zKontrahenci), 0);
  EXPECT_EQ(U(user.pokazaneWybory[2].podpis), "Import użytkowników");
}

TEST_F(BazyDanych, DodanieZPliku) {
  ModulBazyDanych m;
  // The table's own file.
  user.pliki.push_back(DoSystemuPlikow(uzytkownicy.FileName).string());
  EXPECT_EQ(Stop([&] { m.DodajZPliku(zUzytkownicy); }),
            "Nie możesz zassać już wczytanej bazy użytkowników!");
  EXPECT_EQ(user.pokazanePliki[0].nazwa, "użytkownicy.dat");
  EXPECT_EQ(U(user.pokazanePliki[0].filtr),
            "Pliki użytkownicy.dat|użytkownicy.dat*|Kopie zapasowe *.cab|qpdkopia*.cab|Kopie "
            "zapasowe *.qpd|qpdkopia*.qpd");

  // A file of another record class.
  tQpdGenericLIst obcy;
  obcy.Add(std::make_unique<TDziennikItem>());
  obcy.SaveToFile(Plik("obcy.dat"), false);
  user.pliki.push_back(Plik("obcy.dat"));
  EXPECT_EQ(Stop([&] { m.DodajZPliku(zUzytkownicy); }), "Ten plik nie zawiera użytkowników!");
  user.pliki.push_back(Plik("obcy.dat"));
  EXPECT_EQ(Stop([&] { m.DodajZPliku(zKontrahenci); }), "Ten plik nie zawiera kontrahentów!");
  tQpdGenericLIst pusty;
  pusty.SaveToFile(Plik("pusty.dat"), false);
  user.pliki.push_back(Plik("pusty.dat"));
  EXPECT_EQ(Stop([&] { m.DodajZPliku(zKontrahenci); }).substr(0, 16), "Plik jest pusty!");

  // Duplicates skipped and counted; one save.
  tQpdGenericLIst inny;
  inny.Add(Strona("Klient Dwa", "333"));
  inny.Add(Strona("Klient Trzy"));
  inny.Add(Strona("Klient Trzy"));
  inny.Add(Strona("Klient Cztery"));
  inny.SaveToFile(Plik("inny.dat"), false);
  user.pokazaneKomunikaty.clear();
  user.pliki.push_back(Plik("inny.dat"));
  OK(2);
  EXPECT_TRUE(m.DodajZPliku(zKontrahenci));
  EXPECT_EQ(kontrahenci.N(), 4);
  ASSERT_EQ(user.pokazaneKomunikaty.size(), 2u);
  EXPECT_NE(U(user.pokazaneKomunikaty[0].tresc).find("aktualnie <b>2</b> pozycji"),
            std::string::npos);
  EXPECT_EQ(U(user.pokazaneKomunikaty[1].tresc),
            "Baza kontrahentów zawierała 2 pozycji, teraz zawiera ich 4. Pominiętych duplikatów: "
            "2.");
  tQpdGenericLIst zapisana;
  ASSERT_TRUE(zapisana.LoadFromFile(kontrahenci.FileName, false));
  EXPECT_EQ(zapisana.N(), 4);
  EXPECT_EQ(m.opisy[zKontrahenci].substr(0, 22), "baza zawiera 4 pozycji");
}

TEST_F(BazyDanych, DodanieZKopiiZapasowej) {
  tQpdGenericLIst zKopii;
  zKopii.Add(Strona("Ktoś z kopii"));
  zKopii.SaveToFile(Plik("zrodlo.dat"), false);
  std::string archiwum, czlonek;
  UslugiBazyDanych u;
  u.wypakuj = [&](const std::string& a, const std::string& n, const std::string& cel) {
    archiwum = a;
    czlonek = n;
    return KopiujPlikAtomowo(ZSystemuPlikow(folder / "zrodlo.dat"), cel);
  };
  UstawUslugiBazyDanych(u);
  ModulBazyDanych m;
  user.pliki.push_back(Plik("qpdKopiaZapasowa_1.QPD"));
  user.pliki.push_back(Plik("wypakowany.dat"));
  OK(2);
  EXPECT_TRUE(m.DodajZPliku(zUzytkownicy));
  EXPECT_EQ(U(czlonek), "użytkownicy.dat");
  EXPECT_EQ(archiwum, Plik("qpdKopiaZapasowa_1.QPD"));
  EXPECT_EQ(U(user.pokazanePliki[1].podpis), "Gdzie wypakować ten plik?");
  EXPECT_TRUE(user.pokazanePliki[1].doZapisu);
  EXPECT_EQ(uzytkownicy.N(), 2);

  // Extracting over the table's own file is refused before anything is written.
  user.pliki.push_back(Plik("kopia.cab"));
  user.pliki.push_back(DoSystemuPlikow(uzytkownicy.FileName).string());
  czlonek.clear();
  EXPECT_EQ(Stop([&] { m.DodajZPliku(zUzytkownicy); }),
            "Nie możesz zassać już wczytanej bazy użytkowników!");
  EXPECT_TRUE(czlonek.empty());
}

TEST_F(BazyDanych, NieudanyZapisPolaczonejBazyZostawiaJaBezZmian) {
  tQpdGenericLIst inny;
  inny.Add(Strona("Nowy"));
  inny.SaveToFile(Plik("inny.dat"), false);
  const std::string przed = test::CzytajPlik(DoSystemuPlikow(kontrahenci.FileName));
  // The table's file is replaced by a folder: it cannot be written.
  fs::remove(DoSystemuPlikow(kontrahenci.FileName));
  fs::create_directory(DoSystemuPlikow(kontrahenci.FileName));
  ModulBazyDanych m;
  user.pliki.push_back(Plik("inny.dat"));
  OK(1);
  const std::string stop = Stop([&] { m.DodajZPliku(zKontrahenci); });
  EXPECT_EQ(stop.find("Nie udało się zapisać bazy danych. Pozostawiłem ją bez zmian."), 0u) << stop;
  EXPECT_EQ(kontrahenci.N(), 2);
}

TEST_F(BazyDanych, PrzeniesienieDoKataloguKtoregoNieMa) {
  ModulBazyDanych m;
  EXPECT_TRUE(m.PrzeniesBazy().empty());  // cancelled
  ASSERT_EQ(user.pokazanePliki.size(), 1u);
  EXPECT_TRUE(user.pokazanePliki[0].katalog);
  EXPECT_EQ(user.pokazanePliki[0].podpis, "Wybierz katalog");
  user.pliki.push_back(Plik("nie ma"));
  EXPECT_EQ(Stop([&] { m.PrzeniesBazy(); }), Plik("nie ma") + "\r\nTen katalog nie istnieje!");
  EXPECT_TRUE(user.pokazaneKomunikaty.empty());
}

TEST_F(BazyDanych, PrzeniesieniePrzerwaneNaTrzecimPliku) {
  dziennik.SaveToFile(dziennik.FileName, false);
  const std::string stare[] = {dziennik.FileName, kontrahenci.FileName, uzytkownicy.FileName};
  const std::string tresc3 = test::CzytajPlik(DoSystemuPlikow(stare[2]));
  fs::create_directory(folder / "nowe");
  const std::string nowy = ZSystemuPlikow(folder / "nowe") + "/";
  // The third file's name is taken in the new folder: its copy is refused.
  test::ZapiszPlik(DoSystemuPlikow(nowy + NazwaZeSciezki(stare[2])), "inny plik");

  ModulBazyDanych m;
  user.pliki.push_back(DoSystemuPlikow(nowy).string());
  OK(4);  // the question, then each file
  const std::string stop = Stop([&] { m.PrzeniesBazy(); });
  EXPECT_NE(stop.find("W wybranym katalogu już jest plik o tej nazwie"), std::string::npos) << stop;
  EXPECT_NE(stop.find("Przeniesione pliki:\r\n" + U(stare[0]) + "\r\n" + U(stare[1])),
            std::string::npos)
      << stop;
  ASSERT_GE(user.pokazaneKomunikaty.size(), 3u);
  EXPECT_NE(U(user.pokazaneKomunikaty[1].tresc).find("Czy na pewno przenieść ten plik?"),
            std::string::npos);

  // The two moved tables are whole in the new folder, where the settings and lists say;
  // the third is still where it was.
  for (int i = 0; i < 2; ++i) {
    EXPECT_FALSE(fs::exists(DoSystemuPlikow(stare[i])));
    EXPECT_TRUE(fs::exists(DoSystemuPlikow(nowy + NazwaZeSciezki(stare[i]))));
  }
  EXPECT_EQ(kontrahenci.FileName, nowy + NazwaZeSciezki(stare[1]));
  EXPECT_EQ(ResolveTableFile(tts_Kontrahenci, "", false), kontrahenci.FileName);
  EXPECT_EQ(uzytkownicy.FileName, stare[2]);
  EXPECT_EQ(ResolveTableFile(tts_Uzytkownicy, "", false), stare[2]);
  EXPECT_EQ(test::CzytajPlik(DoSystemuPlikow(stare[2])), tresc3);
  tQpdGenericLIst przeniesiona;
  ASSERT_TRUE(przeniesiona.LoadFromFile(kontrahenci.FileName, false));
  EXPECT_EQ(przeniesiona.N(), 2);
  // The moved table saves without the "written by another program" question.
  user.pokazaneKomunikaty.clear();
  EXPECT_TRUE(kontrahenci.SaveToFile(kontrahenci.FileName, false));
  EXPECT_TRUE(user.pokazaneKomunikaty.empty());
}

TEST_F(BazyDanych, PrzeniesienieDoTegoSamegoKataloguNicNiePyta) {
  ModulBazyDanych m;
  user.pliki.push_back(DoSystemuPlikow(DataFolder()).string());
  OK(1);
  EXPECT_TRUE(m.PrzeniesBazy().empty());
  EXPECT_EQ(user.pokazaneKomunikaty.size(), 1u);
}

// A second workstation joins the folder the first one uses: the tables there are checked
// and used as they are, nothing is copied over them, the others stay where they were.
TEST_F(BazyDanych, WspolnyFolderDanych) {
  fs::create_directory(folder / "wspolny");
  const std::string wspolny = ZSystemuPlikow(folder / "wspolny") + "/";
  const std::string plikKontrahentow = wspolny + OpisTabeli(tts_Kontrahenci).plikDomyslny;
  {
    // As another workstation leaves it: written, read and written again.
    tQpdGenericLIst inna;
    inna.Add(Strona("Klient Biura"));
    ASSERT_TRUE(inna.SaveToFile(plikKontrahentow, false));
    inna.FreeAll();
    ASSERT_TRUE(inna.LoadFromFile(plikKontrahentow, false));
    ASSERT_TRUE(inna.SaveToFile(plikKontrahentow, false));
  }
  const std::string tresc = test::CzytajPlik(DoSystemuPlikow(plikKontrahentow));
  const std::string uzytkownicyPrzed = uzytkownicy.FileName;
  ModulBazyDanych m;

  // A damaged table in the folder changes nothing.
  const std::string plikDziennika = wspolny + OpisTabeli(tts_Dziennik_Blankora).plikDomyslny;
  test::ZapiszPlik(DoSystemuPlikow(plikDziennika), "uszkodzony");
  user.pliki.push_back(DoSystemuPlikow(wspolny).string());
  EXPECT_NE(Stop([&] { m.UzyjWspolnegoFolderu(); }).find("Nie zmieniłem żadnej ścieżki"),
            std::string::npos);
  EXPECT_NE(kontrahenci.FileName, plikKontrahentow);
  fs::remove(DoSystemuPlikow(plikDziennika));

  user.pliki.push_back(DoSystemuPlikow(wspolny).string());
  OK(1);
  EXPECT_EQ(m.UzyjWspolnegoFolderu(), std::vector<std::string>{plikKontrahentow});
  EXPECT_EQ(kontrahenci.FileName, plikKontrahentow);
  EXPECT_EQ(ResolveTableFile(tts_Kontrahenci, "", false), plikKontrahentow);
  ASSERT_EQ(kontrahenci.N(), 1);
  EXPECT_EQ(test::CzytajPlik(DoSystemuPlikow(plikKontrahentow)), tresc);
  EXPECT_EQ(uzytkownicy.FileName, uzytkownicyPrzed);
  // Saved where the other workstation saves, without a question.
  user.pokazaneKomunikaty.clear();
  kontrahenci.Add(Strona("Klient Drugiego Stanowiska"));
  EXPECT_TRUE(kontrahenci.SaveToFile(kontrahenci.FileName, false));
  EXPECT_TRUE(user.pokazaneKomunikaty.empty());
  tQpdGenericLIst zPliku;
  ASSERT_TRUE(zPliku.LoadFromFile(plikKontrahentow, false));
  EXPECT_EQ(zPliku.N(), 2);
}

TEST_F(BazyDanych, PoleceniaInnychCzesci) {
  ModulBazyDanych m;
  EXPECT_EQ(Stop([&] { m.UzyjInnegoZestawu(); }), "Ta funkcja nie jest dostępna w tym programie.");
  int wywolane = 0;
  UslugiBazyDanych u;
  u.innyZestaw = [&] { ++wywolane; };
  u.edycja = [&](int rodzaj) { wywolane += rodzaj * 10; };
  UstawUslugiBazyDanych(u);
  m.UzyjInnegoZestawu();
  m.Edycja(zDziennik);
  EXPECT_EQ(wywolane, 11);
  EXPECT_EQ(Stop([&] { m.Edycja(zKody); }), "Ta funkcja nie jest dostępna w tym programie.");
}

}  // namespace
}  // namespace drogowid
