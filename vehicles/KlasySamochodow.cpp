#include "vehicles/KlasySamochodow.h"

#include <string>
#include <utility>
#include <vector>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "store/QpdItem.h"
#include "store/QpdStream.h"
#include "store/RejestrKlas.h"
#include "store/RodzajeTabel.h"
#include "store/ScalanieList.h"
#include "store/ZawartoscTabeli.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"

namespace drogowid {

namespace {

template <typename T>
void Zarejestruj(const std::string& nazwa) {
  if (!FindClassByNumber(T::NumerKlasy)) RegisterStoreClass<T>(nazwa, T::NumerKlasy);
}

template <typename T>
std::string BajtyWartosci(const T& v) {
  return std::string(reinterpret_cast<const char*>(&v), sizeof v);
}

template <typename F>
std::string BajtyZapisu(F&& zapisz) {
  tQpdStream s;
  zapisz(s);
  return s.Zabierz();
}

// The car's own data element by element: the register's fields by their captions, the
// parties and the blocks each as one.
std::vector<PoleScalania> PolaSamochodu() {
  std::vector<PoleScalania> pola = PolaElementow(true, {{"MStr[1]", cp("numer rejestracyjny")},
                                                        {"MStr[2]", "marka i model"},
                                                        {"MStr[3]", "numer nadwozia"},
                                                        {"MStr[4]", "numer silnika"},
                                                        {"MStr[5]", "uwagi"},
                                                        {"MInt[1]", cp("pojemność silnika")},
                                                        {"MInt[2]", cp("ile osób")},
                                                        {"MInt[3]", cp("ładowność")},
                                                        {"MInt[4]", "stan licznika"},
                                                        {"MCur[1]", "suma polisy"},
                                                        {"MCur[2]", cp("wartość początkowa")},
                                                        {"MDate[3]", "badanie techniczne do"},
                                                        {"MDate[4]", "ubezpieczenie do"}});
  auto samochod = [](const tQpdObject& o) -> const TSamochod& {
    return static_cast<const TSamochod&>(o);
  };
  auto cel = [](tQpdObject& o) -> TSamochod& { return static_cast<TSamochod&>(o); };
  auto strona = [&](const char* nazwa, TDane TSamochod::*dane) {
    pola.push_back({cp(nazwa),
                    [=](const tQpdObject& o) {
                      return BajtyZapisu([&](tQpdStream& s) { StoreDane(samochod(o).*dane, s); });
                    },
                    [=](const tQpdObject& o) { return (samochod(o).*dane).Nazwa; },
                    [=](tQpdObject& c, tQpdObject& z) { cel(c).*dane = samochod(z).*dane; }});
  };
  strona("właściciel", &TSamochod::Wlasciciel);
  strona("użytkownik", &TSamochod::Uzytkownik);
  pola.push_back({cp("dane skarbowe użytkownika"),
                  [=](const tQpdObject& o) {
                    return BajtyZapisu([&](tQpdStream& s) {
                      StoreSkarbowe(samochod(o).DaneSkarboweUzytkownika, s);
                    });
                  },
                  [](const tQpdObject&) { return cp("(dane skarbowe)"); },
                  [=](tQpdObject& c, tQpdObject& z) {
                    cel(c).DaneSkarboweUzytkownika = samochod(z).DaneSkarboweUzytkownika;
                  }});
  // A calculated block with its flag.
  auto blok = [&](const char* nazwa, const char* obliczony, bool TSamochod::*jest, auto dane) {
    pola.push_back({nazwa,
                    [=](const tQpdObject& o) {
                      const TSamochod& s = samochod(o);
                      return BajtyWartosci(s.*jest) + BajtyWartosci((s.*dane).Odczyt());
                    },
                    [=](const tQpdObject& o) {
                      return samochod(o).*jest ? std::string(obliczony) : cp("(brak)");
                    },
                    [=](tQpdObject& c, tQpdObject& z) {
                      cel(c).*jest = samochod(z).*jest;
                      std::swap(cel(c).*dane, cel(z).*dane);
                    }});
  };
  blok("kredyt", "obliczony", &TSamochod::MaKredyt, &TSamochod::Kredyt);
  blok("amortyzacja", "obliczona", &TSamochod::MaAmortyzacje, &TSamochod::Amortyzacja);
  // What the suite keeps and this program only carries: one element.
  pola.push_back({cp("dane zarezerwowane"),
                  [=](const tQpdObject& o) {
                    const TSamochod& s = samochod(o);
                    return BajtyWartosci(s.Rezerwa) + BajtyZapisu([&](tQpdStream& st) {
                             for (const auto* l : {&s.Lista1, &s.Lista2, &s.Lista5})
                               st.WriteObject(l->get());
                           });
                  },
                  [](const tQpdObject&) { return std::string("(bajty)"); },
                  [=](tQpdObject& c, tQpdObject& z) {
                    cel(c).Rezerwa = samochod(z).Rezerwa;
                    std::swap(cel(c).Lista1, cel(z).Lista1);
                    std::swap(cel(c).Lista2, cel(z).Lista2);
                    std::swap(cel(c).Lista5, cel(z).Lista5);
                  }});
  return pola;
}

// A car is the same car in two versions of the file when its registration number is
// the same ignoring letter case, spaces and hyphens; its trips and costs are merged one
// by one, the rest of it element by element.
void DodajRegulySamochodow() {
  RegulaScalania samochod;
  samochod.klucz = [](const tQpdObject& o) {
    return KluczNumeruRejestracyjnego(static_cast<const TSamochod&>(o).MStr[1]);
  };
  samochod.listy = [](tQpdObject& o) {
    auto& s = static_cast<TSamochod&>(o);
    return std::vector<tQpdList*>{s.Przejazdy.get(), s.Koszty.get()};
  };
  samochod.przejmijWlasne = [](tQpdObject& c, tQpdObject& z) {
    auto& cel = static_cast<TSamochod&>(c);
    auto& zrodlo = static_cast<TSamochod&>(z);
    cel.CopyFrom(&zrodlo);
    cel.MaKredyt = zrodlo.MaKredyt;
    cel.MaAmortyzacje = zrodlo.MaAmortyzacje;
    cel.Rezerwa = zrodlo.Rezerwa;
    std::swap(cel.Kredyt, zrodlo.Kredyt);
    std::swap(cel.Amortyzacja, zrodlo.Amortyzacja);
    std::swap(cel.Lista1, zrodlo.Lista1);
    std::swap(cel.Lista2, zrodlo.Lista2);
    std::swap(cel.Lista5, zrodlo.Lista5);
  };
  samochod.opis = [](const tQpdObject& o) {
    return "<b>" + OpisSamochodu(static_cast<const TSamochod&>(o)) + cp("</b> (dane samochodu)");
  };
  samochod.pola = PolaSamochodu();
  DodajReguleScalania(typeid(TSamochod), std::move(samochod));

  RegulaScalania przejazd;
  przejazd.opis = [](const tQpdObject& o) {
    const auto& t = static_cast<const TStalaTrasa&>(o);
    return t.OpisHtmlDoListy() + ", " + DataGodzina(t.Date[1]);
  };
  DodajReguleScalania(typeid(TStalaTrasa), std::move(przejazd));
  RegulaScalania koszt;
  koszt.opis = [](const tQpdObject& o) {
    const auto& k = static_cast<const TKosztSamochodu&>(o);
    return k.OpisHtmlDoListy() + ", " + DataKrotko(k.Date[1]);
  };
  DodajReguleScalania(typeid(TKosztSamochodu), std::move(koszt));
}

}  // namespace

void RejestrujKlasySamochodow() {
  Zarejestruj<tQpdItem>("tQpdItem");
  Zarejestruj<TSamochod>("TSamochod");
  Zarejestruj<TStalaTrasa>("TStalaTrasa");
  Zarejestruj<TKosztSamochodu>("TKosztSamochodu");
  static const bool reguly = (DodajRegulySamochodow(), true);
  (void)reguly;
  UstawKlasyTabeli(tts_Samochody, {TSamochod::NumerKlasy});
  UstawKlasyTabeli(tts_StaleTrasy, {TStalaTrasa::NumerKlasy});
}

}  // namespace drogowid
