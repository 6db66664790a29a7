#include "vehicles/KosztSamochodu.h"

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"

namespace drogowid {

std::string TKosztSamochodu::OpisHtmlDoListy() const {
  return "<b>" + Str[1] + "</b> " + Str[6] + ", " + KwotaTekst(Cur[1]);
}

std::string NazwaRodzajuKosztu(RodzajKosztu rodzaj) {
  switch (rodzaj) {
    case RodzajKosztu::Paliwo:
      return "paliwo";
    case RodzajKosztu::Serwis:
      return "serwis, naprawa";
    case RodzajKosztu::UbezpieczenieOC:
      return "ubezpieczenie OC";
    case RodzajKosztu::UbezpieczenieNNW:
      return "ubezpieczenie NNW";
    case RodzajKosztu::UbezpieczenieAC:
      return "ubezpieczenie AC/GAP";
    case RodzajKosztu::Leasing:
      return "rata leasingu";
    case RodzajKosztu::Amortyzacja:
      return "odpis amortyzacyjny";
    case RodzajKosztu::Inny:
      break;
  }
  return "inny";
}

KwotyKosztu KwotyKosztuSamochodu(const TKosztSamochodu& k) {
  KwotyKosztu w;
  const int32_t rodzaj = k.Int[kElementRodzajuKosztu];
  if (rodzaj >= 1 && rodzaj <= static_cast<int32_t>(RodzajKosztu::UbezpieczenieNNW))
    w.rodzaj = static_cast<RodzajKosztu>(rodzaj);
  w.brutto = k.Cur[1];
  w.rozbity = k.Cur[kElementNetto] != 0 || k.Cur[kElementVat] != 0;
  w.netto = w.rozbity ? k.Cur[kElementNetto] : w.brutto;
  w.vat = w.rozbity ? k.Cur[kElementVat] : 0;
  if (w.rodzaj == RodzajKosztu::Leasing) w.kapitalLeasingu = k.Cur[kElementKapitaluLeasingu];
  return w;
}

void UstawKwotyKosztu(TKosztSamochodu& k, const KwotyKosztu& w) {
  if (w.rozbity)
    Sprawdz(w.netto + w.vat != w.brutto,
            Formatuj(cp("Kwota brutto %s nie jest sumą netto %s i VAT %s!"), KwotaTekst(w.brutto),
                     KwotaTekst(w.netto), KwotaTekst(w.vat)));
  const bool leasing = w.rodzaj == RodzajKosztu::Leasing;
  const int64_t netto = w.rozbity ? w.netto : w.brutto;
  Sprawdz(leasing && (w.kapitalLeasingu < 0 || (netto >= 0 && w.kapitalLeasingu > netto)),
          cp("Część kapitałowa raty leasingu musi mieścić się w kwocie netto!"));
  k.Int[kElementRodzajuKosztu] = static_cast<int32_t>(w.rodzaj);
  k.Cur[1] = w.brutto;
  k.Cur[kElementNetto] = w.rozbity ? w.netto : 0;
  k.Cur[kElementVat] = w.rozbity ? w.vat : 0;
  k.Cur[kElementKapitaluLeasingu] = leasing ? w.kapitalLeasingu : 0;
}

void UstawNettoIVatKosztu(TKosztSamochodu& koszt, int64_t netto, int64_t vat,
                          std::optional<RodzajKosztu> rodzaj) {
  KwotyKosztu kwoty = KwotyKosztuSamochodu(koszt);
  if (rodzaj) kwoty.rodzaj = *rodzaj;
  kwoty.netto = netto;
  kwoty.vat = vat;
  kwoty.rozbity = true;
  UstawKwotyKosztu(koszt, kwoty);
}

}  // namespace drogowid
