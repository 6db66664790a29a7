#pragma once
// What a car really costs the firm in VAT and income tax: per cost the VAT deducted and
// the VAT carried to costs, the running costs deductible (75 % of mixed use, 100 % of
// only business use, 20 % of the owner's private car outside the register; OC/NNW
// outside those limits; AC/GAP in the proportion of the limit to the value insured;
// the capital part of a leasing instalment in the proportion of the limit to the car's
// value), the depreciation write-offs of the car's schedule and their deductible part,
// the cost per month and per km. Every rule comes from ZasadyPodatkowe (dated rows with
// their legal basis); a car with no tax profile gets no figure that needs one.
//
// Money in 1/10000 zł; the parts are rounded to whole grosze, halves away from zero.
// The deductible part of the write-offs is rounded on their running total, so the
// rounding remainder falls into the last write-off and a whole schedule gives exactly
// the limit.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "vehicles/KosztSamochodu.h"
#include "vehicles/ProfilPodatkowy.h"
#include "vehicles/WykazRekordow.h"
#include "vehicles/ZasadyPodatkowe.h"

namespace drogowid {

class TSamochod;

// The limit of the value of a car on a day (depreciation, leasing capital) and the rows
// that gave it (added to `zasady` when given). Notes about a reading that sources
// dispute are added to `uwagi`.
int64_t LimitWartosciSamochodu(const ProfilPodatkowy& profil, double dzien,
                               const ZasadyPodatkowe& zasady,
                               std::vector<const ZasadaPodatkowa*>* uzyte = nullptr,
                               std::vector<std::string>* uwagi = nullptr);

// The car's first expense: the purchase or the lease (the profile's day of entry or
// lease) or an earlier cost that is not private; without that day the earliest such
// cost. 0 none. `zKosztow` tells that it was taken from the cost records.
double PierwszyWydatekSamochodu(const TSamochod& samochod, bool* zKosztow = nullptr);

// VAT-26 of a car set to only business use: the day the deadline counts from (the
// change of use when given, else the first expense), the due day, and whether it was
// filed in time. `odniesienie` 0 when there is no expense yet.
struct TerminVat26 {
  double odniesienie = 0;
  double termin = 0;
  double zlozono = 0;  // 0: not filed
  // The first day of the 100 % deduction: the reference day when filed in time, the
  // filing day when late, 0 when not filed.
  double pelneOdliczenieOd = 0;
  // The row that set the deadline; with vat26_dzien_miesiaca the JPK_V7 of the
  // period bounds it too.
  const ZasadaPodatkowa* zasada = nullptr;
  bool jpk = false;
  bool zKosztow = false;  // no purchase day: counted from the first recorded cost
};
// A period of one VAT use (vehicles/ProfilPodatkowy.h): before the first, the car counts
// as of mixed use.
struct OkresUzyciaVat {
  double od = 0;      // 0: from the start
  double doDnia = 0;  // the last day; 0 open
  UzycieVat uzycie = UzycieVat::Brak;
  double vat26 = 0;  // VAT-26 filed, or for a period that ends only business use its update
};
std::vector<OkresUzyciaVat> OkresyUzyciaVat(const ProfilPodatkowy& profil);

// The VAT-26 of a period of only business use (the latest such period for the car).
TerminVat26 TerminVat26Okresu(const TSamochod& samochod, const OkresUzyciaVat& okres,
                              const ZasadyPodatkowe& zasady);
std::optional<TerminVat26> TerminVat26Samochodu(const TSamochod& samochod,
                                                const ZasadyPodatkowe& zasady);
// The deadline for an expense of the day, and the row that set it (raises a message when
// no row is in force).
double TerminVat26Od(double odniesienie, const ZasadyPodatkowe& zasady,
                     const ZasadaPodatkowa** zasada = nullptr);
// "25-03-2026 (do 25. dnia miesiąca po miesiącu wydatku 20-02-2026, nie później niż w dniu
// przesłania JPK_V7 za ten okres)".
std::string OpisTerminuVat26(const TerminVat26& termin);

// One cost of the period.
struct PozycjaPodatkowa {
  const TKosztSamochodu* koszt = nullptr;
  KwotyKosztu kwoty;
  int64_t vatOdliczony = 0;
  int64_t vatDoKosztow = 0;          // VAT not deducted, part of the income-tax cost
  int64_t podstawa = 0;              // net + VAT not deducted
  std::optional<int64_t> wKosztach;  // deductible; none when data is missing
  std::string zasada;                // how it was counted ("75 %", "OC/NNW 100 %")
  bool poZbyciu = false;             // dated after the car was sold or withdrawn
};

// One write-off of the schedule in the period.
struct OdpisPodatkowy {
  double data = 0;
  int64_t kwota = 0;
  std::optional<int64_t> wKosztach;
};

struct RozliczeniePodatkowe {
  bool profil = false;  // false: every figure that needs the profile is absent
  ProfilPodatkowy dane;
  double od = 0, doDnia = 0;
  // Facts of the cost records (not private), write-off costs included.
  int64_t brutto = 0, netto = 0, vat = 0;
  std::optional<int64_t> vatOdliczony, vatDoKosztow;
  std::optional<int64_t> eksploatacjaWKosztach;  // running costs deductible, leasing included
  int64_t odpisy = 0;
  std::optional<int64_t> odpisyWKosztach;
  int64_t leasingKapital = 0;
  std::optional<int64_t> leasingKapitalWKosztach;
  int64_t limit = 0;              // the depreciation limit, 0 when none applies
  int64_t wartoscPoczatkowa = 0;  // the value the limit is set against
  // The cost to the firm (net + VAT not deducted + write-offs) and its deductible part.
  std::optional<int64_t> kosztyRazem, kosztyWKosztach;
  // Months of the period the car was in the firm (from its entry, up to its sale and
  // today).
  int miesiace = 0;
  int64_t km = 0;  // from the mileage record
  std::optional<int64_t> kosztMiesieczny, kosztNaKm;
  std::vector<PozycjaPodatkowa> pozycje;
  std::vector<OdpisPodatkowy> odpisyLista;
  std::vector<std::string> uwagi;
  std::vector<const ZasadaPodatkowa*> zasady;  // rows used, in order of first use
};

// The figures of the car for the days od to doDnia (both included); `dzis` bounds the
// months of the cost per month. `zasady` must outlive the result.
RozliczeniePodatkowe RozliczSamochod(const TSamochod& samochod, double od, double doDnia,
                                     double dzis, const ZasadyPodatkowe& zasady);

// Money as the program prints it, "-" for a figure that is absent.
std::string KwotaLubMyslnik(const std::optional<int64_t>& kwota);

// The register's three open columns for the current year: costs / deductible costs,
// VAT deducted / VAT carried to costs, cost per month / cost per km ("-" without data).
struct KolumnyRejestru {
  std::string koszty, wKosztach, vatOdliczony, vatDoKosztow, miesiecznie, naKm;
};
KolumnyRejestru KolumnyPodatkoweRejestru(const TSamochod& samochod, double dzis,
                                         const ZasadyPodatkowe& zasady);

// "Rozliczenie podatkowe samochodu": the cars of `lista` (all when `samochod` is null,
// one row per car) or one car (one row per cost and write-off), then the summary, the
// notes and the rules used with their basis as rows of the same table.
class WydrukRozliczeniaPodatkowego {
 public:
  WydrukRozliczeniaPodatkowego(tQpdList& lista, const TSamochod* samochod, double od, double doDnia,
                               double dzis, const ZasadyPodatkowe& zasady);
  std::vector<WierszWykazu> Tabela() const { return tabela_; }
  OpisWydruku Wydruk() const;
  // One tab-separated line per car after the header, as `drogowid-cli podatki` prints.
  std::vector<WierszWykazu> TabelaPolecenia() const { return polecenie_; }

 private:
  const TSamochod* samochod_;
  double od_, do_;
  std::vector<WierszWykazu> tabela_, polecenie_;
};

// The VAT-26 form's data for a car set to only business use.
class FormularzVat26 {
 public:
  FormularzVat26(const TSamochod& samochod, const ZasadyPodatkowe& zasady);
  const std::vector<std::string>& Braki() const { return braki_; }
  // Raises the missing data as one message when there is any.
  void SprawdzKompletnosc() const;
  std::vector<WierszWykazu> Tabela() const { return tabela_; }
  OpisWydruku Wydruk() const;

 private:
  const TSamochod& samochod_;
  std::vector<std::string> braki_;
  std::vector<WierszWykazu> tabela_;
  std::string uwaga_;
};

}  // namespace drogowid
