#include "vehicles/KlasySamochodow.h"

#include <string>

#include <utility>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "store/QpdItem.h"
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

// A car is the same car in two versions of the file when its registration number is
// the same ignoring letter case, spaces and hyphens; its trips and costs are merged one
// by one, the rest of it as one.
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
