#include "vehicles/ProfilPodatkowy.h"

#include <cmath>
#include <utility>

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "vehicles/Samochod.h"

namespace drogowid {
namespace {

template <typename E>
E Wylicz(int32_t wartosc, E najwyzsza) {
  return wartosc >= 0 && wartosc <= static_cast<int32_t>(najwyzsza) ? static_cast<E>(wartosc)
                                                                    : E::Brak;
}

// A stored element outside its range reads as not given.
int Liczba(int32_t wartosc, int najwyzsza) {
  return wartosc >= 0 && wartosc <= najwyzsza ? wartosc : 0;
}

int Rok(int32_t wartosc) {
  return wartosc >= kPierwszyRokProfilu && wartosc <= kOstatniRokProfilu ? wartosc : 0;
}

int64_t KwotaProfilu(int64_t wartosc) {
  return wartosc >= 0 && wartosc <= kNajwiekszaWartosc ? wartosc : 0;
}

double Dzien(double wartosc) {
  return DzienProfilu(wartosc) ? std::floor(wartosc) : 0;
}

}  // namespace

bool DzienProfilu(double d) {
  return std::isfinite(d) && d >= KodujDate(kPierwszyRokProfilu, 1, 1) &&
         d < KodujDate(kOstatniRokProfilu + 1, 1, 1);
}

bool KwotaWZakresie(int64_t kwota) {
  return kwota >= -kNajwiekszaWartosc && kwota <= kNajwiekszaWartosc;
}

std::string NazwaUzyciaVat(UzycieVat u) {
  switch (u) {
    case UzycieVat::Mieszane:
      return "mieszany (50 %)";
    case UzycieVat::WylacznieDzialalnosc:
      return cp("wyłącznie działalność (100 %)");
    case UzycieVat::Brak:
      break;
  }
  return "nie podano";
}

std::string NazwaRezimu(RezimPodatkowy r) {
  switch (r) {
    case RezimPodatkowy::SrodekTrwaly:
      return cp("w ewidencji środków trwałych firmy (lub leasing)");
    case RezimPodatkowy::PrywatnyWlasciciela:
      return cp("prywatny właściciela, poza ewidencją (PIT)");
    case RezimPodatkowy::Brak:
      break;
  }
  return "nie podano";
}

std::string NazwaNapedu(Naped n) {
  switch (n) {
    case Naped::Spalinowy:
      return "spalinowy";
    case Naped::Hybrydowy:
      return "hybrydowy";
    case Naped::HybrydaPlugIn:
      return "hybryda plug-in";
    case Naped::Elektryczny:
      return "elektryczny";
    case Naped::Wodorowy:
      return "wodorowy";
    case Naped::Brak:
      break;
  }
  return "nie podano";
}

std::string NazwaRodzajuZbycia(RodzajZbycia r) {
  switch (r) {
    case RodzajZbycia::Sprzedaz:
      return cp("sprzedaż");
    case RodzajZbycia::Wycofanie:
      return cp("wycofanie z ewidencji");
    case RodzajZbycia::KoniecLeasingu:
      return cp("koniec leasingu");
    case RodzajZbycia::Brak:
      break;
  }
  return "nie podano";
}

ProfilPodatkowy ProfilPodatkowySamochodu(const TSamochod& s) {
  ProfilPodatkowy p;
  p.uzycie = Wylicz(s.MInt[kElementUzyciaVat], UzycieVat::WylacznieDzialalnosc);
  p.rezim = Wylicz(s.MInt[kElementRezimu], RezimPodatkowy::PrywatnyWlasciciela);
  p.naped = Wylicz(s.MInt[kElementNapedu], Naped::Wodorowy);
  p.co2 = Liczba(s.MInt[kElementCo2], kNajwiecejCo2);
  p.mocKw = Liczba(s.MInt[kElementMocy], kNajwiecejKw);
  p.rokProdukcji = Rok(s.MInt[kElementRokuProdukcji]);
  p.wartoscNetto = KwotaProfilu(s.MCur[kElementWartosciNetto]);
  p.vatNieodliczony = KwotaProfilu(s.MCur[kElementVatNieodliczony]);
  p.dataVat26 = Dzien(s.MDate[kElementDatyVat26]);
  p.dataPrzyjecia = Dzien(s.MDate[kElementDatyPrzyjecia]);
  p.dataZmianyUzycia = Dzien(s.MDate[kElementDatyZmianyUzycia]);
  p.zmiana.od = Dzien(s.MDate[kElementDatyKolejnejZmiany]);
  p.zmiana.uzycie = Wylicz(s.MInt[kElementKolejnegoUzycia], UzycieVat::WylacznieDzialalnosc);
  p.zmiana.vat26 = Dzien(s.MDate[kElementDatyVat26Zmiany]);
  // A change without its use, or to the use it changes from, is no change.
  if (p.zmiana.uzycie == UzycieVat::Brak || p.zmiana.uzycie == p.uzycie) p.zmiana = {};
  p.dataZbycia = Dzien(s.MDate[kElementDatyZbycia]);
  p.zbycie = Wylicz(s.MInt[kElementRodzajuZbycia], RodzajZbycia::KoniecLeasingu);
  p.leasing = s.MBool[kElementLeasingu];
  return p;
}

void UstawProfilPodatkowy(TSamochod& s, const ProfilPodatkowy& p) {
  s.MInt[kElementUzyciaVat] = static_cast<int32_t>(p.uzycie);
  s.MInt[kElementRezimu] = static_cast<int32_t>(p.rezim);
  s.MInt[kElementNapedu] = static_cast<int32_t>(p.naped);
  s.MInt[kElementCo2] = p.co2;
  s.MInt[kElementMocy] = p.mocKw;
  s.MInt[kElementRokuProdukcji] = p.rokProdukcji;
  s.MCur[kElementWartosciNetto] = p.wartoscNetto;
  s.MCur[kElementVatNieodliczony] = p.vatNieodliczony;
  s.MDate[kElementDatyVat26] = p.dataVat26;
  s.MDate[kElementDatyPrzyjecia] = p.dataPrzyjecia;
  s.MDate[kElementDatyZmianyUzycia] = p.dataZmianyUzycia;
  s.MDate[kElementDatyKolejnejZmiany] = p.zmiana.od;
  s.MInt[kElementKolejnegoUzycia] = static_cast<int32_t>(p.zmiana.uzycie);
  s.MDate[kElementDatyVat26Zmiany] = p.zmiana.vat26;
  s.MDate[kElementDatyZbycia] = p.dataZbycia;
  s.MInt[kElementRodzajuZbycia] = static_cast<int32_t>(p.zbycie);
}

void SprawdzProfilPodatkowy(const ProfilPodatkowy& p) {
  Sprawdz(Liczba(p.co2, kNajwiecejCo2) != p.co2,
          cp("Emisja CO2 musi mieścić się między 0 a 1000 g/km!"));
  Sprawdz(Liczba(p.mocKw, kNajwiecejKw) != p.mocKw,
          cp("Moc silnika musi mieścić się między 0 a 2000 kW!"));
  Sprawdz(Rok(p.rokProdukcji) != p.rokProdukcji,
          cp("Podaj rok produkcji jako cztery cyfry (albo zostaw puste)!"));
  Sprawdz(p.wartoscNetto < 0 || p.vatNieodliczony < 0,
          cp("Wartość początkowa i VAT nieodliczony nie mogą być ujemne!"));
  Sprawdz(KwotaProfilu(p.wartoscNetto) != p.wartoscNetto ||
              KwotaProfilu(p.vatNieodliczony) != p.vatNieodliczony,
          cp("Wartość początkowa i VAT nieodliczony nie mogą przekraczać 100 000 000 zł!"));
  const std::pair<double, const char*> dni[] = {
      {p.dataVat26, "VAT-26 złożony:"},
      {p.dataZmianyUzycia, "zmiana sposobu użytku:"},
      {p.dataPrzyjecia, "w ewidencji / w leasingu od:"},
      {p.dataZbycia, "data zbycia / wycofania z ewidencji:"},
      {p.zmiana.od, "kolejna zmiana użytku od:"},
      {p.zmiana.vat26, "VAT-26 / aktualizacja złożona:"}};
  for (const auto& [d, pole] : dni)
    Sprawdz(d != 0 && !DzienProfilu(d),
            Formatuj(cp("Pole \"%s\": podaj dzień z lat %d-%d!"), cp(pole), kPierwszyRokProfilu,
                     kOstatniRokProfilu));
  const bool zmiana = p.zmiana.od != 0 || p.zmiana.uzycie != UzycieVat::Brak || p.zmiana.vat26 != 0;
  Sprawdz(zmiana && (p.zmiana.od == 0 || p.zmiana.uzycie == UzycieVat::Brak),
          cp("Podaj dzień kolejnej zmiany użytku w VAT i użytek od tego dnia!"));
  Sprawdz(zmiana && (p.uzycie == UzycieVat::Brak || p.zmiana.uzycie == p.uzycie),
          cp("Kolejna zmiana użytku w VAT musi zmieniać użytek podany wyżej!"));
  Sprawdz(zmiana && p.zmiana.od <= p.dataZmianyUzycia,
          cp("Kolejna zmiana użytku w VAT musi być późniejsza niż pierwsza zmiana!"));
  Sprawdz(p.dataZbycia != 0 && p.zbycie == RodzajZbycia::Brak,
          cp("Podaj rodzaj zbycia samochodu (sprzedaż, wycofanie z ewidencji, koniec leasingu)!"));
  Sprawdz(p.dataZbycia == 0 && p.zbycie != RodzajZbycia::Brak,
          cp("Podaj datę zbycia / wycofania samochodu z ewidencji!"));
  Sprawdz(p.dataZbycia != 0 && p.dataPrzyjecia != 0 && p.dataZbycia < p.dataPrzyjecia,
          cp("Data zbycia / wycofania z ewidencji nie może być wcześniejsza niż dzień "
             "wprowadzenia do ewidencji!"));
}

}  // namespace drogowid
