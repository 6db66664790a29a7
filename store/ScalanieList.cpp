#include "store/ScalanieList.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "store/QpdGenericItem.h"
#include "store/QpdList.h"
#include "store/QpdObject.h"
#include "store/QpdStream.h"

namespace drogowid {
namespace {

std::unordered_map<std::type_index, RegulaScalania>& Reguly() {
  static auto* r = new std::unordered_map<std::type_index, RegulaScalania>;
  return *r;
}

const RegulaScalania* Regula(const TObject* o) {
  if (!o) return nullptr;
  const auto it = Reguly().find(std::type_index(typeid(*o)));
  return it == Reguly().end() ? nullptr : &it->second;
}

// Records dropped by the last merge: a window may still draw them until it refills.
std::vector<std::unique_ptr<TObject>>& Porzucone() {
  static auto* p = new std::vector<std::unique_ptr<TObject>>;
  return *p;
}

struct Anulowane {};

std::string Bajty(const TObject* o) {
  tQpdStream s;
  s.WriteObject(o);
  return s.Zabierz();
}

std::vector<tQpdList*> ListyRekordu(TObject* o) {
  const RegulaScalania* r = Regula(o);
  auto* q = dynamic_cast<tQpdObject*>(o);
  if (!r || !r->listy || !q) return {};
  return r->listy(*q);
}

// A keyed record without the lists merged record by record.
std::string WlasneBajty(TObject* o) {
  const std::vector<tQpdList*> listy = ListyRekordu(o);
  std::vector<std::vector<TObject*>> odlozone;
  for (tQpdList* l : listy) odlozone.push_back(l ? l->Odbierz() : std::vector<TObject*>());
  auto oddaj = [&] {
    for (size_t i = 0; i < listy.size(); ++i)
      if (listy[i]) listy[i]->Przyjmij(std::move(odlozone[i]));
  };
  std::string b;
  try {
    b = Bajty(o);
  } catch (...) {
    oddaj();
    throw;
  }
  oddaj();
  return b;
}

std::string Opis(const TObject* o) {
  if (!o) return cp("(pusta pozycja)");
  const RegulaScalania* r = Regula(o);
  const auto* q = dynamic_cast<const tQpdObject*>(o);
  if (r && r->opis && q) return r->opis(*q);
  try {
    if (q) return Skroc(120, q->ExportString(';'));
  } catch (const std::exception&) {
  }
  return cp("(zapis)");
}

enum class Wybor { Moja, Ich, Obie };

// The answers of the merge under way; none: the user is asked at once.
OdpowiedziScalania*& Biezace() {
  static OdpowiedziScalania* o = nullptr;
  return o;
}

// Both sides changed one record: the user keeps one version, or both; -1 on Cancel.
int ZapytajTeraz(const PytanieScalania& p) {
  std::vector<std::string> pozycje = {cp("<b>zachowaj moją wersję</b><br>") + p.moja,
                                      cp("<b>zachowaj wersję z pliku</b><br>") + p.ich};
  if (p.obie) pozycje.push_back(cp("<b>zachowaj obie wersje</b>"));
  return WybierzZListy(
      &pozycje, cp("Ten sam zapis zmieniono w dwóch miejscach"),
      cp("Inny program zapisał w międzyczasie ten plik i zmienił ten sam zapis, który "
         "zmieniłeś tutaj. Którą wersję zachować?"),
      -2);
}

// Cancel stops the whole merge. With answers collected for later, a question not
// answered yet is noted and answered "mine" for now: the merge is then dropped anyway.
Wybor Zapytaj(const std::string& rodzaj, const std::string& bajtyMoje, const std::string& bajtyIch,
              const std::string& moja, const std::string& ich, bool obie) {
  PytanieScalania p{rodzaj + '\x01' + bajtyMoje + '\x01' + bajtyIch, moja, ich, obie};
  int i;
  if (OdpowiedziScalania* o = Biezace()) {
    const auto it = o->odpowiedzi.find(p.klucz);
    if (it == o->odpowiedzi.end()) {
      bool jest = false;
      for (const auto& q : o->pytania) jest = jest || q.klucz == p.klucz;
      if (!jest) o->pytania.push_back(std::move(p));
      return Wybor::Moja;
    }
    i = it->second;
  } else {
    i = ZapytajTeraz(p);
  }
  if (i < 0) throw Anulowane{};
  return i == 0 ? Wybor::Moja : i == 1 ? Wybor::Ich : Wybor::Obie;
}

std::string Usuniety() {
  return cp("(usunięty)");
}

struct Plan {
  std::vector<std::pair<tQpdList*, std::vector<TObject*>>> listy;  // new entries of my lists
  std::vector<std::pair<tQpdObject*, tQpdObject*>> wlasne;  // mine takes the other's own data
  struct Pole {
    tQpdObject* moj;
    tQpdObject* ich;
    const PoleScalania* pole;
  };
  std::vector<Pole> pola;            // mine takes the other's element
  std::vector<tQpdList*> zrodlaIch;  // inner lists of the file's records
  std::unordered_set<const TObject*> uzyte;
};

struct Wpis {
  TObject* o;
  std::string b;
};

std::vector<Wpis> Wpisy(tQpdList& l) {
  std::vector<Wpis> w;
  w.reserve(static_cast<size_t>(l.N()));
  for (int i = 0; i < l.N(); ++i) {
    TObject* o = l.Get(i);
    w.push_back({o, Bajty(o)});
  }
  return w;
}

// What one side did to the base: records kept, records added, and removals paired with
// the additions that took their place (changes).
struct Roznica {
  std::unordered_map<std::string, int> usuniete;       // base records removed, by content
  std::vector<size_t> dodane;                          // indices of the side's additions
  std::vector<std::pair<std::string, size_t>> zmiany;  // base record -> its new version
  std::vector<bool> nowy;                              // per index of the side: not from the base
};

Roznica Porownaj(const std::vector<Wpis>& b, const std::vector<Wpis>& s) {
  Roznica r;
  r.nowy.assign(s.size(), false);
  size_t p = 0;
  while (p < b.size() && p < s.size() && b[p].b == s[p].b) ++p;
  size_t k = 0;
  while (k < b.size() - p && k < s.size() - p && b[b.size() - 1 - k].b == s[s.size() - 1 - k].b)
    ++k;
  std::unordered_map<std::string, int> wStronie, wBazie;
  for (size_t i = p; i < s.size() - k; ++i) ++wStronie[s[i].b];
  for (size_t i = p; i < b.size() - k; ++i) ++wBazie[b[i].b];
  std::vector<std::string> usuniete;
  for (size_t i = p; i < b.size() - k; ++i) {
    int& ile = wStronie[b[i].b];
    if (ile > 0)
      --ile;
    else
      usuniete.push_back(b[i].b);
  }
  std::vector<size_t> dodane;
  for (size_t i = p; i < s.size() - k; ++i) {
    int& ile = wBazie[s[i].b];
    if (ile > 0) {
      --ile;
    } else {
      dodane.push_back(i);
      r.nowy[i] = true;
    }
  }
  // A removal and an addition in the same stretch of the list are one change.
  const size_t par = std::min(usuniete.size(), dodane.size());
  for (size_t i = 0; i < par; ++i) r.zmiany.emplace_back(usuniete[i], dodane[i]);
  for (size_t i = par; i < usuniete.size(); ++i) ++r.usuniete[usuniete[i]];
  r.dodane.assign(dodane.begin() + static_cast<std::ptrdiff_t>(par), dodane.end());
  return r;
}

std::vector<TObject*> ScalLista(tQpdList& lm, tQpdList* lb, tQpdList& lt, Plan& plan);

// Records told apart by content.
std::vector<TObject*> ScalTresc(tQpdList& lm, tQpdList* lb, tQpdList& lt) {
  const std::vector<Wpis> b = lb ? Wpisy(*lb) : std::vector<Wpis>();
  const std::vector<Wpis> m = Wpisy(lm), t = Wpisy(lt);
  const Roznica dm = Porownaj(b, m), dt = Porownaj(b, t);

  std::unordered_map<std::string, std::vector<TObject*>> mojeStare;
  for (size_t i = m.size(); i-- > 0;)
    if (!dm.nowy[i]) mojeStare[m[i].b].push_back(m[i].o);
  std::unordered_map<std::string, std::vector<size_t>> zmianyMoje;
  for (size_t i = dm.zmiany.size(); i-- > 0;)
    zmianyMoje[dm.zmiany[i].first].push_back(dm.zmiany[i].second);
  std::vector<bool> zmianaUzyta(m.size(), false);
  auto wezZmiane = [&](const std::string& stary) -> std::optional<size_t> {
    auto it = zmianyMoje.find(stary);
    if (it == zmianyMoje.end() || it->second.empty()) return std::nullopt;
    const size_t i = it->second.back();
    it->second.pop_back();
    zmianaUzyta[i] = true;
    return i;
  };
  std::unordered_map<std::string, int> usunieteMoje = dm.usuniete;
  std::unordered_map<size_t, std::string> zmianyIch;
  for (const auto& [stary, i] : dt.zmiany) zmianyIch[i] = stary;
  std::unordered_map<std::string, int> dodaneIch;

  std::vector<TObject*> wynik;
  for (size_t j = 0; j < t.size(); ++j) {
    if (!dt.nowy[j]) {
      // A record of the base the file still holds.
      const std::string& bajty = t[j].b;
      if (auto i = wezZmiane(bajty)) {
        wynik.push_back(m[*i].o);
      } else if (usunieteMoje[bajty] > 0) {
        --usunieteMoje[bajty];
      } else if (auto& pula = mojeStare[bajty]; !pula.empty()) {
        wynik.push_back(pula.back());
        pula.pop_back();
      } else {
        wynik.push_back(t[j].o);
      }
    } else if (auto z = zmianyIch.find(j); z != zmianyIch.end()) {
      // Changed in the file.
      if (auto i = wezZmiane(z->second)) {
        if (m[*i].b == t[j].b) {
          wynik.push_back(m[*i].o);
          continue;
        }
        switch (Zapytaj("z", m[*i].b, t[j].b, Opis(m[*i].o), Opis(t[j].o), true)) {
          case Wybor::Moja:
            wynik.push_back(m[*i].o);
            break;
          case Wybor::Ich:
            wynik.push_back(t[j].o);
            break;
          case Wybor::Obie:
            wynik.push_back(t[j].o);
            wynik.push_back(m[*i].o);
            break;
        }
      } else if (usunieteMoje[z->second] > 0) {
        --usunieteMoje[z->second];
        if (Zapytaj("u", z->second, t[j].b, Usuniety(), Opis(t[j].o), false) == Wybor::Ich)
          wynik.push_back(t[j].o);
      } else {
        wynik.push_back(t[j].o);
      }
    } else {
      ++dodaneIch[t[j].b];
      wynik.push_back(t[j].o);
    }
  }
  // My changes of records the file no longer holds.
  for (const auto& [stary, i] : dm.zmiany) {
    if (zmianaUzyta[i]) continue;
    if (Zapytaj("d", m[i].b, stary, Opis(m[i].o), Usuniety(), false) == Wybor::Moja)
      wynik.push_back(m[i].o);
  }
  // My additions; one the file got from elsewhere too is the same record.
  for (size_t i : dm.dodane) {
    if (int& ile = dodaneIch[m[i].b]; ile > 0) {
      --ile;
      continue;
    }
    wynik.push_back(m[i].o);
  }
  return wynik;
}

// The own data element by element: false when the elements do not tell the versions
// apart (the rule does not cover what differs), so the record is merged as one.
bool ScalPola(tQpdObject& m, tQpdObject& b, tQpdObject& t, const RegulaScalania& r, Plan& plan) {
  std::vector<Plan::Pole> przejete;
  std::vector<std::pair<const PoleScalania*, bool>> sporne;  // asked below
  for (const PoleScalania& p : r.pola) {
    const std::string vm = p.bajty(m), vt = p.bajty(t);
    if (vm == vt) continue;
    const std::string vb = p.bajty(b);
    if (vb == vm)
      przejete.push_back({&m, &t, &p});
    else if (vb != vt)
      sporne.emplace_back(&p, false);
  }
  if (przejete.empty() && sporne.empty()) return false;
  for (auto& [p, ich] : sporne) {
    const std::string naglowek = Opis(&m) + "<br>" + p->nazwa + ": ";
    if (Zapytaj("p" + p->nazwa, p->bajty(m), p->bajty(t), naglowek + p->tekst(m),
                naglowek + p->tekst(t), false) == Wybor::Ich)
      przejete.push_back({&m, &t, p});
  }
  plan.pola.insert(plan.pola.end(), przejete.begin(), przejete.end());
  return true;
}

// One keyed record in my version and the file's (and the base's, when it had it).
void ScalRekord(TObject* m, TObject* b, TObject* t, Plan& plan) {
  const std::string wm = WlasneBajty(m), wt = WlasneBajty(t);
  if (wm != wt) {
    const std::optional<std::string> wb = b ? std::optional(WlasneBajty(b)) : std::nullopt;
    auto* qm = dynamic_cast<tQpdObject*>(m);
    auto* qt = dynamic_cast<tQpdObject*>(t);
    auto* qb = dynamic_cast<tQpdObject*>(b);
    const RegulaScalania* r = Regula(m);
    const bool moznaPrzejac = qm && qt && r && r->przejmijWlasne && typeid(*m) == typeid(*t);
    bool ich = false;
    if (wb && *wb == wm) {
      ich = true;
    } else if (wb && *wb == wt) {
      ich = false;
    } else if (moznaPrzejac && qb && typeid(*b) == typeid(*m) && !r->pola.empty() &&
               ScalPola(*qm, *qb, *qt, *r, plan)) {
      ich = false;
    } else {
      ich = Zapytaj("r", wm, wt, Opis(m), Opis(t), false) == Wybor::Ich;
    }
    if (ich && moznaPrzejac) plan.wlasne.emplace_back(qm, qt);
  }
  const std::vector<tQpdList*> lm = ListyRekordu(m), lt = ListyRekordu(t);
  const std::vector<tQpdList*> lb = b ? ListyRekordu(b) : std::vector<tQpdList*>();
  for (size_t i = 0; i < lm.size() && i < lt.size(); ++i) {
    if (!lm[i] || !lt[i]) continue;
    tQpdList* baza = i < lb.size() ? lb[i] : nullptr;
    plan.listy.emplace_back(lm[i], ScalLista(*lm[i], baza, *lt[i], plan));
    plan.zrodlaIch.push_back(lt[i]);
  }
}

// Records with a key (and, in the same list, records without one, keyed by content).
std::vector<TObject*> ScalKlucze(tQpdList& lm, tQpdList* lb, tQpdList& lt, Plan& plan) {
  auto klucze = [](tQpdList* l) {
    std::vector<std::pair<std::string, TObject*>> w;
    if (!l) return w;
    std::unordered_map<std::string, int> ile;
    for (int i = 0; i < l->N(); ++i) {
      TObject* o = l->Get(i);
      const RegulaScalania* r = Regula(o);
      const auto* q = dynamic_cast<const tQpdObject*>(o);
      std::string k = r && r->klucz && q ? "k" + r->klucz(*q) : "t" + Bajty(o);
      // Records of one key count in order: the second of a key is the second in each.
      k += '\x01' + std::to_string(ile[k]++);
      w.emplace_back(std::move(k), o);
    }
    return w;
  };
  const auto m = klucze(&lm), b = klucze(lb), t = klucze(&lt);
  std::unordered_map<std::string, TObject*> mk(m.begin(), m.end()), bk(b.begin(), b.end());
  std::unordered_set<std::string> wPliku;

  std::vector<TObject*> wynik;
  for (const auto& [k, ot] : t) {
    wPliku.insert(k);
    TObject* om = mk.count(k) ? mk[k] : nullptr;
    TObject* ob = bk.count(k) ? bk[k] : nullptr;
    if (!om && !ob) {
      wynik.push_back(ot);
    } else if (!om) {
      // Removed here: gone, unless the file changed it meanwhile.
      const std::string bt = Bajty(ot);
      if (bt != Bajty(ob) && Zapytaj("u", k, bt, Usuniety(), Opis(ot), false) == Wybor::Ich)
        wynik.push_back(ot);
    } else {
      ScalRekord(om, ob, ot, plan);
      wynik.push_back(om);
    }
  }
  for (const auto& [k, om] : m) {
    if (wPliku.count(k)) continue;
    TObject* ob = bk.count(k) ? bk[k] : nullptr;
    // Removed in the file: gone, unless changed here meanwhile.
    if (ob) {
      const std::string bm = Bajty(om);
      if (bm == Bajty(ob) || Zapytaj("d", bm, k, Opis(om), Usuniety(), false) == Wybor::Ich)
        continue;
    }
    wynik.push_back(om);
  }
  return wynik;
}

bool MaKlucze(tQpdList* l) {
  if (!l) return false;
  for (int i = 0; i < l->N(); ++i) {
    const RegulaScalania* r = Regula(l->Get(i));
    if (r && r->klucz) return true;
  }
  return false;
}

std::vector<TObject*> ScalLista(tQpdList& lm, tQpdList* lb, tQpdList& lt, Plan& plan) {
  if (MaKlucze(&lm) || MaKlucze(lb) || MaKlucze(&lt)) return ScalKlucze(lm, lb, lt, plan);
  return ScalTresc(lm, lb, lt);
}

void Wykonaj(Plan& plan, tQpdList& ich) {
  for (const auto& [m, t] : plan.wlasne) Regula(m)->przejmijWlasne(*m, *t);
  for (const auto& p : plan.pola) p.pole->przejmij(*p.moj, *p.ich);
  for (const auto& [l, w] : plan.listy)
    for (const TObject* o : w) plan.uzyte.insert(o);
  // The file's inner lists first, then its records: a record not taken is destroyed
  // without the inner records taken from it.
  std::vector<TObject*> zIch;
  for (tQpdList* l : plan.zrodlaIch)
    for (TObject* o : l->Odbierz()) zIch.push_back(o);
  for (TObject* o : ich.Odbierz()) zIch.push_back(o);
  for (TObject* o : zIch)
    if (!plan.uzyte.count(o)) delete o;
  for (auto& [l, w] : plan.listy) {
    for (TObject* o : l->Odbierz())
      if (o && !plan.uzyte.count(o)) Porzucone().emplace_back(o);
    l->Przyjmij(std::move(w));
  }
}

struct Podstawa {
  int fd = -1;
  struct stat st {};
};

std::unordered_map<const tQpdList*, Podstawa>& Podstawy() {
  static auto* p = new std::unordered_map<const tQpdList*, Podstawa>;
  return *p;
}

bool TenSam(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

}  // namespace

namespace {

template <typename Klasa, typename Grupa>
void DodajGrupe(std::vector<PoleScalania>& pola, const std::map<std::string, std::string>& nazwy,
                const char* grupa, Grupa Klasa::*pole, size_t ile,
                std::string (*tekst)(const typename Grupa::value_type&)) {
  for (size_t i = 0; i < ile; ++i) {
    const std::string element = std::string(grupa) + "[" + std::to_string(i) + "]";
    const auto nazwa = nazwy.find(element);
    auto wartosc = [pole, i](const tQpdObject& o) -> const typename Grupa::value_type& {
      return (static_cast<const Klasa&>(o).*pole)[i];
    };
    pola.push_back({nazwa == nazwy.end() ? element : nazwa->second,
                    [wartosc](const tQpdObject& o) {
                      const auto& v = wartosc(o);
                      if constexpr (std::is_same_v<typename Grupa::value_type, std::string>)
                        return v;
                      else
                        return std::string(reinterpret_cast<const char*>(&v), sizeof v);
                    },
                    [wartosc, tekst](const tQpdObject& o) { return tekst(wartosc(o)); },
                    [pole, i](tQpdObject& cel, tQpdObject& zrodlo) {
                      (static_cast<Klasa&>(cel).*pole)[i] =
                          (static_cast<const Klasa&>(zrodlo).*pole)[i];
                    }});
  }
}

std::string TekstElementu(const std::string& v) {
  return v.empty() ? cp("(puste)") : v;
}
std::string LiczbaElementu(const int32_t& v) {
  return std::to_string(v);
}
std::string KwotaElementu(const int64_t& v) {
  return KwotaTekst(v);
}
std::string FlagaElementu(const bool& v) {
  return v ? "tak" : "nie";
}
std::string DataElementu(const double& v) {
  return v == 0 ? cp("(brak)") : DataGodzina(v);
}

template <typename Klasa>
void DodajGrupy(std::vector<PoleScalania>& pola, const std::map<std::string, std::string>& nazwy,
                const std::string& przedrostek, size_t ile, auto str, auto in, auto cur, auto bo,
                auto da) {
  DodajGrupe<Klasa>(pola, nazwy, (przedrostek + "Str").c_str(), str, ile, TekstElementu);
  DodajGrupe<Klasa>(pola, nazwy, (przedrostek + "Int").c_str(), in, ile, LiczbaElementu);
  DodajGrupe<Klasa>(pola, nazwy, (przedrostek + "Cur").c_str(), cur, ile, KwotaElementu);
  DodajGrupe<Klasa>(pola, nazwy, (przedrostek + "Bool").c_str(), bo, ile, FlagaElementu);
  DodajGrupe<Klasa>(pola, nazwy, (przedrostek + "Date").c_str(), da, ile, DataElementu);
}

}  // namespace

std::vector<PoleScalania> PolaElementow(bool mega,
                                        const std::map<std::string, std::string>& nazwy) {
  std::vector<PoleScalania> pola;
  DodajGrupy<TqpdGenericItem>(pola, nazwy, "", TqpdGenericItem::Rozmiar, &TqpdGenericItem::Str,
                              &TqpdGenericItem::Int, &TqpdGenericItem::Cur, &TqpdGenericItem::Bool,
                              &TqpdGenericItem::Date);
  if (mega)
    DodajGrupy<tQpdMegaItem>(pola, nazwy, "M", tQpdMegaItem::RozmiarM, &tQpdMegaItem::MStr,
                             &tQpdMegaItem::MInt, &tQpdMegaItem::MCur, &tQpdMegaItem::MBool,
                             &tQpdMegaItem::MDate);
  return pola;
}

void DodajReguleScalania(const std::type_info& klasa, RegulaScalania regula) {
  Reguly()[std::type_index(klasa)] = std::move(regula);
}

WynikScalania Scal(tQpdList& moja, tQpdList& podstawa, tQpdList& ich,
                   OdpowiedziScalania* odpowiedzi) {
  Plan plan;
  if (odpowiedzi) odpowiedzi->pytania.clear();
  struct Ustaw {
    explicit Ustaw(OdpowiedziScalania* o) { Biezace() = o; }
    ~Ustaw() { Biezace() = nullptr; }
  } ustaw(odpowiedzi);
  try {
    std::vector<TObject*> wynik = ScalLista(moja, &podstawa, ich, plan);
    plan.listy.emplace_back(&moja, std::move(wynik));
  } catch (const Anulowane&) {
    return WynikScalania::Anulowano;
  }
  if (odpowiedzi && !odpowiedzi->pytania.empty()) return WynikScalania::Pytania;
  if (odpowiedzi && odpowiedzi->bezUsuwaniaZListami)
    for (const auto& [l, w] : plan.listy) {
      const std::unordered_set<const TObject*> zostaja(w.begin(), w.end());
      for (int i = 0; i < l->N(); ++i)
        if (!zostaja.count(l->Get(i)) && !ListyRekordu(l->Get(i)).empty())
          return WynikScalania::Pytania;
    }
  Porzucone().clear();
  Wykonaj(plan, ich);
  return WynikScalania::Scalono;
}

bool ZadajPytania(OdpowiedziScalania& odpowiedzi) {
  for (const PytanieScalania& p : odpowiedzi.pytania) {
    const int i = ZapytajTeraz(p);
    if (i < 0) return false;
    odpowiedzi.odpowiedzi[p.klucz] = i;
  }
  odpowiedzi.pytania.clear();
  return true;
}

void ZapamietajPodstawe(const tQpdList* lista, int deskryptor) {
  if (deskryptor < 0) return;
  Podstawa p;
  p.fd = deskryptor;
  if (::fstat(deskryptor, &p.st) != 0) {
    ::close(deskryptor);
    ZapomnijPodstawe(lista);
    return;
  }
  auto [it, nowa] = Podstawy().try_emplace(lista, p);
  if (!nowa) {
    ::close(it->second.fd);
    it->second = p;
  }
}

void ZapomnijPodstawe(const tQpdList* lista) {
  const auto it = Podstawy().find(lista);
  if (it == Podstawy().end()) return;
  ::close(it->second.fd);
  Podstawy().erase(it);
}

bool MaPodstawe(const tQpdList* lista) {
  return Podstawy().count(lista) != 0;
}

bool PlikToPodstawa(const tQpdList* lista, const std::filesystem::path& sciezka) {
  const auto it = Podstawy().find(lista);
  struct stat st {};
  return it != Podstawy().end() && ::stat(sciezka.c_str(), &st) == 0 && TenSam(st, it->second.st);
}

std::optional<std::string> BajtyPodstawy(const tQpdList* lista) {
  const auto it = Podstawy().find(lista);
  if (it == Podstawy().end()) return std::nullopt;
  struct stat st {};
  if (::fstat(it->second.fd, &st) != 0 || !TenSam(st, it->second.st)) return std::nullopt;
  std::string bajty(static_cast<size_t>(st.st_size), '\0');
  size_t przeczytano = 0;
  while (przeczytano < bajty.size()) {
    const ssize_t r = ::pread(it->second.fd, bajty.data() + przeczytano, bajty.size() - przeczytano,
                              static_cast<off_t>(przeczytano));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return std::nullopt;
    przeczytano += static_cast<size_t>(r);
  }
  return bajty;
}

}  // namespace drogowid
