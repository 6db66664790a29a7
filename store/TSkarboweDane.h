#pragma once
// The tax-office data of a taxpayer. A plain value record embedded in larger records
// (no class number). `OsobaFizyczna`, `Nazwapelna` and `Notatka` live in memory only:
// the stream has no room for them.

#include <array>
#include <string>

namespace drogowid {

class tQpdStream;
class OdbiorcaPol;

struct TSkarboweDane {
  bool OsobaFizyczna = false;
  double DataUrodzenia = 0;
  std::string Nazwisko;
  std::string Imie;
  std::string Nazwapelna;
  std::string Kraj;
  std::string Wojewodztwo;
  std::string Powiat;
  std::string Gmina;
  std::string Ulica;
  std::string NrDomu;
  std::string NrLokalu;
  std::string Miejscowosc;
  std::string KodPocztowy;
  std::string Poczta;
  std::string NIP;
  std::string REGON;
  std::string UrzadSkarbowy;
  std::string AdresUrzedu;
  std::string KodUrzedu;
  std::string MiescowoscUrzedu;
  std::string KontoUrzeduVAT;
  std::string KontoUrzeduCIT;
  std::string Notatka;  // held in memory only
  std::string Stanowisko;
  std::array<std::string, 20> resString;  // resString[0] is "resString1"
};

// Bytes of the reserved area after the date: written as zeros, skipped on reading.
inline constexpr int RezerwaSkarbowych = 201;

// 41 counted texts, the date, 201 reserved bytes.
void LoadSkarbowe(TSkarboweDane& s, tQpdStream& strumien);
void StoreSkarbowe(const TSkarboweDane& s, tQpdStream& strumien);

// No stored field holds anything (the in-memory ones do not count).
bool SkarboweIsEmpty(const TSkarboweDane& s);
// Equal export lines, identically or ignoring letter case.
bool SkarboweEqual(const TSkarboweDane& a, const TSkarboweDane& b);
// 22 values each followed by the separator, then the 20 reserved texts each preceded by it.
std::string SkarboweExportLine(const TSkarboweDane& s, char separator);
std::string SkarboweExportTitle(char separator);

// Reports the record as PoczatekRekordu(nazwa), its stored fields, KoniecRekordu.
void PodajPolaSkarbowych(OdbiorcaPol& odbiorca, const std::string& nazwa, const TSkarboweDane& s);

// Visits the 22 named texts in the export order, then the reserved texts as
// "resString1" to "resString20".
template <typename F>
void DlaPolSkarbowych(const TSkarboweDane& s, F&& pole) {
  pole("Nazwapelna", s.Nazwapelna);
  pole("Nazwisko", s.Nazwisko);
  pole("Imie", s.Imie);
  pole("Kraj", s.Kraj);
  pole("Wojewodztwo", s.Wojewodztwo);
  pole("Powiat", s.Powiat);
  pole("Gmina", s.Gmina);
  pole("Ulica", s.Ulica);
  pole("NrDomu", s.NrDomu);
  pole("NrLokalu", s.NrLokalu);
  pole("Miejscowosc", s.Miejscowosc);
  pole("KodPocztowy", s.KodPocztowy);
  pole("Poczta", s.Poczta);
  pole("NIP", s.NIP);
  pole("REGON", s.REGON);
  pole("UrzadSkarbowy", s.UrzadSkarbowy);
  pole("AdresUrzedu", s.AdresUrzedu);
  pole("KodUrzedu", s.KodUrzedu);
  pole("MiescowoscUrzedu", s.MiescowoscUrzedu);
  pole("KontoUrzeduVAT", s.KontoUrzeduVAT);
  pole("KontoUrzeduCIT", s.KontoUrzeduCIT);
  pole("Stanowisko", s.Stanowisko);
  for (int k = 0; k < 20; ++k) pole("resString" + std::to_string(k + 1), s.resString[k]);
}

}  // namespace drogowid
