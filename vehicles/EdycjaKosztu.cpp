#include "vehicles/EdycjaKosztu.h"

#include <cmath>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "finance/Pieniadze.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/KosztSamochodu.h"

namespace drogowid {

EdycjaKosztu::EdycjaKosztu(TKosztSamochodu* koszt, double dzis) : EdycjaRekordu(koszt) {
  if (rekord_)
    Wczytaj(*rekord_, true);
  else
    eData = std::floor(dzis);
}

EdycjaKosztu::~EdycjaKosztu() = default;

void EdycjaKosztu::Wczytaj(const TKosztSamochodu& k, bool data) {
  WczytajOpis(k);
  eKwota = static_cast<double>(k.Cur[1]) / 10000.0;
  if (data) eData = k.Date[1];
  const KwotyKosztu q = KwotyKosztuSamochodu(k);
  eNetto = q.rozbity ? static_cast<double>(q.netto) / 10000.0 : 0;
  eVat = q.rozbity ? static_cast<double>(q.vat) / 10000.0 : 0;
  eKapital = static_cast<double>(q.kapitalLeasingu) / 10000.0;
  cbRodzaj = static_cast<int>(q.rodzaj);
}

void EdycjaKosztu::ZmienionoNetto() {
  if (eNetto != 0 || eVat != 0)
    eKwota = static_cast<double>(NaJednostki(eNetto) + NaJednostki(eVat)) / 10000.0;
}

void EdycjaKosztu::ZmienionoVat() {
  ZmienionoNetto();
}

void EdycjaKosztu::ZmienionoBrutto() {
  if (eNetto != 0) eVat = static_cast<double>(NaJednostki(eKwota) - NaJednostki(eNetto)) / 10000.0;
}

void EdycjaKosztu::Sklonuj() {
  TKosztSamochodu* koszt = WybierzKoszt(cp("Wybierz koszt, który chcesz sklonować"));
  // A clone is a new expense: it keeps its own date.
  Wczytaj(*koszt, false);
}

void EdycjaKosztu::OK() {
  Sprawdz(eNazwa.empty(), cp("Musisz podać nazwę kosztu!"));
  // A correction invoice may lower the cost: its amount need only be other than zero.
  const bool korekta = rekord_ && !rekord_->Str[kElementFakturyKorygowanej].empty();
  Sprawdz(korekta ? NaJednostki(eKwota) == 0 : !(std::trunc(eKwota) >= 1),
          cp("Musisz podać kwotę!"));
  Sprawdz(eData == 0, cp("Musisz podać datę!"));
  KwotyKosztu q;
  q.rodzaj = static_cast<RodzajKosztu>(cbRodzaj);
  q.brutto = NaJednostki(eKwota);
  q.rozbity = eNetto != 0 || eVat != 0;
  q.netto = NaJednostki(eNetto);
  q.vat = NaJednostki(eVat);
  q.kapitalLeasingu = NaJednostki(eKapital);
  // The split is checked before anything of the record changes.
  TKosztSamochodu proba;
  UstawKwotyKosztu(proba, q);
  TKosztSamochodu& k = DoZapisu();
  ZapiszOpis(k);
  k.Date[1] = eData;
  UstawKwotyKosztu(k, q);
}

}  // namespace drogowid
