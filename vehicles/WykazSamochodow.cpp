#include "vehicles/WykazSamochodow.h"

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Interakcja.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "store/QpdList.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/RozliczeniePodatkowe.h"
#include "vehicles/Samochod.h"
#include "vehicles/Terminy.h"

namespace drogowid {
namespace {

std::string DwieLinie(const std::string& a, const std::string& b) {
  return a + "<br>" + b + "</b>";
}

// A due date; no date is a plain "-", not an overdue one.
std::string Termin(double data) {
  return data == 0 ? std::string("-") : DataTerminu(data);
}

}  // namespace

WykazSamochodow::WykazSamochodow(tQpdList* lista)
    : lista_(lista ? lista : &Qpd_dm_Samochod().ListaSamochodow) {}

const WierszWykazu& WykazSamochodow::Naglowek() {
  static const WierszWykazu naglowek = [] {
    WierszWykazu w;
    for (const char* t :
         {"lp<br>stan</b>", "numer rej<br>marka, model</b>", "właściciel<br>użytkownik</b>",
          "polisa do<br>badanie do</b>", "rata do<br>kwota raty</b>", "przebieg<br>przegląd do</b>",
          "koszty<br>w kosztach podatkowych</b>", "VAT odliczony<br>VAT do kosztów</b>",
          "koszt miesięczny<br>koszt za 1 km</b>"})
      w.push_back(cp(t));
    return w;
  }();
  return naglowek;
}

void WykazSamochodow::Wypelnij() {
  lista_->Pack();
  UstawKursor(kursor::Pap(1));
  std::vector<OpisObiektu> opisy;
  OpisySamochodow(lista_, opisy);
  samochody_.clear();
  for (const auto& o : opisy) samochody_.push_back(o.obiekt);
  wiersze_.assign(samochody_.size(), WierszWykazu(Naglowek().size()));
  const ZasadyPodatkowe zasady = WczytajZasadyPodatkowe();
  const double dzis = Dzis();
  // From the last car to the first, animating the paper cursor.
  for (size_t i = samochody_.size(); i-- > 0;) {
    UstawKursor(kursor::Pap(1 + static_cast<int>(i % 9)));
    const TSamochod& s = *samochody_[i];
    WierszWykazu& k = wiersze_[i];
    k[0] = Formatuj("<p align=\"alRight\">%d<br>%s</b>", static_cast<int>(i + 1), "");
    k[1] = Formatuj("<b>%s</b><br>%s</b>", Skroc(20, s.MStr[1]), Skroc(20, s.MStr[2]));
    k[2] = Formatuj("<b>%s</b><br>%s</b>", Skroc(30, s.Wlasciciel.Nazwa),
                    Skroc(30, s.Uzytkownik.Nazwa));
    k[3] = DwieLinie(Termin(s.MDate[4]), Termin(s.MDate[3]));
    // The next instalment as the reminders know it: from the loan schedule when no date
    // was typed.
    double rata = 0;
    int64_t kwota = 0;
    NastepnaRata(s, dzis, rata, kwota);
    k[4] = DwieLinie(Termin(rata), KwotaLubNic(rata != 0 ? kwota : s.MCur[4]));
    k[5] = DwieLinie(std::to_string(s.MInt[4]), Termin(s.MDate[9]));
    // The current year's tax figures; a rules file that lacks a rule shows none.
    KolumnyRejestru podatki{"-", "-", "-", "-", "-", "-"};
    try {
      podatki = KolumnyPodatkoweRejestru(s, dzis, zasady);
    } catch (const Wyjatek&) {
    }
    k[6] = DwieLinie(podatki.koszty, podatki.wKosztach);
    k[7] = DwieLinie(podatki.vatOdliczony, podatki.vatDoKosztow);
    k[8] = DwieLinie(podatki.miesiecznie, podatki.naKm);
  }
  wBazie_ = lista_->Count();
  UstawKursor(kursor::Domyslny);
}

TSamochod* WykazSamochodow::Samochod(int r) const {
  if (r < 1 || r > IloscWierszy()) return nullptr;
  return samochody_[static_cast<size_t>(r - 1)];
}

int WykazSamochodow::WierszSamochodu(const TSamochod* samochod) const {
  for (size_t i = 0; i < samochody_.size(); ++i)
    if (samochody_[i] == samochod) return static_cast<int>(i + 1);
  return 0;
}

std::vector<WierszWykazu> WykazSamochodow::Tabela() const {
  std::vector<WierszWykazu> t{Naglowek()};
  t.insert(t.end(), wiersze_.begin(), wiersze_.end());
  if (samochody_.empty()) t.emplace_back(Naglowek().size());
  return t;
}

std::string WykazSamochodow::Podsumowanie() const {
  return Formatuj(cp("wyświetlonych samochodów: <b>%d</b> w bazie %d<br>"), IloscWierszy(),
                  wBazie_);
}

TSamochod* WykazSamochodow::ZaznaczonySamochod(int r, bool wymagany) const {
  TSamochod* s = Samochod(r);
  if (!s && wymagany) Blad(cp("Nie zaznaczono żadnego samochodu!"));
  return s;
}

bool WykazSamochodow::Usun(int r) {
  TSamochod* s = ZaznaczonySamochod(r, true);
  // Selling is not removing: a sold car stays in its year's tax figures.
  if (!Potwierdz(cp("Czy usunąć ten samochód?") + "\r\n" + OpisSamochodu(*s) +
                     cp("\n\nUsunięcie kasuje samochód z jego przejazdami i kosztami. Samochodu "
                        "sprzedanego lub wycofanego z ewidencji nie usuwaj: wpisz w jego danych "
                        "\"data zbycia / wycofania z ewidencji\" (Rozliczenia podatkowe), a "
                        "zostanie w rozliczeniu roku."),
                 true))
    return false;
  auto& m = Qpd_dm_Samochod();
  if (m.BiezacySamochod == s) m.BiezacySamochod = nullptr;
  if (m.OstatniKoszt && s->Koszty && s->Koszty->IndexOf(m.OstatniKoszt) >= 0)
    m.OstatniKoszt = nullptr;
  const int i = lista_->IndexOf(s);
  if (i >= 0) lista_->Delete(i);
  Wypelnij();
  UstawKursor(kursor::Save);
  SaveAll();
  UstawKursor(kursor::Domyslny);
  return true;
}

OpisWydruku WykazSamochodow::Wydruk(double dzis) const {
  OpisWydruku o;
  o.nazwa = cp("Wykaz samochodów");
  o.tytul = "<titlefont>" + o.nazwa;
  o.podtytul = cp("Wykaz samochodów na dzień ") + DataDlugo(dzis);
  o.zamkniecie = Podsumowanie();
  o.kolumnaRozciagana = 2;
  o.kolumnyStale = {0, 1, 3, 4, 5};
  o.wciecieX = 5;
  o.wciecieY = 5;
  return o;
}

}  // namespace drogowid
