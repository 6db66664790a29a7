#include "base/Dialogi.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"

namespace drogowid {
namespace {

std::string& Tytul() {
  static std::string tytul = "Drogowid";
  return tytul;
}

bool minalCzas = false;
std::string biezacyKlucz = "-";
std::string ostatnioWyszukany;
std::string ostatnioWybrany;

PamiecDialogow& Pamiec() {
  static PamiecDialogow pamiec;
  return pamiec;
}

// Splits a message at its first CR into the text and the detail after CR LF.
void Podziel(const std::string& komunikat, std::string& tekst, std::string& szczegoly) {
  const auto cr = komunikat.find('\r');
  if (cr == std::string::npos) {
    tekst = Przyciety(komunikat);
    szczegoly.clear();
    return;
  }
  tekst = Przyciety(komunikat.substr(0, cr));
  size_t reszta = cr + 1;
  if (reszta < komunikat.size() && komunikat[reszta] == '\n') ++reszta;
  szczegoly = Przyciety(komunikat.substr(reszta));
}

// Leading "!", then "*", then "%" go, each only while two characters are left.
std::string BezZnacznikow(std::string s) {
  for (const char znak : {'!', '*', '%'})
    while (s.size() >= 2 && s[0] == znak) s.erase(0, 1);
  return s;
}

bool Ma(const std::string& s, char c) {
  return s.find(c) != std::string::npos;
}
bool ZaczynaOd(const std::string& s, char c) {
  return !s.empty() && s[0] == c;
}

// A lost message is not lost: one line per message, kept where the shell says.
void ZapiszStracony(const ZadanieKomunikatu& z) {
  if (Pamiec().zapiszStracony) Pamiec().zapiszStracony(z.tytul + ": " + z.tresc + "\r\n");
}

}  // namespace

void UstawPamiecDialogow(PamiecDialogow pamiec) {
  Pamiec() = std::move(pamiec);
}

const std::string& TytulAplikacji() {
  return Tytul();
}
void UstawTytulAplikacji(const std::string& tytul) {
  Tytul() = tytul;
}

WynikDialogu PokazKomunikat(const std::string& tytul, const std::string& tekst,
                            const std::string& szczegoly, const std::string& info,
                            const std::string& klucz, bool mozliwyDoUkrycia, int sekundy,
                            bool destrukcyjny) {
  minalCzas = false;
  biezacyKlucz = mozliwyDoUkrycia ? klucz : "-";
  if (sekundy == 0) return WynikDialogu::OK;
  if (mozliwyDoUkrycia && Pamiec().czyNiePokazuj && Pamiec().czyNiePokazuj(klucz))
    return WynikDialogu::OK;

  ZadanieKomunikatu z;
  // The icon comes from the texts as given, before their markers go. One icon only, the
  // gravest: an error, a warning, a question, an information.
  z.ikonaStop = ZaczynaOd(tytul, '%') || ZaczynaOd(tekst, '%');
  z.ikonaWykrzyknik = !z.ikonaStop && (Ma(tytul, '!') || Ma(tekst, '!'));
  z.ikonaPytanie = !z.ikonaStop && !z.ikonaWykrzyknik && (Ma(tytul, '?') || Ma(tekst, '?'));
  z.ikonaInfo = !z.ikonaStop && !z.ikonaWykrzyknik && !z.ikonaPytanie && ZaczynaOd(tekst, '*');

  z.tytul = BezZnacznikow(tytul);
  const std::string czysty = BezZnacznikow(tekst);
  const std::string html = TekstDoHtml(czysty);
  z.tresc = szczegoly.empty() ? html : "<b>" + html + "</b><br>   " + TekstDoHtml(szczegoly);
  const bool pytanie = Ma(czysty, '?');
  if (pytanie) {
    z.przyciskOK = "&Tak";
    z.przyciskAnuluj = "&Nie";
  }
  // An information or an error only informs: OK alone, whatever its detail.
  z.widocznyAnuluj =
      pytanie || (!szczegoly.empty() && !ZaczynaOd(tekst, '*') && !ZaczynaOd(tekst, '%'));
  z.tykniecia = sekundy < 0 ? -1 : TykniecNaSekunde * sekundy;
  z.klucz = biezacyKlucz;
  z.widocznyNiePokazuj = mozliwyDoUkrycia;
  z.info = info;
  z.destrukcyjny = destrukcyjny;

  auto odp = Uzytkownik().Komunikat(z);
  // A question that deletes or overwrites never acts without the user.
  if (odp.minalCzas || odp.utrataAktywnosci) odp.wynik = WynikBezOdpowiedzi(z);
  if (odp.minalCzas) ZapiszStracony(z);
  if (z.widocznyNiePokazuj && odp.niePokazuj) ZapiszNiePokazuj(true);
  minalCzas = odp.minalCzas;
  return odp.wynik;
}

WynikDialogu WynikBezOdpowiedzi(const ZadanieKomunikatu& zadanie) {
  return zadanie.destrukcyjny ? WynikDialogu::Anuluj : WynikDialogu::OK;
}

void ZapiszNiePokazuj(bool niePokazuj) {
  if (biezacyKlucz == "-") return;
  if (Pamiec().zapiszNiePokazuj) Pamiec().zapiszNiePokazuj(biezacyKlucz, niePokazuj);
}

StanOdliczania OdliczanieKomunikatu(int tykniecia, int uplynelo) {
  StanOdliczania s;
  if (tykniecia <= 0) {
    s.koniec = tykniecia == 0;
    return s;
  }
  s.postep = static_cast<int>(std::lround(uplynelo * 100.0 / tykniecia));
  s.widocznyWskaznik = s.postep > 35;
  s.widocznyStop = s.postep > 30;
  const int zostalo = (tykniecia - uplynelo) / TykniecNaSekunde + 1;
  s.czas =
      cp("okienko zniknie za ") + std::to_string(zostalo) + cp(" sek.\r\n(możesz zamknąć je sam)");
  s.koniec = uplynelo > tykniecia;
  return s;
}

std::string TekstBezOdliczania() {
  return cp("Naciśnij OK lub Anuluj, aby zakończyć.");
}

bool Potwierdz(const std::string& komunikat, bool destrukcyjny) {
  std::string tekst, szczegoly;
  Podziel(komunikat, tekst, szczegoly);
  return PokazKomunikat(TytulAplikacji(), tekst, szczegoly, "", "", false, 122, destrukcyjny) ==
         WynikDialogu::OK;
}

bool PotwierdzZInfo(const std::string& tekst, const std::string& szczegoly,
                    const std::string& info) {
  return PokazKomunikat(TytulAplikacji(), tekst, szczegoly, info, "", false, 122) ==
         WynikDialogu::OK;
}

bool PotwierdzZKluczem(const std::string& komunikat, const std::string& klucz,
                       bool mozliwyDoUkrycia, bool destrukcyjny) {
  std::string tekst, szczegoly;
  Podziel(komunikat, tekst, szczegoly);
  return PokazKomunikat(TytulAplikacji(), tekst, szczegoly, "", klucz, mozliwyDoUkrycia, 122,
                        destrukcyjny) == WynikDialogu::OK;
}

bool OstatniKomunikatMinalCzas() {
  return minalCzas;
}

void Blad(const std::string& komunikat) {
  UstawKursor(kursor::Domyslny);
  if (komunikat.size() > 1 && komunikat[0] != '%') throw Wyjatek("%" + komunikat);
  throw Wyjatek(komunikat);
}

void Sprawdz(bool warunek, const std::string& komunikat) {
  if (warunek) throw Wyjatek(komunikat);
}

void BladWewnetrzny(const std::string& co) {
  UstawKursor(kursor::Domyslny);
  throw Wyjatek(cp("Błąd wewnętrzny ") + co + "!\r\n" +
                cp("Pobierz jak najszybciej aktualizację, a jeśli nie rozwiąże problemu, "
                   "skorzystaj z funkcji kontaktu technicznego w programie.") +
                "\r\n" + cp("Aktualne informacje znajdziesz na stronie producenta programu."));
}

namespace {

std::string TekstNiedostepnego(double planowana) {
  const std::string zamow =
      cp("Zamów abonament na CD-ROM, aby otrzymywać aktualizacje "
         "automatycznie.");
  const std::string pobierz =
      cp("Pobierz ją ze strony aktualizacji producenta (funkcja \"Automatyczna "
         "aktualizacja...\") albo zadzwoń do producenta programu. ");
  const double dzis = Dzis();
  if (dzis > planowana + 14)
    return cp("Ten moduł nie jest jeszcze aktywny. Powinna być już jednak dostępna aktualizacja "
              "udostępniająca tę funkcję.") +
           "\r\n" + pobierz + zamow;
  if (planowana < dzis)
    return cp("Ten moduł nie jest jeszcze aktywny. W tych dniach spodziewana jest aktualizacja "
              "udostępniająca tę funkcję.") +
           "\r\n" + pobierz + zamow;
  return cp("Ten moduł nie jest jeszcze w pełni aktywny. Planowa data udostępnienia: ") +
         FormatujDate("d mmmm yyyy", planowana) + ".\r\n" +
         cp("W tym czasie pobierz nową wersję przez automatyczną aktualizację albo zadzwoń do "
            "producenta programu.") +
         "\r\n" + zamow;
}

double PlanowanaData(int rok, int miesiac, int dzien) {
  if (PoprawnaData(rok, miesiac, dzien)) return KodujDate(rok, miesiac, dzien);
  if (PoprawnaData(rok, miesiac, 25)) return KodujDate(rok, miesiac, 25);
  return KodujDate(rok, 12, 31);
}

void Niedostepny(int rok, int miesiac, int dzien, bool bledem) {
  UstawKursor(kursor::Domyslny);
  const double p = PlanowanaData(rok, miesiac, dzien);
  const std::string tekst = TekstNiedostepnego(p);
  if (bledem && p + 14 > Teraz()) Blad("%" + tekst);
  Potwierdz("*" + tekst);
}

}  // namespace

void NiedostepnyModul(int rok, int miesiac, int dzien) {
  Niedostepny(rok, miesiac, dzien, false);
}
void NiedostepnyModulBlad(int rok, int miesiac, int dzien) {
  Niedostepny(rok, miesiac, dzien, true);
}

std::string WpiszTekst(const std::string& podpis, const std::string& zacheta,
                       const std::string& domyslny) {
  const bool maska = !zacheta.empty() && zacheta[0] == '#';
  const auto odp = Uzytkownik().Tekst(podpis, maska ? zacheta.substr(1) : zacheta, domyslny, maska);
  return odp ? *odp : domyslny;
}

void PotwierdzWpisem(const std::string& podpis, const std::string& zacheta,
                     const std::string& oczekiwany) {
  const auto odp = WpiszTekst(podpis, "#" + zacheta, "");
  if (!TenSamTekst(odp, oczekiwany)) Blad(cp("Nie wpisałeś żądanego tekstu, przerwano."));
}

int WybierzZListy(const std::vector<std::string>* pozycje, const std::string& podpis,
                  const std::string& tytul, int indeks) {
  if (!pozycje) return indeks;
  Sprawdz(pozycje->empty(),
          cp("Niestety, nie ma z czego wybierać. Lista jest pusta!") + "\r\n" + podpis);
  ZadanieWyboru z;
  z.pozycje.reserve(pozycje->size());
  for (const auto& p : *pozycje) z.pozycje.push_back(p.substr(0, 1200));
  z.podpis = podpis.empty() ? "Wybierz!" : podpis;
  z.tytul = tytul;
  z.przyciskAnuluj = indeks == -1067 ? "" : "Anuluj";
  z.indeks = indeks;
  const auto odp = Uzytkownik().Wybor(z);
  if (!odp.ok) return indeks;
  if (z.przyciskAnuluj.empty()) return -1068;
  const bool jest = odp.indeks >= 0 && odp.indeks < static_cast<int>(pozycje->size());
  ostatnioWybrany = jest ? (*pozycje)[static_cast<size_t>(odp.indeks)] : std::string();
  return jest ? odp.indeks : -1;
}

const std::string& OstatniWybranyTekst() {
  return ostatnioWybrany;
}

std::string WybierzTekstZListy(const std::vector<std::string>& pozycje, const std::string& podpis,
                               const std::string& tytul, const std::string& biezacy) {
  int start = -1;
  for (size_t i = 0; i < pozycje.size(); ++i)
    if (pozycje[i] == biezacy) {
      start = static_cast<int>(i);
      break;
    }
  const int wynik = WybierzZListy(&pozycje, podpis, tytul, start);
  if (wynik < 0 || wynik >= static_cast<int>(pozycje.size())) return {};
  return pozycje[static_cast<size_t>(wynik)];
}

bool PokazListe(const std::vector<std::string>& pozycje, const std::string& podpis,
                const std::string& tytul) {
  return WybierzZListy(&pozycje, podpis, tytul, -1067) == -1068;
}

int WyszukajWLiscie(const std::vector<std::string>& pozycje, const std::string& podpis) {
  ostatnioWyszukany = WpiszTekst("Wyszukaj", podpis, ostatnioWyszukany);
  if (ostatnioWyszukany.empty()) return pozycje.empty() ? -1 : 0;
  for (size_t i = 0; i < pozycje.size(); ++i)
    if (Zawiera(ostatnioWyszukany, pozycje[i])) return static_cast<int>(i);
  Blad(cp("Nic nie znalazłem!"));
}

bool PokazListeKomunikatow(const std::string& podpis, const std::string& tytul,
                           const std::vector<std::string>& linie) {
  return Uzytkownik().ListaKomunikatow(podpis, tytul, linie);
}

void PokazStatus(const std::string& tekst) {
  Uzytkownik().Status(tekst + " ");
}
void PokazStatusPusty() {
  Uzytkownik().StatusPusty();
}
void PokazPostep(double pozycja, double maksimum) {
  Uzytkownik().Postep(pozycja, maksimum);
}
void ZakonczStatus() {
  Uzytkownik().KoniecStatusu();
}
void UstawKursor(int numer) {
  Uzytkownik().Kursor(numer);
}

std::string TekstIleJeszcze(double start, double teraz, double pozycja, double maksimum) {
  if (start == 0 || !(pozycja > 3) || !(pozycja < 0.9 * maksimum)) return {};
  if (std::floor(start) != std::floor(teraz)) return {};
  const double trwa = teraz - start;
  return cp("jeszcze ok. ") + CzasTekst(trwa * (maksimum / pozycja) - trwa);
}

}  // namespace drogowid
