#include "vehicles/RozliczeniePodatkowe.h"

#include <algorithm>
#include <cmath>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "finance/DaneAmortyzacji.h"
#include "store/QpdList.h"
#include "vehicles/EwidencjaVat.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"

namespace drogowid {
namespace {

__extension__ using Duza = __int128;

constexpr int64_t kStoProcent = 100 * 10000;  // a percent rule's value for 100 %
constexpr int64_t kGrosz = 100;

// kwota × licznik ÷ mianownik in whole grosze, halves away from zero.
int64_t Czesc(int64_t kwota, int64_t licznik, int64_t mianownik) {
  const Duza n = static_cast<Duza>(kwota) * licznik;
  const Duza d = static_cast<Duza>(mianownik) * kGrosz;
  Duza q = n / d;
  const Duza r = n % d;
  if (2 * (r < 0 ? -r : r) >= d) q += n < 0 ? -1 : 1;
  return static_cast<int64_t>(q * kGrosz);
}

int64_t Procent(int64_t kwota, int64_t procent) {
  return Czesc(kwota, procent, kStoProcent);
}

// The part of `kwota` the limit allows against the value: all of it when the value is
// within the limit.
int64_t CzescLimitu(int64_t kwota, int64_t limit, int64_t wartosc) {
  return wartosc <= limit ? kwota : Czesc(kwota, limit, wartosc);
}

// A rule's value: whole when it is, else with two decimals ("150 000", "12,50").
std::string Liczba(int64_t wartosc) {
  return Formatuj(wartosc % 10000 == 0 ? "%.0n" : "%.2n", static_cast<double>(wartosc) / 10000.0);
}

std::string ProcentTekst(int64_t wartosc) {
  return Liczba(wartosc) + " %";
}

std::string Zl(int64_t kwota) {
  return Liczba(kwota) + cp(" zł");
}

double Dzien(double d) {
  return std::floor(d);
}

// Rows used, each once, in order of first use.
struct Uzyte {
  std::vector<const ZasadaPodatkowa*>& lista;
  const ZasadyPodatkowe& zasady;
  int64_t operator()(const char* klucz, double dzien) {
    const ZasadaPodatkowa* z = zasady.Zasada(klucz, dzien);
    if (!z) zasady.Wartosc(klucz, dzien);  // raises the message
    if (std::find(lista.begin(), lista.end(), z) == lista.end()) lista.push_back(z);
    return z->wartosc;
  }
};

void Dodaj(std::vector<std::string>& uwagi, const std::string& uwaga) {
  if (std::find(uwagi.begin(), uwagi.end(), uwaga) == uwagi.end()) uwagi.push_back(uwaga);
}

void Dodaj(std::optional<int64_t>& suma, const std::optional<int64_t>& kwota) {
  if (suma && kwota)
    *suma += *kwota;
  else
    suma.reset();
}

int Miesiac(double d) {
  int r = 0, m = 0, dz = 0;
  DekodujDate(d, r, m, dz);
  return r * 12 + m - 1;
}

std::optional<int64_t> Podziel(const std::optional<int64_t>& kwota, int64_t przez) {
  if (!kwota || przez <= 0) return std::nullopt;
  return Czesc(*kwota, 1, przez);
}

}  // namespace

int64_t LimitWartosciSamochodu(const ProfilPodatkowy& p, double dzien, const ZasadyPodatkowe& z,
                               std::vector<const ZasadaPodatkowa*>* uzyte,
                               std::vector<std::string>* uwagi) {
  std::vector<const ZasadaPodatkowa*> wlasne;
  Uzyte wartosc{uzyte ? *uzyte : wlasne, z};
  std::vector<std::string> wlasneUwagi;
  auto& u = uwagi ? *uwagi : wlasneUwagi;
  if (p.Elektryczny()) return wartosc(zasada::kLimitElektryczny, dzien);
  if (!z.Zasada(zasada::kProgCo2, dzien)) return wartosc(zasada::kLimitSpalinowy, dzien);
  const int64_t prog = wartosc(zasada::kProgCo2, dzien);
  if (p.co2 <= 0) {
    const int64_t limit = wartosc(zasada::kLimitBezCo2, dzien);
    Dodaj(u, Formatuj(cp("brak emisji CO2 w danych samochodu: przyjęto limit %s (wiersz %s; "
                         "źródła się różnią)"),
                      Zl(limit), zasada::kLimitBezCo2));
    if (p.naped == Naped::Brak) Dodaj(u, cp("nie podano napędu: samochód liczony jak spalinowy"));
    return limit;
  }
  if (p.naped == Naped::Brak) Dodaj(u, cp("nie podano napędu: samochód liczony jak spalinowy"));
  return static_cast<int64_t>(p.co2) * 10000 < prog ? wartosc(zasada::kLimitNiskaEmisja, dzien)
                                                    : wartosc(zasada::kLimitSpalinowy, dzien);
}

double PierwszyWydatekSamochodu(const TSamochod& s, bool* zKosztow) {
  double pierwszy = 0;
  tQpdList* lista = s.Koszty.get();
  for (int i = 0; lista && i < lista->N(); ++i) {
    const auto* k = dynamic_cast<const TKosztSamochodu*>(lista->Get(i));
    if (!k || k->Bool[1] || !DzienProfilu(k->Date[1])) continue;
    if (pierwszy == 0 || Dzien(k->Date[1]) < pierwszy) pierwszy = Dzien(k->Date[1]);
  }
  const double nabycie = ProfilPodatkowySamochodu(s).dataPrzyjecia;
  if (zKosztow) *zKosztow = nabycie == 0 && pierwszy != 0;
  return nabycie != 0 && (pierwszy == 0 || nabycie <= pierwszy) ? nabycie : pierwszy;
}

double TerminVat26Od(double odniesienie, const ZasadyPodatkowe& z, const ZasadaPodatkowa** uzyta) {
  const double d = Dzien(odniesienie);
  const ZasadaPodatkowa* dni = z.Zasada(zasada::kVat26Dni, d);
  const ZasadaPodatkowa* miesiac = z.Zasada(zasada::kVat26DzienMiesiaca, d);
  // Of the two forms in force the later row is the law of the day.
  if (miesiac && (!dni || miesiac->od >= dni->od)) {
    if (uzyta) *uzyta = miesiac;
    const double nastepny = DodajMiesiace(1, PierwszyDzienMiesiaca(d));
    const int64_t dzien = std::clamp<int64_t>(miesiac->wartosc / 10000, 1, 31);
    return std::min(nastepny + static_cast<double>(dzien - 1), OstatniDzienMiesiaca(nastepny));
  }
  if (!dni) z.Wartosc(zasada::kVat26Dni, d);  // raises the message
  if (uzyta) *uzyta = dni;
  return d + static_cast<double>(std::clamp<int64_t>(dni->wartosc / 10000, 0, 366));
}

std::string OpisTerminuVat26(const TerminVat26& t) {
  if (t.termin == 0) return {};
  std::string opis = DataKrotko(t.termin);
  if (t.jpk)
    opis += Formatuj(cp(" (do %s. dnia miesiąca po miesiącu wydatku %s, nie później niż w dniu "
                        "przesłania JPK_V7 za ten okres)"),
                     Liczba(t.zasada->wartosc), DataKrotko(t.odniesienie));
  else if (t.zasada)
    opis += Formatuj(cp(" (%s dni od %s)"), Liczba(t.zasada->wartosc), DataKrotko(t.odniesienie));
  return opis;
}

std::vector<OkresUzyciaVat> OkresyUzyciaVat(const ProfilPodatkowy& p) {
  std::vector<OkresUzyciaVat> okresy;
  if (p.uzycie == UzycieVat::Brak) return okresy;
  okresy.push_back({p.dataZmianyUzycia, 0, p.uzycie, p.dataVat26});
  if (p.zmiana.od != 0) {
    okresy.back().doDnia = p.zmiana.od - 1;
    okresy.push_back({p.zmiana.od, 0, p.zmiana.uzycie, p.zmiana.vat26});
  }
  return okresy;
}

TerminVat26 TerminVat26Okresu(const TSamochod& s, const OkresUzyciaVat& o,
                              const ZasadyPodatkowe& z) {
  TerminVat26 t;
  t.odniesienie = o.od != 0 ? o.od : PierwszyWydatekSamochodu(s, &t.zKosztow);
  t.zlozono = o.vat26;
  if (t.odniesienie != 0) {
    t.termin = TerminVat26Od(t.odniesienie, z, &t.zasada);
    t.jpk = t.zasada && t.zasada->klucz == zasada::kVat26DzienMiesiaca;
  }
  if (t.zlozono != 0)
    t.pelneOdliczenieOd = t.odniesienie != 0 && t.zlozono <= t.termin
                              ? t.odniesienie
                              : std::max(t.zlozono, t.odniesienie);
  return t;
}

std::optional<TerminVat26> TerminVat26Samochodu(const TSamochod& s, const ZasadyPodatkowe& z) {
  const auto okresy = OkresyUzyciaVat(ProfilPodatkowySamochodu(s));
  for (auto o = okresy.rbegin(); o != okresy.rend(); ++o)
    if (o->uzycie == UzycieVat::WylacznieDzialalnosc) return TerminVat26Okresu(s, *o, z);
  return std::nullopt;
}

std::string KwotaLubMyslnik(const std::optional<int64_t>& kwota) {
  return kwota ? KwotaTekst(*kwota) : std::string("-");
}

RozliczeniePodatkowe RozliczSamochod(const TSamochod& s, double od, double doDnia, double dzis,
                                     const ZasadyPodatkowe& z) {
  RozliczeniePodatkowe w;
  w.od = Dzien(od);
  w.doDnia = Dzien(doDnia);
  w.dane = ProfilPodatkowySamochodu(s);
  w.profil = w.dane.Jest();
  const ProfilPodatkowy& p = w.dane;
  Uzyte zasada{w.zasady, z};
  auto wOkresie = [&](double d) { return Dzien(d) >= w.od && Dzien(d) <= w.doDnia; };

  // Km of the mileage record and the months up to today.
  tQpdList* przejazdy = s.Przejazdy.get();
  for (int i = 0; przejazdy && i < przejazdy->N(); ++i)
    if (const auto* t = dynamic_cast<const TStalaTrasa*>(przejazdy->Get(i)))
      if (t->Date[1] != 0 && wOkresie(t->Date[1])) w.km += t->Int[1];
  const double zbyty = p.dataZbycia;
  const double poczatek = std::max(w.od, p.dataPrzyjecia);
  double koniec = std::min(w.doDnia, Dzien(dzis));
  if (zbyty != 0) koniec = std::min(koniec, zbyty);
  w.miesiace = koniec >= poczatek ? Miesiac(koniec) - Miesiac(poczatek) + 1 : 0;

  if (w.profil) {
    w.vatOdliczony = w.vatDoKosztow = w.eksploatacjaWKosztach = 0;
    w.leasingKapitalWKosztach = 0;
  } else {
    Dodaj(w.uwagi, cp("samochód nie ma profilu podatkowego (sposób użytku w VAT i forma "
                      "rozliczenia w podatku dochodowym): uzupełnij go w danych samochodu"));
  }
  if (zbyty != 0)
    Dodaj(w.uwagi, Formatuj(cp("zbycie / wycofanie z ewidencji %s (%s): odpisy amortyzacyjne "
                               "do końca tego miesiąca"),
                            DataKrotko(zbyty), NazwaRodzajuZbycia(p.zbycie)));
  if (s.MBool[2])
    Dodaj(w.uwagi, cp("samochód oznaczony jako ciężarowy: zasady dla samochodów osobowych mogą "
                      "go nie dotyczyć"));

  // The periods of VAT use, each of only business use with its VAT-26.
  const std::vector<OkresUzyciaVat> okresy =
      w.profil ? OkresyUzyciaVat(p) : std::vector<OkresUzyciaVat>{};
  std::vector<std::optional<TerminVat26>> terminy;
  for (size_t i = 0; i < okresy.size(); ++i) {
    const OkresUzyciaVat& o = okresy[i];
    const std::string okres = o.od != 0 ? cp(" (użytek od ") + DataKrotko(o.od) + ")" : "";
    if (o.od != 0) {
      const UzycieVat przed = i > 0 ? okresy[i - 1].uzycie : UzycieVat::Mieszane;
      Dodaj(w.uwagi, Formatuj(cp("zmiana sposobu użytku %s: %s na %s; korekta VAT odliczonego przy "
                                 "nabyciu samochodu w ciągu %s mies. od miesiąca nabycia (wiersz "
                                 "%s)"),
                              DataKrotko(o.od), NazwaUzyciaVat(przed), NazwaUzyciaVat(o.uzycie),
                              Liczba(zasada(zasada::kKorektaVatMiesiace, o.od)),
                              zasada::kKorektaVatMiesiace));
      if (przed == UzycieVat::WylacznieDzialalnosc)
        Dodaj(w.uwagi, o.vat26 != 0
                           ? Formatuj(cp("VAT-26 aktualizacja złożona %s"), DataKrotko(o.vat26))
                           : Formatuj(cp("nie złożono VAT-26 aktualizacja (koniec użytku "
                                         "wyłącznie w działalności %s)"),
                                      DataKrotko(o.od)));
    }
    if (o.uzycie != UzycieVat::WylacznieDzialalnosc) {
      terminy.emplace_back();
      continue;
    }
    const TerminVat26 t = TerminVat26Okresu(s, o, z);
    terminy.push_back(t);
    if (t.zasada && std::find(w.zasady.begin(), w.zasady.end(), t.zasada) == w.zasady.end())
      w.zasady.push_back(t.zasada);
    if (t.zlozono == 0)
      Dodaj(w.uwagi,
            cp("nie złożono VAT-26") + okres + cp(": VAT odliczany jak przy użytku mieszanym"));
    else if (t.odniesienie != 0 && t.zlozono > t.termin)
      Dodaj(w.uwagi, Formatuj(cp("VAT-26 złożony %s, po terminie %s: 100 %% od dnia złożenia"),
                              DataKrotko(t.zlozono), OpisTerminuVat26(t)));
    if (t.zKosztow)
      Dodaj(w.uwagi, Formatuj(cp("brak dnia nabycia (\"w ewidencji / w leasingu od\"): termin "
                                 "VAT-26 liczony od pierwszego wpisanego kosztu %s"),
                              DataKrotko(t.odniesienie)));
  }
  // Only business use applies to a cost of that day: the period of the day is of that use
  // and its VAT-26 allows it.
  auto wylacznie = [&](double d) {
    d = Dzien(d);
    for (size_t i = okresy.size(); i-- > 0;)
      if (okresy[i].od <= d)
        return terminy[i] && terminy[i]->pelneOdliczenieOd != 0 &&
               d >= terminy[i]->pelneOdliczenieOd;
    return false;
  };
  const bool prywatny = p.rezim == RezimPodatkowy::PrywatnyWlasciciela;
  const int64_t wartoscBloku = TDaneAmortyzacji(s.Amortyzacja).WartoscPoczatkowa();
  const int64_t wartosc = p.WartoscPoczatkowa() > 0      ? p.WartoscPoczatkowa()
                          : KwotaWZakresie(wartoscBloku) ? wartoscBloku
                                                         : 0;
  w.wartoscPoczatkowa = wartosc;
  const double dataPrzyjecia = p.dataPrzyjecia != 0       ? p.dataPrzyjecia
                               : DzienProfilu(s.MDate[2]) ? Dzien(s.MDate[2])
                                                          : 0;

  // The write-offs: the schedule when the car has one, else the costs of that kind.
  const TDaneAmortyzacji blok(s.Amortyzacja);
  const bool harmonogram = s.MaAmortyzacje && blok.MaHarmonogram() && blok.LiczbaOdpisow() > 0;
  bool kosztyOdpisow = false;

  tQpdList* listaKosztow = s.Koszty.get();
  for (int i = 0; listaKosztow && i < listaKosztow->N(); ++i) {
    const auto* k = dynamic_cast<const TKosztSamochodu*>(listaKosztow->Get(i));
    if (!k || k->Bool[1] || !wOkresie(k->Date[1])) continue;
    PozycjaPodatkowa poz;
    poz.koszt = k;
    poz.kwoty = KwotyKosztuSamochodu(*k);
    poz.poZbyciu = zbyty != 0 && Dzien(k->Date[1]) > zbyty;
    const KwotyKosztu& q = poz.kwoty;
    // A damaged record's amounts are left out, never added up past what money can hold.
    if (!KwotaWZakresie(q.brutto) || !KwotaWZakresie(q.netto) || !KwotaWZakresie(q.vat) ||
        !KwotaWZakresie(q.kapitalLeasingu)) {
      Dodaj(w.uwagi, cp("pominięto koszt z kwotą spoza zakresu (ponad 100 mln zł): wpis może "
                        "być uszkodzony"));
      continue;
    }
    w.brutto += q.brutto;
    w.netto += q.netto;
    w.vat += q.vat;
    const bool odpis = q.rodzaj == RodzajKosztu::Amortyzacja;
    if (odpis) kosztyOdpisow = true;
    if (!w.profil) {
      w.pozycje.push_back(poz);
      continue;
    }
    const double d = k->Date[1];
    const bool pelny = wylacznie(d);
    const int64_t procentVat = zasada(pelny ? zasada::kVatWylacznie : zasada::kVatMieszany, d);
    poz.vatOdliczony = Procent(q.vat, procentVat);
    poz.vatDoKosztow = q.vat - poz.vatOdliczony;
    poz.podstawa = q.netto + poz.vatDoKosztow;
    *w.vatOdliczony += poz.vatOdliczony;
    *w.vatDoKosztow += poz.vatDoKosztow;
    const char* regulaEksploatacji = prywatny ? zasada::kKosztyPrywatny
                                     : pelny  ? zasada::kKosztyWylacznie
                                              : zasada::kKosztyMieszane;
    if (odpis) {
      poz.zasada = cp("odpis (limit poniżej)");
    } else if (q.rodzaj == RodzajKosztu::UbezpieczenieOC ||
               (q.rodzaj == RodzajKosztu::UbezpieczenieNNW &&
                zasada(zasada::kNnwWLimicieProcentowym, d) == 0)) {
      const int64_t pr = zasada(zasada::kOcNnw, d);
      poz.wKosztach = Procent(poz.podstawa, pr);
      poz.zasada = (q.rodzaj == RodzajKosztu::UbezpieczenieOC ? "OC " : "NNW ") + ProcentTekst(pr);
      if (q.rodzaj == RodzajKosztu::UbezpieczenieNNW)
        Dodaj(w.uwagi, Formatuj(cp("składka NNW poza limitem procentowym, jak OC (wiersz %s; "
                                   "źródła się różnią)"),
                                zasada::kNnwWLimicieProcentowym));
    } else if (q.rodzaj == RodzajKosztu::UbezpieczenieAC) {
      const int64_t limit =
          zasada(p.Elektryczny() ? zasada::kLimitAcElektryczny : zasada::kLimitAc, d);
      if (p.Elektryczny())
        Dodaj(w.uwagi, Formatuj(cp("składka AC samochodu elektrycznego: limit %s (wiersz %s; "
                                   "źródła się różnią)"),
                                Zl(limit), zasada::kLimitAcElektryczny));
      // The Ministry's reading: the proportion, then the percentage of the regime.
      const bool wLimicie = zasada(zasada::kAcWLimicieProcentowym, d) != 0;
      const int64_t pr = wLimicie ? zasada(regulaEksploatacji, d) : kStoProcent;
      Dodaj(
          w.uwagi,
          Formatuj(wLimicie ? cp("składka AC: w proporcji limitu do sumy polisy, potem limit "
                                 "procentowy (wiersz %s; źródła się różnią)")
                            : cp("składka AC: tylko w proporcji limitu do sumy polisy, bez limitu "
                                 "procentowego (wiersz %s; źródła się różnią)"),
                   zasada::kAcWLimicieProcentowym));
      if (s.MCur[1] <= 0) {
        Dodaj(w.uwagi, cp("brak sumy ubezpieczenia AC (\"Suma polisy AC\"): składki AC nie "
                          "policzono"));
        poz.zasada = cp("AC: brak sumy polisy");
      } else {
        poz.wKosztach = Procent(CzescLimitu(poz.podstawa, limit, s.MCur[1]), pr);
        poz.zasada = "AC " + Zl(limit) + " / " + Zl(s.MCur[1]) +
                     (pr != kStoProcent ? "; " + ProcentTekst(pr) : std::string());
      }
    } else if (q.rodzaj == RodzajKosztu::Leasing && !prywatny) {
      const int64_t pr = zasada(regulaEksploatacji, d);
      // The capital part with its share of the VAT not deducted, within the limit.
      const int64_t kapital =
          q.netto != 0 ? q.kapitalLeasingu + Czesc(poz.vatDoKosztow, q.kapitalLeasingu, q.netto)
                       : 0;
      const int64_t odsetki = poz.podstawa - kapital;
      w.leasingKapital += kapital;
      // Before the rule is in force the contract's day decides, as it always did.
      const bool wgOplaty = z.Zasada(zasada::kLimitLeasinguWgDniaOplaty, d) &&
                            zasada(zasada::kLimitLeasinguWgDniaOplaty, d) != 0;
      const double dzienLimitu = wgOplaty ? d : dataPrzyjecia;
      if (kapital != 0 && (wartosc <= 0 || dzienLimitu == 0)) {
        Dodaj(w.uwagi, cp("brak wartości samochodu w leasingu (wartość początkowa) albo dnia "
                          "umowy: części kapitałowej leasingu nie policzono"));
        poz.zasada = cp("leasing: brak wartości");
        Dodaj(w.leasingKapitalWKosztach, std::nullopt);
      } else {
        const int64_t limit =
            kapital != 0 ? LimitWartosciSamochodu(p, dzienLimitu, z, &w.zasady, &w.uwagi) : 0;
        const int64_t kapitalWLimicie = kapital != 0 ? CzescLimitu(kapital, limit, wartosc) : 0;
        Dodaj(w.leasingKapitalWKosztach, Procent(kapitalWLimicie, pr));
        poz.wKosztach = Procent(kapitalWLimicie, pr) + Procent(odsetki, pr);
        poz.zasada = kapital != 0 ? Formatuj(cp("kapitał × %s / %s; %s"), Zl(limit), Zl(wartosc),
                                             ProcentTekst(pr))
                                  : "leasing " + ProcentTekst(pr);
      }
    } else {
      const int64_t pr = zasada(regulaEksploatacji, d);
      poz.wKosztach = Procent(poz.podstawa, pr);
      poz.zasada = ProcentTekst(pr);
    }
    if (!odpis) Dodaj(w.eksploatacjaWKosztach, poz.wKosztach);
    w.pozycje.push_back(poz);
  }

  int poZbyciu = 0, przedPrzyjeciem = 0, bezEwidencji = 0;
  int64_t nettoPoZbyciu = 0, nettoPrzedPrzyjeciem = 0;
  for (const auto& poz : w.pozycje) {
    const double d = Dzien(poz.koszt->Date[1]);
    if (poz.poZbyciu) {
      ++poZbyciu;
      nettoPoZbyciu += poz.kwoty.netto;
    }
    if (p.dataPrzyjecia != 0 && d < p.dataPrzyjecia) {
      ++przedPrzyjeciem;
      nettoPrzedPrzyjeciem += poz.kwoty.netto;
    }
    // Full VAT needs the mileage record kept for that day.
    const double ewOd = s.MDate[kElementPoczatkuEwidencji], ewDo = s.MDate[kElementKoncaEwidencji];
    if (w.profil && wylacznie(d) &&
        (ewOd == 0 || d < Dzien(ewOd) || (ewDo != 0 && d > Dzien(ewDo))))
      ++bezEwidencji;
  }
  if (przedPrzyjeciem > 0)
    Dodaj(w.uwagi,
          Formatuj(cp("koszty sprzed wprowadzenia samochodu do ewidencji %s (%d, netto "
                      "%s): mogą należeć do jego wartości początkowej"),
                   DataKrotko(p.dataPrzyjecia), przedPrzyjeciem, KwotaTekst(nettoPrzedPrzyjeciem)));
  if (bezEwidencji > 0)
    Dodaj(w.uwagi, Formatuj(cp("VAT odliczony w 100 %% bez ewidencji przebiegu pojazdu na dzień "
                               "wydatku (%d kosztów): ustawa o VAT art. 86a ust. 4 pkt 1 i ust. 6 "
                               "wymaga jej od pierwszego wydatku"),
                            bezEwidencji));
  if (poZbyciu > 0)
    Dodaj(w.uwagi, Formatuj(cp("koszty z dni po zbyciu samochodu (%d, netto %s, oznaczone "
                               "\"po zbyciu\"): policzone jak pozostałe, sprawdź, czy dotyczą "
                               "tego samochodu"),
                            poZbyciu, KwotaTekst(nettoPoZbyciu)));

  // Depreciation.
  const bool liczOdpisy = w.profil && !prywatny;
  if (w.profil && prywatny && (harmonogram || kosztyOdpisow))
    Dodaj(w.uwagi, cp("samochód spoza ewidencji środków trwałych: odpisy amortyzacyjne nie są "
                      "kosztem"));
  if (harmonogram && kosztyOdpisow)
    Dodaj(w.uwagi, cp("samochód ma harmonogram amortyzacji: odpisy wpisane jako koszty pominięto"));
  std::optional<int64_t> limitOdpisow;
  if (liczOdpisy && (harmonogram || kosztyOdpisow)) {
    const bool wgWprowadzenia = !z.Zasada(zasada::kLimitWgDniaWprowadzenia, dzis) ||
                                zasada(zasada::kLimitWgDniaWprowadzenia, dzis) != 0;
    const double dzienLimitu =
        wgWprowadzenia && dataPrzyjecia != 0
            ? dataPrzyjecia
            : (harmonogram && DzienProfilu(blok.DataPoczatkowa()) ? blok.DataPoczatkowa() : 0);
    if (wartosc <= 0 || dzienLimitu == 0)
      Dodaj(w.uwagi, cp("brak wartości początkowej albo dnia wprowadzenia do ewidencji: części "
                        "odpisów w kosztach nie policzono"));
    else
      limitOdpisow = LimitWartosciSamochodu(p, dzienLimitu, z, &w.zasady, &w.uwagi);
  }
  if (limitOdpisow) w.limit = *limitOdpisow;
  w.odpisyWKosztach = liczOdpisy && (harmonogram || kosztyOdpisow) && limitOdpisow
                          ? std::optional<int64_t>(0)
                          : std::nullopt;
  if (w.profil && (prywatny || (!harmonogram && !kosztyOdpisow))) w.odpisyWKosztach = 0;
  if (harmonogram) {
    // The running total before the period decides the rounding of the period's part.
    int64_t przed = 0, razem = 0;
    for (int k = 1; k <= blok.LiczbaOdpisow(); ++k) {
      const TOdpisAmortyzacji o = blok.Odpis(k);
      if (!DzienProfilu(o.data) || !KwotaWZakresie(o.kwota)) {
        Dodaj(w.uwagi, cp("harmonogram amortyzacji ma odpis spoza zakresu (uszkodzony?): dalsze "
                          "odpisy pominięto"));
        break;
      }
      // Write-offs end with the month the car left the register.
      if (Dzien(o.data) > w.doDnia || (zbyty != 0 && Dzien(o.data) > OstatniDzienMiesiaca(zbyty)))
        break;
      const int64_t poprzednio = razem;
      razem += o.kwota;
      if (Dzien(o.data) < w.od) {
        przed = razem;
        continue;
      }
      if (prywatny) continue;
      OdpisPodatkowy op{o.data, o.kwota, std::nullopt};
      if (limitOdpisow)
        op.wKosztach = CzescLimitu(razem, *limitOdpisow, wartosc) -
                       CzescLimitu(poprzednio, *limitOdpisow, wartosc);
      w.odpisy += o.kwota;
      w.odpisyLista.push_back(op);
    }
    if (limitOdpisow && w.odpisyWKosztach)
      *w.odpisyWKosztach = CzescLimitu(przed + w.odpisy, *limitOdpisow, wartosc) -
                           CzescLimitu(przed, *limitOdpisow, wartosc);
  } else if (kosztyOdpisow && !prywatny) {
    for (auto& poz : w.pozycje) {
      if (poz.kwoty.rodzaj != RodzajKosztu::Amortyzacja) continue;
      w.odpisy += poz.kwoty.netto;
      if (limitOdpisow) {
        poz.wKosztach = CzescLimitu(poz.kwoty.netto, *limitOdpisow, wartosc);
        Dodaj(w.odpisyWKosztach, poz.wKosztach);
      }
    }
  }

  if (w.profil) {
    int64_t koszty = 0;
    for (const auto& poz : w.pozycje)
      if (poz.kwoty.rodzaj != RodzajKosztu::Amortyzacja) koszty += poz.podstawa;
    w.kosztyRazem = koszty + w.odpisy;
    w.kosztyWKosztach = w.eksploatacjaWKosztach;
    Dodaj(w.kosztyWKosztach, w.odpisyWKosztach);
    w.kosztMiesieczny = Podziel(w.kosztyRazem, w.miesiace);
    w.kosztNaKm = Podziel(w.kosztyRazem, w.km);
  }
  return w;
}

KolumnyRejestru KolumnyPodatkoweRejestru(const TSamochod& s, double dzis,
                                         const ZasadyPodatkowe& z) {
  const RozliczeniePodatkowe r =
      RozliczSamochod(s, PierwszyDzienRoku(dzis), OstatniDzienRoku(dzis), dzis, z);
  return {KwotaLubMyslnik(r.kosztyRazem),     KwotaLubMyslnik(r.kosztyWKosztach),
          KwotaLubMyslnik(r.vatOdliczony),    KwotaLubMyslnik(r.vatDoKosztow),
          KwotaLubMyslnik(r.kosztMiesieczny), KwotaLubMyslnik(r.kosztNaKm)};
}

// ---------------------------------------------------------------------------------------
// The printout.

namespace {

std::string Okres(double od, double doDnia) {
  if (od == PierwszyDzienRoku(od) && doDnia == OstatniDzienRoku(od))
    return "rok " + FormatujDate("yyyy", od);
  return DataKrotko(od) + " - " + DataKrotko(doDnia);
}

std::string OpisProfilu(const ProfilPodatkowy& p) {
  if (!p.Jest()) return cp("brak profilu podatkowego");
  std::string t = "VAT: " + NazwaUzyciaVat(p.uzycie) + cp("; podatek dochodowy: ") +
                  NazwaRezimu(p.rezim) + cp("; napęd: ") + NazwaNapedu(p.naped);
  t += p.co2 > 0         ? Formatuj(", CO2 %d g/km", p.co2)
       : p.Elektryczny() ? std::string(", CO2: 0 g/km")
                         : std::string(", CO2: brak danych");
  if (p.leasing) t += ", leasing";
  if (p.dataZmianyUzycia != 0) t += cp("; użytek w VAT od ") + DataKrotko(p.dataZmianyUzycia);
  if (p.zmiana.od != 0)
    t += Formatuj(cp("; od %s VAT: %s"), DataKrotko(p.zmiana.od), NazwaUzyciaVat(p.zmiana.uzycie));
  if (p.dataZbycia != 0)
    t += Formatuj(cp("; zbyty %s: %s"), DataKrotko(p.dataZbycia), NazwaRodzajuZbycia(p.zbycie));
  return t;
}

// The closing text of the table printer is not broken across pages: the summary, the
// notes and the rules are rows of the table, their text in the widest column.
struct Sekcje {
  std::vector<WierszWykazu>& tabela;
  size_t kolumny;
  size_t etykieta;  // the column of a row's label
  size_t tekst;     // the column of its text

  void Wiersz(const std::string& e, const std::string& t) {
    WierszWykazu w(kolumny);
    w[etykieta] = e;
    if (etykieta == tekst)
      w[tekst] = t.empty() ? e : e.empty() ? t : e + ": " + t;
    else
      w[tekst] = t;
    tabela.push_back(std::move(w));
  }
  void Naglowek(const std::string& e) { Wiersz("<b>" + e + "</b>", ""); }
};

std::string WartoscZasady(const ZasadaPodatkowa& z) {
  const bool kwota = z.klucz.starts_with("limit_") && z.wartosc >= 10000 * 1000;
  return kwota ? Zl(z.wartosc) : Liczba(z.wartosc);
}

// A rule of the file as a sentence; a key of the firm's own rows as it stands.
std::string ZdanieZasady(const ZasadaPodatkowa& z) {
  const std::string w = WartoscZasady(z);
  const bool tak = z.wartosc != 0;
  struct Zdanie {
    const char* klucz;
    const char* tekst;  // %s: the value
    const char* nie;    // for a yes/no rule set to 0; null: not a yes/no rule
    bool procent = false;
  };
  static const Zdanie zdania[] = {
      {zasada::kVatMieszany, "VAT od wydatków samochodu o użytku mieszanym odliczany w %s.",
       nullptr, true},
      {zasada::kVatWylacznie,
       "VAT od wydatków samochodu używanego wyłącznie w działalności (VAT-26, ewidencja "
       "przebiegu) odliczany w %s.",
       nullptr, true},
      {zasada::kVat26Dni, "Informację VAT-26 składa się w ciągu %s dni od pierwszego wydatku.",
       nullptr},
      {zasada::kVat26DzienMiesiaca,
       "Informację VAT-26 składa się do %s. dnia miesiąca po miesiącu pierwszego wydatku, nie "
       "później niż w dniu przesłania JPK_V7 za ten okres.",
       nullptr},
      {zasada::kKorektaVatMiesiace,
       "Zmiana sposobu użytku w ciągu %s miesięcy od miesiąca nabycia wymaga korekty VAT "
       "odliczonego przy nabyciu.",
       nullptr},
      {zasada::kKosztyMieszane, "Wydatki na używanie samochodu o użytku mieszanym są kosztem w %s.",
       nullptr, true},
      {zasada::kKosztyWylacznie,
       "Wydatki na używanie samochodu używanego wyłącznie w działalności są kosztem w %s.", nullptr,
       true},
      {zasada::kKosztyPrywatny,
       "Wydatki na używanie prywatnego samochodu spoza ewidencji środków trwałych są kosztem w "
       "%s.",
       nullptr, true},
      {zasada::kOcNnw, "Składka obowiązkowego OC jest kosztem w %s, poza limitami procentowymi.",
       nullptr, true},
      {zasada::kNnwWLimicieProcentowym,
       "Składka NNW podlega limitowi procentowemu, jak inne wydatki na używanie samochodu.",
       "Składka NNW jest poza limitem procentowym, jak składka OC."},
      {zasada::kLimitAc,
       "Składka AC jest kosztem w proporcji %s do wartości samochodu przyjętej do ubezpieczenia.",
       nullptr},
      {zasada::kLimitAcElektryczny,
       "Składka AC samochodu elektrycznego jest kosztem w proporcji %s do wartości przyjętej do "
       "ubezpieczenia.",
       nullptr},
      {zasada::kAcWLimicieProcentowym,
       "Składka AC po tej proporcji podlega jeszcze limitowi procentowemu.",
       "Składka AC nie podlega limitowi procentowemu, tylko proporcji."},
      {zasada::kLimitElektryczny,
       "Odpisy i część kapitałowa leasingu samochodu elektrycznego lub wodorowego są kosztem do "
       "wartości %s.",
       nullptr},
      {zasada::kLimitSpalinowy,
       "Odpisy i część kapitałowa leasingu samochodu spalinowego są kosztem do wartości %s.",
       nullptr},
      {zasada::kLimitNiskaEmisja,
       "Odpisy i część kapitałowa leasingu samochodu o emisji CO2 poniżej progu są kosztem do "
       "wartości %s.",
       nullptr},
      {zasada::kProgCo2, "Próg emisji CO2 dla limitu wartości: %s g/km.", nullptr},
      {zasada::kLimitBezCo2,
       "Samochód bez danych o emisji CO2: odpisy i leasing kosztem do wartości %s.", nullptr},
      {zasada::kLimitWgDniaWprowadzenia,
       "Limit wartości według dnia wprowadzenia samochodu do ewidencji.",
       "Limit wartości według dnia odpisu."},
      {zasada::kLimitLeasinguWgDniaOplaty,
       "Limit części kapitałowej leasingu według dnia opłaty raty.",
       "Limit części kapitałowej leasingu według dnia zawarcia umowy."},
  };
  for (const auto& zd : zdania)
    if (z.klucz == zd.klucz) {
      if (zd.nie) return cp(tak ? zd.tekst : zd.nie);
      return Formatuj(cp(zd.tekst), zd.procent ? ProcentTekst(z.wartosc) : w);
    }
  return z.klucz + " = " + w + ".";
}

void Zasady(Sekcje& s, const std::vector<const ZasadaPodatkowa*>& zasady) {
  if (zasady.empty()) return;
  s.Wiersz("<b>Zastosowane zasady</b>", cp("wiersze pliku ") + kPlikZasadPodatkowych);
  for (const auto* z : zasady)
    s.Wiersz("", ZdanieZasady(*z) + " " + z->podstawa + "<br><font size=6>" + z->klucz + " = " +
                     WartoscZasady(*z) + ", od " + DataKrotko(z->od) + "</font>");
}

void Podsumowanie(Sekcje& s, const RozliczeniePodatkowe& r) {
  s.Naglowek("Podsumowanie");
  s.Wiersz("koszty", Formatuj(cp("brutto %s, netto %s, VAT %s"), KwotaTekst(r.brutto),
                              KwotaTekst(r.netto), KwotaTekst(r.vat)));
  s.Wiersz("VAT", Formatuj(cp("odliczony %s, nieodliczony (do kosztów) %s"),
                           KwotaLubMyslnik(r.vatOdliczony), KwotaLubMyslnik(r.vatDoKosztow)));
  s.Wiersz("eksploatacja",
           cp("w kosztach podatkowych ") + KwotaLubMyslnik(r.eksploatacjaWKosztach));
  if (r.leasingKapital != 0)
    s.Wiersz("leasing",
             Formatuj(cp("część kapitałowa %s, w kosztach podatkowych %s"),
                      KwotaTekst(r.leasingKapital), KwotaLubMyslnik(r.leasingKapitalWKosztach)));
  std::string odpisy = Formatuj(cp("%s, w kosztach podatkowych %s"), KwotaTekst(r.odpisy),
                                KwotaLubMyslnik(r.odpisyWKosztach));
  if (r.limit > 0)
    odpisy += Formatuj(cp(" (limit %s, wartość początkowa %s)"), Zl(r.limit),
                       KwotaTekst(r.wartoscPoczatkowa));
  s.Wiersz("odpisy amortyzacyjne", odpisy);
  s.Wiersz("koszt dla firmy",
           Formatuj(cp("%s, w kosztach podatkowych %s"), KwotaLubMyslnik(r.kosztyRazem),
                    KwotaLubMyslnik(r.kosztyWKosztach)));
  s.Wiersz(cp("koszt miesięczny"),
           Formatuj(cp("%s (%d mies.)"), KwotaLubMyslnik(r.kosztMiesieczny), r.miesiace));
  s.Wiersz("koszt za 1 km", Formatuj(cp("%s (%s km z ewidencji przebiegu)"),
                                     KwotaLubMyslnik(r.kosztNaKm), std::to_string(r.km)));
}

WierszWykazu WierszPolecenia(const std::string& numer, const RozliczeniePodatkowe& r) {
  return {numer,
          KwotaTekst(r.brutto),
          KwotaTekst(r.netto),
          KwotaTekst(r.vat),
          KwotaLubMyslnik(r.vatOdliczony),
          KwotaLubMyslnik(r.vatDoKosztow),
          KwotaLubMyslnik(r.eksploatacjaWKosztach),
          r.profil ? KwotaTekst(r.odpisy) : std::string("-"),
          KwotaLubMyslnik(r.odpisyWKosztach),
          KwotaLubMyslnik(r.kosztMiesieczny),
          KwotaLubMyslnik(r.kosztNaKm)};
}

}  // namespace

WydrukRozliczeniaPodatkowego::WydrukRozliczeniaPodatkowego(tQpdList& lista,
                                                           const TSamochod* samochod, double od,
                                                           double doDnia, double dzis,
                                                           const ZasadyPodatkowe& zasady)
    : samochod_(samochod), od_(Dzien(od)), do_(Dzien(doDnia)) {
  polecenie_.push_back({"numer rej", "koszty brutto", "netto", "VAT", "VAT odliczony",
                        cp("VAT do kosztów"), cp("koszty eksploatacji w kosztach podatkowych"),
                        "odpisy amortyzacyjne", cp("odpisy w kosztach"), cp("koszt miesięczny"),
                        "koszt za 1 km"});
  std::vector<const TSamochod*> samochody;
  if (samochod) {
    samochody.push_back(samochod);
  } else {
    for (int i = 0; i < lista.N(); ++i)
      if (const auto* s = dynamic_cast<const TSamochod*>(lista.Get(i))) samochody.push_back(s);
  }
  if (samochod) {
    const RozliczeniePodatkowe r = RozliczSamochod(*samochod, od_, do_, dzis, zasady);
    polecenie_.push_back(WierszPolecenia(samochod->MStr[1], r));
    tabela_.push_back({"lp", "data", "wydatek, rodzaj", "netto", "VAT", "VAT odliczony",
                       cp("VAT do kosztów"), "w kosztach podatkowych", "zasada"});
    std::vector<const PozycjaPodatkowa*> pozycje;
    for (const auto& p : r.pozycje) pozycje.push_back(&p);
    std::stable_sort(pozycje.begin(), pozycje.end(), [](const auto* a, const auto* b) {
      return Dzien(a->koszt->Date[1]) < Dzien(b->koszt->Date[1]);
    });
    int lp = 0;
    bool bezRozbicia = false;
    for (const auto* p : pozycje) {
      bezRozbicia = bezRozbicia || !p->kwoty.rozbity;
      tabela_.push_back({std::to_string(++lp), DataKrotko(p->koszt->Date[1]),
                         Skroc(40, p->koszt->Str[1]) + "<br><i>" +
                             NazwaRodzajuKosztu(p->kwoty.rodzaj) + "</i>" +
                             (p->kwoty.rozbity ? "" : "*") +
                             (p->poZbyciu ? cp("<br><b>po zbyciu</b>") : std::string()),
                         KwotaTekst(p->kwoty.netto), KwotaTekst(p->kwoty.vat),
                         r.profil ? KwotaTekst(p->vatOdliczony) : std::string("-"),
                         r.profil ? KwotaTekst(p->vatDoKosztow) : std::string("-"),
                         KwotaLubMyslnik(p->wKosztach), p->zasada});
    }
    for (const auto& o : r.odpisyLista)
      tabela_.push_back(
          {std::to_string(++lp), DataKrotko(o.data), cp("odpis amortyzacyjny"), KwotaTekst(o.kwota),
           "", "", "", KwotaLubMyslnik(o.wKosztach),
           r.limit > 0 ? Zl(r.limit) + " / " + KwotaTekst(r.wartoscPoczatkowa) : std::string()});
    tabela_.push_back({"", "", "<b>razem</b>", "<b>" + KwotaTekst(r.netto + r.odpisy) + "</b>",
                       "<b>" + KwotaTekst(r.vat) + "</b>",
                       "<b>" + KwotaLubMyslnik(r.vatOdliczony) + "</b>",
                       "<b>" + KwotaLubMyslnik(r.vatDoKosztow) + "</b>",
                       "<b>" + KwotaLubMyslnik(r.kosztyWKosztach) + "</b>", ""});
    Sekcje sekcje{tabela_, 9, 2, 2};
    Podsumowanie(sekcje, r);
    std::vector<std::string> uwagi = r.uwagi;
    if (bezRozbicia)
      uwagi.push_back(
          cp("* koszt bez rozbicia na netto i VAT: całość liczona jako netto, bez "
             "odliczenia VAT"));
    if (!uwagi.empty()) sekcje.Naglowek("Uwagi");
    for (const auto& u : uwagi) sekcje.Wiersz("", u);
    Zasady(sekcje, r.zasady);
  } else {
    tabela_.push_back({"numer rej", "koszty<br>brutto", "netto", "VAT", "VAT<br>odliczony",
                       cp("VAT do<br>kosztów"), cp("koszty eksploatacji<br>w kosztach podatkowych"),
                       "odpisy<br>amortyzacyjne", cp("odpisy<br>w kosztach"),
                       cp("koszt<br>miesięczny"), "koszt<br>za 1 km"});
    std::vector<std::pair<std::string, std::string>> uwagi;
    std::vector<const ZasadaPodatkowa*> uzyte;
    // Totals of the cars: a figure absent for one car is absent in the total.
    RozliczeniePodatkowe suma;
    suma.vatOdliczony = suma.vatDoKosztow = suma.eksploatacjaWKosztach = suma.odpisyWKosztach = 0;
    for (const auto* s : samochody) {
      const RozliczeniePodatkowe r = RozliczSamochod(*s, od_, do_, dzis, zasady);
      polecenie_.push_back(WierszPolecenia(s->MStr[1], r));
      tabela_.push_back(polecenie_.back());
      tabela_.back()[0] = "<b>" + s->MStr[1] + "</b>";
      if (r.limit > 0)
        tabela_.back()[0] += Formatuj(cp("<br><i>limit %s / wartość %s</i>"), Zl(r.limit),
                                      KwotaTekst(r.wartoscPoczatkowa));
      suma.brutto += r.brutto;
      suma.netto += r.netto;
      suma.vat += r.vat;
      Dodaj(suma.vatOdliczony, r.vatOdliczony);
      Dodaj(suma.vatDoKosztow, r.vatDoKosztow);
      Dodaj(suma.eksploatacjaWKosztach, r.eksploatacjaWKosztach);
      suma.odpisy += r.odpisy;
      Dodaj(suma.odpisyWKosztach, r.odpisyWKosztach);
      for (const auto& u : r.uwagi) uwagi.emplace_back(s->MStr[1], u);
      for (const auto* z : r.zasady)
        if (std::find(uzyte.begin(), uzyte.end(), z) == uzyte.end()) uzyte.push_back(z);
    }
    if (!samochody.empty()) {
      WierszWykazu razem = WierszPolecenia("razem", suma);
      razem[7] = KwotaTekst(suma.odpisy);
      razem[9] = razem[10] = "";
      for (auto& k : razem) k = "<b>" + k + "</b>";
      tabela_.push_back(std::move(razem));
    }
    Sekcje sekcje{tabela_, 11, 0, 6};
    if (!uwagi.empty()) sekcje.Naglowek("Uwagi");
    for (const auto& [numer, u] : uwagi) sekcje.Wiersz(numer, u);
    Zasady(sekcje, uzyte);
  }
}

OpisWydruku WydrukRozliczeniaPodatkowego::Wydruk() const {
  OpisWydruku o;
  o.nazwa = "Rozliczenie podatkowe samochodu";
  o.tytul = "<titlefont>" + o.nazwa;
  if (samochod_) {
    o.podtytul = "numer rejestracyjny: <b>" + samochod_->MStr[1] + "</b>, " + samochod_->MStr[2] +
                 ", okres: " + Okres(od_, do_) + "<br>" +
                 OpisProfilu(ProfilPodatkowySamochodu(*samochod_));
    o.kolumnaRozciagana = 2;
    o.kolumnyStale = {0, 1, 3, 4, 5, 6, 7, 8};
  } else {
    o.podtytul = cp("wszystkie samochody, okres: ") + Okres(od_, do_);
    o.kolumnaRozciagana = 6;
    o.kolumnyStale = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10};
  }
  o.poziomo = true;
  return o;
}

// ---------------------------------------------------------------------------------------
// VAT-26.

FormularzVat26::FormularzVat26(const TSamochod& s, const ZasadyPodatkowe& zasady) : samochod_(s) {
  const ProfilPodatkowy p = ProfilPodatkowySamochodu(s);
  double zmianaUzycia = 0;  // the start of the latest period of only business use
  bool wylacznie = false;
  for (const auto& o : OkresyUzyciaVat(p))
    if (o.uzycie == UzycieVat::WylacznieDzialalnosc) {
      wylacznie = true;
      zmianaUzycia = o.od;
    }
  if (!wylacznie)
    braki_.push_back(cp("samochód nie jest ustawiony na użytek wyłącznie w działalności"));
  const TDane& w = s.Wlasciciel;
  const std::string podatnik = !w.Nazwa.empty() ? w.Nazwa : w.ImieNazwisko;
  if (podatnik.empty()) braki_.push_back(cp("brak nazwy właściciela (podatnika)"));
  if (w.NIP.empty()) braki_.push_back(cp("brak NIP właściciela"));
  if (s.MStr[2].empty()) braki_.push_back(cp("brak marki i modelu"));
  if (s.MStr[1].empty()) braki_.push_back(cp("brak numeru rejestracyjnego"));
  if (s.MStr[3].empty()) braki_.push_back(cp("brak numeru nadwozia (VIN)"));
  if (p.rokProdukcji == 0) braki_.push_back(cp("brak roku produkcji"));
  // Only a day the user gave: the suite's "W ewidencji od" starts as the day of typing.
  const double nabycie = p.dataPrzyjecia;
  if (nabycie == 0)
    braki_.push_back(
        cp("brak dnia nabycia albo zawarcia umowy leasingu (\"w ewidencji / w "
           "leasingu od\" w rozliczeniach podatkowych)"));
  const double pierwszy = PierwszyWydatekSamochodu(s);
  if (pierwszy == 0) braki_.push_back(cp("brak wydatku: data pierwszego wydatku nieznana"));

  const std::string marka = PoleTekstu(' ', 1, s.MStr[2]);
  const std::string model = Przyciety(s.MStr[2].substr(std::min(marka.size(), s.MStr[2].size())));
  tabela_.push_back({"pole", cp("treść")});
  // A car newly set to only business use is reported; "2. aktualizacja" is for a change
  // of data already reported, which the profile does not hold.
  tabela_.push_back({cp("cel złożenia"), cp("1. złożenie informacji")});
  tabela_.push_back({"podatnik", podatnik});
  tabela_.push_back({"adres", w.Adres + (w.Kod.empty() && w.Miasto.empty() ? "" : ", ") + w.Kod +
                                  " " + w.Miasto});
  tabela_.push_back({"NIP", w.NIP});
  tabela_.push_back({"marka", marka});
  tabela_.push_back({"model", model});
  tabela_.push_back({"numer rejestracyjny", s.MStr[1]});
  tabela_.push_back({"numer nadwozia (VIN)", s.MStr[3]});
  tabela_.push_back({"rok produkcji", p.rokProdukcji ? std::to_string(p.rokProdukcji) : "-"});
  tabela_.push_back(
      {p.leasing ? cp("data zawarcia umowy leasingu") : "data nabycia", DataKrotkoLubNic(nabycie)});
  tabela_.push_back({"data poniesienia pierwszego wydatku", DataKrotkoLubNic(pierwszy)});
  tabela_.push_back({cp("data zmiany sposobu wykorzystywania"), DataKrotkoLubNic(zmianaUzycia)});
  if (const auto t = TerminVat26Samochodu(s, zasady); t && t->termin != 0) {
    uwaga_ = cp("Termin złożenia: ") + OpisTerminuVat26(*t) + ".";
    if (t->zKosztow)
      uwaga_ += cp(" Brak dnia nabycia: termin liczony od pierwszego wpisanego kosztu.");
    if (t->zlozono != 0)
      uwaga_ +=
          Formatuj(cp(" Złożono %s%s."), DataKrotko(t->zlozono),
                   t->zlozono > t->termin ? cp(" - po terminie: odliczenie 100 % od dnia złożenia")
                                          : std::string());
    if (t->zasada) uwaga_ += "<br>Podstawa: " + t->zasada->podstawa;
  }
}

void FormularzVat26::SprawdzKompletnosc() const {
  ZglosBrakiEwidencji("Informacja VAT-26", braki_);
}

OpisWydruku FormularzVat26::Wydruk() const {
  OpisWydruku o;
  o.nazwa = "VAT-26";
  o.tytul =
      cp("<titlefont>VAT-26 Informacja o pojazdach samochodowych wykorzystywanych "
         "wyłącznie do działalności gospodarczej");
  o.podtytul = cp("dane do formularza, numer rejestracyjny: <b>") + samochod_.MStr[1] + "</b>";
  o.zamkniecie = uwaga_;
  o.kolumnaRozciagana = 1;
  o.kolumnyStale = {0};
  o.poziomo = false;
  return o;
}

}  // namespace drogowid
