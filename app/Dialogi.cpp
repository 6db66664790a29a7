#include "app/Dialogi.h"

#include "app/Kodowanie.h"
#include "app/Wyjatek.h"

namespace drogowid {
namespace {

std::string& Tytul() {
  static std::string tytul = "Drogowid";
  return tytul;
}

bool minalCzas = false;

std::string PrzytnijBiale(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  const auto b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

// Splits a message at its first CR into the text and the detail after CR LF.
void Podziel(const std::string& komunikat, std::string& tekst, std::string& szczegoly) {
  const auto cr = komunikat.find('\r');
  if (cr == std::string::npos) {
    tekst = PrzytnijBiale(komunikat);
    szczegoly.clear();
    return;
  }
  tekst = PrzytnijBiale(komunikat.substr(0, cr));
  size_t reszta = cr + 1;
  if (reszta < komunikat.size() && komunikat[reszta] == '\n') ++reszta;
  szczegoly = PrzytnijBiale(komunikat.substr(reszta));
}

}  // namespace

const std::string& TytulAplikacji() { return Tytul(); }
void UstawTytulAplikacji(const std::string& tytul) { Tytul() = tytul; }

WynikDialogu PokazKomunikat(const std::string& tytul, const std::string& tekst,
                            const std::string& szczegoly, const std::string& info,
                            const std::string& klucz, bool mozliwyDoUkrycia, int sekundy,
                            bool destrukcyjny) {
  minalCzas = false;
  if (sekundy == 0) return WynikDialogu::OK;
  ZadanieKomunikatu z;
  z.tytul = tytul;
  z.tresc = szczegoly.empty() ? tekst : "<b>" + tekst + "</b><br>   " + szczegoly;
  z.info = info;
  z.klucz = mozliwyDoUkrycia ? klucz : "-";
  z.ikonaPytanie = tekst.find('?') != std::string::npos;
  z.widocznyAnuluj = z.ikonaPytanie || !szczegoly.empty();
  if (z.ikonaPytanie) {
    z.przyciskOK = "&Tak";
    z.przyciskAnuluj = "&Nie";
  }
  z.widocznyNiePokazuj = mozliwyDoUkrycia;
  z.tykniecia = sekundy < 0 ? -1 : 5 * sekundy;
  z.destrukcyjny = destrukcyjny;
  const auto odp = Uzytkownik().Komunikat(z);
  minalCzas = odp.minalCzas;
  return odp.wynik;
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

bool OstatniKomunikatMinalCzas() { return minalCzas; }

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

std::string WpiszTekst(const std::string& podpis, const std::string& zacheta,
                       const std::string& domyslny) {
  const bool maska = !zacheta.empty() && zacheta[0] == '#';
  const auto odp =
      Uzytkownik().Tekst(podpis, maska ? zacheta.substr(1) : zacheta, domyslny, maska);
  return odp ? *odp : domyslny;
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
  return odp.indeks;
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

void PotwierdzWpisem(const std::string& podpis, const std::string& zacheta,
                     const std::string& oczekiwany) {
  const auto odp = WpiszTekst(podpis, "#" + zacheta, "");
  if (odp != oczekiwany) Blad(cp("Nie wpisałeś żądanego tekstu, przerwano."));
}

bool PokazListeKomunikatow(const std::string& podpis, const std::string& tytul,
                           const std::vector<std::string>& linie) {
  return Uzytkownik().ListaKomunikatow(podpis, tytul, linie);
}

void PokazStatus(const std::string& tekst) { Uzytkownik().Status(tekst + " "); }
void PokazStatusPusty() { Uzytkownik().StatusPusty(); }
void PokazPostep(double pozycja, double maksimum) { Uzytkownik().Postep(pozycja, maksimum); }
void ZakonczStatus() { Uzytkownik().KoniecStatusu(); }
void UstawKursor(int numer) { Uzytkownik().Kursor(numer); }

}  // namespace drogowid
