#include "parties/ListaStron.h"

#include <memory>

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "parties/BazaDanych.h"
#include "store/Foldery.h"

namespace drogowid {

ListaStron::ListaStron(tQpdList& lista) : lista_(lista) {}

tQpdItem* ListaStron::Wybrana() const {
  if (wybrany_ < 0 || wybrany_ >= static_cast<int>(wiersze_.size())) return nullptr;
  return wiersze_[static_cast<size_t>(wybrany_)].strona;
}

tQpdItem& ListaStron::WymaganaStrona() const {
  tQpdItem* s = Wybrana();
  if (!s) Blad(cp("Nie zaznaczyłeś żadnego elementu!"));
  return *s;
}

void ListaStron::Wypelnij() {
  const tQpdItem* zapamietana = Wybrana();
  wiersze_.clear();
  wybrany_ = -1;
  for (int i = 0; i < lista_.Count(); ++i) {
    tQpdItem* s = StronaNa(lista_, i);
    if (s) wiersze_.push_back({WierszBazy(*s), s});
  }
  WybierzStrone(zapamietana);
  if (wybrany_ < 0 && !wiersze_.empty()) wybrany_ = 0;
  if (poWypelnieniu) poWypelnieniu();
}

void ListaStron::Pokaz() {
  Wypelnij();
  if (tQpdItem* biezaca = BiezacaStrona(lista_)) WybierzStrone(biezaca);
}

void ListaStron::WybierzWiersz(int wiersz) {
  if (wiersz < 0 || wiersz >= static_cast<int>(wiersze_.size())) return;
  wybrany_ = wiersz;
  UstawBiezacaStrone(lista_, Wybrana());
}

void ListaStron::WybierzStrone(const tQpdItem* strona) {
  for (size_t i = 0; i < wiersze_.size(); ++i)
    if (strona && wiersze_[i].strona == strona) wybrany_ = static_cast<int>(i);
}

std::string ListaStron::Licznik() const {
  return Formatuj("element %d z %d", wybrany_ + 1, static_cast<int>(wiersze_.size()));
}

std::string ListaStron::Szczegoly() const {
  const tQpdItem* s = Wybrana();
  return s ? SzczegolyStrony(*s) : std::string();
}

void ListaStron::Edycja() {
  EdytujDane(&WymaganaStrona());
  Wypelnij();
  lista_.Save();
}

void ListaStron::DodajKopie() {
  tQpdItem& wzor = WymaganaStrona();
  auto kopia = std::make_unique<tQpdItem>();
  kopia->CopyFrom(&wzor);
  TDane dane = kopia->Dane;
  if (!OtwieraczeStron().edytor || !OtwieraczeStron().edytor(dane, kopia.get(), "Edycja danych"))
    return;
  kopia->Dane = dane;
  Dodaj(std::move(kopia));
}

void ListaStron::DodajNowego() {
  auto nowa = NoweDane();
  if (nowa) Dodaj(std::move(nowa));
}

void ListaStron::Dodaj(std::unique_ptr<tQpdItem> strona) {
  tQpdItem* dodana = strona.get();
  lista_.Add(std::move(strona));
  Wypelnij();
  WybierzStrone(dodana);
  lista_.Save();
}

void ListaStron::Usun() {
  tQpdItem& s = WymaganaStrona();
  if (!Potwierdz(PytanieOUsuniecie(s), true)) return;
  UsunStrone(lista_, lista_.IndexOf(&s));
  lista_.Save();
  Wypelnij();
}

void ListaStron::Przesun(int oIle) {
  tQpdItem& s = WymaganaStrona();
  const int i = lista_.IndexOf(&s);
  const int cel = i + oIle;
  if (i < 0 || cel < 0 || cel >= lista_.Count()) return;
  auto wpis = lista_.Extract(i);
  lista_.Insert(cel, wpis.release());
  Wypelnij();
  WybierzStrone(&s);
}

void ListaStron::WGore() {
  Przesun(-1);
}

void ListaStron::WDol() {
  Przesun(1);
}

std::vector<std::string> ListaStron::KolumnySortowania() {
  return {"Identyfikator",
          "Nazwa",
          cp("Imię i nazwisko"),
          "Firma",
          "Adres",
          "Kod",
          cp("Miejscowość"),
          "Bank",
          "Konto",
          "NIP",
          "Regon",
          "Pesel",
          "Paszport",
          cp("Dowód"),
          "Email",
          "Telefon",
          "Faks",
          cp("Komórka")};
}

int ListaStron::WybierzSortowanie() {
  const auto kolumny = KolumnySortowania();
  return WybierzZListy(&kolumny, cp("Wybierz porządek sortowania"), "", -2);
}

void ListaStron::Sortuj() {
  const int kolumna = WybierzSortowanie();
  if (kolumna < 0) return;
  SortujDane(lista_, kolumna);
  Wypelnij();
  lista_.Save();
}

std::string& ListaStron::OstatnioSzukany() {
  static std::string tekst;
  return tekst;
}

void ListaStron::Wyszukaj() {
  OstatnioSzukany() = WpiszTekst("Wyszukaj", cp("Podaj szukany ciąg znaków"), OstatnioSzukany());
  if (OstatnioSzukany().empty()) return;
  for (size_t i = 0; i < wiersze_.size(); ++i) {
    if (Zawiera(OstatnioSzukany(), wiersze_[i].tekst)) {
      WybierzWiersz(static_cast<int>(i));
      return;
    }
  }
  Blad(cp("Nic nie znalazłem!"));
}

void ListaStron::UsunKlony() {
  UstawKursor(kursor::Klepsydra);
  const int przed = lista_.Count();
  tQpdList usuniete;
  for (int i = 0; i < lista_.Count();) {
    if (lista_.HasEqualOther(lista_.Get(i)))
      usuniete.Add(lista_.Extract(i));
    else
      ++i;
  }
  UstawKursor(kursor::Domyslny);
  if (usuniete.N() == 0) Blad(cp("Nie było klonów."));
  Wypelnij();
  if (Potwierdz(Formatuj(cp("Przed kompaktowaniem w bazie było %d pozycji, teraz jest %d. Czy "
                            "tak zostawić?"),
                         przed, lista_.Count()))) {
    const std::string plik =
        ProgramFolder() + FormatujDate("yyyymmdd_hhnnss", Teraz()) + cp("usunięte.dat");
    usuniete.SaveToFile(plik, false);
    Potwierdz(cp("*Na wszelki wypadek usunięte elementy zapisałem w pliku:") + "\r\n" + plik +
              "\r\n" + cp("W razie czego będziesz mógł odtworzyć te dane."));
  } else {
    while (usuniete.N() > 0) lista_.Add(usuniete.Extract(0));
    Wypelnij();
  }
  // A party taken out may have been the current one: Biezacy* check membership.
  lista_.Save();
}

void ListaStron::PodwojneKlikniecie(int wiersz) {
  if (wiersz >= 0 && wiersz < static_cast<int>(wiersze_.size()) &&
      wiersze_[static_cast<size_t>(wiersz)].strona) {
    wybrany_ = wiersz;
    Edycja();
  } else {
    DodajNowego();
  }
}

void ListaStron::Zamknij() {
  lista_.Save();
}

}  // namespace drogowid
