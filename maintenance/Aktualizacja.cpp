/*
 * Handles the automatic update's local side, from reading and vetting the list to placing the
 * files. CzytajListeAktualizacji reads the profile-style list and passes each product line through
 * CzytajLiniePliku, which keeps only safe program file names. SprawdzPodpisListy and
 * SprawdzDateListy vet a list, and ZapiszDateListy records its date. A download goes through
 * PobieranyPlik: Dopisz bounds, hashes and writes each chunk to a temporary file, and Zainstaluj
 * checks the result, backs up the old file and commits the new one under a write lock. Executables
 * waiting to be started are kept under a current-user registry key and may run only while their
 * SHA-256 still matches. Signed mode is switched on by a non-empty "Klucz publiczny" setting, and
 * the list checks, the line parser and the download check all read it.
 */
#include "maintenance/Aktualizacja.h"

#include <glib.h>
#include <sodium.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "maintenance/Archiwum.h"
#include "maintenance/KopieZapasowe.h"
#include "maintenance/UstawieniaProgramu.h"
#include "store/BlokadaZapisu.h"
#include "store/Foldery.h"
#include "store/PlikiIni.h"
#include "store/Rejestr.h"
#include "store/RodzajeTabel.h"
#include "store/Ustawienia.h"
#include "store/ZapisPliku.h"

namespace drogowid {
namespace {

// This settings section holds the server, the news page, the largest-file limit and the public
// key.
const char* const kSekcja = "Automatyczna aktualizacja";

// Each waiting file is a subkey of this key, named by the file, with the values "Polecenie" and
// "SHA-256".
std::string KluczOczekujacych() {
  return cp("Software\\QPD\\Aktualizacje oczekujące");
}

// The lines of one section of a profile file, the section matched ignoring case.
std::vector<std::string> LinieSekcji(const std::string& plik, const std::string& sekcja) {
  std::vector<std::string> linie;
  // A missing file gives an empty list.
  const auto bajty = CzytajPlikJesliJest(plik);
  if (!bajty) return linie;
  bool w = false;
  size_t poz = 0;
  // The `<=` test lets a last line without a trailing newline be read. A file ending in '\n' gives
  // one final empty piece, and that piece is skipped.
  while (poz <= bajty->size()) {
    auto k = bajty->find('\n', poz);
    if (k == std::string::npos) k = bajty->size();
    std::string linia = Przyciety(std::string_view(*bajty).substr(poz, k - poz));
    poz = k + 1;
    // A header turns collection on only when its name matches. Every later header of another name
    // turns it off again. Lines before the first header are never taken, because `w` starts false.
    if (linia.size() >= 2 && linia.front() == '[' && linia.back() == ']') {
      w = TenSamTekst(Przyciety(linia.substr(1, linia.size() - 2)), sekcja);
      continue;
    }
    // Blank lines and lines starting with ';' are dropped. Everything else is kept trimmed.
    if (w && !linia.empty() && linia[0] != ';') linie.push_back(linia);
  }
  return linie;
}

// The test accepts exactly 64 lower-case hex digits. Callers lower-case the text first.
bool Sha256Hex(const std::string& t) {
  if (t.size() != 64) return false;
  for (char c : t)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

}  // namespace

bool PlikProgramuDoAktualizacji(const std::string& nazwa) {
  // Names that fail the member-name test, or that start with '.' (hidden files), are refused
  // before any suffix test.
  if (!BezpiecznaNazwaCzlonka(nazwa) || nazwa[0] == '.') return false;
  // Every comparison below is done on the lower-cased name, so "DANE.DAT" matches ".dat".
  const std::string n = MaleLitery(nazwa);
  const auto konczySie = [&](std::string_view k) { return n.ends_with(k); };
  // Tables, settings roots and profiles, backups and data sets, logs, emergency copies.
  // Rules and reference data (".csv", ".tsv") are the firm's to change, not the update's.
  for (const char* r :
       {".dat", ".reg", ".ini", ".qpd", ".cab", ".log", ".rap", ".nip", ".sig", ".csv", ".tsv"})
    if (konczySie(r)) return false;
  // Backups made by Zainstaluj are named "Kopia " + name. Lower-cased, they start with "kopia "
  // and are refused here.
  if (n.find(".akz.") != std::string::npos || n.starts_with("kopia ")) return false;
  // A name is refused when it matches a table's default file name or the file name of its current
  // path, ignoring case.
  for (int typ = 0; typ < LiczbaTypowTabel; ++typ)
    if (TenSamTekst(nazwa, OpisTabeli(typ).plikDomyslny) ||
        TenSamTekst(nazwa, NazwaZeSciezki(SciezkaTabeli(typ))))
      return false;
  for (const std::string& p :
       {SettingsFileName(), NipExceptionsFile(), InterestRatesFile(), PlikRaportuKopii(),
        PlikDziennikaZdarzen(), std::string(kPlikStawekKilometrowki), PlikUstawienProgramu()})
    if (TenSamTekst(nazwa, NazwaZeSciezki(p))) return false;
  return true;
}

std::string NormalizujInformacje(std::string tekst) {
  ZamienTekst("   ", "  ", tekst);
  ZamienTekst("  ", "\r\n", tekst);
  ZamienTekst("\r\n\r\n", "\r\n", tekst);
  return tekst;
}

// Both '=' and ';' separate fields, and each field is trimmed. For example, "prog.exe=wersja
// 2;Nowy;/p/prog.exe" gives name, note, description and server path. Fields past the fifth are
// ignored.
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
  // A line with fewer than four fields, or with any of the first four empty, offers nothing.
  if (pola.size() < 4) return false;
  for (int i = 0; i < 4; ++i)
    if (pola[static_cast<size_t>(i)].empty()) return false;
  // A name from outside never names another folder.
  if (!BezpiecznaNazwaCzlonka(pola[0]) || !PlikProgramuDoAktualizacji(pola[0])) return false;
  plik = {pola[0], pola[1], pola[2], pola[3], {}};
  // A fifth field that is present but is not a SHA-256 rejects the whole line. The file is not
  // offered unchecked.
  if (pola.size() >= 5 && !pola[4].empty()) {
    const std::string sha = MaleLitery(pola[4]);
    if (!Sha256Hex(sha)) return false;
    plik.sha256 = sha;
  }
  // A signed list vouches for its files only through their checksums.
  return !plik.sha256.empty() || Przyciety(KluczPublicznyListy()).empty();
}

ListaAktualizacji CzytajListeAktualizacji(const std::string& plik, const std::string& produkt) {
  ListaAktualizacji l;
  l.informacja = NormalizujInformacje(IniReadText(plik, "Informacja", "Informacja", ""));
  // The text stays "brak" unless an <info> line gives a value.
  l.dataListy = "brak";
  for (const auto& klucz : IniKlucze(plik, "-serwery")) {
    const std::string host = IniReadText(plik, "-serwery", klucz, "");
    // Only hosts containing ".pl" are kept, which is the same test AdresPliku applies before it
    // uses a mirror.
    if (host.find(".pl") != std::string::npos) l.serwery.emplace_back(klucz, host);
  }
  const auto linie = LinieSekcji(plik, produkt);
  // This is true when the section has any line at all, even when no file line passes
  // CzytajLiniePliku.
  l.sekcjaProduktu = !linie.empty();
  for (const auto& linia : linie) {
    if (ZaczynaSie("<info>", linia)) {
      const auto k = linia.find_first_of("=;");
      // The value is the text after the first '=' or ';'. A later <info> line overwrites an
      // earlier one.
      if (k != std::string::npos) l.dataListy = Przyciety(linia.substr(k + 1));
      continue;
    }
    PlikAktualizacji p;
    if (CzytajLiniePliku(linia, p)) l.pliki.push_back(p);
  }
  return l;
}

double DataListyAktualizacji(const std::string& tekst) {
  const std::string t = MaleLitery(Przyciety(tekst));
  int r = 0, m = 0, d = 0, n = 0;
  // The ISO form must take exactly ten characters, as in "2024-05-12". The dotted form needs at
  // least eight, as in "1.5.2024".
  if (std::sscanf(t.c_str(), "%4d-%2d-%2d%n", &r, &m, &d, &n) == 3 && n == 10) {
  } else if (std::sscanf(t.c_str(), "%2d.%2d.%4d%n", &d, &m, &r, &n) == 3 && n >= 8) {
  } else {
    static const char* const kMiesiace[] = {"stycznia", "lutego",       "marca",     "kwietnia",
                                            "maja",     "czerwca",      "lipca",     "sierpnia",
                                            "września", "października", "listopada", "grudnia"};
    char slowo[32] = {};
    // The word form reads a day, a word and a year. A word that is not one of the listed month
    // names leaves m at 0.
    if (std::sscanf(t.c_str(), "%2d %31s %4d", &d, slowo, &r) != 3) return 0;
    for (int i = 0; i < 12; ++i)
      if (cp(kMiesiace[i]) == slowo) m = i + 1;
  }
  // Any combination that PoprawnaData rejects gives 0.
  return PoprawnaData(r, m, d) ? KodujDate(r, m, d) : 0;
}

void SprawdzDateListy(const ListaAktualizacji& lista, const std::string& produkt) {
  // Without a key, no list is refused by its date.
  if (Przyciety(KluczPublicznyListy()).empty()) return;
  const double data = DataListyAktualizacji(lista.dataListy);
  if (data <= 0)
    throw Wyjatek(
        cp("Podpisana lista aktualizacji nie podaje swojej daty (wiersz <info>). "
           "Listę odrzucono."));
  const double ostatnia = ReadSettingInt(produkt, "Data listy", 0);
  // The comparison is strict, so a list dated the same day as the last one installed is accepted
  // again.
  if (data < ostatnia)
    throw Wyjatek(cp("Lista aktualizacji z ") + DataKrotko(data) +
                  cp(" jest starsza niż lista z ") + DataKrotko(ostatnia) +
                  cp(", z której już aktualizowano program. Listę odrzucono: mogła to być "
                     "stara lista podsunięta jeszcze raz."));
}

// The stored date only ever rises. An older or undated list leaves it as it was.
void ZapiszDateListy(const ListaAktualizacji& lista, const std::string& produkt) {
  const double data = DataListyAktualizacji(lista.dataListy);
  if (data > ReadSettingInt(produkt, "Data listy", 0))
    WriteSetting(produkt, "Data listy", std::to_string(static_cast<int64_t>(data)));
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

// This entry has no <z> marker. HostZWpisu then gives an empty host, and AdresPliku falls back to
// the default server.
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
  // A missing marker, or a "</z>" before "<z>", gives an empty host.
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
  // The day is stored as an integer, so any time of day is dropped.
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
  // Only the remote date's day is compared. A remote 45001.75 against a last update of 45001 is
  // not new.
  const bool nowe = std::floor(dataZdalna) > ostatnia;
  return (nowe ? std::string("<b><u>NOWE!</u></b>") : cp("(już było ściągnięte)")) + "<br>" +
         DataGodzina(dataZdalna);
}

std::string TekstPozycji(const std::string& znacznik, const PlikAktualizacji& plik) {
  return znacznik + Formatuj("<br><b>%s</b> (%s)<br>%s", plik.nazwa, plik.uwaga, plik.opis);
}

std::string TekstPostepu(int64_t odebrano, int64_t oczekiwano, double uplynelo) {
  // The estimated total is elapsed × expected / (received + 1), and the +1 avoids dividing by zero
  // before any byte arrives. After 10 s with 250000 of 1000000 bytes, the estimate is about 40 s.
  const double szacunek =
      uplynelo * static_cast<double>(oczekiwano) / static_cast<double>(odebrano + 1);
  return Formatuj("%.3f kB z %.3f kB", static_cast<double>(odebrano) / 1000,
                  static_cast<double>(oczekiwano) / 1000) +
         "\r\n" + Formatuj("%s z %s", CzasTekst(uplynelo), CzasTekst(szacunek));
}

std::string Sha256(const std::string& bajty) {
  gchar* hex = g_compute_checksum_for_data(
      G_CHECKSUM_SHA256, reinterpret_cast<const guchar*>(bajty.data()), bajty.size());
  // GLib gives lower-case hex, which matches the form the list's checksums are lower-cased to. A
  // null result becomes empty.
  std::string wynik = hex ? hex : "";
  g_free(hex);
  return wynik;
}

void SprawdzPobrany(const PlikAktualizacji& plik, const std::string& bajty, int64_t oczekiwano) {
  // An empty download is not hashed, and it is refused anyway by the size check.
  SprawdzPobrany(plik, static_cast<int64_t>(bajty.size()), bajty.empty() ? "" : Sha256(bajty),
                 oczekiwano);
}

void SprawdzPobrany(const PlikAktualizacji& plik, int64_t rozmiar, const std::string& sha256,
                    int64_t oczekiwano) {
  // Checks run in this order: empty, shorter than announced, no checksum in signed mode, wrong
  // checksum. A longer file is not refused here, since Dopisz enforces the upper bound. A negative
  // `oczekiwano` skips the length test.
  if (rozmiar == 0) throw Wyjatek(cp("Nie udało się pobrać prawidłowych danych!"));
  if (oczekiwano >= 0 && rozmiar < oczekiwano)
    throw Wyjatek(
        cp("Pobrano plik mniejszy niż oczekiwano. Zapewne coś po drodze uszkodziło "
           "plik. Powtórz jeszcze raz procedurę aktualizacji o innej porze albo zamów "
           "aktualizację na CD-ROM."));
  if (plik.sha256.empty() && !Przyciety(KluczPublicznyListy()).empty())
    throw Wyjatek(cp("Lista aktualizacji nie podaje sumy kontrolnej SHA-256 pliku ") + plik.nazwa +
                  cp(", a program sprawdza podpis listy. Pliku nie zainstaluję."));
  if (!plik.sha256.empty() && sha256 != plik.sha256)
    throw Wyjatek(cp("Suma kontrolna SHA-256 pobranego pliku ") + plik.nazwa +
                  cp(" nie zgadza się z listą aktualizacji. Plik odrzucono - powtórz "
                     "aktualizację później."));
}

std::string ZainstalujPobrany(const std::string& folder, const PlikAktualizacji& plik,
                              const std::string& bajty) {
  // A one-shot install goes through the same name check, bound, temporary file and checks as a
  // streamed download.
  PobieranyPlik pobierany(folder, plik, static_cast<int64_t>(bajty.size()));
  pobierany.Dopisz(bajty.data(), bajty.size());
  return pobierany.Zainstaluj();
}

int64_t NajwiekszyPlik() {
  const int64_t mb = ReadSettingInt(kSekcja, cp("Największy plik (MB)"), 200);
  // A zero or negative setting falls back to 200. One MB is 1000000 bytes here.
  return (mb > 0 ? mb : 200) * 1000000;
}

int64_t LimitPobierania(int64_t oczekiwano) {
  const int64_t ustawienie = NajwiekszyPlik();
  // For example, an announced 5000000 with the setting 200 gives 5000000. An unknown length (-1)
  // gives 200000000.
  return oczekiwano >= 0 ? std::min(oczekiwano, ustawienie) : ustawienie;
}

struct PobieranyPlik::Tymczasowy {
  explicit Tymczasowy(const std::string& cel) : plik(DoSystemuPlikow(cel)) {}
  PlikTymczasowy plik;
};

PobieranyPlik::PobieranyPlik(const std::string& folder, const PlikAktualizacji& plik,
                             int64_t oczekiwano)
    : folder_(ZUkosnikiem(folder)),
      plik_(plik),
      oczekiwano_(oczekiwano),
      limit_(LimitPobierania(oczekiwano)),
      suma_(g_checksum_new(G_CHECKSUM_SHA256)) {
  // The name is checked first, then the announced size. The temporary file is created only when
  // both pass.
  if (!PlikProgramuDoAktualizacji(plik.nazwa))
    throw Wyjatek(cp("Aktualizacja nie może zapisać pliku ") + plik.nazwa +
                  cp(": to nie jest plik programu (dane, ustawienia lub kopia)."));
  // Since limit_ is the smaller of the two, this fires only when the announcement exceeds the
  // setting.
  if (oczekiwano > limit_)
    throw Wyjatek(cp("Serwer zapowiada plik ") + plik.nazwa + " (" + std::to_string(oczekiwano) +
                  cp(" bajtów) większy niż dopuszcza ustawienie \"Największy plik (MB)\" (") +
                  std::to_string(limit_) + cp(" bajtów). Pobieranie przerwano."));
  tymczasowy_ = std::make_unique<Tymczasowy>(folder_ + plik.nazwa);
}

PobieranyPlik::~PobieranyPlik() {
  g_checksum_free(suma_);
}

void PobieranyPlik::Dopisz(const char* bajty, size_t n) {
  // The bound is tested before hashing or writing, so a refused chunk reaches neither. For
  // example, with limit 1000 and 900 received, a 200-byte chunk is refused.
  if (odebrano_ + static_cast<int64_t>(n) > limit_)
    throw Wyjatek(cp("Plik ") + plik_.nazwa + cp(" jest większy niż ") +
                  (oczekiwano_ >= 0 ? cp("zapowiedział serwer") : cp("dopuszcza ustawienie")) +
                  " (" + std::to_string(limit_) + cp(" bajtów). Pobieranie przerwano."));
  g_checksum_update(suma_, reinterpret_cast<const guchar*>(bajty), static_cast<gssize>(n));
  tymczasowy_->plik.Zapis().Zapisz(bajty, n);
  odebrano_ += static_cast<int64_t>(n);
}

std::string PobieranyPlik::Zainstaluj() {
  // Per GLib, once the digest string is taken, the checksum can no longer be updated, so no Dopisz
  // may follow this call.
  SprawdzPobrany(plik_, odebrano_, g_checksum_get_string(suma_), oczekiwano_);
  const std::string cel = folder_ + plik_.nazwa;
  std::string kopia;
  // A backup is made only when the target exists. A failed backup throws before the target is
  // touched.
  if (PlikIstnieje(cel)) {
    kopia = folder_ + "Kopia " + plik_.nazwa;
    if (!KopiujPlikAtomowo(cel, kopia))
      throw Wyjatek(cp("Nie udało się wykonać kopii zapasowej pliku ") + cel + "\r\n" +
                    "Aktualizacja przerwana!");
  }
  {
    // A downloaded table replaces the old one under its lock, as every save writes it.
    BlokadaZapisu blokada(DoSystemuPlikow(cel));
    tymczasowy_->plik.Zatwierdz();
  }
  std::string tekst = cp("Pobrałem plik ") +
                      Formatuj("OK: %s, %.3f kB", cel, static_cast<double>(odebrano_) / 1000) +
                      "\r\n" + cp("Uruchom program ponownie, aby zobaczyć zmiany.");
  // The backup line is added only when a backup was actually made.
  if (!kopia.empty())
    tekst += "\r\n\r\n" + cp("W razie błędu masz na dysku kopię zapasową ") + "w pliku " + kopia;
  return tekst;
}

namespace {

// Hex or base64 text of exactly `n` bytes; empty when it is neither.
std::string Dekoduj(std::string tekst, size_t n) {
  Przytnij(tekst);
  std::string wynik(n, '\0');
  size_t dlugosc = 0;
  auto* cel = reinterpret_cast<unsigned char*>(wynik.data());
  // Hex is tried only when the text is exactly 2n characters, so 64 characters for a 32-byte key.
  // Otherwise base64 is tried (44 characters for 32 bytes), skipping spaces and line breaks. Both
  // decoders must yield exactly n bytes.
  if (tekst.size() == 2 * n &&
      sodium_hex2bin(cel, n, tekst.data(), tekst.size(), nullptr, &dlugosc, nullptr) == 0 &&
      dlugosc == n)
    return wynik;
  if (sodium_base642bin(cel, n, tekst.data(), tekst.size(), " \r\n", &dlugosc, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) == 0 &&
      dlugosc == n)
    return wynik;
  return {};
}

}  // namespace

std::string KluczPublicznyListy() {
  // The setting is read on every call. A value that is empty after trimming turns signed mode off
  // in every check of this file.
  return ReadSetting(kSekcja, "Klucz publiczny", "");
}

std::string AdresPodpisuListy() {
  return AdresListy() + ".sig";
}

void SprawdzPodpisListy(const std::string& lista, const std::string& podpis) {
  std::string tekstKlucza = KluczPublicznyListy();
  Przytnij(tekstKlucza);
  if (tekstKlucza.empty()) return;
  if (sodium_init() < 0) throw Wyjatek(cp("Nie mogę sprawdzić podpisu listy aktualizacji."));
  const std::string klucz = Dekoduj(tekstKlucza, crypto_sign_PUBLICKEYBYTES);
  if (klucz.empty())
    throw Wyjatek(
        cp("Ustawienie \"Klucz publiczny\" aktualizacji nie jest kluczem Ed25519 "
           "(32 bajty szesnastkowo lub w base64). Listy aktualizacji nie przyjmę."));
  const std::string sygnatura =
      podpis.size() == crypto_sign_BYTES ? podpis : Dekoduj(podpis, crypto_sign_BYTES);
  const auto* k = reinterpret_cast<const unsigned char*>(klucz.data());
  // The signature is checked over the list's exact bytes, so any change to the text, even line
  // endings, fails it.
  if (sygnatura.empty() ||
      crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(sygnatura.data()),
                                  reinterpret_cast<const unsigned char*>(lista.data()),
                                  lista.size(), k) != 0)
    throw Wyjatek(
        cp("Podpis listy aktualizacji nie zgadza się z kluczem publicznym programu "
           "albo go brak. Listę odrzucono: mogła przyjść z podstawionego serwera."));
}

std::string SzczegolyBezpieczenstwa() {
  std::string t =
      cp("Suma kontrolna SHA-256 pliku pochodzi z tej samej listy aktualizacji co plik, więc "
         "chroni tylko przed jego uszkodzeniem w drodze, a nie przed podstawionym serwerem.");
  std::string klucz = KluczPublicznyListy();
  Przytnij(klucz);
  t += "\r\n\r\n";
  // The text follows the current key setting, so it changes as soon as the key is set or cleared.
  t += klucz.empty()
           ? cp("Podpis listy nie jest sprawdzany: w ustawieniach aktualizacji nie podano klucza "
                "publicznego (\"Klucz publiczny\").")
           : cp("Podpis listy (Ed25519) jest sprawdzany kluczem publicznym z ustawień: lista bez "
                "zgodnego podpisu zostanie odrzucona.");
  t += "\r\n" + cp("Aktualizacja zapisuje tylko pliki programu - nigdy tabel z danymi, ustawień "
                   "ani kopii zapasowych.");
  return t;
}

bool JestWykonywalny(const std::string& nazwa) {
  const std::string n = MaleLitery(nazwa);
  // The name must have at least one character before ".exe", so ".exe" alone is not an executable.
  return n.size() > 4 && n.compare(n.size() - 4, 4, ".exe") == 0;
}

void ZapiszOczekujacy(const std::string& folder, const PlikAktualizacji& plik) {
  const std::string klucz = KluczOczekujacych() + "\\" + plik.nazwa;
  const std::string f = ZUkosnikiem(folder);
  // The subkey is named by the file, so saving the same name again overwrites its command and
  // checksum.
  RegWriteText(korzen::BiezacyUzytkownik, klucz, "Polecenie", f + plik.nazwa + " -o " + f);
  RegWriteText(korzen::BiezacyUzytkownik, klucz, "SHA-256", plik.sha256);
}

std::vector<OczekujacyPlik> OczekujacePliki() {
  std::vector<std::string> nazwy;
  std::vector<OczekujacyPlik> w;
  // When the key cannot be listed, the result is empty.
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
  // A file without a recorded checksum is never runnable. A missing file is not runnable either.
  // The file's current bytes on disk are what is hashed.
  if (sha256.empty()) return false;
  const auto bajty = CzytajPlikJesliJest(sciezka);
  return bajty && Sha256(*bajty) == sha256;
}

std::string PlikLoguAktualizacji() {
  return ProgramFolder() + "aa.rap";
}

void LogAktualizacji(const std::string& linia) {
  // The log is opened in binary append mode, so each line ends with exactly "\r\n" and earlier
  // lines are kept.
  std::ofstream f(DoSystemuPlikow(PlikLoguAktualizacji()), std::ios::binary | std::ios::app);
  f << linia << "\r\n";
}

}  // namespace drogowid
