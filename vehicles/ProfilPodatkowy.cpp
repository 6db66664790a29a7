#include "vehicles/ProfilPodatkowy.h"

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "vehicles/Samochod.h"

namespace drogowid {
namespace {

template <typename E>
E Wylicz(int32_t wartosc, E najwyzsza) {
  return wartosc >= 0 && wartosc <= static_cast<int32_t>(najwyzsza) ? static_cast<E>(wartosc)
                                                                    : E::Brak;
}

}  // namespace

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

ProfilPodatkowy ProfilPodatkowySamochodu(const TSamochod& s) {
  ProfilPodatkowy p;
  p.uzycie = Wylicz(s.MInt[kElementUzyciaVat], UzycieVat::WylacznieDzialalnosc);
  p.rezim = Wylicz(s.MInt[kElementRezimu], RezimPodatkowy::PrywatnyWlasciciela);
  p.naped = Wylicz(s.MInt[kElementNapedu], Naped::Wodorowy);
  p.co2 = s.MInt[kElementCo2];
  p.mocKw = s.MInt[kElementMocy];
  p.rokProdukcji = s.MInt[kElementRokuProdukcji];
  p.wartoscNetto = s.MCur[kElementWartosciNetto];
  p.vatNieodliczony = s.MCur[kElementVatNieodliczony];
  p.dataVat26 = s.MDate[kElementDatyVat26];
  p.dataPrzyjecia = s.MDate[kElementDatyPrzyjecia];
  p.dataZmianyUzycia = s.MDate[kElementDatyZmianyUzycia];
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
}

void SprawdzProfilPodatkowy(const ProfilPodatkowy& p) {
  Sprawdz(p.co2 < 0 || p.co2 > 1000, cp("Emisja CO2 musi mieścić się między 0 a 1000 g/km!"));
  Sprawdz(p.mocKw < 0 || p.mocKw > 2000, cp("Moc silnika musi mieścić się między 0 a 2000 kW!"));
  Sprawdz(p.rokProdukcji != 0 && (p.rokProdukcji < 1900 || p.rokProdukcji > 2200),
          cp("Podaj rok produkcji jako cztery cyfry (albo zostaw puste)!"));
  Sprawdz(p.wartoscNetto < 0 || p.vatNieodliczony < 0,
          cp("Wartość początkowa i VAT nieodliczony nie mogą być ujemne!"));
}

}  // namespace drogowid
