#include "vehicles/FiltrListy.h"

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "store/QpdGenericItem.h"

namespace drogowid {
namespace {

constexpr int kPierwszyRok = 1991;

int Rok(double data) {
  int r = 0, m = 0, d = 0;
  DekodujDate(data, r, m, d);
  return r;
}

}  // namespace

std::string TekstOkresu(int kod) {
  const int rok = kod / 100, miesiac = kod % 100;
  if (kod == 0) return cp("- cała baza");
  if (miesiac == 0) return cp("- cały rok ") + std::to_string(rok);
  return FormatujDate("mmmm yyyy", KodujDate(rok, miesiac, 1));
}

std::vector<PozycjaOkresu> ListaOkresow(double dzis) {
  std::vector<PozycjaOkresu> lista{{TekstOkresu(0), 0}};
  const int biezacy = Rok(dzis);
  for (int rok = biezacy; rok >= biezacy - 3; --rok) {
    lista.push_back({TekstOkresu(rok * 100), rok * 100});
    for (int m = 12; m >= 1; --m) lista.push_back({TekstOkresu(rok * 100 + m), rok * 100 + m});
  }
  return lista;
}

bool OkresFiltruje(int kod, double dzis) {
  const int rok = kod / 100, miesiac = kod % 100;
  return rok >= kPierwszyRok && rok <= Rok(dzis) + 1 && miesiac >= 0 && miesiac <= 12;
}

bool DataWOkresie(int kod, double data, double dzis) {
  if (!OkresFiltruje(kod, dzis)) return true;
  int r = 0, m = 0, d = 0;
  DekodujDate(data, r, m, d);
  const int miesiac = kod % 100;
  return r == kod / 100 && (miesiac == 0 || m == miesiac);
}

bool KodOkresu(const std::string& tekst, double dzis, int& kod) {
  if (tekst.size() != 4 && tekst.size() != 6) return false;
  for (char c : tekst)
    if (!JestCyfra(c)) return false;
  kod = std::stoi(tekst);
  if (tekst.size() == 4) kod *= 100;
  return OkresFiltruje(kod, dzis);
}

std::string FiltrListy::Opis(double dzis, const std::string& tylko) const {
  if (!otwarty) return TekstOkresu(0);
  std::string opis = TekstOkresu(OkresFiltruje(okres, dzis) ? okres : 0);
  if (!nazwa.empty()) opis += cp(", nazwa zawiera \"") + nazwa + "\"";
  if (tylkoSluzbowe) opis += ", " + tylko;
  return opis;
}

bool FiltrListy::Pokazuje(const TqpdGenericItem& rekord, double data, double dzis) const {
  if (!otwarty) return true;
  if (tylkoSluzbowe && rekord.Bool[1]) return false;
  if (!nazwa.empty() && !Zawiera(nazwa, rekord.Str[1])) return false;
  return DataWOkresie(okres, data, dzis);
}

}  // namespace drogowid
