#include "store/TSkarboweDane.h"

#include "base/Teksty.h"
#include "store/QpdObject.h"
#include "store/QpdStream.h"

namespace drogowid {

namespace {

// The stored texts in stream order: surname and first name, `Kraj` to `KontoUrzeduCIT`,
// `Stanowisko`, the reserved texts.
template <typename Rekord, typename F>
void DlaTekstowStrumienia(Rekord& s, F&& f) {
  for (auto* t : {&s.Nazwisko,
                  &s.Imie,
                  &s.Kraj,
                  &s.Wojewodztwo,
                  &s.Powiat,
                  &s.Gmina,
                  &s.Ulica,
                  &s.NrDomu,
                  &s.NrLokalu,
                  &s.Miejscowosc,
                  &s.KodPocztowy,
                  &s.Poczta,
                  &s.NIP,
                  &s.REGON,
                  &s.UrzadSkarbowy,
                  &s.AdresUrzedu,
                  &s.KodUrzedu,
                  &s.MiescowoscUrzedu,
                  &s.KontoUrzeduVAT,
                  &s.KontoUrzeduCIT,
                  &s.Stanowisko})
    f(*t);
  for (auto& t : s.resString) f(t);
}

// The 22 named texts are each followed by the separator, the reserved texts preceded by
// it, so an empty column stands before the first reserved text.
std::string Linia(const TSkarboweDane& s, char separator, bool tytuly) {
  std::string wynik;
  int numer = 0;
  DlaPolSkarbowych(s, [&](const std::string& nazwa, const std::string& wartosc) {
    if (numer++ >= 22) wynik += separator;
    wynik += tytuly ? nazwa : wartosc;
    if (numer <= 22) wynik += separator;
  });
  return wynik;
}

}  // namespace

void LoadSkarbowe(TSkarboweDane& s, tQpdStream& strumien) {
  DlaTekstowStrumienia(s, [&](std::string& t) { t = strumien.ReadString(); });
  // The date and the reserved area are read without a length check, as raw bytes.
  strumien.ReadBlock(std::span<double>(&s.DataUrodzenia, 1));
  std::array<unsigned char, RezerwaSkarbowych> rezerwa;
  strumien.Read(rezerwa.data(), rezerwa.size());
}

void StoreSkarbowe(const TSkarboweDane& s, tQpdStream& strumien) {
  DlaTekstowStrumienia(s, [&](const std::string& t) { strumien.WriteString(t); });
  strumien.WriteDouble(s.DataUrodzenia);
  const std::array<unsigned char, RezerwaSkarbowych> zera{};
  strumien.Write(zera.data(), zera.size());
}

void PodajPolaSkarbowych(OdbiorcaPol& odbiorca, const std::string& nazwa, const TSkarboweDane& s) {
  odbiorca.PoczatekRekordu(nazwa);
  // Nazwapelna lives in memory only; the dump shows what the file holds.
  DlaPolSkarbowych(s, [&](const std::string& pole, const std::string& wartosc) {
    if (!wartosc.empty() && pole != "Nazwapelna") odbiorca.Tekst(pole, wartosc);
  });
  if (s.DataUrodzenia != 0) odbiorca.Data("DataUrodzenia", s.DataUrodzenia);
  odbiorca.KoniecRekordu();
}

bool SkarboweIsEmpty(const TSkarboweDane& s) {
  bool pusty = s.DataUrodzenia == 0;
  DlaTekstowStrumienia(s, [&](const std::string& t) { pusty = pusty && t.empty(); });
  return pusty;
}

bool SkarboweEqual(const TSkarboweDane& a, const TSkarboweDane& b) {
  return TenSamTekst(SkarboweExportLine(a, '\t'), SkarboweExportLine(b, '\t'));
}

std::string SkarboweExportLine(const TSkarboweDane& s, char separator) {
  return Linia(s, separator, false);
}

std::string SkarboweExportTitle(char separator) {
  return Linia(TSkarboweDane{}, separator, true);
}

}  // namespace drogowid
