// drogowid-cli on the parties and reference files: every class is known, dumps name
// the fields, files are rewritten byte for byte.
#include <gtest/gtest.h>

#include "base/Kodowanie.h"
#include "parties/BazaDanych.h"
#include "parties/BazyReferencyjne.h"
#include "store/QpdList.h"
#include "support/Srodowisko.h"
#include "support/UruchomCli.h"

namespace drogowid {
namespace {

std::string Bajty(tQpdList& l) {
  tQpdStream s;
  l.WriteToStream(s);
  return s.Bajty();
}

TEST(PoleceniaStron, PlikiStronIBazReferencyjnych) {
  test::FolderTestowy folder;
  RejestrujKlasyStron();
  RejestrujKlasyReferencyjne();

  tQpdList strony;
  auto s = std::make_unique<tQpdItem>();
  s->Dane.id = "KRZAK";
  s->Dane.Miasto = s->Dane.MiastoWysylki = cp("Gdańsk");
  s->DaneSkarbowe->Nazwisko = "Nowak";
  strony.Add(std::move(s));

  tQpdList referencje;
  auto u = std::make_unique<TUrzadSkarbowy>();
  u->Nazwa = "US Gdynia";
  u->PrefiksNIP1 = "586";
  u->IBAN = true;
  referencje.Add(std::move(u));
  auto m = std::make_unique<TMiasto>();
  m->Kod = "80-180";
  referencje.Add(std::move(m));
  auto b = std::make_unique<TMalyBAnk>();
  b->Numer = "10201026";
  referencje.Add(std::move(b));
  referencje.Add(std::make_unique<TKodPocztowy>());
  referencje.Add(std::make_unique<TBAnk>());
  referencje.Add(std::make_unique<TKodItem>());

  for (auto& [nazwa, lista] : {std::pair<std::string, tQpdList*>{"Kontrahenci.dat", &strony},
                               {"skarbowe.dat", &referencje}}) {
    SCOPED_TRACE(nazwa);
    const std::string bajty = Bajty(*lista);
    test::ZapiszPlik(folder / nazwa, bajty);
    auto r = test::UruchomCli({"sprawdz", (folder / nazwa).string()});
    EXPECT_EQ(r.kod, 0) << r.wyjscie;
    r = test::UruchomCli(
        {"przepisz", (folder / nazwa).string(), (folder / ("kopia-" + nazwa)).string()});
    EXPECT_EQ(r.kod, 0) << r.wyjscie;
    EXPECT_TRUE(test::RowneBajty(test::CzytajPlik(folder / ("kopia-" + nazwa)), bajty));
    r = test::UruchomCli(
        {"eksport", (folder / nazwa).string(), (folder / (nazwa + ".txt")).string()});
    EXPECT_EQ(r.kod, 0) << r.wyjscie;
  }
  auto r = test::UruchomCli({"zrzut", (folder / "Kontrahenci.dat").string()});
  for (const char* fragment :
       {"\"klasa\":4021", "\"id\":\"KRZAK\"", "\"Miasto\":\"Gdańsk\"", "\"Nazwisko\":\"Nowak\""})
    EXPECT_NE(r.wyjscie.find(fragment), std::string::npos) << fragment << r.wyjscie;
  r = test::UruchomCli({"zrzut", (folder / "skarbowe.dat").string()});
  for (const char* fragment :
       {"\"klasa\":2503", "\"PrefiksNIP1\":\"586\"", "\"IBAN\":true", "\"klasa\":44052",
        "\"Kod\":\"80-180\"", "\"klasa\":32095", "\"Numer\":\"10201026\"", "\"klasa\":4052",
        "\"klasa\":32071", "\"klasa\":4051"})
    EXPECT_NE(r.wyjscie.find(fragment), std::string::npos) << fragment << r.wyjscie;
}

}  // namespace
}  // namespace drogowid
