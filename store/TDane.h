#pragma once
// The address and identity data of a party (the user's firm, a contractor, the owner
// and the user of a car). A plain value record embedded in larger records: it has no
// class number and is copied whole. Texts are Windows-1250 bytes.

#include <cstdint>
#include <string>

namespace drogowid {

class tQpdStream;
class OdbiorcaPol;

struct TDane {
  int32_t Znacznik = 0;  // held in memory only, never stored or shown
  std::string id;
  std::string Nazwa;
  std::string ImieNazwisko;
  std::string Firma;
  std::string Adres;
  std::string Kod;
  std::string Miasto;
  std::string AdresWysylki;
  std::string KodWysylki;
  std::string MiastoWysylki;
  std::string Bank;
  std::string Konto;
  std::string NIP;
  std::string Regon;
  std::string PEsel;
  std::string Paszport;
  std::string samochod;
  std::string Dowod;
  std::string dowodWystawca;
  std::string dowodDataW;
  std::string email;
  std::string www;
  std::string telefon;
  std::string faks;
  std::string komorka;
};

// The 18 counted texts of the record, with the "|" packing of pairs and tokens.
// Loading derives the defaults of `Nazwa`, `id`, `ImieNazwisko` and `Firma`.
void LoadDane(TDane& d, tQpdStream& strumien);
void StoreDane(const TDane& d, tQpdStream& strumien);

// Equal export lines, identically or ignoring letter case.
bool DaneEqual(const TDane& a, const TDane& b);
// Every text except `samochod` empty.
bool DaneIsEmpty(const TDane& d);
// A full mailing address that differs from the main one.
bool HasMailingAddress(const TDane& d);

std::string AddressLine(const TDane& d);
std::string AddressHtml(const TDane& d);
std::string SummaryRow(const TDane& d);
// 22 TAB-separated fields (no `samochod`, `dowodWystawca`, `dowodDataW`).
std::string TabRow(const TDane& d);
void FromTabRow(const std::string& wiersz, TDane& d);

// The party block of printouts and pick lists, in report mark-up. On an invoice the
// contacts show only with the shared setting "NaFakturzeWszystkieDostepneDane" of
// "Faktury".
std::string PartyHtml(const TDane& d, bool faktura, bool korespondencja, bool dostawa);

// 25 fields, each followed by the separator; the titles are the field names.
std::string DaneExportLine(const TDane& d, char separator);
std::string DaneExportTitle(char separator);

// Reports the record as PoczatekRekordu(nazwa), its non-empty texts, KoniecRekordu.
void PodajPolaDanych(OdbiorcaPol& odbiorca, const std::string& nazwa, const TDane& d);

// Visits the named fields of the record in the export order (for dumps of a file).
template <typename F>
void DlaPolDanych(const TDane& d, F&& pole) {
  pole("id", d.id);
  pole("Nazwa", d.Nazwa);
  pole("ImieNazwisko", d.ImieNazwisko);
  pole("Firma", d.Firma);
  pole("Adres", d.Adres);
  pole("Kod", d.Kod);
  pole("Miasto", d.Miasto);
  pole("Bank", d.Bank);
  pole("Konto", d.Konto);
  pole("NIP", d.NIP);
  pole("Regon", d.Regon);
  pole("PEsel", d.PEsel);
  pole("Paszport", d.Paszport);
  pole("Dowod", d.Dowod);
  pole("email", d.email);
  pole("telefon", d.telefon);
  pole("faks", d.faks);
  pole("komorka", d.komorka);
  pole("AdresWysylki", d.AdresWysylki);
  pole("KodWysylki", d.KodWysylki);
  pole("MiastoWysylki", d.MiastoWysylki);
  pole("www", d.www);
  pole("samochod", d.samochod);
  pole("dowodWystawca", d.dowodWystawca);
  pole("dowodDataW", d.dowodDataW);
}

}  // namespace drogowid
