#pragma once
// An invoice of the national e-invoice system (structures FA(2) and FA(3)) as the import
// reads it: only what a car cost needs. The reader trusts nothing: no DTD, no entities,
// no network, a bounded size and depth; the elements it reads are checked against the
// structure (StrukturaFaktury.h) and a fault names the element. Texts are Windows-1250
// (characters it cannot hold become "?"), money 1/10000 zł, dates day numbers.

#include <cstdint>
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
  std::vector<WierszFaktury> wiersze;
  std::vector<OpisDodatkowy> opisy;  // DodatkowyOpis
  std::vector<std::string> stopka;   // Stopka/Informacje/StopkaFaktury
  std::vector<FakturaKorygowana> korygowane;
  std::string przyczynaKorekty;

  bool Korekta() const { return rodzaj.starts_with("KOR"); }
};

// Reads one invoice file's bytes. Raises Wyjatek with a Polish message naming what is
// wrong ("element Fa/FaWiersz[2]/P_11: ...") for anything that is not a valid invoice.
FakturaKsef CzytajFakture(std::string_view bajty);

// Where the official schemas may be placed to check every invoice against them as well:
// "<program folder>/schematy/" holding "schemat_FA(3)_v1-0E.xsd" (or FA(2)) and the base
// schemas they import, found there by file name. Nothing is ever loaded from the network.
std::string FolderSchematow();

}  // namespace drogowid
