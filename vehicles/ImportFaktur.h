#pragma once
// Costs straight from e-invoices: invoice files (FA(2), FA(3)), folders and ZIP archives
// of them become costs of the firm's cars. Each invoice is matched to the car whose
// registration number it names (DodatkowyOpis, the lines' P_7 and Indeks, the footer;
// spaces, hyphens and letter case ignored), split by its lines when it names several,
// refused with its reason when it is not the firm's or cannot be priced in zloty, and
// skipped when it was imported before (same seller NIP and number). Nothing is added
// until Zapisz, which adds every ticked invoice or none. Texts are Windows-1250.
//
// The invoice's key lives in elements of the cost the suite leaves empty
// (docs/architecture.md): the seller's NIP in Str[3], the invoice number in Str[4] and,
// for a correction, the corrected invoice's number in Str[7].

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vehicles/FakturaKsef.h"

#include "vehicles/KosztSamochodu.h"

namespace drogowid {

class tQpdList;
class TSamochod;
class TKosztSamochodu;

inline constexpr int kElementNipSprzedawcy = 3;  // TKosztSamochodu Str
inline constexpr int kElementNumeruFaktury = 4;  // TKosztSamochodu Str
// The largest amount of one car's cost from an invoice: 100 million zł.
inline constexpr int64_t kMaksKwotaKosztuZFaktury = 100'000'000LL * 10000;

// The kind an item's name suggests ("Olej napędowy" fuel, "Wymiana klocków" service...).
RodzajKosztu ZgadnijRodzajKosztu(const std::string& nazwaPozycji);

// One cost an invoice gives one car, in zloty.
struct KosztZFaktury {
  double data = 0;  // the invoice's issue date (P_1)
  std::string nipSprzedawcy, nazwaSprzedawcy, numer;
  std::vector<std::string> pozycje;  // the items' names
  std::vector<int> wiersze;          // the invoice lines it holds; empty: the whole invoice
  int64_t netto = 0, vat = 0, brutto = 0;
  RodzajKosztu rodzaj = RodzajKosztu::Inny;
  TSamochod* samochod = nullptr;
  std::string numerKorygowanej;  // a correction: the corrected invoice's number
};

enum class StanFaktury { DoDodania, Dodana, Duplikat, BrakSamochodu, Odrzucona };

struct FakturaDoImportu {
  std::string plik;          // the file, or "archive.zip:member.xml"
  bool przeczytana = false;  // its bytes were read (it may still be no invoice)
  std::optional<FakturaKsef> faktura;
  StanFaktury stan = StanFaktury::Odrzucona;
  std::string powod;  // why refused, unmatched or skipped; notes for the others
  std::vector<KosztZFaktury> koszty;
  bool zaznaczona = true;
  bool powiazana = false;                // a correction linked to the corrected invoice's cost
  TSamochod* wybranySamochod = nullptr;  // the user's pick: the whole invoice to this car
  std::optional<RodzajKosztu> wybranyRodzaj;
};

// "dodano", "duplikat", "brak samochodu", "odrzucono: <why>".
std::string OpisStanu(const FakturaDoImportu& f);

// The digits of the NIPs of the users base (the firm's own).
std::vector<std::string> NipyFirmy(tQpdList& uzytkownicy);
// The cars whose registration numbers occur in the text as whole words.
std::vector<TSamochod*> SamochodyWTekscie(const std::string& tekst,
                                          const std::vector<TSamochod*>& samochody);

class ImportFaktur {
 public:
  // `domyslny`: the car of the invoices that name none (the costs window's car, or
  // --samochod); null to leave them unmatched.
  ImportFaktur(tQpdList& samochody, std::vector<std::string> nipyFirmy,
               TSamochod* domyslny = nullptr);

  // A file, a folder (its .xml and .zip files, not its subfolders, in name order) or a
  // ZIP archive (its .xml members). What cannot be read is listed as refused.
  void DodajSciezke(const std::string& sciezka);
  void DodajPlik(const std::string& nazwa, std::string_view bajty);

  const std::vector<FakturaDoImportu>& Faktury() const { return faktury_; }
  // The cars the pick offers.
  const std::vector<TSamochod*>& Samochody() const { return samochody_; }
  void WybierzSamochod(size_t i, TSamochod* samochod);  // null: back to the match
  void WybierzRodzaj(size_t i, RodzajKosztu rodzaj);
  void Zaznacz(size_t i, bool zaznaczona);

  struct Liczby {
    int doDodania = 0, dodane = 0, duplikaty = 0, bezSamochodu = 0, odrzucone = 0;
  };
  Liczby Policz() const;

  // Adds the costs of the ticked invoices that are to be added, then runs `zapisz`;
  // when it answers false (or anything raises) every cost added is taken back and the
  // error raised: all or nothing. Returns the number of invoices added.
  int Zapisz(const std::function<bool()>& zapisz);

 private:
  void Dolacz(const std::string& nazwa, std::string_view bajty);
  void DolaczSciezke(const std::string& sciezka);
  void Przelicz();
  void Ocen(size_t i);
  void OcenKwoty(size_t i);
  std::vector<TSamochod*> SamochodyKosztu(const std::string& nip, const std::string& numer,
                                          size_t bez) const;

  std::vector<TSamochod*> samochody_;
  std::vector<std::string> nipyFirmy_;
  TSamochod* domyslny_;
  std::vector<FakturaDoImportu> faktury_;
  // By KluczFaktury: the cars whose stored costs hold the invoice; this import's invoices.
  std::map<std::string, std::vector<TSamochod*>> zapisane_;
  std::map<std::string, std::vector<size_t>> wImporcie_;
};

// The car whose cost list this is, or null.
TSamochod* SamochodKosztow(tQpdList& samochody, const tQpdList* koszty);

// The cost record of an imported cost: name (the items), comment (invoice, seller,
// figures), tax description (the invoice number), gross amount, issue date and the key.
std::unique_ptr<TKosztSamochodu> KosztZFakturyNaRekord(const KosztZFaktury& k);
// Where the cost's net, VAT and kind are stored with the record. The cost's tax data
// (net, VAT, kind per cost) is not on this branch yet: this is the one place to connect it.
void ZapiszDanePodatkoweKosztu(TKosztSamochodu& koszt, int64_t netto, int64_t vat,
                               RodzajKosztu rodzaj);

}  // namespace drogowid
