#include "maintenance/KontaktTechniczny.h"

#include <sys/statvfs.h>
#include <sys/utsname.h>

#include <fstream>
#include <sstream>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "store/Foldery.h"
#include "store/Konwersje.h"
#include "store/Poczta.h"
#include "store/Rejestr.h"
#include "store/Ustawienia.h"

namespace drogowid {
namespace {

const char* const kSekcja = "Kontakt Techniczny";

std::string KluczDanych() {
  return cp("Software\\QPD\\Dane użytkownika");
}

// A value of /etc/os-release ("" when missing), quotes removed.
std::string WartoscSystemu(const std::string& nazwa) {
  std::ifstream f("/etc/os-release");
  std::string linia;
  while (std::getline(f, linia)) {
    if (!linia.starts_with(nazwa + "=")) continue;
    std::string w = linia.substr(nazwa.size() + 1);
    if (w.size() >= 2 && w.front() == '"' && w.back() == '"') w = w.substr(1, w.size() - 2);
    return Utf8NaCp1250(w).value_or(w);
  }
  return {};
}

// A /proc/meminfo line in bytes; -1 when missing.
int64_t Pamiec(const std::string& nazwa) {
  std::ifstream f("/proc/meminfo");
  std::string klucz;
  int64_t kb = 0;
  std::string jednostka;
  while (f >> klucz >> kb) {
    std::getline(f, jednostka);
    if (klucz == nazwa + ":") return kb * 1024;
  }
  return -1;
}

std::string BezPustego(const std::string& t) {
  return t.empty() ? "-" : t;
}

}  // namespace

const std::array<std::string, LiczbaDanychUzytkownika>& PodpisyDanychUzytkownika() {
  static const std::array<std::string, LiczbaDanychUzytkownika> p = {
      cp("Imię"), "Nazwisko", "Firma", "Adres", "Kod",         "Miasto", "E-mail",
      "WWW",      "Telefon",  "Faks",  "Bank",  "Numer konta", "NIP",    "Regon"};
  return p;
}

std::array<std::string, LiczbaDanychUzytkownika> WczytajDaneUzytkownika() {
  std::array<std::string, LiczbaDanychUzytkownika> d;
  for (size_t i = 0; i < d.size(); ++i)
    d[i] = RegReadText(korzen::BiezacyUzytkownik, KluczDanych(), PodpisyDanychUzytkownika()[i], "");
  return d;
}

void ZapiszDaneUzytkownika(const std::array<std::string, LiczbaDanychUzytkownika>& dane) {
  for (size_t i = 0; i < dane.size(); ++i)
    RegWriteText(korzen::BiezacyUzytkownik, KluczDanych(), PodpisyDanychUzytkownika()[i], dane[i]);
}

Wiersze WierszeDanych(const std::array<std::string, LiczbaDanychUzytkownika>& dane) {
  Wiersze w;
  for (size_t i = 0; i < dane.size(); ++i) w.emplace_back(PodpisyDanychUzytkownika()[i], dane[i]);
  return w;
}

std::vector<std::string> DopiszWiersze(const std::string& format, const Wiersze& wiersze) {
  std::vector<std::string> linie;
  for (const auto& [podpis, wartosc] : wiersze) linie.push_back(Formatuj(format, podpis, wartosc));
  return linie;
}

bool SprawdzDane(const std::array<std::string, LiczbaDanychUzytkownika>& dane) {
  if (dane[0].size() >= 2 && dane[1].size() >= 3 && dane[3].size() >= 6 && dane[5].size() >= 4)
    return true;
  Potwierdz(cp("Musisz podać wszystkie dane poprawnie!") + "\r\n" +
            cp("Wymagane są: imię, nazwisko, adres i miasto!"));
  return false;
}

Wiersze InformacjeTechniczne(const InformacjeOSrodowisku& s) {
  Wiersze w;
  w.emplace_back("program", WielkieLiteryAdresu(s.produkt + ", " + s.firma));
  w.emplace_back("wersja", WielkieLiteryAdresu(s.wersja));
  w.emplace_back("data", WielkieLiteryAdresu(s.data));
  const std::string nazwa = WartoscSystemu("PRETTY_NAME");
  w.emplace_back("system", BezPustego(nazwa.empty() ? WartoscSystemu("NAME") : nazwa));
  struct utsname u {};
  w.emplace_back(cp("jądro"), ::uname(&u) == 0
                                  ? std::string(u.sysname) + " " + u.release + ", " + u.machine
                                  : "-");
  w.emplace_back("Qt", BezPustego(s.wersjaQt));
  w.emplace_back("ekran", BezPustego(s.ekran));
  const int64_t razem = Pamiec("MemTotal"), wolne = Pamiec("MemAvailable"),
                wymiana = Pamiec("SwapTotal");
  struct statvfs dysk {};
  const bool jestDysk = ::statvfs(DoSystemuPlikow(ProgramFolder()).c_str(), &dysk) == 0;
  const int zajete = razem > 0 && wolne >= 0 ? static_cast<int>(100 - wolne * 100 / razem) : 0;
  w.emplace_back("RAM i dysk",
                 Formatuj("%s, wymiana %s, wolne na dysku %s, wykorzystane %d%%",
                          razem >= 0 ? SizeWords(razem, false) : "-",
                          wymiana >= 0 ? SizeWords(wymiana, false) : "-",
                          jestDysk ? SizeWords(static_cast<int64_t>(dysk.f_bavail) *
                                                   static_cast<int64_t>(dysk.f_frsize),
                                               false)
                                   : "-",
                          zajete));
  return w;
}

const std::string& TytulKroku(int krok) {
  static const std::array<std::string, LiczbaKrokowKontaktu> t = {
      " Witamy | Podstawowe informacje",
      cp(" Twoje dane | Informacje | Informacje o Tobie i kontakt"),
      " Informacje | Informacje o programie i komputerze",
      cp(" Meritum | Opis problemu, życzenia, pomysły..."),
      cp(" Odpowiedź |Kiedy dostanę odpowiedź?"),
      cp(" Wyślij | Wyślij formularz wprost do QPD")};
  return t[static_cast<size_t>(krok < 0                       ? 0
                               : krok >= LiczbaKrokowKontaktu ? LiczbaKrokowKontaktu - 1
                                                              : krok)];
}

std::string NaglowekKroku(int krok) {
  const std::string& t = TytulKroku(krok);
  const auto k = t.find('|');
  return "  " + (k == std::string::npos ? t : t.substr(k + 1));
}

std::string PrzyciskNaprzod(int krok) {
  if (krok == 0) return "&Start >";
  return krok == LiczbaKrokowKontaktu - 1 ? cp("&Zakończ") : "&Dalej >";
}

std::string PrzyciskWstecz(int krok) {
  return krok == 0 ? "Anuluj" : "<< &Wstecz!";
}

void SprawdzKrok0(RodzajWiadomosci rodzaj) {
  if (rodzaj == RodzajWiadomosci::Brak)
    Blad(cp("Wybierz rodzaj wiadomości!") + "\r\n" +
         cp("Jeśli nie wiesz, na co się zdecydować, wybierz INNE."));
}

void SprawdzKrok1(const std::array<std::string, LiczbaDanychUzytkownika>& dane) {
  if (!PoprawnyEmail(dane[6])) Blad(cp("Musisz podać poprawny adres e-mail!"));
  if (!SprawdzDane(dane)) Blad(cp("Musisz podać wszystkie wymagane dane!"));
}

void SprawdzKrok3(const std::string& tresc) {
  if (tresc.size() < 5) Blad(cp("Nie wpisałeś żadnego tekstu!"));
}

std::string NazwaRodzaju(RodzajWiadomosci rodzaj) {
  return rodzaj == RodzajWiadomosci::ZlotaRybka ? cp("Złota Rybka") : "Kontakt techniczny";
}

std::string SkomponujWiadomosc(RodzajWiadomosci rodzaj, const std::string& tresc,
                               const Wiersze& dane, const Wiersze& informacje) {
  std::string t = "<br><center><titlefont>Studio QPD: " + NazwaRodzaju(rodzaj) + "<textfont><br>" +
                  "wygenerowano dnia: <b>[DATA]</b><br><left><hr>";
  t += "\r\n-\r\n" + cp("<left><textFont><b>Treść wiadomości:</b><br>") + tresc + "<hr>";
  t += cp("\r\n-\r\n<hr><textfont>wysyłający:<br>");
  for (const auto& l : DopiszWiersze("%s:   <b>%s</b>", dane)) t += l + "\r\n";
  t += "\r\n-\r\n<opisfont></i><hr>informacje techniczne:<br>";
  for (const auto& l : DopiszWiersze("%s:   <b>%s</b>", informacje)) t += l + "\r\n";
  WstawZmienne(t);
  return t;
}

std::string AdresPomocyTechnicznej() {
  return ReadSetting(kSekcja, "Adres pomocy", "pomoc@drogowid.invalid");
}

std::string NaglowekFaksu() {
  return ReadSetting(kSekcja, "Nagłówek faksu",
                     cp("<b>WYSŁAĆ FAKSEM! Studio QPD, faks: (00) 000 00 00, "
                        "ul. Przykładowa 1, 00-000 Miasto</b>"));
}

RodzajWiadomosci ZapamietanyRodzaj() {
  const int r = ReadSettingInt(kSekcja, "Rodzaj", 0);
  return r >= 0 && r <= 3 ? static_cast<RodzajWiadomosci>(r) : RodzajWiadomosci::Brak;
}

Dostarczenie ZapamietaneDostarczenie() {
  const int d = ReadSettingInt(kSekcja, "Dostarczenie", static_cast<int>(Dostarczenie::Mailem));
  return d >= 0 && d <= 2 ? static_cast<Dostarczenie>(d) : Dostarczenie::Mailem;
}

void ZapamietajWybor(RodzajWiadomosci rodzaj, Dostarczenie dostarczenie) {
  WriteSettingInt(kSekcja, "Rodzaj", static_cast<int>(rodzaj));
  WriteSettingInt(kSekcja, "Dostarczenie", static_cast<int>(dostarczenie));
}

bool WyslijWiadomoscMailem(const std::string& produkt, RodzajWiadomosci rodzaj,
                           const std::string& wiadomosc) {
  if (WyslijMail(HtmlNaTekst(wiadomosc, false), "", produkt + " - " + NazwaRodzaju(rodzaj), true,
                 AdresPomocyTechnicznej(), "Studio QPD")) {
    Potwierdz(cp("Wiadomość została przekazana do Twojego programu pocztowego. Zostanie wysłana "
                 "przy okazji.") +
              "\r\n" + cp("Jeśli wszystko pójdzie OK i wiadomość do nas dotrze, ") +
              cp("spodziewaj się odpowiedzi w ciągu kilku lub kilkunastu dni."));
    return true;
  }
  Potwierdz(cp("Nie udało się wysłać!"));
  return false;
}

}  // namespace drogowid
