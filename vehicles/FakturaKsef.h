#pragma once
// An invoice of the national e-invoice system (structures FA(2) and FA(3)) as the import
// reads it: only what a car cost needs. The reader trusts nothing: no DTD, no entities,
// no network, a bounded size and depth; the elements it reads are checked against the
// structure (StrukturaFaktury.h) and a fault names the element. Texts are Windows-1250
// (characters it cannot hold become "?"), money 1/10000 zł, dates day numbers.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drogowid {

enum class WariantFaktury { FA2, FA3 };

inline constexpr char kPrzestrzenFa2[] = "http://crd.gov.pl/wzor/2023/06/29/12648/";
inline constexpr char kPrzestrzenFa3[] = "http://crd.gov.pl/wzor/2025/06/25/13775/";
// Larger files are refused before they are parsed.
inline constexpr size_t kMaksRozmiarFaktury = 10u << 20;
// An amount beyond 10 billion in the invoice's currency is no car's invoice; the reader
// refuses it, so the sums below can never overflow.
inline constexpr int64_t kMaksKwotaFaktury = 10'000'000'000LL * 10000;
// An exchange rate (1/1000000 zł for a unit) outside 0,000001 .. 1000 zł is a typing error.
inline constexpr int64_t kMinKursWaluty = 1;
inline constexpr int64_t kMaksKursWaluty = 1000LL * 1000000;

struct WierszFaktury {
  int numer = 0;                              // NrWierszaFa
  std::string nazwa;                          // P_7
  std::string indeks;                         // Indeks
  std::string jednostka;                      // P_8A
  std::string ilosc;                          // P_8B as written
  std::string stawka;                         // P_12 as written ("23", "zw", "np I"...)
  std::optional<int64_t> netto, brutto, vat;  // P_11, P_11A, P_11Vat (invoice currency)
  std::optional<int64_t> kurs;                // KursWaluty, 1/1000000
  bool stanPrzed = false;                     // a correction's line "before"
};

struct OpisDodatkowy {
  int wiersz = 0;  // NrWiersza, 0 for the whole invoice
  std::string klucz, wartosc;
};

struct FakturaKorygowana {
  double data = 0;
  std::string numer;
};

struct FakturaKsef {
  WariantFaktury wariant = WariantFaktury::FA3;
  std::string nipSprzedawcy, nazwaSprzedawcy;
  std::string nipNabywcy;              // empty when the buyer has no Polish NIP
  std::string inneIdNabywcy;           // the buyer's other identifier, for messages
  double dataWystawienia = 0;          // P_1
  double dataSprzedazy = 0;            // P_6, or the end of OkresFa; 0 when absent
  std::string numer;                   // P_2
  std::string waluta;                  // KodWaluty
  std::string rodzaj;                  // RodzajFaktury: VAT, KOR, ZAL...
  int64_t netto = 0, vat = 0;          // the sums of P_13_x and P_14_x (invoice currency)
  std::optional<int64_t> vatWZlotych;  // the sum of P_14_xW, when every P_14_x has one
  int64_t brutto = 0;                  // P_15
  std::optional<int64_t> kurs;         // KursWalutyZ, 1/1000000
  // Each P_13_x with a P_14_x: its net and VAT, by the net's element name.
  std::map<std::string, std::pair<int64_t, int64_t>> sumyStawek;
  std::vector<WierszFaktury> wiersze;
  std::vector<OpisDodatkowy> opisy;  // DodatkowyOpis
  std::vector<std::string> stopka;   // Stopka/Informacje/StopkaFaktury
  std::vector<FakturaKorygowana> korygowane;
  std::string przyczynaKorekty;

  bool Korekta() const { return rodzaj.starts_with("KOR"); }
};

// Reads one invoice file's bytes. Raises Wyjatek with a Polish message naming what is
// wrong ("element Fa/FaWiersz[2]/P_11: ...") for anything that is not a valid invoice:
// also an amount or a rate out of range, and a VAT amount that its rate does not give
// (P_14_1..3 against P_13_1..3, a line's P_11Vat against its P_11 or P_11A).
FakturaKsef CzytajFakture(std::string_view bajty);

// The percentage of a line's P_12 ("23" 23, "0 KR" 0); none for "zw", "np I"...
std::optional<int> ProcentStawki(const std::string& stawka);

// Where the official schemas may be placed to check every invoice against them as well:
// "<program folder>/schematy/" holding "schemat_FA(3)_v1-0E.xsd" (or FA(2)) and the base
// schemas they import, found there by file name. Nothing is ever loaded from the network.
std::string FolderSchematow();

}  // namespace drogowid
