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
  wyliczone_ = Pole::Zadne;
}

void EdycjaKosztu::Zmieniono(Pole pole) {
  if (wyliczone_ == pole) wyliczone_ = Pole::Zadne;  // typed over: now the user's
  const int64_t netto = NaJednostki(eNetto), vat = NaJednostki(eVat), brutto = NaJednostki(eKwota);
  Pole doWyliczenia = wyliczone_;
  if (doWyliczenia == Pole::Zadne) {
    // One empty amount of the three is filled; with the gross typed, net or VAT fills the
    // other. Without the gross the other two give it.
    if (brutto == 0 && (netto != 0 || vat != 0))
      doWyliczenia = Pole::Brutto;
    else if (brutto != 0 && vat == 0 && netto != 0 && pole != Pole::Vat)
      doWyliczenia = Pole::Vat;
    else if (brutto != 0 && netto == 0 && vat != 0 && pole != Pole::Netto)
      doWyliczenia = Pole::Netto;
  }
  auto zl = [](int64_t j) { return static_cast<double>(j) / 10000.0; };
  switch (doWyliczenia) {
    case Pole::Brutto:
      eKwota = zl(netto + vat);
      break;
    case Pole::Vat:
      eVat = zl(brutto - netto);
      break;
    case Pole::Netto:
      eNetto = zl(brutto - vat);
      break;
    case Pole::Zadne:
      break;
  }
  wyliczone_ = doWyliczenia;
}

void EdycjaKosztu::ZmienionoNetto() {
  Zmieniono(Pole::Netto);
}

void EdycjaKosztu::ZmienionoVat() {
  Zmieniono(Pole::Vat);
}

void EdycjaKosztu::ZmienionoBrutto() {
  Zmieniono(Pole::Brutto);
}

void EdycjaKosztu::Sklonuj() {
  TKosztSamochodu* koszt = WybierzKoszt(cp("Wybierz koszt, który chcesz sklonować"));
  // A clone is a new expense: it keeps its own date.
  Wczytaj(*koszt, false);
}

void EdycjaKosztu::OK() {
  Sprawdz(eNazwa.empty(), cp("Musisz podać nazwę kosztu!"));
  // A correction invoice, a refund or a fuel-card credit may lower the cost: a negative
  // amount is a correction, and a correction's amount need only be other than zero.
  const bool korekta = eKwota < 0 || (rekord_ && !rekord_->Str[kElementFakturyKorygowanej].empty());
  Sprawdz(korekta ? NaJednostki(eKwota) == 0 : !(std::trunc(eKwota) >= 1),
          cp("Musisz podać kwotę!"));
  Sprawdz((eKwota < 0 && (eNetto > 0 || eVat > 0)) || (eKwota > 0 && (eNetto < 0 || eVat < 0)),
          cp("Netto i VAT muszą mieć znak kwoty wydatku (korekta: wszystkie trzy ujemne)!"));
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
