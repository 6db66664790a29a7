#include "parties/EdycjaDanych.h"

#include <algorithm>

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "parties/BazyReferencyjne.h"
#include "parties/NumeryKontrolne.h"
#include "store/Konwersje.h"
#include "store/Poczta.h"

namespace drogowid {

OpcjeStrony OpcjeStrony::Z(const tQpdItem& s) {
  OpcjeStrony o;
  o.grupa = s.Str[9];
  o.domyslny = s.Domyslny;
  o.rabat = s.StalyRabat;
  o.marza = s.StalaMarza;
  o.termin = s.StalyTerminPlatnosci;
  o.poziomCen = s.Bool[1] ? 1 : (s.Bool[2] ? 2 : 0);
  o.upowaznienieVAT = s.Bool[3];
  o.dataUrodzenia = s.Date[0];
  o.imionaRodzicow = s.Str[1];
  o.miejsceFaktury = s.Str[2];
  o.miejsceUrodzenia = s.Str[3];
  o.uwagi = s.Str[10];
  return o;
}

void OpcjeStrony::Do(tQpdItem& s) const {
  s.Str[9] = grupa;
  s.Domyslny = domyslny;
  s.StalyRabat = rabat;
  s.StalaMarza = marza;
  s.StalyTerminPlatnosci = termin;
  s.Bool[1] = poziomCen == 1;
  s.Bool[2] = poziomCen == 2;
  s.Bool[3] = upowaznienieVAT;
  s.Date[0] = dataUrodzenia;
  s.Str[1] = imionaRodzicow;
  s.Str[2] = miejsceFaktury;
  s.Str[3] = miejsceUrodzenia;
  s.Str[10] = uwagi;
}

EdycjaDanych::EdycjaDanych(const TDane& kopia, tQpdItem* strona) : dane(kopia), strona_(strona) {
  if (strona_) opcje = OpcjeStrony::Z(*strona_);
}

void EdycjaDanych::ZmianaImieniaLubFirmy() {
  dane.Nazwa = dane.Firma.empty() ? dane.ImieNazwisko : dane.Firma;
}

void EdycjaDanych::UzytkownikPrywatny() {
  dane.Nazwa = dane.ImieNazwisko;
}

void EdycjaDanych::Firma() {
  dane.Nazwa = dane.Firma;
}

void EdycjaDanych::ZmianaKodu(bool wysylka) {
  const std::string& kod = wysylka ? dane.KodWysylki : dane.Kod;
  std::string& miasto = wysylka ? dane.MiastoWysylki : dane.Miasto;
  if (kod.size() == 6 && miasto.empty()) miasto = MiastoZKodu(kod);
}

void EdycjaDanych::RozpoznajPoKodzie() {
  dane.Miasto = MiastoZKodu(dane.Kod);
  dane.MiastoWysylki = MiastoZKodu(dane.KodWysylki);
}

void EdycjaDanych::UstawBank() {
  // Only a bank's name is data: "-", "» brak bazy banków" and "» nie rozpoznany bank"
  // are shown as a hint and the Bank keeps what it held.
  const std::string bank = BankZKonta(dane.Konto);
  const bool nazwa = !dane.Konto.empty() && !bank.empty() && bank[0] != '\xBB';
  uwagaBanku = nazwa ? std::string() : bank;
  if (nazwa) dane.Bank = bank;
}

StanNumeru EdycjaDanych::StanNIP() const {
  if (dane.NIP.empty()) return {};
  if (!PoprawnyNIP(dane.NIP)) return {false, cp("BŁĘDNY NIP")};
  return {true, UrzadZNIP(dane.NIP)};
}

StanNumeru EdycjaDanych::StanRegonu() const {
  return {dane.Regon.empty() || PoprawnyRegon(dane.Regon), {}};
}

StanNumeru EdycjaDanych::StanPeselu() const {
  return {dane.PEsel.empty() || PoprawnyPesel(dane.PEsel), {}};
}

void EdycjaDanych::LiteryPoLudzku() {
  const auto popraw = [](std::string& t) {
    if (t.find('@') == std::string::npos) t = WielkieLiteryNazwy(t);
  };
  // Names and addresses only: the short name, numbers and identifiers (NIP "DE123456789",
  // account, documents, registration) stay as typed.
  TDane& d = dane;
  for (std::string* t : {&d.Nazwa, &d.ImieNazwisko, &d.Firma, &d.Adres, &d.Miasto, &d.AdresWysylki,
                         &d.MiastoWysylki, &d.Bank, &d.dowodWystawca})
    popraw(*t);
  if (strona_) {
    for (std::string* t :
         {&opcje.grupa, &opcje.imionaRodzicow, &opcje.miejsceFaktury, &opcje.miejsceUrodzenia})
      popraw(*t);
  }
}

std::string EdycjaDanych::AdresEmail() const {
  const std::string adres = Przyciety(dane.email);
  // Nothing that a mail program would read as further fields of the message.
  const bool bezDodatkow =
      std::count(adres.begin(), adres.end(), '@') == 1 &&
      std::none_of(adres.begin(), adres.end(), [](char z) {
        return static_cast<unsigned char>(z) < 0x20 ||
               std::string_view("?&#%<>\"'\\/:;").find(z) != std::string_view::npos;
      });
  if (!PoprawnyEmail(adres) || !bezDodatkow) Blad("Wpisz poprawny adres email!");
  return "mailto:" + adres;
}

bool EdycjaDanych::NapiszEmail() const {
  return NapiszDo(AdresEmail().substr(7));  // without "mailto:"
}

std::string EdycjaDanych::AdresWWW() const {
  return BezpiecznyAdresWWW(dane.www);
}

std::string EdycjaDanych::AdresTelefonu(const std::string& numer) {
  std::string znaki;
  for (char z : numer)
    if (JestCyfra(z) || z == '+') znaki += z;
  if (SameCyfry(znaki).empty()) Blad("Wpisz numer telefonu!");
  return "tel:" + znaki;
}

bool EdycjaDanych::Zastosuj() {
  const TDane& d = dane;
  // The ID card's day is kept as typed, but only a day that exists.
  if (!d.dowodDataW.empty() && !DataZTekstu(d.dowodDataW))
    Blad(ZlaDataWPolu(d.dowodDataW, "Data wydania:"));
  if (d.Nazwa.empty() && d.ImieNazwisko.empty() && d.Firma.empty() && d.Adres.empty() &&
      d.Kod.empty() && d.Miasto.empty() &&
      !Potwierdz(cp("Nie wprowadziłeś żadnych z ważnych danych. Czy na pewno chcesz "
                    "kontynuować?") +
                 "\r\n" + "Dane kontrahenta " + cp("powinny zawierać przynajmniej nazwę i adres.")))
    return false;
  if (strona_) opcje.Do(*strona_);
  return true;
}

}  // namespace drogowid
