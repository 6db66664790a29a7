#include "vehicles/ImportFaktur.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "maintenance/ArchiwumZip.h"
#include "store/Foldery.h"
#include "store/QpdItem.h"
#include "store/QpdList.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/Samochod.h"

namespace drogowid {
namespace {

bool Alnum(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u >= 0x80 || std::isalnum(u);
}

// How many characters of `tekst` from `od` spell `numer` (spaces and hyphens inside
// skipped), ending at a word boundary; 0 when they do not.
size_t Dopasuj(const std::string& tekst, size_t od, const std::string& numer) {
  size_t i = od, j = 0;
  while (j < numer.size() && i < tekst.size()) {
    if (WielkaLitera(tekst[i]) == numer[j]) {
      ++i, ++j;
    } else if (j > 0 && (tekst[i] == ' ' || tekst[i] == '-')) {
      ++i;
    } else {
      return 0;
    }
  }
  if (j < numer.size() || (i < tekst.size() && Alnum(tekst[i]))) return 0;
  return i - od;
}

int64_t ZaokraglijGrosze(long double jednostki) {
  // Commercial rounding to grosze (halves away from zero), in 1/10000 zł.
  const long double grosze = std::round(jednostki / 100.0L);
  return static_cast<int64_t>(grosze) * 100;
}

std::string PozaZakresem(int64_t kwota) {
  return cp("kwota ") + KwotaTekst(kwota) + cp(" poza zakresem kosztu samochodu (do ") +
         KwotaTekst(kMaksKwotaKosztuZFaktury) + ")";
}

// `kwota` (1/10000 of the currency) at `kurs` (1/1000000) in 1/10000 zł; beyond a car's
// cost raises Wyjatek.
int64_t PrzeliczKurs(int64_t kwota, int64_t kurs) {
  const long double zl = static_cast<long double>(kwota) * kurs / 1000000.0L;
  if (!(std::fabs(zl) <= static_cast<long double>(kMaksKwotaKosztuZFaktury)))
    throw Wyjatek(cp("kwota po przeliczeniu po kursie poza zakresem kosztu samochodu (do ") +
                  KwotaTekst(kMaksKwotaKosztuZFaktury) + ")");
  return ZaokraglijGrosze(zl);
}

void Dodaj(int64_t& suma, int64_t kwota) {
  if (__builtin_add_overflow(suma, kwota, &suma))
    throw Wyjatek(cp("suma kwot wierszy faktury poza zakresem"));
}

std::string KwotaWaluty(int64_t kwota, const std::string& waluta) {
  return Formatuj(cp("%.2n "), Kwota{kwota}) + (waluta == "PLN" ? cp("zł") : waluta);
}

// An invoice as duplicates are found: the seller's NIP and the number without letter case
// or spaces ("fv/2026/1" is "FV / 2026 / 1").
std::string KluczFaktury(const std::string& nip, const std::string& numer) {
  std::string k = nip + '\n';
  for (char c : WielkieLitery(numer))
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != '\xA0') k += c;
  return k;
}

struct KwotyWiersza {
  int64_t netto = 0, vat = 0, brutto = 0;
};

// A line's net, VAT and gross in its currency; a line "before" a correction counts
// against it.
KwotyWiersza KwotyLinii(const WierszFaktury& w) {
  KwotyWiersza k;
  const int procent = ProcentStawki(w.stawka).value_or(0);
  if (w.netto) {
    k.netto = *w.netto;
    k.vat = w.vat ? *w.vat : ZaokraglijGrosze(static_cast<long double>(k.netto) * procent / 100);
    k.brutto = k.netto + k.vat;
  } else if (w.brutto) {
    k.brutto = *w.brutto;
    k.vat = w.vat
                ? *w.vat
                : ZaokraglijGrosze(static_cast<long double>(k.brutto) * procent / (100 + procent));
    k.netto = k.brutto - k.vat;
  }
  if (w.stanPrzed) k = {-k.netto, -k.vat, -k.brutto};
  return k;
}

// The invoice's exchange rate: KursWalutyZ, else the one rate all its priced lines give.
std::optional<int64_t> KursFaktury(const FakturaKsef& f) {
  if (f.kurs) return f.kurs;
  std::optional<int64_t> kurs;
  for (const auto& w : f.wiersze) {
    if (!w.netto && !w.brutto) continue;
    if (!w.kurs || (kurs && *kurs != *w.kurs)) return std::nullopt;
    kurs = w.kurs;
  }
  return kurs;
}

std::string Lista(const std::vector<TSamochod*>& s) {
  std::string t;
  for (const TSamochod* x : s) t += (t.empty() ? "" : ", ") + x->MStr[1];
  return t;
}

std::string Cyfry(const std::string& t) {
  std::string w;
  for (char c : t)
    if (c >= '0' && c <= '9') w += c;
  return w;
}

bool KonczySie(const std::string& t, const char* koniec) {
  const size_t n = std::strlen(koniec);
  return t.size() >= n && TenSamTekst(std::string_view(t).substr(t.size() - n), koniec);
}

void DodajRaz(std::vector<TSamochod*>& lista, TSamochod* s) {
  if (std::find(lista.begin(), lista.end(), s) == lista.end()) lista.push_back(s);
}

}  // namespace

RodzajKosztu ZgadnijRodzajKosztu(const std::string& nazwa) {
  // Words as they stand: lower case, each padded with spaces so "on" is no part of "opon".
  std::string t = " ";
  for (char c : MaleLitery(nazwa)) t += Alnum(c) ? c : ' ';
  t += " ";
  auto jest = [&](std::initializer_list<const char*> slowa) {
    for (const char* s : slowa)
      if (t.find(cp(s)) != std::string::npos) return true;
    return false;
  };
  if (jest({"leasing", " rata ", " czynsz "})) return RodzajKosztu::Leasing;
  if (jest({" ac ", "autocasco", " gap "})) return RodzajKosztu::UbezpieczenieAC;
  if (jest({" nnw ", "assistance", "następstw"})) return RodzajKosztu::UbezpieczenieNNW;
  if (jest({"ubezpiecz", " oc ", "polis", "składk"})) return RodzajKosztu::UbezpieczenieOC;
  if (jest({"olej napęd", "napędow", "benzyn", "paliw", " on ", " pb", " lpg ", "diesel", "adblue",
            " e95", "etylin", "tankow", "ładowanie", "verva", " gaz "}))
    return RodzajKosztu::Paliwo;
  if (jest({"serwis",   "napraw", "przegląd", "wymian",     " opon",      "olej silnik",
            "filtr",    "klock",  "części",   "robocizn",   "diagnost",   "geometri",
            "wulkaniz", "myjni",  "mycie",    "akumulator", "wycieraczk", "żarówk",
            "płyn",     "hamul",  "sprzęgł",  "rozrząd",    "klimatyzac"}))
    return RodzajKosztu::Serwis;
  return RodzajKosztu::Inny;
}

std::string OpisStanu(const FakturaDoImportu& f) {
  switch (f.stan) {
    case StanFaktury::DoDodania:
    case StanFaktury::Dodana:
      return "dodano";
    case StanFaktury::Duplikat:
      return "duplikat";
    case StanFaktury::BrakSamochodu:
      return "brak samochodu";
    case StanFaktury::Odrzucona:
      break;
  }
  return "odrzucono: " + f.powod;
}

std::vector<std::string> NipyFirmy(tQpdList& uzytkownicy) {
  std::vector<std::string> nipy;
  for (int i = 0; i < uzytkownicy.Count(); ++i)
    if (auto* u = dynamic_cast<tQpdItem*>(uzytkownicy.ObjectAt(i))) {
      const std::string nip = Cyfry(u->Dane.NIP);
      if (nip.size() == 10 && std::find(nipy.begin(), nipy.end(), nip) == nipy.end())
        nipy.push_back(nip);
    }
  return nipy;
}

std::vector<TSamochod*> SamochodyWTekscie(const std::string& tekst,
                                          const std::vector<TSamochod*>& samochody) {
  std::vector<TSamochod*> wynik;
  for (size_t i = 0; i < tekst.size(); ++i) {
    if (!Alnum(tekst[i]) || (i > 0 && Alnum(tekst[i - 1]))) continue;
    // The longest number that starts here wins ("WA1234 5" is WA12345, not WA1234).
    size_t najdluzszy = 0;
    std::vector<TSamochod*> tu;
    for (TSamochod* s : samochody) {
      const std::string n = KluczNumeruRejestracyjnego(s->MStr[1]);
      if (n.size() < 3) continue;
      const size_t d = Dopasuj(tekst, i, n);
      if (d == 0 || d < najdluzszy) continue;
      if (d > najdluzszy) tu.clear();
      najdluzszy = d;
      tu.push_back(s);
    }
    for (TSamochod* s : tu) DodajRaz(wynik, s);
  }
  return wynik;
}

ImportFaktur::ImportFaktur(tQpdList& samochody, std::vector<std::string> nipyFirmy,
                           TSamochod* domyslny)
    : samochody_(SamochodyListy(samochody)),
      nipyFirmy_(std::move(nipyFirmy)),
      domyslny_(domyslny) {}

void ImportFaktur::DodajPlik(const std::string& nazwa, std::string_view bajty) {
  Dolacz(nazwa, bajty);
  Przelicz();
}

void ImportFaktur::DodajSciezke(const std::string& sciezka) {
  DolaczSciezke(sciezka);
  Przelicz();
}

// Read only: the invoices are judged once, after a whole folder or archive is in.
void ImportFaktur::Dolacz(const std::string& nazwa, std::string_view bajty) {
  FakturaDoImportu f;
  f.plik = nazwa;
  f.przeczytana = true;
  try {
    f.faktura = CzytajFakture(bajty);
  } catch (const Wyjatek& e) {
    f.powod = e.what();
  }
  faktury_.push_back(std::move(f));
}

void ImportFaktur::DolaczSciezke(const std::string& sciezka) {
  auto nieczytelna = [&](const std::string& plik, const std::string& powod) {
    FakturaDoImportu f;
    f.plik = plik;
    f.powod = powod;
    faktury_.push_back(std::move(f));
  };
  const std::filesystem::path p = DoSystemuPlikow(sciezka);
  std::error_code blad;
  if (std::filesystem::is_directory(p, blad)) {
    std::vector<std::string> pliki;
    for (const auto& wpis : std::filesystem::directory_iterator(p, blad)) {
      const std::string nazwa = ZSystemuPlikow(wpis.path());
      if (wpis.is_regular_file(blad) && (KonczySie(nazwa, ".xml") || KonczySie(nazwa, ".zip")))
        pliki.push_back(nazwa);
    }
    std::sort(pliki.begin(), pliki.end());
    if (pliki.empty()) nieczytelna(sciezka, cp("w folderze nie ma plików .xml ani .zip"));
    for (const auto& plik : pliki) DolaczSciezke(plik);
    return;
  }
  if (!std::filesystem::is_regular_file(p, blad)) {
    nieczytelna(sciezka, cp("nie ma takiego pliku ani folderu"));
    return;
  }
  if (KonczySie(sciezka, ".zip")) {
    try {
      const auto czlonkowie = CzytajZip(sciezka, ".xml", LimityZip{kMaksRozmiarFaktury});
      if (czlonkowie.empty()) nieczytelna(sciezka, cp("w archiwum nie ma plików .xml"));
      for (const auto& c : czlonkowie) {
        if (c.blad.empty()) {
          Dolacz(sciezka + ":" + c.nazwa, c.bajty);
        } else {
          FakturaDoImportu f;
          f.plik = sciezka + ":" + c.nazwa;
          f.przeczytana = true;  // the archive was read; this member is refused
          f.powod = c.blad;
          faktury_.push_back(std::move(f));
        }
      }
    } catch (const Wyjatek& e) {
      nieczytelna(sciezka, e.what());
    }
    return;
  }
  const int64_t rozmiar = FileSizeOf(sciezka);
  if (rozmiar > static_cast<int64_t>(kMaksRozmiarFaktury)) {
    FakturaDoImportu f;
    f.plik = sciezka;
    f.przeczytana = true;
    f.powod = cp("plik większy niż ") + SizeText(static_cast<int64_t>(kMaksRozmiarFaktury));
    faktury_.push_back(std::move(f));
    return;
  }
  const auto bajty = CzytajPlikJesliJest(sciezka);
  if (!bajty) {
    nieczytelna(sciezka, cp("nie mogę odczytać pliku"));
    return;
  }
  Dolacz(sciezka, *bajty);
}

void ImportFaktur::WybierzSamochod(size_t i, TSamochod* samochod) {
  faktury_.at(i).wybranySamochod = samochod;
  Przelicz();
}

void ImportFaktur::WybierzRodzaj(size_t i, RodzajKosztu rodzaj) {
  faktury_.at(i).wybranyRodzaj = rodzaj;
  Przelicz();
}

void ImportFaktur::Zaznacz(size_t i, bool zaznaczona) {
  faktury_.at(i).zaznaczona = zaznaczona;
  Przelicz();
}

ImportFaktur::Liczby ImportFaktur::Policz() const {
  Liczby l;
  for (const auto& f : faktury_) {
    switch (f.stan) {
      case StanFaktury::DoDodania:
        ++l.doDodania;
        break;
      case StanFaktury::Dodana:
        ++l.dodane;
        break;
      case StanFaktury::Duplikat:
        ++l.duplikaty;
        break;
      case StanFaktury::BrakSamochodu:
        ++l.bezSamochodu;
        break;
      case StanFaktury::Odrzucona:
        ++l.odrzucone;
        break;
    }
  }
  return l;
}

// The cars that hold a cost of this invoice: already stored, or to be added by another
// invoice of this import (not `bez`).
std::vector<TSamochod*> ImportFaktur::SamochodyKosztu(const std::string& nip,
                                                      const std::string& numer, size_t bez) const {
  const std::string klucz = KluczFaktury(nip, numer);
  std::vector<TSamochod*> wynik;
  if (const auto it = zapisane_.find(klucz); it != zapisane_.end()) wynik = it->second;
  if (const auto it = wImporcie_.find(klucz); it != wImporcie_.end())
    for (size_t j : it->second) {
      const auto& f = faktury_[j];
      if (j == bez || f.stan != StanFaktury::DoDodania || !f.zaznaczona) continue;
      for (const auto& k : f.koszty) DodajRaz(wynik, k.samochod);
    }
  return wynik;
}

// The stored costs' invoices and this import's, indexed once by their key, so judging N
// invoices against C stored costs costs O((N + C) log (N + C)).
void ImportFaktur::Przelicz() {
  zapisane_.clear();
  for (TSamochod* s : samochody_)
    for (int k = 0; s->Koszty && k < s->Koszty->N(); ++k)
      if (auto* koszt = dynamic_cast<TKosztSamochodu*>(s->Koszty->ObjectAt(k)))
        if (!koszt->Str[kElementNumeruFaktury].empty())
          DodajRaz(zapisane_[KluczFaktury(koszt->Str[kElementNipSprzedawcy],
                                          koszt->Str[kElementNumeruFaktury])],
                   s);
  wImporcie_.clear();
  for (size_t i = 0; i < faktury_.size(); ++i)
    if (faktury_[i].faktura)
      wImporcie_[KluczFaktury(faktury_[i].faktura->nipSprzedawcy, faktury_[i].faktura->numer)]
          .push_back(i);
  for (size_t i = 0; i < faktury_.size(); ++i)
    if (faktury_[i].stan != StanFaktury::Dodana) Ocen(i);
}

void ImportFaktur::Ocen(size_t i) {
  FakturaDoImportu& e = faktury_[i];
  e.koszty.clear();
  e.powiazana = false;
  if (!e.faktura) {
    e.stan = StanFaktury::Odrzucona;
    return;
  }
  const FakturaKsef& f = *e.faktura;
  e.powod.clear();
  auto odrzuc = [&](const std::string& powod) {
    e.stan = StanFaktury::Odrzucona;
    e.powod = powod;
  };

  // Imported before, or earlier in this import: skipped.
  const std::string klucz = KluczFaktury(f.nipSprzedawcy, f.numer);
  bool wczesniej = false;
  if (const auto it = wImporcie_.find(klucz); it != wImporcie_.end())
    for (size_t j : it->second) {
      if (j >= i) break;
      const auto& g = faktury_[j];
      wczesniej =
          (g.stan == StanFaktury::DoDodania || g.stan == StanFaktury::Dodana) && g.zaznaczona;
      if (wczesniej) break;
    }
  if (wczesniej || zapisane_.count(klucz)) {
    e.stan = StanFaktury::Duplikat;
    e.powod = wczesniej ? cp("ta sama faktura jest już w tym imporcie")
                        : cp("ta faktura została już zaimportowana");
    return;
  }

  if (nipyFirmy_.empty()) return odrzuc(cp("w bazie użytkowników nie ma NIP-u firmy"));
  if (f.nipNabywcy.empty())
    return odrzuc(cp("nabywca bez polskiego NIP-u (") +
                  (f.inneIdNabywcy.empty() ? cp("brak identyfikatora") : f.inneIdNabywcy) +
                  cp(") nie jest firmą z bazy użytkowników"));
  if (std::find(nipyFirmy_.begin(), nipyFirmy_.end(), f.nipNabywcy) == nipyFirmy_.end())
    return odrzuc(cp("nabywca o NIP ") + f.nipNabywcy + cp(" nie jest firmą z bazy użytkowników"));

  try {
    OcenKwoty(i);
  } catch (const Wyjatek& blad) {
    e.koszty.clear();
    odrzuc(blad.what());
  }
}

// The figures, the cars and the costs of a readable invoice of the firm that is no
// duplicate. A figure that cannot be true raises Wyjatek: that invoice alone is refused.
void ImportFaktur::OcenKwoty(size_t i) {
  FakturaDoImportu& e = faktury_[i];
  const FakturaKsef& f = *e.faktura;
  auto odrzuc = [&](const std::string& powod) {
    e.stan = StanFaktury::Odrzucona;
    e.powod = powod;
  };

  // The totals first: the reader bounded each amount, so these sums cannot overflow.
  if (!f.Korekta() && (f.netto < 0 || f.vat < 0 || f.brutto < 0))
    return odrzuc(cp("ujemne kwoty na fakturze, która nie jest korektą"));
  if (f.netto + f.vat != f.brutto)
    return odrzuc(cp("kwota brutto ") + KwotaWaluty(f.brutto, f.waluta) +
                  cp(" (P_15) nie jest sumą netto ") + KwotaWaluty(f.netto, f.waluta) + " i VAT " +
                  KwotaWaluty(f.vat, f.waluta));

  // The figures in zloty.
  std::optional<int64_t> kurs;
  KwotyWiersza razem{f.netto, f.vat, f.brutto};
  if (f.waluta != "PLN") {
    kurs = KursFaktury(f);
    if (!kurs)
      return odrzuc(cp("faktura w walucie ") + f.waluta +
                    cp(" bez kwot w złotych (brak kursu waluty)"));
    razem.netto = PrzeliczKurs(f.netto, *kurs);
    razem.vat = f.vatWZlotych ? *f.vatWZlotych : PrzeliczKurs(f.vat, *kurs);
    razem.brutto = razem.netto + razem.vat;
  }
  for (int64_t x : {razem.netto, razem.vat, razem.brutto})
    if (std::llabs(x) > kMaksKwotaKosztuZFaktury) return odrzuc(PozaZakresem(x));

  // Which car each line names; which cars the invoice names as a whole.
  std::vector<TSamochod*> calej;
  for (const auto& o : f.opisy)
    if (o.wiersz == 0)
      for (TSamochod* s : SamochodyWTekscie(o.klucz + " " + o.wartosc, samochody_))
        DodajRaz(calej, s);
  for (const auto& s : f.stopka)
    for (TSamochod* x : SamochodyWTekscie(s, samochody_)) DodajRaz(calej, x);
  std::vector<std::vector<TSamochod*>> linii(f.wiersze.size());
  std::vector<TSamochod*> wszystkie = calej;
  bool liniaWskazuje = false;
  for (size_t l = 0; l < f.wiersze.size(); ++l) {
    const auto& w = f.wiersze[l];
    for (TSamochod* s : SamochodyWTekscie(w.nazwa + " " + w.indeks, samochody_))
      DodajRaz(linii[l], s);
    for (const auto& o : f.opisy)
      if (o.wiersz != 0 && o.wiersz == w.numer)
        for (TSamochod* s : SamochodyWTekscie(o.klucz + " " + o.wartosc, samochody_))
          DodajRaz(linii[l], s);
    for (TSamochod* s : linii[l]) DodajRaz(wszystkie, s);
    liniaWskazuje |= !linii[l].empty();
  }

  // A correction that names no car goes to the car of the corrected invoice's cost.
  std::vector<TSamochod*> korygowanej;
  if (f.Korekta() && !f.korygowane.empty()) {
    korygowanej = SamochodyKosztu(f.nipSprzedawcy, f.korygowane.front().numer, i);
    e.powiazana = !korygowanej.empty();
  }

  // car -> its lines (empty: the whole invoice)
  std::vector<std::pair<TSamochod*, std::vector<size_t>>> podzial;
  auto calosc = [&](TSamochod* s) { podzial = {{s, {}}}; };
  if (e.wybranySamochod) {
    calosc(e.wybranySamochod);
  } else if (wszystkie.size() == 1) {
    calosc(wszystkie.front());
  } else if (wszystkie.empty()) {
    if (korygowanej.size() == 1)
      calosc(korygowanej.front());
    else if (domyslny_)
      calosc(domyslny_);
  } else if (liniaWskazuje) {
    // Split by the lines; a line that names no car goes to the one the invoice names
    // as a whole, else to the default car.
    TSamochod* reszta = calej.size() == 1 ? calej.front() : domyslny_;
    std::string nierozdzielone;
    for (size_t l = 0; l < f.wiersze.size(); ++l) {
      TSamochod* s = linii[l].size() == 1 ? linii[l].front() : reszta;
      if (!s) {
        nierozdzielone += (nierozdzielone.empty() ? "" : ", ") + std::to_string(f.wiersze[l].numer);
        continue;
      }
      auto it = std::find_if(podzial.begin(), podzial.end(), [&](auto& p) { return p.first == s; });
      if (it == podzial.end()) podzial.push_back({s, {}}), it = podzial.end() - 1;
      it->second.push_back(l);
    }
    if (!nierozdzielone.empty()) {
      podzial.clear();
      e.powod = cp("faktura wskazuje kilka samochodów (") + Lista(wszystkie) + cp("), a wiersze ") +
                nierozdzielone + cp(" żadnego albo kilka naraz");
    }
  } else {
    e.powod = cp("faktura wskazuje kilka samochodów (") + Lista(wszystkie) +
              cp("), a jej wiersze żadnego");
  }
  if (podzial.empty()) {
    e.stan = StanFaktury::BrakSamochodu;
    if (e.powod.empty())
      e.powod = korygowanej.size() > 1
                    ? cp("faktura korygowana była podzielona na kilka samochodów")
                    : cp("faktura nie wskazuje samochodu z wykazu");
    return;
  }
  // Split by its lines only when they add up to its totals, to a grosz a line.
  if (podzial.size() > 1) {
    KwotyWiersza linie;
    for (const auto& w : f.wiersze) {
      const KwotyWiersza kw = KwotyLinii(w);
      Dodaj(linie.netto, kw.netto);
      Dodaj(linie.vat, kw.vat);
    }
    const int64_t tolerancja = 100 * static_cast<int64_t>(f.wiersze.size());
    if (std::llabs(linie.netto - f.netto) > tolerancja ||
        std::llabs(linie.vat - f.vat) > tolerancja)
      return odrzuc(cp("wiersze faktury (netto ") + KwotaWaluty(linie.netto, f.waluta) + ", VAT " +
                    KwotaWaluty(linie.vat, f.waluta) + cp(") nie sumują się do jej kwot (netto ") +
                    KwotaWaluty(f.netto, f.waluta) + ", VAT " + KwotaWaluty(f.vat, f.waluta) +
                    cp("), więc nie można jej podzielić między samochody"));
  }

  // The costs: the whole invoice to one car, or the lines' figures with the rounding
  // remainder given to the last car so the parts add up to the invoice's totals.
  KwotyWiersza rozdzielone;
  for (size_t p = 0; p < podzial.size(); ++p) {
    KosztZFaktury k;
    k.data = f.dataWystawienia;
    k.nipSprzedawcy = f.nipSprzedawcy;
    k.nazwaSprzedawcy = f.nazwaSprzedawcy;
    k.numer = f.numer;
    k.samochod = podzial[p].first;
    if (f.Korekta() && !f.korygowane.empty()) k.numerKorygowanej = f.korygowane.front().numer;
    const bool calaFaktura = podzial.size() == 1;
    std::vector<size_t> linie = podzial[p].second;
    if (calaFaktura) {
      linie.clear();
      for (size_t l = 0; l < f.wiersze.size(); ++l) linie.push_back(l);
    }
    std::map<RodzajKosztu, int64_t> wagi;
    KwotyWiersza suma;
    for (size_t l : linie) {
      const auto& w = f.wiersze[l];
      KwotyWiersza kw = KwotyLinii(w);
      if (kurs) {
        const int64_t kl = w.kurs.value_or(*kurs);
        kw = {PrzeliczKurs(kw.netto, kl), PrzeliczKurs(kw.vat, kl), 0};
        kw.brutto = kw.netto + kw.vat;
      }
      Dodaj(suma.netto, kw.netto), Dodaj(suma.vat, kw.vat), Dodaj(suma.brutto, kw.brutto);
      if (!calaFaktura) k.wiersze.push_back(w.numer);
      if (!w.nazwa.empty() &&
          std::find(k.pozycje.begin(), k.pozycje.end(), w.nazwa) == k.pozycje.end())
        k.pozycje.push_back(w.nazwa);
      wagi[ZgadnijRodzajKosztu(w.nazwa)] += std::llabs(kw.netto) + 1;
    }
    if (calaFaktura) {
      suma = razem;
    } else if (p + 1 == podzial.size()) {
      suma = {razem.netto - rozdzielone.netto, razem.vat - rozdzielone.vat,
              razem.brutto - rozdzielone.brutto};
    }
    rozdzielone.netto += suma.netto, rozdzielone.vat += suma.vat, rozdzielone.brutto += suma.brutto;
    k.netto = suma.netto, k.vat = suma.vat, k.brutto = suma.brutto;
    // The kind that holds the most of the cost's value; any named kind before "other".
    k.rodzaj = RodzajKosztu::Inny;
    int64_t najwiecej = 0;
    for (const auto& [r, waga] : wagi)
      if (r != RodzajKosztu::Inny && waga > najwiecej) k.rodzaj = r, najwiecej = waga;
    if (e.wybranyRodzaj) k.rodzaj = *e.wybranyRodzaj;
    for (int64_t x : {k.netto, k.vat, k.brutto})
      if (std::llabs(x) > kMaksKwotaKosztuZFaktury) {
        e.koszty.clear();
        return odrzuc(PozaZakresem(x));
      }
    // What the save would refuse is refused here, for this invoice alone.
    KosztZFakturyNaRekord(k);
    e.koszty.push_back(std::move(k));
  }
  e.stan = StanFaktury::DoDodania;
  if (f.waluta != "PLN") e.powod = cp("przeliczono z ") + f.waluta + cp(" po kursie faktury");
  if (f.Korekta() && !f.korygowane.empty() && !e.powiazana)
    e.powod = cp("faktura korygowana ") + f.korygowane.front().numer + cp(" nie była importowana");
}

int ImportFaktur::Zapisz(const std::function<bool()>& zapisz) {
  // Room on every list first, so nothing is added when one of them is full.
  std::map<TSamochod*, int> ile;
  for (const auto& f : faktury_)
    if (f.stan == StanFaktury::DoDodania && f.zaznaczona)
      for (const auto& k : f.koszty) ++ile[k.samochod];
  for (const auto& [s, n] : ile) {
    if (s->Koszty->N() + n > 32767)
      throw Wyjatek(cp("Lista kosztów samochodu ") + s->MStr[1] +
                    cp(" nie pomieści tylu kosztów."));
  }
  std::vector<std::pair<tQpdList*, TObject*>> dodane;
  auto cofnij = [&] {
    for (auto it = dodane.rbegin(); it != dodane.rend(); ++it) {
      const int poz = it->first->IndexOf(it->second);
      if (poz >= 0) it->first->Delete(poz);
    }
  };
  try {
    for (const auto& f : faktury_)
      if (f.stan == StanFaktury::DoDodania && f.zaznaczona)
        for (const auto& k : f.koszty) {
          auto rekord = KosztZFakturyNaRekord(k);
          TObject* r = rekord.get();
          k.samochod->Koszty->Add(std::move(rekord));
          dodane.push_back({k.samochod->Koszty.get(), r});
        }
    if (!zapisz()) throw Wyjatek(cp("Nie udało się zapisać kosztów; nic nie zostało dodane."));
  } catch (...) {
    cofnij();
    throw;
  }
  int n = 0;
  for (auto& f : faktury_)
    if (f.stan == StanFaktury::DoDodania && f.zaznaczona) f.stan = StanFaktury::Dodana, ++n;
  return n;
}

TSamochod* SamochodKosztow(tQpdList& samochody, const tQpdList* koszty) {
  for (TSamochod* s : SamochodyListy(samochody))
    if (koszty && s->Koszty.get() == koszty) return s;
  return nullptr;
}

std::unique_ptr<TKosztSamochodu> KosztZFakturyNaRekord(const KosztZFaktury& k) {
  auto r = std::make_unique<TKosztSamochodu>();
  std::string nazwa;
  for (const auto& p : k.pozycje) nazwa += (nazwa.empty() ? "" : ", ") + p;
  if (nazwa.empty()) nazwa = k.nazwaSprzedawcy;
  if (nazwa.size() > 250) nazwa = nazwa.substr(0, 247) + "...";
  r->Str[1] = nazwa;
  std::string komentarz = (k.numerKorygowanej.empty()
                               ? cp("Faktura ")
                               : cp("Korekta faktury ") + k.numerKorygowanej + cp(": faktura ")) +
                          k.numer + " z " + DataKrotko(k.data) + "\r\n" + k.nazwaSprzedawcy +
                          ", NIP " + k.nipSprzedawcy + "\r\n" + cp("netto ") + KwotaTekst(k.netto) +
                          ", VAT " + KwotaTekst(k.vat) + ", brutto " + KwotaTekst(k.brutto) + ", " +
                          NazwaRodzajuKosztu(k.rodzaj);
  if (!k.wiersze.empty()) {
    komentarz += cp("\r\nczęść faktury: wiersze");
    for (size_t i = 0; i < k.wiersze.size(); ++i)
      komentarz += (i ? ", " : " ") + std::to_string(k.wiersze[i]);
  }
  r->Str[2] = komentarz;
  r->Str[6] = cp("Faktura ") + k.numer;
  r->Str[kElementNipSprzedawcy] = k.nipSprzedawcy;
  r->Str[kElementNumeruFaktury] = k.numer;
  r->Str[kElementFakturyKorygowanej] = k.numerKorygowanej;
  r->Cur[1] = k.brutto;
  r->Date[1] = k.data;
  ZapiszDanePodatkoweKosztu(*r, k.netto, k.vat, k.rodzaj);
  return r;
}

void ZapiszDanePodatkoweKosztu(TKosztSamochodu& koszt, int64_t netto, int64_t vat,
                               RodzajKosztu rodzaj) {
  UstawNettoIVatKosztu(koszt, netto, vat, rodzaj);
}

}  // namespace drogowid
