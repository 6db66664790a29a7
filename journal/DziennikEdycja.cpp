#include "journal/DziennikEdycja.h"

#include <utility>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"

namespace drogowid {
namespace {

WyborStronyDziennika& Wybor() {
  static WyborStronyDziennika w;
  return w;
}

bool Zmien(bool uzytkownik, TDane& dane) {
  if (!Wybor()) return false;
  TDane nowe = dane;
  if (!Wybor()(uzytkownik, nowe)) return false;
  dane = std::move(nowe);
  return true;
}

}  // namespace

void UstawWyborStronyDziennika(WyborStronyDziennika wybor) {
  Wybor() = std::move(wybor);
}

EdycjaWpisuDziennika::EdycjaWpisuDziennika(const TDziennikItem& w)
    : lbOpis(OpisWpisu(w)),
      wystawca(w.Wystawca),
      odbiorca(w.Odbiorca),
      eTresc(w.Str[2]),
      eDodatkowyTekst(w.Str[6]),
      eNumer(w.Str[5]),
      cbDrukujDate(w.Bool[3]),
      deData(w.Date[0]),
      cbDrukujKwote(w.Bool[2]),
      ceKwota(w.Cur[0]),
      cePobranie(w.Cur[1]),
      ceOplataPOcztowa(w.Cur[2]),
      cbEliksir(w.Bool[0]),
      cbGotowkowy(w.Bool[1]),
      cbByloNaZbiorowce(w.Bool[6]),
      cbPotwierdzony(w.Bool[7]),
      rodzaj_(w.Rodzaj()) {}

std::string EdycjaWpisuDziennika::lbUser() const {
  return PartyHtml(wystawca, false, false, false);
}

std::string EdycjaWpisuDziennika::lbKlient() const {
  return PartyHtml(odbiorca, false, false, false);
}

bool EdycjaWpisuDziennika::bZmienUzytkownikaClick() {
  return Zmien(true, wystawca);
}

bool EdycjaWpisuDziennika::bZmienKlientaClick() {
  return Zmien(false, odbiorca);
}

void EdycjaWpisuDziennika::Zatwierdz(TDziennikItem& w) const {
  const std::pair<int64_t, const char*> kwoty[] = {
      {ceKwota, "Kwota nie może być ujemna!"},
      {cePobranie, "Pobranie nie może być ujemne!"},
      {ceOplataPOcztowa, "Opłata pocztowa nie może być ujemna!"}};
  for (const auto& [kwota, komunikat] : kwoty) Sprawdz(kwota < 0, cp(komunikat));
  w.Wystawca = wystawca;
  w.Odbiorca = odbiorca;
  w.Str[2] = eTresc;
  w.Str[6] = eDodatkowyTekst;
  w.Str[5] = eNumer;
  w.Bool[3] = cbDrukujDate;
  w.Date[0] = deData;
  w.Bool[2] = cbDrukujKwote;
  w.Cur[0] = ceKwota;
  w.Cur[1] = cePobranie;
  w.Cur[2] = ceOplataPOcztowa;
  w.Bool[0] = cbEliksir;
  w.Bool[1] = cbGotowkowy;
  w.Bool[6] = cbByloNaZbiorowce;
  w.Bool[7] = cbPotwierdzony;
}

}  // namespace drogowid
