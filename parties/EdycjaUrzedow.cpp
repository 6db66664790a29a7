#include "parties/EdycjaUrzedow.h"

#include "parties/PlikiReferencyjne.h"

#include <algorithm>
#include <memory>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "parties/NumeryKontrolne.h"
#include "store/Foldery.h"
#include "store/PlikiIni.h"
#include "store/RodzajeTabel.h"
#include "store/Ustawienia.h"

namespace drogowid {

namespace {

constexpr char kCrLf[] = "\r\n";

std::string TUrzadSkarbowy::*const kKolumny[EdycjaUrzedow::Kolumn] = {
    &TUrzadSkarbowy::Nazwa,       &TUrzadSkarbowy::Adres,    &TUrzadSkarbowy::Kod,
    &TUrzadSkarbowy::Miasto,      &TUrzadSkarbowy::Konto,    &TUrzadSkarbowy::PrefiksNIP1,
    &TUrzadSkarbowy::PrefiksNIP2, &TUrzadSkarbowy::InneNIPy, &TUrzadSkarbowy::Opis,
    &TUrzadSkarbowy::Zasieg};

void DoUrzedu(const EdycjaUrzedow::Pola& p, TUrzadSkarbowy& u) {
  u.Nazwa = p.Nazwa;
  u.Adres = p.Adres;
  u.Kod = p.Kod;
  u.Miasto = p.Miasto;
  u.Konto = p.Konto;
  u.PrefiksNIP1 = p.PrefiksNIP1;
  u.PrefiksNIP2 = p.PrefiksNIP2;
  u.Opis = p.Opis;
  u.Zasieg = p.Zasieg;
  u.Wojewodztwo = p.Wojewodztwo;
  u.MiastaGminy = p.MiastaGminy;
  u.IBAN = p.IBAN;
}

std::vector<std::string> Linie(const std::string& tekst) {
  std::vector<std::string> linie;
  size_t poczatek = 0;
  while (poczatek < tekst.size()) {
    size_t koniec = tekst.find('\n', poczatek);
    if (koniec == std::string::npos) koniec = tekst.size();
    std::string l = tekst.substr(poczatek, koniec - poczatek);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    linie.push_back(std::move(l));
    poczatek = koniec + 1;
  }
  return linie;
}

}  // namespace

EdycjaUrzedow::EdycjaUrzedow() : urzedy_(ListaUrzedow()) {
  UzupelnijZPlikuReferencyjnego(urzedy_, tts_UrzedySkarbowe_Nowe);
  PokazStatus(cp("Ustawiam listę urzędów..."));
  urzedy_.EnsureLoaded();
  urzedy_.NotLoaded = false;
  Wybierz(-1);
}

std::vector<std::string> EdycjaUrzedow::Wykaz() const {
  std::vector<std::string> linie;
  for (int i = 0; i < urzedy_.N(); ++i) {
    const auto* u = dynamic_cast<const TUrzadSkarbowy*>(urzedy_.Get(i));
    linie.push_back(u ? "<b>" + u->Nazwa + "</b><br>" + u->Adres + ", " + u->Kod + ' ' + u->Miasto +
                            "<br>" + u->Konto
                      : std::string());
  }
  return linie;
}

TUrzadSkarbowy* EdycjaUrzedow::Urzad() const {
  if (wybrany_ < 0 || wybrany_ >= urzedy_.N()) return nullptr;
  return dynamic_cast<TUrzadSkarbowy*>(urzedy_.Get(wybrany_));
}

void EdycjaUrzedow::Wybierz(int i) {
  wybrany_ = i >= 0 && i < urzedy_.N() ? i : -1;
  pola = {};
  if (const TUrzadSkarbowy* u = Urzad()) {
    pola = {u->Nazwa,       u->Adres, u->Kod,    u->Miasto,      u->Konto,       u->PrefiksNIP1,
            u->PrefiksNIP2, u->Opis,  u->Zasieg, u->Wojewodztwo, u->MiastaGminy, u->IBAN};
  }
  pola.IBAN = Urzad() ? Urzad()->IBAN : true;
}

std::string EdycjaUrzedow::BankKonta() const {
  return BankZKonta(pola.Konto + "222-2323-232");
}

std::string EdycjaUrzedow::KontaUrzedu() const {
  if (!Urzad()) return "-";
  TUrzadSkarbowy u = *Urzad();
  u.Konto = pola.Konto;
  u.IBAN = pola.IBAN;
  return "PIT: " + KontoUrzedu(u, "222-3") + kCrLf + "CIT: " + KontoUrzedu(u, "222-1") + kCrLf +
         "VAT: " + KontoUrzedu(u, "222-2");
}

std::string EdycjaUrzedow::Pomoc() const {
  std::string t = cp("Wpisz numer rachunku bankowego w formacie 1010XXX-YYYYY.") + kCrLf +
                  "Program przetwarza numer konta na wydruku do formatu IBAN " +
                  cp("w oparciu o wybrany rodzaj podatku - jeśli to potrzebne.");
  if (Urzad())
    t += std::string(kCrLf) + kCrLf + cp("Dla tego urzędu konta będą następujące:") + kCrLf +
         KontaUrzedu();
  return t;
}

void EdycjaUrzedow::NowyUrzad() {
  auto nowy = std::make_unique<TUrzadSkarbowy>();
  if (const TUrzadSkarbowy* u = Urzad()) *nowy = *u;
  const int i = urzedy_.Add(std::move(nowy));
  Wybierz(i);
}

void EdycjaUrzedow::Usun() {
  const TUrzadSkarbowy* u = Urzad();
  if (!u) Blad(cp("Zaznacz jakiś urząd!"));
  if (!Potwierdz(cp("Czy usunąć ten urząd?") + kCrLf + u->Nazwa + kCrLf + u->Miasto, true)) return;
  urzedy_.Delete(wybrany_);
  Wybierz(-1);
}

void EdycjaUrzedow::Zastosuj() {
  TUrzadSkarbowy* u = Urzad();
  if (!u) Blad(cp("Zaznacz jakiś urząd!"));
  DoUrzedu(pola, *u);
}

void EdycjaUrzedow::Sortuj() const {
  Potwierdz(cp("Aby posortować urzędy, przejdź na zakładkę Tabela, ") + kCrLf +
            cp("wybierz rodzaj sortowania klikając na nagłówku wybranej kolumny ") +
            cp("i naciśnij przycisk Zachowaj."));
}

void EdycjaUrzedow::DodajNIP() {
  const std::string nip =
      WpiszTekst("Przypisz NIP", cp("Podaj NIP, który mam na stałe przypisać dla tego urzędu"), "");
  const TUrzadSkarbowy* u = Urzad();
  if (!u) Blad(cp("Wybierz urząd skarbowy!") + kCrLf + cp("Przypisanie NIPu nie było możliwe."));
  if (nip.empty()) return;
  if (!PoprawnyNIP(nip))
    Blad(cp("Nieprawidłowy NIP!") + kCrLf + nip + kCrLf + cp("Przypisanie nie było możliwe."));
  if (ZnajdzUrzad(nip) == u)
    Blad(cp("Ten NIP jest już przypisany dla tego urzędu!") + kCrLf +
         cp("Przypisanie nie było możliwe."));
  const std::string cyfry = SameCyfry(nip);
  if (Potwierdz(Formatuj(cp("Czy ustawić NIP %s na stałe dla tego urzędu skarbowego?"), cyfry) +
                kCrLf + u->Nazwa + kCrLf + u->Miasto))
    PrzypiszNIP(cyfry, *u);
}

void EdycjaUrzedow::ListaWyjatkow() const {
  const auto tekst = CzytajPlikJesliJest(NipExceptionsFile());
  if (!tekst || tekst->empty()) {
    Potwierdz(cp("Lista wyjątków jest pusta!") + kCrLf + cp("Lub nie udało się jej odczytać."));
    return;
  }
  PokazListeKomunikatow(cp("Lista wyjątków"), cp("Lista wyjątków NIPów"), Linie(*tekst));
}

void EdycjaUrzedow::ZachowajZmiany() {
  urzedy_.Pack();
  ZapiszTabele(urzedy_, tts_UrzedySkarbowe_Nowe);
  for (int i = 0; i < urzedy_.N(); ++i)
    if (const auto* u = dynamic_cast<const TUrzadSkarbowy*>(urzedy_.Get(i)))
      ZapiszWyjatkiUrzedu(*u);
}

const std::array<std::string, EdycjaUrzedow::Kolumn>& EdycjaUrzedow::Naglowki() {
  static const std::array<std::string, Kolumn> naglowki{
      cp("nazwa urzędu"), "adres",     "kod",  cp("miejscowość"), "konto", "prefiks NIPu 1",
      "prefiks NIPu 2",   "inne NIPy", "opis", cp("zasięg")};
  return naglowki;
}

std::vector<EdycjaUrzedow::WierszTabeli> EdycjaUrzedow::Tabela() const {
  std::vector<WierszTabeli> wiersze;
  for (int i = 0; i < urzedy_.N(); ++i) {
    auto* u = dynamic_cast<TUrzadSkarbowy*>(urzedy_.Get(i));
    if (!u) continue;
    WierszTabeli w;
    w.urzad = u;
    for (int k = 0; k < Kolumn; ++k) w.komorki[static_cast<size_t>(k)] = u->*kKolumny[k];
    wiersze.push_back(w);
  }
  wiersze.emplace_back();
  return wiersze;
}

void EdycjaUrzedow::ZastosujTabele(const std::vector<WierszTabeli>& wiersze) {
  for (int i = urzedy_.N() - 1; i >= 0; --i) {
    const TObject* u = urzedy_.Get(i);
    if (std::none_of(wiersze.begin(), wiersze.end(),
                     [u](const WierszTabeli& w) { return w.urzad == u; }))
      urzedy_.Delete(i);
  }
  for (const auto& w : wiersze) {
    TUrzadSkarbowy* u = w.urzad && urzedy_.IndexOf(w.urzad) >= 0 ? w.urzad : nullptr;
    if (!u) {
      // An empty row makes no office.
      if (std::all_of(w.komorki.begin(), w.komorki.end(),
                      [](const std::string& t) { return Przyciety(t).empty(); }))
        continue;
      auto nowy = std::make_unique<TUrzadSkarbowy>();
      u = nowy.get();
      urzedy_.Add(std::move(nowy));
    }
    for (int k = 0; k < Kolumn; ++k) u->*kKolumny[k] = w.komorki[static_cast<size_t>(k)];
  }
  Wybierz(-1);
  ZachowajZmiany();
}

int EdycjaUrzedow::Importuj(const std::string& plik) {
  const auto tresc = CzytajPlikJesliJest(plik);
  if (!tresc) Blad(cp("Nie udało się odczytać pliku:") + kCrLf + plik);
  int ile = 0;
  for (const std::string& linia : Linie(*tresc)) {
    if (std::count(linia.begin(), linia.end(), '\t') <= 5) continue;
    const auto pole = [&](int n) { return PoleTekstu('\t', n, linia); };
    std::string konto = pole(8);
    for (const char* usun : {"-222", "-223"})
      for (auto p = konto.find(usun); p != std::string::npos; p = konto.find(usun))
        konto.erase(p, 4);
    const std::string miasto = pole(4);
    TUrzadSkarbowy* u = nullptr;
    for (int i = 0; i < urzedy_.N(); ++i) {
      auto* kandydat = dynamic_cast<TUrzadSkarbowy*>(urzedy_.Get(i));
      if (kandydat && kandydat->Miasto == miasto && kandydat->Konto == konto) u = kandydat;
    }
    if (!u) {
      auto nowy = std::make_unique<TUrzadSkarbowy>();
      u = nowy.get();
      urzedy_.Add(std::move(nowy));
    }
    u->Kod = pole(2);
    u->Nazwa = pole(3);
    u->Miasto = miasto;
    u->Adres = pole(6);
    u->Konto = konto;
    std::string zasieg = pole(10);
    for (auto p = zasieg.find("<br>"); p != std::string::npos; p = zasieg.find("<br>"))
      zasieg.replace(p, 4, " ");
    u->Zasieg = zasieg;
    u->Wojewodztwo = pole(14);
    u->MiastaGminy = pole(18);
    u->Importowany = true;
    ++ile;
  }
  Wybierz(-1);
  return ile;
}

}  // namespace drogowid
