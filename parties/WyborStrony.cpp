#include "parties/WyborStrony.h"

#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "parties/BazaDanych.h"
#include "parties/ListaStron.h"
#include "store/Rejestr.h"
#include "widgets/Znaczniki.h"

namespace drogowid {

namespace {

std::string KluczFiltra() {
  return cp("Software\\QPD\\Wspólne\\WybierzKontrahenta");
}

}  // namespace

WyborStrony::WyborStrony(tQpdList& lista) : lista_(lista) {}

const std::array<std::string, 4>& WyborStrony::Naglowki() {
  static const std::array<std::string, 4> naglowki{cp("lp<br>skrót</b>"), "NIP<br>REGON</b>",
                                                   cp("imię i nazwisko<br>firma</b>"),
                                                   cp("adres<br>kod i miejscowość</b>")};
  return naglowki;
}

std::string WyborStrony::ZapamietanyFiltr() {
  return RegReadText(korzen::BiezacyUzytkownik, KluczFiltra(), "eFiltr", "");
}

void WyborStrony::ZapamietajFiltr(const std::string& filtr) {
  RegWriteText(korzen::BiezacyUzytkownik, KluczFiltra(), "eFiltr", filtr);
}

void WyborStrony::UstawFiltr(const std::string& filtr) {
  filtr_ = filtr;
  Wypelnij();
}

tQpdItem* WyborStrony::Wybrana() const {
  if (wybrany_ < 0 || wybrany_ >= static_cast<int>(wiersze_.size())) return nullptr;
  return wiersze_[static_cast<size_t>(wybrany_)].strona;
}

std::string WyborStrony::KomorkaNazwy(const TDane& d) {
  std::string t = "<b>" + d.id + ":</b> " + d.ImieNazwisko + ", " + d.Firma + "</b>";
  ZamienTekst("\r\n", ", ", t);
  ZamienTekst("\n", ", ", t);
  t = Skroc(50, t);
  if (znaczniki::TekstBezZnacznikow(t).size() > 25) {
    const auto spacja = t.rfind(' ', 24);
    if (spacja != std::string::npos) t.replace(spacja, 1, "<br>");
  }
  return t + "</b></b>";
}

void WyborStrony::Wypelnij() {
  const tQpdItem* zapamietana = Wybrana();
  wiersze_.clear();
  wybrany_ = -1;
  int k = 0;
  for (int i = 0; i < lista_.Count(); ++i) {
    tQpdItem* s = StronaNa(lista_, i);
    if (!s || (!filtr_.empty() && !Zawiera(filtr_, ItemHtml(*s)))) continue;
    const TDane& d = s->Dane;
    ++k;
    wiersze_.push_back({{std::to_string(k) + "<br></b>", d.NIP + "<br>" + d.Regon + "</b>",
                         KomorkaNazwy(d), d.Adres + "<br>" + d.Kod + " <b>" + d.Miasto + "</b>"},
                        s});
  }
  if (wiersze_.empty()) wiersze_.push_back({});
  WybierzStrone(zapamietana);
  if (wybrany_ < 0) wybrany_ = 0;
}

void WyborStrony::Pokaz(tQpdItem* biezacy) {
  Wypelnij();
  tQpdItem* doZaznaczenia = biezacy;
  if (!doZaznaczenia) doZaznaczenia = BiezacaStrona(lista_);
  if (!doZaznaczenia) doZaznaczenia = DomyslnyElement(lista_, true);
  WybierzStrone(doZaznaczenia);
}

void WyborStrony::WybierzWiersz(int wiersz) {
  if (wiersz >= 0 && wiersz < static_cast<int>(wiersze_.size())) wybrany_ = wiersz;
}

void WyborStrony::WybierzStrone(const tQpdItem* strona) {
  for (size_t i = 0; i < wiersze_.size(); ++i)
    if (strona && wiersze_[i].strona == strona) wybrany_ = static_cast<int>(i);
}

std::string WyborStrony::Licznik() const {
  const tQpdItem* s = Wybrana();
  const int wiersze = static_cast<int>(wiersze_.size());
  return Formatuj("element %d z %d (w bazie: %d z %d)", wybrany_ + 1, wiersze,
                  s ? lista_.IndexOf(s) + 1 : 0, lista_.Count());
}

std::string WyborStrony::Info() const {
  const tQpdItem* s = Wybrana();
  return s ? PartyHtml(s->Dane, false, true, false) : std::string();
}

void WyborStrony::Sortuj() {
  const int kolumna = ListaStron::WybierzSortowanie();
  if (kolumna < 0) return;
  SortujDane(lista_, kolumna);
  Wypelnij();
}

void WyborStrony::EdycjaBazy(const std::string& podpis) {
  const tQpdItem* s = Wybrana();
  PokazBazeDanych(lista_, podpis);
  Wypelnij();
  WybierzStrone(s);
}

}  // namespace drogowid
