#include "store/Ustawienia.h"

#include <cctype>
#include <cstdint>
#include <vector>

#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "store/Foldery.h"
#include "store/PlikiIni.h"
#include "store/Rejestr.h"
#include "store/RodzajeTabel.h"

namespace drogowid {
namespace {

std::string KluczSekcji(const std::string& sekcja) {
  return "Software\\QPD\\" + sekcja;
}

bool JednoZ(const std::string& tekst, std::initializer_list<const char*> slowa) {
  for (const char* s : slowa)
    if (TenSamTekst(tekst, s)) return true;
  return false;
}

// A file named in the shared settings file, computed once per settings file.
struct ZapamietanyPlik {
  std::string dlaPliku;
  std::string sciezka;
};

std::string PlikZUstawien(ZapamietanyPlik& pamiec, const std::string& sekcja,
                          const std::string& domyslnaNazwa) {
  const std::string ustawienia = SettingsFileName();
  if (pamiec.dlaPliku != ustawienia || pamiec.sciezka.empty()) {
    pamiec.sciezka =
        IniReadText(ustawienia, sekcja, "Plik", FolderZeSciezki(ustawienia) + domyslnaNazwa);
    IniWriteText(ustawienia, sekcja, "Plik", pamiec.sciezka);
    pamiec.dlaPliku = ustawienia;
  }
  return pamiec.sciezka;
}

}  // namespace

std::string ReadSetting(const std::string& sekcja, const std::string& nazwa,
                        const std::string& domyslny) {
  return RegReadText(korzen::BiezacyUzytkownik, KluczSekcji(sekcja), nazwa, domyslny);
}

void WriteSetting(const std::string& sekcja, const std::string& nazwa, const std::string& tekst) {
  RegWriteText(korzen::BiezacyUzytkownik, KluczSekcji(sekcja), nazwa, tekst);
}

int TekstNaLiczbe(const std::string& tekst, int domyslny) {
  size_t i = 0;
  while (i < tekst.size() && tekst[i] == ' ') ++i;
  bool minus = false;
  if (i < tekst.size() && (tekst[i] == '-' || tekst[i] == '+')) minus = tekst[i++] == '-';
  int podstawa = 10;
  if (i < tekst.size() && tekst[i] == '$') {
    podstawa = 16;
    ++i;
  } else if (i + 1 < tekst.size() && tekst[i] == '0' &&
             (tekst[i + 1] == 'x' || tekst[i + 1] == 'X')) {
    podstawa = 16;
    i += 2;
  }
  if (i == tekst.size()) return domyslny;
  int64_t wartosc = 0;
  for (; i < tekst.size(); ++i) {
    const auto z = static_cast<unsigned char>(tekst[i]);
    int cyfra;
    if (std::isdigit(z))
      cyfra = z - '0';
    else if (podstawa == 16 && std::isxdigit(z))
      cyfra = std::tolower(z) - 'a' + 10;
    else
      return domyslny;
    wartosc = wartosc * podstawa + cyfra;
    // Hexadecimal may give the full 32 bits (as a negative number), decimal may not.
    if (wartosc > (podstawa == 16 ? int64_t{0xFFFFFFFF} : int64_t{INT32_MAX} + (minus ? 1 : 0)))
      return domyslny;
  }
  if (podstawa == 16) wartosc = static_cast<int32_t>(static_cast<uint32_t>(wartosc));
  return static_cast<int>(minus ? -wartosc : wartosc);
}

int ReadSettingInt(const std::string& sekcja, const std::string& nazwa, int domyslny) {
  return TekstNaLiczbe(ReadSetting(sekcja, nazwa, std::to_string(domyslny)), domyslny);
}

void WriteSettingInt(const std::string& sekcja, const std::string& nazwa, int liczba) {
  WriteSetting(sekcja, nazwa, std::to_string(liczba));
}

bool ReadSettingBool(const std::string& sekcja, const std::string& nazwa, bool domyslny) {
  return JednoZ(ReadSetting(sekcja, nazwa, domyslny ? "True" : "False"),
                {"1", "true", "tak", "yes"});
}

void WriteSettingBool(const std::string& sekcja, const std::string& nazwa, bool wartosc) {
  WriteSetting(sekcja, nazwa, wartosc ? "True" : "False");
}

std::string YesNoText(bool wartosc) {
  return wartosc ? "TAK" : "NIE";
}

bool ParseYes(const std::string& tekst) {
  return JednoZ(tekst, {"tak", "1", "yes", "ok", "true", "prawda"});
}

std::string SettingsFileName() {
  return FolderKonfiguracji() + "qpd.ini";
}

std::string ReadSharedSetting(const std::string& sekcja, const std::string& nazwa,
                              const std::string& domyslny) {
  const std::string tekst = IniReadText(SettingsFileName(), sekcja, nazwa, "");
  return tekst.empty() ? ReadSetting(sekcja, nazwa, domyslny) : tekst;
}

int ReadSharedSettingInt(const std::string& sekcja, const std::string& nazwa, int domyslny) {
  return IniReadInt(SettingsFileName(), sekcja, nazwa, ReadSettingInt(sekcja, nazwa, domyslny));
}

bool ReadSharedSettingBool(const std::string& sekcja, const std::string& nazwa, bool domyslny) {
  return IniReadBool(SettingsFileName(), sekcja, nazwa, ReadSettingBool(sekcja, nazwa, domyslny));
}

void WriteSharedSetting(const std::string& sekcja, const std::string& nazwa,
                        const std::string& tekst) {
  IniWriteText(SettingsFileName(), sekcja, nazwa, tekst);
  WriteSetting(sekcja, nazwa, tekst);
}

void WriteSharedSettingInt(const std::string& sekcja, const std::string& nazwa, int liczba) {
  IniWriteInt(SettingsFileName(), sekcja, nazwa, liczba);
  WriteSettingInt(sekcja, nazwa, liczba);
}

void WriteSharedSettingBool(const std::string& sekcja, const std::string& nazwa, bool wartosc) {
  IniWriteBool(SettingsFileName(), sekcja, nazwa, wartosc);
  WriteSettingBool(sekcja, nazwa, wartosc);
}

std::string NipExceptionsFile() {
  static ZapamietanyPlik pamiec;
  return PlikZUstawien(pamiec, cp("Wyjątki NIP"), "wyjatki.nip");
}

std::string InterestRatesFile() {
  static ZapamietanyPlik pamiec;
  return PlikZUstawien(pamiec, "Odsetki", "odsetki.dat");
}

std::string HelpFile() {
  static ZapamietanyPlik pamiec;
  const std::string ustawienia = SettingsFileName();
  if (pamiec.dlaPliku == ustawienia) return pamiec.sciezka;
  const std::string sekcja = "Plik Pomocy";
  std::string sciezka = IniReadText(ustawienia, sekcja, "Plik", "");
  if (!PlikIstnieje(sciezka)) {
    // The suite's own folder stands in for the program's drive.
    std::vector<std::string> znalezione;
    FindFilesNamed(znalezione, "qpd.hlp", FolderPakietu(), true);
    if (!znalezione.empty()) {
      sciezka = znalezione.front();
      IniWriteText(ustawienia, sekcja, "Plik", sciezka);
    }
  }
  pamiec = {ustawienia, sciezka};
  return sciezka;
}

}  // namespace drogowid
