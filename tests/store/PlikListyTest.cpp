#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <regex>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "store/Foldery.h"
#include "store/QpdGenericItem.h"
#include "store/QpdList.h"
#include "store/RejestrKlas.h"
#include "store/RodzajeTabel.h"
#include "store/ZapisPliku.h"
#include "support/SkryptowanaInterakcja.h"
#include "support/Srodowisko.h"

namespace drogowid {
namespace {

namespace fs = std::filesystem;

// A record whose body is its payload as it is: lets a test choose the size of a file.
class TPakunek : public tQpdObject {
 public:
  std::string dane;
  void Store(tQpdStream& s) const override { s.Write(dane); }
  void Load(tQpdStream& s) override {
    dane.resize(s.Pozostalo());
    s.Read(dane.data(), dane.size());
  }
  std::string ExportString(char) const override { return dane; }
};

void Rejestruj() {
  static bool zrobione = false;
  if (!zrobione) RegisterStoreClass<TPakunek>("TPakunek", 30002);
  zrobione = true;
}

// A list whose body is exactly `rozmiar` bytes (at least 8).
void Wypelnij(tQpdList& l, size_t rozmiar) {
  l.FreeAll();
  auto p = std::make_unique<TPakunek>();
  p->dane.assign(rozmiar - 8, 'p');
  l.Add(std::move(p));
}

// Whether a message shown so far holds the fragment (UTF-8 in the test, converted).
bool Pokazano(const test::SkryptowanaInterakcja& u, const std::string& fragmentUtf8) {
  const std::string f = cp(fragmentUtf8);
  for (const auto& k : u.pokazaneKomunikaty)
    if ((k.tytul + k.tresc).find(f) != std::string::npos) return true;
  return false;
}

class PlikListy : public testing::Test {
 protected:
  void SetUp() override { Rejestruj(); }
  void TearDown() override { UstawOpakowanieUjscia({}); }

  std::string Sciezka(const std::string& nazwa) const { return (folder / nazwa).string(); }

  test::FolderTestowy folder;
  test::ZegarTestowy zegar{KodujDate(2005, 3, 17) + KodujCzas(14, 25, 1)};
  test::SkryptowanaInterakcja u;
};

TEST_F(PlikListy, ZapisIOdczyt) {
  const std::string plik = Sciezka("lista.dat");
  tQpdGenericLIst l;
  auto e = std::make_unique<TqpdGenericItem>();
  e->Str[0] = "jeden";
  l.Add(std::move(e));
  ASSERT_TRUE(l.SaveToFile(plik, false));
  EXPECT_EQ(l.FileName, plik);
  EXPECT_EQ(l.FileSize, 6 + 2 + 258 + 1);
  EXPECT_NE(l.FileDate, 0);
  const std::string opis = l.Describe();
  EXPECT_TRUE(opis.starts_with("baza zawiera 1 pozycji\r\nzajmuje 267 B, ostatnio zapisana: "))
      << opis;
  EXPECT_TRUE(opis.ends_with("\r\nw pliku " + plik)) << opis;
  const double zapis = l.FileDate;
  l.FileDate = KodujDate(2026, 12, 13) + 0.5;
  EXPECT_NE(l.Describe().find(cp("niedziela, 13 grudnia 2026 12:00:00")), std::string::npos)
      << l.Describe();
  l.FileDate = zapis;

  tQpdGenericLIst w;
  w.Add(std::make_unique<TqpdGenericItem>());
  ASSERT_TRUE(w.LoadFromFile(plik, false));
  ASSERT_EQ(w.N(), 2);  // what was there stays in front
  EXPECT_EQ(static_cast<TqpdGenericItem*>(w.Get(1))->Str[0], "jeden");
  EXPECT_EQ(w.FileSize, l.FileSize);
  EXPECT_TRUE(w.LoadFromFile(plik, true));
  EXPECT_EQ(w.N(), 2);

  EXPECT_FALSE(w.LoadFromFile(Sciezka("brak.dat"), false));
  EXPECT_TRUE(u.pokazaneKomunikaty.empty());
  // Nothing left behind but the file itself.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Sciezka()), fs::directory_iterator()), 1);
}

TEST_F(PlikListy, DuzyPlikCzytanyKawalkami) {
  // Several megabytes: texts and raw blocks fall across the pieces the reader pulls.
  const std::string plik = Sciezka("duzy.dat");
  tQpdGenericLIst l;
  for (int i = 0; i < 20000; ++i) {
    auto e = std::make_unique<tQpdBigItem>();
    e->Str[i % 11] = std::string(static_cast<size_t>(i % 197), static_cast<char>('a' + i % 26));
    e->BCur[i % 31] = i;
    e->BDate[30] = i + 0.5;
    l.Add(std::move(e));
  }
  auto dlugi = std::make_unique<TqpdGenericItem>();
  dlugi->Str[5] = std::string(3 << 20, 'L');
  l.Add(std::move(dlugi));
  ASSERT_TRUE(l.SaveToFile(plik, false));
  const std::string bajty = test::CzytajPlik(plik);
  ASSERT_GT(bajty.size(), 5u << 20);

  tQpdGenericLIst w;
  ASSERT_TRUE(w.LoadFromFile(plik, false));
  ASSERT_EQ(w.N(), 20001);
  tQpdStream s;
  w.WriteToStream(s);
  EXPECT_TRUE(s.Bajty() == bajty);

  // Cut inside the long text at the end: the error path, the entries before it kept.
  test::ZapiszPlik(plik, bajty.substr(0, bajty.size() - 1000));
  tQpdGenericLIst u2;
  EXPECT_FALSE(u2.LoadFromFile(plik, false));
  EXPECT_EQ(u2.N(), 20000);
  EXPECT_TRUE(Pokazano(u, "Plik istnieje, ale nie mogę go otworzyć!"));
}

TEST_F(PlikListy, NieczytelnyPlikDostajeKopie) {
  const std::string plik = Sciezka("lista.dat");
  const std::string bajty = std::string("\x02\x00\x02\x00\x00\x00\xC7\x02", 8) +
                            std::string(253, '\0') + "\x39\x30";  // 711, then 12345
  test::ZapiszPlik(plik, bajty);
  tQpdList l;
  EXPECT_FALSE(l.LoadFromFile(plik, false));
  EXPECT_EQ(l.N(), 1);  // read before the failure
  EXPECT_TRUE(l.FileName.empty());
  EXPECT_TRUE(Pokazano(u, "Plik istnieje, ale nie mogę go otworzyć! Tworzę awaryjną kopię"));
  EXPECT_TRUE(Pokazano(u, "202: Próba obsługi niezarejestrowanego typu numer 12345."));

  const std::regex wzor(R"(_akz_050317_142501_(\d+)lista\.dat\.akz)");
  int kopie = 0;
  for (const auto& p : fs::directory_iterator(DoSystemuPlikow(ProgramFolder()))) {
    std::smatch m;
    const std::string nazwa = p.path().filename().string();
    if (!std::regex_match(nazwa, m, wzor)) continue;
    ++kopie;
    EXPECT_LE(std::stoi(m[1]), 78);
    EXPECT_EQ(test::CzytajPlik(p.path()), bajty);
  }
  EXPECT_EQ(kopie, 1);
}

TEST_F(PlikListy, PytanieOZmniejszenie) {
  const std::string plik = Sciezka("lista.dat");
  test::ZapiszPlik(plik, std::string(250, 'x'));
  tQpdList l;
  Wypelnij(l, 100);
  u.OdpowiedzAnuluj();
  EXPECT_FALSE(l.SaveToFile(plik, false));
  EXPECT_TRUE(Pokazano(u, "zawiera dużo mniej danych"));
  EXPECT_TRUE(Pokazano(u, "Nie zapisuję nowego pliku!"));
  EXPECT_EQ(LastStoreError(), cp("Nie zapisuję nowego pliku!"));
  EXPECT_EQ(test::CzytajPlik(plik), std::string(250, 'x'));
  const std::string exce = test::CzytajPlik(DoSystemuPlikow(ProgramFolder() + "exce.txt"));
  EXPECT_NE(exce.find(plik + ": plik ma 250, zapisywane dane 100 " + cp("bajtów.")),
            std::string::npos);

  // 125 is not less than half of 250.
  u.pokazaneKomunikaty.clear();
  Wypelnij(l, 125);
  EXPECT_TRUE(l.SaveToFile(plik, false));
  EXPECT_TRUE(u.pokazaneKomunikaty.empty());
  EXPECT_EQ(test::CzytajPlik(plik).size(), 125u);
}

TEST_F(PlikListy, KonfliktZInnymProgramem) {
  const std::string plik = Sciezka("lista.dat");
  tQpdList l;
  Wypelnij(l, 40);
  ASSERT_TRUE(l.SaveToFile(plik, false));
  ASSERT_TRUE(l.SaveToFile(plik, false));
  EXPECT_TRUE(u.pokazaneKomunikaty.empty());

  test::ZapiszPlik(plik, std::string(41, 'o'));  // another program writes
  u.OdpowiedzAnuluj();
  EXPECT_FALSE(l.SaveToFile(plik, false));
  ASSERT_FALSE(u.pokazaneKomunikaty.empty());
  EXPECT_EQ(u.pokazaneKomunikaty[0].klucz, cp("próbazapisu"));
  EXPECT_TRUE(Pokazano(u, "Zapisałem awaryjną kopię zapasową."));
  EXPECT_EQ(test::CzytajPlik(plik), std::string(41, 'o'));
  const std::string kopia = plik + ".akz.20050317.142501";
  EXPECT_EQ(test::CzytajPlik(kopia).size(), 40u);

  // The same second again: the copy's name is taken.
  u.pokazaneKomunikaty.clear();
  u.OdpowiedzAnuluj();
  EXPECT_FALSE(l.SaveToFile(plik, false));
  EXPECT_TRUE(Pokazano(u, "Nie udało się zapisać awaryjnej kopii zapasowej."));
  EXPECT_TRUE(Pokazano(u, "File already exists"));

  u.OdpowiedzOK();
  EXPECT_TRUE(l.SaveToFile(plik, false));
  EXPECT_EQ(test::CzytajPlik(plik).size(), 40u);
}

TEST_F(PlikListy, NieudanyZapisZostawiaStaryPlik) {
  const std::string plik = Sciezka("lista.dat");
  test::ZapiszPlik(plik, std::string(60, 's'));
  // A disk that fills up after 10 bytes.
  class PelnyDysk : public Ujscie {
   public:
    explicit PelnyDysk(std::unique_ptr<Ujscie> w) : w_(std::move(w)) {}
    void Zapisz(const char* b, size_t n) override {
      if (zapisane_ + n > 10) throw Wyjatek("Brak miejsca na dysku");
      zapisane_ += n;
      w_->Zapisz(b, n);
    }
    void Zakoncz() override { w_->Zakoncz(); }

   private:
    std::unique_ptr<Ujscie> w_;
    size_t zapisane_ = 0;
  };
  UstawOpakowanieUjscia(
      [](std::unique_ptr<Ujscie> w) { return std::make_unique<PelnyDysk>(std::move(w)); });

  tQpdList l;
  Wypelnij(l, 50);
  EXPECT_FALSE(l.SaveToFile(plik, false));
  EXPECT_EQ(LastStoreError(), "Brak miejsca na dysku");
  EXPECT_TRUE(Pokazano(u, "Niestety, zapisanie danych nie było możliwe: "));
  EXPECT_FALSE(Pokazano(u, "Być może podałeś"));
  EXPECT_EQ(test::CzytajPlik(plik), std::string(60, 's'));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.Sciezka()), fs::directory_iterator()), 1);

  // More entries than a file can count.
  UstawOpakowanieUjscia({});
  tQpdList duza;
  for (int i = 0; i < 32768; ++i) duza.Add(nullptr);
  EXPECT_FALSE(duza.SaveToFile(Sciezka("duza.dat"), false));
  EXPECT_NE(LastStoreError().find("32767"), std::string::npos);
  EXPECT_FALSE(fs::exists(Sciezka("duza.dat")));
}

TEST_F(PlikListy, PlikTylkoDoOdczytu) {
  const std::string plik = Sciezka("lista.dat");
  test::ZapiszPlik(plik, std::string(60, 's'));
  fs::permissions(plik, fs::perms::owner_read | fs::perms::group_read);
  tQpdList l;
  Wypelnij(l, 50);

  u.OdpowiedzAnuluj();
  EXPECT_FALSE(l.SaveToFile(plik, false));
  EXPECT_TRUE(Pokazano(u, "Plik tylko do odczytu."));
  EXPECT_TRUE(Pokazano(u, "Niestety, nie udało się zmienić atrybutów pliku."));
  EXPECT_EQ(test::CzytajPlik(plik), std::string(60, 's'));

  u.pokazaneKomunikaty.clear();
  u.OdpowiedzOK();  // clear the attribute
  u.OdpowiedzOK();  // "changed" notice
  EXPECT_TRUE(l.SaveToFile(plik, false));
  EXPECT_TRUE(Pokazano(u, "Atrybuty pliku zostały pomyślnie zmienione."));
  EXPECT_EQ(test::CzytajPlik(plik).size(), 50u);
  EXPECT_TRUE((fs::status(plik).permissions() & fs::perms::owner_write) != fs::perms::none);
}

TEST_F(PlikListy, BrakujacyFolder) {
  const std::string plik = Sciezka("nowy/podfolder/lista.dat");
  tQpdList l;
  u.OdpowiedzOK();
  EXPECT_TRUE(l.SaveToFile(plik, false));
  EXPECT_TRUE(Pokazano(u, "taka ścieżka nie istnieje."));
  EXPECT_TRUE(Pokazano(u, "Ścieżka została utworzona pomyślnie."));
  EXPECT_EQ(test::CzytajPlik(plik), std::string(6, '\0'));

  // Refused twice: the program folder takes the file.
  const std::string inny = Sciezka("brak/inny.dat");
  u.OdpowiedzAnuluj();
  u.OdpowiedzOK();
  EXPECT_TRUE(l.SaveToFile(inny, false));
  EXPECT_EQ(l.FileName, ProgramFolder() + "inny.dat");
  EXPECT_TRUE(PlikIstnieje(l.FileName));
}

TEST_F(PlikListy, OtwieranieTabelIZapisWszystkich) {
  // A lazy table whose file is missing: nothing asked, nothing created.
  tQpdGenericLIst banki;
  std::string nazwa;
  banki.Open(tts_Banki, nazwa);
  EXPECT_TRUE(u.pokazaneKomunikaty.empty());
  EXPECT_FALSE(PlikIstnieje(nazwa));
  EXPECT_EQ(FindOpenList(tts_Banki), &banki);

  // A missing table of another kind is created once the user agrees.
  tQpdGenericLIst samochody;
  std::string plik;
  u.OdpowiedzOK();
  samochody.Open(tts_Samochody, plik);
  ASSERT_EQ(u.pokazaneKomunikaty.size(), 1u);
  EXPECT_EQ(u.pokazaneKomunikaty[0].klucz, "plikInit" + std::to_string(static_cast<int>(Dzis())));
  EXPECT_EQ(test::CzytajPlik(DoSystemuPlikow(plik)), std::string(6, '\0') + "\x01");
  EXPECT_EQ(FindOpenList(tts_Samochody), &samochody);
  samochody.Open(tts_Samochody, plik);  // a second Open does nothing
  EXPECT_EQ(std::count(OpenLists().begin(), OpenLists().end(), &samochody), 1);

  samochody.Add(std::make_unique<TqpdGenericItem>());
  banki.FileName = Sciezka("banki.dat");
  EXPECT_TRUE(SaveAll());
  EXPECT_EQ(FileSizeOf(plik), 7 + 2 + 253);
  EXPECT_FALSE(PlikIstnieje(Sciezka("banki.dat")));  // lazy tables are never saved

  // A lazy table reads its file on first use.
  tQpdGenericLIst leniwa;
  test::ZapiszPlik(DoSystemuPlikow(nazwa), test::CzytajPlik(DoSystemuPlikow(plik)));
  std::string nazwa2;
  leniwa.Kind = 0;
  leniwa.Open(tts_Banki, nazwa2);
  EXPECT_TRUE(leniwa.NotLoaded);
  EXPECT_EQ(leniwa.N(), 0);
  EXPECT_EQ(leniwa.Count(), 1);
  EXPECT_FALSE(leniwa.NotLoaded);
}

TEST_F(PlikListy, EksportTekstowy) {
  const std::string plik = Sciezka("eksport.txt");
  tQpdGenericLIst l;
  for (int i = 1; i <= 2; ++i) {
    auto e = std::make_unique<TqpdGenericItem>();
    e->Int[0] = i;
    e->Str[0] = "a\r\nb";
    l.Add(std::move(e));
  }
  u.OdpowiedzOK();
  ASSERT_TRUE(l.ExportText(plik, ';'));
  const std::string tekst = test::CzytajPlik(plik);
  const std::string pusteReszta(54 - 11, ';');
  EXPECT_TRUE(tekst.starts_with("s0;s1;"));
  EXPECT_NE(tekst.find("\r\na\tb;;;;;;;;;;;1;"), std::string::npos);
  EXPECT_EQ(std::count(tekst.begin(), tekst.end(), '\n'), 3);
  EXPECT_TRUE(Pokazano(u, "Wyeksportowałem bazę danych do pliku:"));

  u.OdpowiedzAnuluj();
  EXPECT_FALSE(l.ExportText(plik, ';'));
  EXPECT_TRUE(Pokazano(u, "Plik już istnieje."));
}

}  // namespace
}  // namespace drogowid
