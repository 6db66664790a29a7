#include "vehicles/Samochod.h"

#include <span>
#include <string_view>

#include "base/Teksty.h"
#include "store/QpdStream.h"

namespace drogowid {

namespace {

std::string_view Bajty(std::span<const unsigned char> blok) {
  return {reinterpret_cast<const char*>(blok.data()), blok.size()};
}

}  // namespace

TSamochod::TSamochod()
    : Lista1(std::make_unique<tQpdList>()),
      Lista2(std::make_unique<tQpdList>()),
      Przejazdy(std::make_unique<tQpdList>()),
      Koszty(std::make_unique<tQpdList>()),
      Lista5(std::make_unique<tQpdList>()) {}

TSamochod::~TSamochod() = default;

void TSamochod::Load(tQpdStream& s) {
  tQpdMegaItem::Load(s);
  LoadDane(Wlasciciel, s);
  LoadDane(Uzytkownik, s);
  LoadSkarbowe(DaneSkarboweUzytkownika, s);
  // Flags, reserved area and blocks are raw memory in the format: a stream that ends
  // inside them leaves the rest of the car as it was (zero in a new car).
  s.ReadBlock(std::span<bool>(&MaKredyt, 1));
  s.ReadBlock(std::span<bool>(&MaAmortyzacje, 1));
  s.ReadBlock(std::span<unsigned char>(Rezerwa));
  for (auto* lista : {&Lista1, &Lista2, &Przejazdy, &Koszty, &Lista5}) {
    if (!*lista) *lista = std::make_unique<tQpdList>();
    (*lista)->ReadFromStream(s);
  }
  // A block not in the stream reads as zeros and takes no memory; one cut short by the
  // end of the stream is zero after what was there.
  const auto czytaj = [&s](unsigned char* cel, size_t n) { return s.Read(cel, n); };
  if (MaKredyt)
    Kredyt.Wczytaj(czytaj);
  else
    Kredyt.Zwolnij();
  if (MaAmortyzacje)
    Amortyzacja.Wczytaj(czytaj);
  else
    Amortyzacja.Zwolnij();
}

void TSamochod::Store(tQpdStream& s) const {
  tQpdMegaItem::Store(s);
  StoreDane(Wlasciciel, s);
  StoreDane(Uzytkownik, s);
  StoreSkarbowe(DaneSkarboweUzytkownika, s);
  s.WriteBool(MaKredyt);
  s.WriteBool(MaAmortyzacje);
  s.WriteBlock(std::span<const unsigned char>(Rezerwa));
  for (const auto* lista : {&Lista1, &Lista2, &Przejazdy, &Koszty, &Lista5}) {
    if (*lista) {
      (*lista)->WriteToStream(s);
    } else {
      tQpdList().WriteToStream(s);
    }
  }
  // A car without a loan or a schedule costs no space for them.
  if (MaKredyt) s.WriteBlock(std::span<const unsigned char>(Kredyt.Odczyt()));
  if (MaAmortyzacje) s.WriteBlock(std::span<const unsigned char>(Amortyzacja.Odczyt()));
}

std::string TSamochod::ExportString(char sep) const {
  return tQpdMegaItem::ExportString(sep) + DaneExportLine(Wlasciciel, sep) + sep +
         DaneExportLine(Uzytkownik, sep) + sep + SkarboweExportLine(DaneSkarboweUzytkownika, sep) +
         sep;
}

std::string TSamochod::ExportTitleString(char sep) const {
  const std::string dane = DaneExportTitle(sep) + sep;
  return tQpdMegaItem::ExportTitleString(sep) + dane + dane + SkarboweExportTitle(sep) + sep;
}

void TSamochod::PodajPola(OdbiorcaPol& o) const {
  tQpdMegaItem::PodajPola(o);
  PodajPolaDanych(o, "Wlasciciel", Wlasciciel);
  PodajPolaDanych(o, "Uzytkownik", Uzytkownik);
  PodajPolaSkarbowych(o, "DaneSkarboweUzytkownika", DaneSkarboweUzytkownika);
  o.Flaga("MaKredyt", MaKredyt);
  o.Flaga("MaAmortyzacje", MaAmortyzacje);
  o.Blok("Rezerwa", Bajty(Rezerwa));
  o.Lista("Lista1", Lista1.get());
  o.Lista("Lista2", Lista2.get());
  o.Lista("Przejazdy", Przejazdy.get());
  o.Lista("Koszty", Koszty.get());
  o.Lista("Lista5", Lista5.get());
  if (MaKredyt) o.Blok("Kredyt", Bajty(Kredyt.Odczyt()));
  if (MaAmortyzacje) o.Blok("Amortyzacja", Bajty(Amortyzacja.Odczyt()));
}

void TSamochod::CopyFrom(const TqpdGenericItem* inny) {
  tQpdMegaItem::CopyFrom(inny);
  if (const auto* samochod = dynamic_cast<const TSamochod*>(inny)) {
    Wlasciciel = samochod->Wlasciciel;
    Uzytkownik = samochod->Uzytkownik;
    DaneSkarboweUzytkownika = samochod->DaneSkarboweUzytkownika;
  }
}

bool TSamochod::Equals(const TqpdGenericItem* inny) const {
  if (!tQpdMegaItem::Equals(inny)) return false;
  const auto* samochod = dynamic_cast<const TSamochod*>(inny);
  if (!samochod) return true;
  return DaneEqual(Wlasciciel, samochod->Wlasciciel) &&
         DaneEqual(Uzytkownik, samochod->Uzytkownik) &&
         SkarboweEqual(DaneSkarboweUzytkownika, samochod->DaneSkarboweUzytkownika);
}

std::string OpisSamochodu(const TSamochod& samochod) {
  return samochod.MStr[1] + " - " + samochod.MStr[2];
}

std::string KluczNumeruRejestracyjnego(const std::string& numer) {
  std::string klucz;
  for (char c : numer)
    if (c != ' ' && c != '-') klucz += WielkaLitera(c);
  return klucz;
}

}  // namespace drogowid
