// Reading fills defaults, so the first write of a file may differ from it; a second round
// through read and write must change nothing. A file in either form is a valid table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/KlasyProgramu.h"
#include "base/Kodowanie.h"
#include "store/QpdItem.h"
#include "store/QpdList.h"
#include "store/QpdStream.h"
#include "store/RodzajeTabel.h"
#include "store/ZawartoscTabeli.h"
#include "support/Srodowisko.h"
#include "vehicles/Samochod.h"

namespace drogowid {
namespace {

namespace fs = std::filesystem;

std::string Zapisz(tQpdList& l) {
  tQpdStream s;
  l.WriteToStream(s);
  return s.Zabierz();
}

std::string Przepisz(const std::string& bajty) {
  tQpdGenericLIst l;
  tQpdStream s(bajty);
  l.ReadFromStream(s);
  EXPECT_EQ(s.Pozostalo(), 0u);
  return Zapisz(l);
}

// A marker that stands for a NUL inside a text: the writer would cut the text there, so
// the NUL takes the marker's first byte afterwards, as a damaged or foreign file holds it.
constexpr char kZnacznikNul[] = "{NUL}";

std::string ZNulami(std::string bajty) {
  for (auto p = bajty.find(kZnacznikNul); p != std::string::npos; p = bajty.find(kZnacznikNul, p))
    bajty[p] = '\0';
  return bajty;
}

struct Ksztalt {
  const char* nazwa;
  std::function<void(TDane&)> wypelnij;
};

const Ksztalt kKsztalty[] = {
    {"no mailing address",
     [](TDane& d) {
       d.Nazwa = cp("Przedsiębiorstwo Transbud");
       d.Adres = cp("ul. Świętokrzyska 12");
       d.Kod = "00-950";
       d.Miasto = "Warszawa";
     }},
    {"full mailing address",
     [](TDane& d) {
       d.Nazwa = "Jan Kowalski";
       d.Adres = "ul. Polna 1";
       d.AdresWysylki = "skr. poczt. 7";
       d.Kod = "00-001";
       d.KodWysylki = "00-950";
       d.Miasto = "Warszawa";
       d.MiastoWysylki = "Warszawa";
     }},
    {"name only", [](TDane& d) { d.Nazwa = "Transbud"; }},
    {"as a CSV import leaves it",
     [](TDane& d) {
       d.Nazwa = "Kowalski Jan";
       d.NIP = "526-000-12-46";
       d.email = "biuro@example.com";
       d.Dowod = "ABC123456";
       d.Paszport = "EA1234567";
     }},
    {"a NUL inside texts",
     [](TDane& d) {
       d.Nazwa = std::string("AB") + kZnacznikNul + "CD";
       d.Adres = std::string("ul. A") + kZnacznikNul + "|ul. B";
       d.Dowod = std::string("AB") + kZnacznikNul;
       d.email = std::string("a") + kZnacznikNul + "b|www";
     }},
};

// The table's first bytes as a program or the suite may have written them.
std::string PierwszyZapis(tQpdList& l) {
  return ZNulami(Zapisz(l));
}

TEST(DrugiPrzebieg, PartyShapesSettleAfterOneRoundAndReadAsTables) {
  RejestrujKlasyProgramu();
  test::FolderTestowy folder;
  for (const auto& k : kKsztalty) {
    SCOPED_TRACE(k.nazwa);
    tQpdGenericLIst strony, samochody;
    auto strona = std::make_unique<tQpdItem>();
    k.wypelnij(strona->Dane);
    strony.Add(std::move(strona));
    auto samochod = std::make_unique<TSamochod>();
    samochod->MStr[1] = "WX 1234A";
    k.wypelnij(samochod->Wlasciciel);
    k.wypelnij(samochod->Uzytkownik);
    samochody.Add(std::move(samochod));

    for (auto [lista, typ] : {std::pair{&strony, static_cast<int>(tts_Kontrahenci)},
                              std::pair{&samochody, static_cast<int>(tts_Samochody)}}) {
      const std::string plik = PierwszyZapis(*lista);
      const std::string raz = Przepisz(plik);
      EXPECT_EQ(Przepisz(raz), raz) << "second round changed the table of kind " << typ;
      // Both forms are whole tables, judged by their structure.
      for (const std::string* bajty : {&plik, &raz}) {
        test::ZapiszPlik(folder / "t.dat", *bajty);
        EXPECT_NO_THROW(SprawdzPlikTabeli(typ, folder / "t.dat"));
      }
    }
  }
}

// A text read from a file ends at its first NUL, as the writer keeps it.
TEST(DrugiPrzebieg, ATextEndsAtItsFirstNul) {
  tQpdStream zapis;
  zapis.WriteString(std::string("AB") + kZnacznikNul + "CD");
  tQpdStream s(ZNulami(zapis.Zabierz()));
  EXPECT_EQ(s.ReadString(), "AB");
  EXPECT_EQ(s.Pozostalo(), 0u);
}

// A strict read refuses a file cut inside a raw block, which a plain read takes as zeros.
TEST(DrugiPrzebieg, AStrictReadRefusesAFileCutInsideARawBlock) {
  RejestrujKlasyProgramu();
  test::FolderTestowy folder;
  tQpdGenericLIst l;
  auto item = std::make_unique<tQpdItem>();
  item->Dane.Nazwa = "Transbud";
  l.Add(std::move(item));
  const std::string caly = Zapisz(l);
  // Without the generic list's last byte and the tail of the record's raw blocks.
  const std::string uciety = caly.substr(0, caly.size() - 40);
  test::ZapiszPlik(folder / "t.dat", uciety);
  EXPECT_NO_THROW(WczytajPlikListy(folder / "t.dat"));
  try {
    SprawdzPlikTabeli(tts_Kontrahenci, folder / "t.dat", "Kontrahenci.dat z kopii k.qpd");
    ADD_FAILURE() << "a cut file was taken";
  } catch (const Wyjatek& e) {
    EXPECT_EQ(e.Komunikat().rfind(cp("Kontrahenci.dat z kopii k.qpd jest uszkodzony: "), 0), 0u)
        << e.Komunikat();
  }
}

}  // namespace
}  // namespace drogowid
