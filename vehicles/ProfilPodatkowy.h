#pragma once
// The tax profile of a car: how its VAT is deducted, under which income-tax regime its
// costs go, what drives it and its CO2 emission (the depreciation limit), its initial
// value and the day it entered the fixed-asset register or was taken under a lease.
//
// Kept in elements the suite leaves empty (docs/architecture.md): MInt[11] VAT use,
// MInt[12] regime, MInt[13] drive, MInt[14] CO2 g/km (0: not known), MInt[15] power kW,
// MInt[16] year of production, MCur[6] initial value net, MCur[7] VAT not deducted on
// purchase, MDate[12] the day VAT-26 was filed, MDate[13] the day of entry or lease,
// MDate[14] the day the use changed (the first period's start), MDate[16] the day of a
// later change of use, MInt[18] the use from then, MDate[17] its VAT-26 filing or update,
// MDate[15] the day the car was sold or withdrawn
// from the register, MInt[17] how it left (RodzajZbycia). The lease itself is the
// suite's MBool[3].
//
// A stored element outside its range (a damaged file, another program) reads as not
// given, so no figure is ever computed from it.

#include <cstdint>
#include <string>

namespace drogowid {

class TSamochod;

inline constexpr int kElementUzyciaVat = 11;           // MInt
inline constexpr int kElementRezimu = 12;              // MInt
inline constexpr int kElementNapedu = 13;              // MInt
inline constexpr int kElementCo2 = 14;                 // MInt
inline constexpr int kElementMocy = 15;                // MInt
inline constexpr int kElementRokuProdukcji = 16;       // MInt
inline constexpr int kElementWartosciNetto = 6;        // MCur
inline constexpr int kElementVatNieodliczony = 7;      // MCur
inline constexpr int kElementDatyVat26 = 12;           // MDate
inline constexpr int kElementDatyPrzyjecia = 13;       // MDate
inline constexpr int kElementDatyZmianyUzycia = 14;    // MDate
inline constexpr int kElementDatyZbycia = 15;          // MDate
inline constexpr int kElementDatyKolejnejZmiany = 16;  // MDate
inline constexpr int kElementDatyVat26Zmiany = 17;     // MDate
inline constexpr int kElementKolejnegoUzycia = 18;     // MInt
inline constexpr int kElementRodzajuZbycia = 17;       // MInt
inline constexpr int kElementLeasingu = 3;             // MBool (the suite's own)

// The ranges an element is read into; the profile's checks refuse edits outside them.
inline constexpr int kNajwiecejCo2 = 1000;                            // g/km
inline constexpr int kNajwiecejKw = 2000;                             // kW
inline constexpr int kPierwszyRokProfilu = 1900;                      // production, days
inline constexpr int kOstatniRokProfilu = 2200;                       // production, days
inline constexpr int64_t kNajwiekszaWartosc = 100'000'000LL * 10000;  // 100 mln zł

// 0 in every enumeration: not given. Other stored values read as not given too.
enum class UzycieVat { Brak = 0, Mieszane = 1, WylacznieDzialalnosc = 2 };
enum class RezimPodatkowy { Brak = 0, SrodekTrwaly = 1, PrywatnyWlasciciela = 2 };
enum class Naped {
  Brak = 0,
  Spalinowy = 1,
  Hybrydowy = 2,
  HybrydaPlugIn = 3,
  Elektryczny = 4,
  Wodorowy = 5
};

// How the car left the firm's register.
enum class RodzajZbycia { Brak = 0, Sprzedaz = 1, Wycofanie = 2, KoniecLeasingu = 3 };

// A day a car's record can hold (the years above); NaN and infinities are none.
bool DzienProfilu(double dzien);
// An amount within ±kNajwiekszaWartosc: what the figures can add without overflow.
bool KwotaWZakresie(int64_t kwota);

std::string NazwaUzyciaVat(UzycieVat u);
std::string NazwaRezimu(RezimPodatkowy r);
std::string NazwaNapedu(Naped n);
std::string NazwaRodzajuZbycia(RodzajZbycia r);

// A later change of the VAT use: from `od` the car is used as `uzycie`. `vat26` is the
// filing of VAT-26 for a new period of only business use, or the update ("VAT-26
// aktualizacja") that ends one.
struct ZmianaUzyciaVat {
  double od = 0;  // 0: no change
  UzycieVat uzycie = UzycieVat::Brak;
  double vat26 = 0;
};

struct ProfilPodatkowy {
  UzycieVat uzycie = UzycieVat::Brak;
  RezimPodatkowy rezim = RezimPodatkowy::Brak;
  Naped naped = Naped::Brak;
  int co2 = 0;  // g/km, 0 when not known
  int mocKw = 0;
  int rokProdukcji = 0;
  int64_t wartoscNetto = 0;     // 1/10000 zł
  int64_t vatNieodliczony = 0;  // on purchase, part of the initial value
  double dataVat26 = 0;         // filed; 0 not filed
  double dataPrzyjecia = 0;     // entered in the register, or taken under the lease
  double dataZmianyUzycia = 0;  // the use above applies from this day (0: from the start)
  ZmianaUzyciaVat zmiana;       // then changed
  double dataZbycia = 0;        // sold, withdrawn or the lease ended; 0 still held
  RodzajZbycia zbycie = RodzajZbycia::Brak;
  bool leasing = false;  // MBool[3], edited with the suite's check box

  // Both the VAT use and the regime are given: the figures can be computed.
  bool Jest() const { return uzycie != UzycieVat::Brak && rezim != RezimPodatkowy::Brak; }
  bool Elektryczny() const { return naped == Naped::Elektryczny || naped == Naped::Wodorowy; }
  // Net + VAT not deducted on purchase.
  int64_t WartoscPoczatkowa() const { return wartoscNetto + vatNieodliczony; }
};

ProfilPodatkowy ProfilPodatkowySamochodu(const TSamochod& samochod);
// Every element above but the lease flag, which the car dialogs keep with its check box.
void UstawProfilPodatkowy(TSamochod& samochod, const ProfilPodatkowy& profil);
// Checks of the profile's edits, each failure raising its message.
void SprawdzProfilPodatkowy(const ProfilPodatkowy& profil);

}  // namespace drogowid
