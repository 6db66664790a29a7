#include "maintenance/Aktualizacja.h"

#include <glib.h>

#include <cmath>
#include <fstream>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "maintenance/Archiwum.h"
#include "store/Foldery.h"
#include "store/PlikiIni.h"
#include "store/Rejestr.h"
#include "store/Ustawienia.h"
#include "store/ZapisPliku.h"

namespace drogowid {
namespace {

const char* const kSekcja = "Automatyczna aktualizacja";

std::string KluczOczekujacych() {
  return cp("Software\\QPD\\Aktualizacje oczekujące");
}

// The lines of one section of a profile file, the section matched ignoring case.
std::vector<std::string> LinieSekcji(const std::string& plik, const std::string& sekcja) {
  std::vector<std::string> linie;
  const auto bajty = CzytajPlikJesliJest(plik);
  if (!bajty) return linie;
  bool w = false;
  size_t poz = 0;
  while (poz <= bajty->size()) {
    auto k = bajty->find('\n', poz);
    if (k == std::string::npos) k = bajty->size();
    std::string linia = Przyciety(std::string_view(*bajty).substr(poz, k - poz));
    poz = k + 1;
    if (linia.size() >= 2 && linia.front() == '[' && linia.back() == ']') {
      w = TenSamTekst(Przyciety(linia.substr(1, linia.size() - 2)), sekcja);
      continue;
    }
    if (w && !linia.empty() && linia[0] != ';') linie.push_back(linia);
  }
  return linie;
}

bool Sha256Hex(const std::string& t) {
  if (t.size() != 64) return false;
  for (char c : t)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

std::string NormalizujInformacje(std::string tekst) {
  ZamienTekst("   ", "  ", tekst);
  ZamienTekst("  ", "\r\n", tekst);
  ZamienTekst("\r\n\r\n", "\r\n", tekst);
  return tekst;
}

bool CzytajLiniePliku(const std::string& linia, PlikAktualizacji& plik) {
  std::vector<std::string> pola;
  size_t poz = 0;
  while (true) {
    const auto k = linia.find_first_of("=;", poz);
    pola.push_back(
        Przyciety(linia.substr(poz, k == std::string::npos ? std::string::npos : k - poz)));
    if (k == std::string::npos) break;
    poz = k + 1;
  }
  if (pola.size() < 4) return false;
  for (int i = 0; i < 4; ++i)
    if (pola[static_cast<size_t>(i)].empty()) return false;
  // A name from outside never names another folder.
  if (!BezpiecznaNazwaCzlonka(pola[0])) return false;
  plik = {pola[0], pola[1], pola[2], pola[3], {}};
  if (pola.size() >= 5 && !pola[4].empty()) {
    const std::string sha = MaleLitery(pola[4]);
    if (!Sha256Hex(sha)) return false;
    plik.sha256 = sha;
  }
  return true;
}

ListaAktualizacji CzytajListeAktualizacji(const std::string& plik, const std::string& produkt) {
  ListaAktualizacji l;
  l.informacja = NormalizujInformacje(IniReadText(plik, "Informacja", "Informacja", ""));
  l.dataListy = "brak";
  for (const auto& klucz : IniKlucze(plik, "-serwery")) {
    const std::string host = IniReadText(plik, "-serwery", klucz, "");
    if (host.find(".pl") != std::string::npos) l.serwery.emplace_back(klucz, host);
  }
  const auto linie = LinieSekcji(plik, produkt);
  l.sekcjaProduktu = !linie.empty();
  for (const auto& linia : linie) {
    if (ZaczynaSie("<info>", linia)) {
      const auto k = linia.find_first_of("=;");
      if (k != std::string::npos) l.dataListy = Przyciety(linia.substr(k + 1));
      continue;
    }
    PlikAktualizacji p;
    if (CzytajLiniePliku(linia, p)) l.pliki.push_back(p);
  }
  return l;
}

std::string SerwerAktualizacji() {
  std::string s = ReadSetting(kSekcja, "Serwer", "https://aktualizacje.drogowid.invalid");
  while (!s.empty() && s.back() == '/') s.pop_back();
  return s;
}

std::string StronaNowosci() {
  return ReadSetting(kSekcja, cp("Strona nowości"),
                     "https://aktualizacje.drogowid.invalid/nowosci/");
}

std::string PierwszyWpisSerwera() {
  return "- zapasowy serwer w Szczecinie";
}

std::vector<std::string> WpisySerwerow(const ListaAktualizacji& lista) {
  std::vector<std::string> w{PierwszyWpisSerwera()};
  for (const auto& [klucz, host] : lista.serwery)
    w.push_back(Formatuj("%s         %s                                          <z>%s</z>", klucz,
                         host, host));
  return w;
}

std::string HostZWpisu(const std::string& wpis) {
  const auto od = wpis.find("<z>"), doZ = wpis.find("</z>");
  if (od == std::string::npos || doZ == std::string::npos || doZ < od) return {};
  return wpis.substr(od + 3, doZ - od - 3);
}

std::string AdresPliku(const std::string& hostLustra, const std::string& sciezka) {
  const std::string u = sciezka.starts_with("/") ? sciezka.substr(1) : sciezka;
  if (!hostLustra.empty() && hostLustra.find(".pl") != std::string::npos) {
    const bool zeSchematem =
        hostLustra.starts_with("http://") || hostLustra.starts_with("https://");
    return (zeSchematem ? hostLustra : "http://" + hostLustra) + "/" + u;
  }
  return SerwerAktualizacji() + "/" + u;
}

std::string AdresListy() {
  return SerwerAktualizacji() + "/a.qpd";
}

double OstatniaAktualizacja(const std::string& produkt) {
  return ReadSettingInt(produkt, "Ostatnia aktualizacja", 0);
}

void ZapiszOstatniaAktualizacje(const std::string& produkt, double dzien) {
  WriteSetting(produkt, "Ostatnia aktualizacja", std::to_string(static_cast<int64_t>(dzien)));
}

std::string TekstOstatniejAktualizacji(const std::string& produkt) {
  const double d = OstatniaAktualizacja(produkt);
  if (d <= 0) return cp("<b>Jeszcze nigdy nie aktualizowałeś programu.</b> Zrób to teraz.");
  return Formatuj(cp("Ostatni raz <b>aktualizowałeś program </b> - %s, czyli <b>%s.</b>"),
                  FormatujDate("d mmmmm yyyy (dddd)", d), DataWzgledna(d));
}

std::string ZnacznikStanu(double dataZdalna, double ostatnia) {
  if (dataZdalna <= 0) return {};
  const bool nowe = std::floor(dataZdalna) > ostatnia;
  return (nowe ? std::string("<b><u>NOWE!</u></b>") : cp("(już było ściągnięte)")) + "<br>" +
         DataGodzina(dataZdalna);
}

std::string TekstPozycji(const std::string& znacznik, const PlikAktualizacji& plik) {
  return znacznik + Formatuj("<br><b>%s</b> (%s)<br>%s", plik.nazwa, plik.uwaga, plik.opis);
}

std::string TekstPostepu(int64_t odebrano, int64_t oczekiwano, double uplynelo) {
  const double szacunek =
      uplynelo * static_cast<double>(oczekiwano) / static_cast<double>(odebrano + 1);
  return Formatuj("%.3f kB z %.3f kB", static_cast<double>(odebrano) / 1000,
                  static_cast<double>(oczekiwano) / 1000) +
         "\r\n" + Formatuj("%s z %s", CzasTekst(uplynelo), CzasTekst(szacunek));
}

std::string Sha256(const std::string& bajty) {
  gchar* hex = g_compute_checksum_for_data(
      G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bajty.data()), bajty.size());
  std::string wynik = hex ? hex : "";
  g_free(hex);
  return wynik;
}

void SprawdzPobrany(const PlikAktualizacji& plik, const std::string& bajty, int64_t oczekiwano) {
  if (bajty.empty()) throw Wyjatek(cp("Nie udało się pobrać prawidłowych danych!"));
  if (oczekiwano >= 0 && static_cast<int64_t>(bajty.size()) < oczekiwano)
    throw Wyjatek(
        cp("Pobrano plik mniejszy niż oczekiwano. Zapewne coś po drodze uszkodziło "
           "plik. Powtórz jeszcze raz procedurę aktualizacji o innej porze albo zamów "
           "aktualizację na CD-ROM."));
  if (!plik.sha256.empty() && Sha256(bajty) != plik.sha256)
    throw Wyjatek(cp("Suma kontrolna SHA-256 pobranego pliku ") + plik.nazwa +
                  cp(" nie zgadza się z listą aktualizacji. Plik odrzucono - powtórz "
                     "aktualizację później."));
}

std::string ZainstalujPobrany(const std::string& folder, const PlikAktualizacji& plik,
                              const std::string& bajty) {
  const std::string cel = ZUkosnikiem(folder) + plik.nazwa;
  std::string kopia;
  if (PlikIstnieje(cel)) {
    kopia = ZUkosnikiem(folder) + "Kopia " + plik.nazwa;
    if (!KopiujPlikAtomowo(cel, kopia))
      throw Wyjatek(cp("Nie udało się wykonać kopii zapasowej pliku ") + cel + "\r\n" +
                    "Aktualizacja przerwana!");
  }
  ZapiszPlikBezpiecznie(DoSystemuPlikow(cel), bajty);
  std::string tekst = cp("Pobrałem plik ") +
                      Formatuj("OK: %s, %.3f kB", cel, static_cast<double>(bajty.size()) / 1000) +
                      "\r\n" + cp("Uruchom program ponownie, aby zobaczyć zmiany.");
  if (!kopia.empty())
    tekst += "\r\n\r\n" + cp("W razie błędu masz na dysku kopię zapasową ") + "w pliku " + kopia;
  return tekst;
}

bool JestWykonywalny(const std::string& nazwa) {
  const std::string n = MaleLitery(nazwa);
  return n.size() > 4 && n.compare(n.size() - 4, 4, ".exe") == 0;
}

void ZapiszOczekujacy(const std::string& folder, const PlikAktualizacji& plik) {
  const std::string klucz = KluczOczekujacych() + "\\" + plik.nazwa;
  const std::string f = ZUkosnikiem(folder);
  RegWriteText(korzen::BiezacyUzytkownik, klucz, "Polecenie", f + plik.nazwa + " -o " + f);
  RegWriteText(korzen::BiezacyUzytkownik, klucz, "SHA-256", plik.sha256);
}

std::vector<OczekujacyPlik> OczekujacePliki() {
  std::vector<std::string> nazwy;
  std::vector<OczekujacyPlik> w;
  if (!RegSubKeys(korzen::BiezacyUzytkownik, KluczOczekujacych(), nazwy)) return w;
  for (const auto& n : nazwy) {
    const std::string klucz = KluczOczekujacych() + "\\" + n;
    w.push_back({n, RegReadText(korzen::BiezacyUzytkownik, klucz, "Polecenie", ""),
                 RegReadText(korzen::BiezacyUzytkownik, klucz, "SHA-256", "")});
  }
  return w;
}

void UsunOczekujacy(const std::string& nazwa) {
  RegDeleteKey(korzen::BiezacyUzytkownik, KluczOczekujacych() + "\\" + nazwa);
}

bool MoznaUruchomic(const std::string& sciezka, const std::string& sha256) {
  if (sha256.empty()) return false;
  const auto bajty = CzytajPlikJesliJest(sciezka);
  return bajty && Sha256(*bajty) == sha256;
}

std::string PlikLoguAktualizacji() {
  return ProgramFolder() + "aa.rap";
}

void LogAktualizacji(const std::string& linia) {
  std::ofstream f(DoSystemuPlikow(PlikLoguAktualizacji()), std::ios::binary | std::ios::app);
  f << linia << "\r\n";
}

}  // namespace drogowid
