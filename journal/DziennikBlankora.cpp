#include "journal/DziennikBlankora.h"

#include <algorithm>
#include <cmath>

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "journal/Dziennik.h"
#include "store/Foldery.h"

namespace drogowid {
namespace {

std::string ZamienLinie(const std::string& tekst, const std::string& na) {
  std::string wynik;
  for (size_t i = 0; i < tekst.size(); ++i) {
    if (tekst[i] == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n') {
      wynik += na;
      ++i;
    } else if (tekst[i] == '\r' || tekst[i] == '\n') {
      wynik += na;
    } else {
      wynik += tekst[i];
    }
  }
  return wynik;
}

std::string OpisStrony(const char* etykieta, const TDane& d) {
  return Formatuj(std::string(etykieta) + ":   %s<br>%s (%s)<br>%s, %s %s", d.NIP, d.Nazwa,
                  d.ImieNazwisko, d.Adres, d.Kod, d.Miasto);
}

std::string Skracaj(int n, const std::string& tekst, bool skracaj) {
  return skracaj ? Skroc(n, tekst) : tekst;
}

}  // namespace

DziennikBlankora::DziennikBlankora(tQpdList& dziennik) : dziennik_(dziennik) {
  deDziennikDo = Dzis();
  deDziennikOd = PierwszyDzienMiesiaca(deDziennikDo);
}

bool DziennikBlankora::Pasuje(const TDziennikItem& w) const {
  if (!RodzajPrzechodzi(w.Rodzaj(), rodzaje)) return false;
  if (w.Data() != 0) {
    const double dzien = std::floor(w.Data());
    if (dzien < std::floor(deDziennikOd) || dzien > std::floor(deDziennikDo)) return false;
  }
  if (!eWTresci.empty() && !Zawiera(eWTresci, w.Tresc())) return false;
  if (!eWDAnych.empty()) {
    const std::string strony = w.Wystawca.Nazwa + "\r\n" + w.Wystawca.ImieNazwisko + "\r\n" +
                               w.Odbiorca.Nazwa + "\r\n" + w.Odbiorca.ImieNazwisko;
    if (!Zawiera(eWDAnych, strony)) return false;
  }
  return true;
}

void DziennikBlankora::Wypelnij() {
  TDziennikItem* poprzedni = WybranyWpis();
  const int poprzedniIndeks = wybrany_;
  pasujace_.clear();
  sumaKwot_ = 0;
  const int n = dziennik_.Count();
  for (int i = 0; i < n; ++i) {
    auto* w = dynamic_cast<TDziennikItem*>(dziennik_.Get(i));
    if (!w || !Pasuje(*w)) continue;
    pasujace_.push_back(w);
    sumaKwot_ += w->Kwota();
  }

  wiersze_.clear();
  wiersze_.push_back(
      {"lp", "rodzaj", "kontrahent", "data druku", "data", "kwota", "wystawca", cp("tytułem")});
  int lp = 0;
  for (const TDziennikItem* w : pasujace_) {
    const bool kwota = w->Bool[2] || w->Kwota() != 0;
    wiersze_.push_back({std::to_string(++lp), RodzajHtml(w->Rodzaj()),
                        Skracaj(50, WielkieLiteryNazwy(w->Odbiorca.Nazwa), cbSkracaj), "",
                        DataKrotko(w->Data()), kwota ? KwotaTekst(w->Kwota()) : "-",
                        Skracaj(40, WielkieLiteryAdresu(w->Wystawca.Nazwa), cbSkracaj),
                        Skracaj(70, ZamienLinie(w->Tresc(), " "), cbSkracaj)});
  }
  const std::string wBazie = Formatuj("    ogółem w bazie: <b>%d</b>", n);
  if (pasujace_.empty()) {
    wiersze_.emplace_back(8);
    suma_ = cp("Nie znalazłem <b>żadnych</b> druków!") + cp(wBazie);
  } else {
    suma_ = LiczbaZOdmiana("pasuje <b>%d</b> %s    ", "druk", "druki", cp("druków"),
                           static_cast<int64_t>(pasujace_.size())) +
            cp("na sumę: <b>") + KwotaTekst(sumaKwot_) + "</b>," + cp(wBazie);
  }

  const auto it = std::find(pasujace_.begin(), pasujace_.end(), poprzedni);
  if (poprzedni && it != pasujace_.end())
    wybrany_ = static_cast<int>(it - pasujace_.begin());
  else
    wybrany_ = std::min(poprzedniIndeks, static_cast<int>(pasujace_.size()) - 1);
}

void DziennikBlankora::Wybierz(int indeks) {
  wybrany_ = indeks >= 0 && indeks < static_cast<int>(pasujace_.size()) ? indeks : -1;
}

TDziennikItem* DziennikBlankora::WybranyWpis() const {
  if (wybrany_ < 0 || wybrany_ >= static_cast<int>(pasujace_.size())) return nullptr;
  return pasujace_[static_cast<size_t>(wybrany_)];
}

std::vector<std::string> DziennikBlankora::Podglad() const {
  const TDziennikItem* w = WybranyWpis();
  if (!w) return {cp("(podgląd)")};
  std::vector<std::string> linie;
  linie.push_back("rodzaj: <b>" + RodzajHtml(w->Rodzaj()));
  linie.push_back(OpisStrony("wystawca", w->Wystawca));
  linie.push_back(Formatuj("kwota:   <b>%s", KwotaTekst(w->Kwota())));
  linie.push_back(cp("tytułem:<br>") + ZamienLinie(w->Tresc(), ", "));
  const TDane& o = w->Odbiorca;
  if (!o.Nazwa.empty() || !o.ImieNazwisko.empty() || !o.Adres.empty() || !o.Kod.empty() ||
      !o.Miasto.empty())
    linie.push_back(OpisStrony("odbiorca", o));
  if (w->NaZbiorowce()) linie.push_back(cp("<hr><br>już był na zbiorówce"));
  linie.push_back("<br>" + w->Str[6]);
  return linie;
}

bool DziennikBlankora::MoznaZaznaczycZbiorowke() const {
  const TDziennikItem* w = WybranyWpis();
  return w && RodzajPrzelewowy(w->Rodzaj()) && !w->NaZbiorowce();
}

void DziennikBlankora::ZapiszDziennik() {
  dziennik_.SaveToFile(dziennik_.FileName, true);
}

void DziennikBlankora::UsunWpis() {
  TDziennikItem* w = WybranyWpis();
  if (!w) return;
  const int i = dziennik_.IndexOf(w);
  if (i < 0) return;
  dziennik_.Delete(i);
  pasujace_.erase(pasujace_.begin() + wybrany_);
  ZapiszDziennik();
  Wypelnij();
}

bool DziennikBlankora::Edytuj() {
  TDziennikItem* w = WybranyWpis();
  if (!w) Blad("Brak elementu do edycji");
  if (RodzajPrzelewowy(w->Rodzaj())) return EdytujPrzelew();
  if (!EdytujWpisDziennika(*w)) return false;
  // Saved at once: nothing else would write the journal before the program ends.
  ZapiszDziennik();
  Wypelnij();
  return true;
}

TDziennikItem& DziennikBlankora::WymaganyPrzelew() const {
  TDziennikItem* w = WybranyWpis();
  if (!w) Blad("Brak elementu do zaznaczenia");
  if (!RodzajPrzelewowy(w->Rodzaj())) Blad("To nie jest przelew");
  return *w;
}

bool DziennikBlankora::EdytujPrzelew() {
  TDziennikItem& w = WymaganyPrzelew();
  // The transfer editor belongs to the sibling programs: here the journal's own data of
  // the transfer are edited; its raw transfer block stays as it is.
  if (!EdytujWpisDziennika(w)) return false;
  ZapiszDziennik();
  Wypelnij();
  return true;
}

void DziennikBlankora::ZaznaczZbiorowke() {
  TDziennikItem& w = WymaganyPrzelew();
  w.Bool[6] = true;
  ZapiszDziennik();
  const std::string zdanie = cp("Zaznaczyłem, że przelew był na zbiorówce.");
  PotwierdzZKluczem(zdanie + "\r\n" + OpisWpisu(w), zdanie, true);
}

void DziennikBlankora::WydrukujJeszczeRaz() {
  const TDziennikItem* w = WybranyWpis();
  if (!w) Blad(cp("Zaznacz jakiś druk na liście."));
  const int r = w->Rodzaj();
  if (r == 10 && !RodzajPrzelewowy(r))
    Blad(
        cp("Powtórne drukowanie faktury możliwe jest w Rejestrze sprzedaży lub w wykazie "
           "wystawionych faktur."));
  // Transfers, collective lists and the other documents are printed again by the
  // sibling programs of the suite, which this program does not include.
  Blad(cp("Dla tego rodzaju druku funkcja ponawiania wydruku nie jest dostępna."));
}

bool DziennikBlankora::ZachowajDoPliku() {
  ZadaniePliku z;
  z.podpis = cp("Wybierz format zapisu...");
  z.folder = DoSystemuPlikow(ProgramFolder()).string();
  z.nazwa = "Dziennik Blankora.txt";
  auto formaty = FormatyTekstowe("TXT: plik tekstowy", "txt");
  formaty.push_back({"CSV: plik dla arkusza (UTF-8)", "csv", KodowanieEksportu::Utf8, true});
  // The pages and the document declare their own code page.
  for (const auto& [opis, rozszerzenie] :
       {std::pair{"HTM: pliki HTML", "htm"}, std::pair{"DOC: plik Worda 97/2000", "doc"},
        std::pair{"XLS: plik Excela 97/2000", "xls"}})
    formaty.push_back({opis, rozszerzenie, KodowanieEksportu::Windows1250, false});
  const auto w = WybierzPlikEksportu(z, formaty, true);
  if (!w) return false;
  const bool skracaj = cbSkracaj;
  cbSkracaj = false;
  Wypelnij();
  try {
    ZapiszSiatkeDoPliku(ZSystemuPlikow(w->plik), wiersze_, "Dziennik Blankora",
                        w->format.kodowanie);
  } catch (...) {
    cbSkracaj = skracaj;
    Wypelnij();
    throw;
  }
  cbSkracaj = skracaj;
  Wypelnij();
  return true;
}

std::vector<std::string> DziennikBlankora::WierszeDoDruku() const {
  std::vector<std::string> wynik;
  for (const auto& wiersz : wiersze_) {
    std::string linia;
    for (size_t k = 0; k < wiersz.size(); ++k) {
      if (k) linia += '|';
      std::string komorka = BezObrazkow(wiersz[k]);
      // A "|" inside a cell would split it in the table printer.
      std::replace(komorka.begin(), komorka.end(), '|', '/');
      linia += komorka;
    }
    wynik.push_back(std::move(linia));
  }
  return wynik;
}

}  // namespace drogowid
