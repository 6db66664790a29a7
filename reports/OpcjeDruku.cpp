#include "reports/OpcjeDruku.h"

#include <fstream>

#include "base/Daty.h"
#include "base/Teksty.h"
#include "reports/ZnacznikiRaportu.h"
#include "store/Foldery.h"
#include "store/Ustawienia.h"

namespace drogowid {
namespace {

const std::string SekcjaDruki = "-Druki";
const std::string SekcjaFaktury = "-Faktury";

// The keys of the sibling modules' printouts: read and written back unchanged.
std::vector<std::string> InneKlucze() {
  std::vector<std::string> k = {"StawkaOdsetek",
                                "Inteligentny",
                                "KP3",
                                "ZusLogo",
                                "CzerwoneDruki.Name",
                                "CzerwoneDruki.Size",
                                "CzerwoneDruki.Color",
                                "CzerwoneDrukiOpis.Name",
                                "CzerwoneDrukiOpis.Size",
                                "CzerwoneDrukiOPis.Color",
                                "CzerwoneTlo",
                                "Czerwonelinie",
                                "Elixir",
                                "CzerwoneWielkieLitery",
                                "KontoPoStaremuDzielone",
                                "PrzelewSlownieBezGroszy",
                                "IBANciurkiem",
                                "IBANdzielonyCo4",
                                "DrukujX",
                                "DrukujPolaNaSile",
                                "DrukujZnaczniki",
                                "ZnacznikiTylkoDlaBanku",
                                "DrukujNIPzleceniodawcy",
                                "DrukujNIPodbiorcy",
                                "FormularzeDomyslnie",
                                "PrzesuniecieSkladanka.x",
                                "PrzesuniecieSkladanka.y"};
  const std::pair<const char*, std::vector<const char*>> formy[] = {
      {"Przesuniecie", {"LG", "LD", "PG", "PD"}},
      {"PrzesuniecieZUS", {"PG", "PD"}},
      {"PrzesunieciePodSkr", {"PG", "PD"}},
      {"PrzesuniecieWPpodatki", {"LG", "LD", "PG", "PD"}},
      {"PrzesunieciePN", {"LG", "LD", "PG", "PD"}}};
  for (const auto& [forma, rogi] : formy)
    for (const char* rog : rogi)
      for (const char* os : {"x", "y"}) k.push_back(std::string(forma) + "." + rog + "." + os);
  return k;
}

void CzytajCzcionke(const std::string& sekcja, const std::string& klucz, Czcionka c) {
  CzcionkaRaportu& f = CzcionkaNazwana(c);
  f.kroj = ReadSharedSetting(sekcja, klucz + ".Name", f.kroj);
  f.rozmiar = ReadSharedSettingInt(sekcja, klucz + ".Size", f.rozmiar);
}

void PiszCzcionke(const std::string& sekcja, const std::string& klucz,
                  const std::string& kluczKoloru, Czcionka c) {
  const CzcionkaRaportu& f = CzcionkaNazwana(c);
  WriteSharedSetting(sekcja, klucz + ".Name", f.kroj);
  WriteSharedSettingInt(sekcja, klucz + ".Size", f.rozmiar);
  if (!kluczKoloru.empty()) WriteSharedSettingInt(sekcja, kluczKoloru, 0);
}

void CzytajMarginesy(const std::string& sekcja, Marginesy& m, const char* gora, const char* dol,
                     const char* lewo, const char* prawo) {
  m.gora = ReadSharedSettingInt(sekcja, gora, m.gora);
  m.dol = ReadSharedSettingInt(sekcja, dol, m.dol);
  m.lewo = ReadSharedSettingInt(sekcja, lewo, m.lewo);
  m.prawo = ReadSharedSettingInt(sekcja, prawo, m.prawo);
}

void PiszMarginesy(const std::string& sekcja, const Marginesy& m, const char* gora, const char* dol,
                   const char* lewo, const char* prawo) {
  WriteSharedSettingInt(sekcja, gora, m.gora);
  WriteSharedSettingInt(sekcja, dol, m.dol);
  WriteSharedSettingInt(sekcja, lewo, m.lewo);
  WriteSharedSettingInt(sekcja, prawo, m.prawo);
}

void DopiszDoLogu(const std::string& linia) {
  std::ofstream f(DoSystemuPlikow(PlikLoguProgramu()), std::ios::binary | std::ios::app);
  f << linia << "\r\n";
}

void PiszZapisano(const std::string& sekcja) {
  WriteSharedSetting(sekcja, "Zapisano", MaleLitery(DataDlugoZGodzina(Teraz())));
}

}  // namespace

OpcjeDruku& Opcje() {
  static OpcjeDruku opcje;
  return opcje;
}

void PrzywrocDomyslneOpcjeDruku() {
  Opcje() = OpcjeDruku{};
  CzcionkiRaportu() = DomyslneCzcionki();
}

std::string PlikLoguProgramu() {
  return ProgramFolder() + "drogowid.log";
}

void WczytajOpcjeDruku() {
  OpcjeDruku& o = Opcje();
  const std::string& s = SekcjaDruki;
  CzytajMarginesy(s, o.marginesy, "GornyMargines", "DolnyMargines", "LewyMargines",
                  "PrawyMargines");
  o.dziurkiDziurkacza = ReadSharedSettingBool(s, "Dziurki Dziurkacza", o.dziurkiDziurkacza);
  CzytajCzcionke(s, "TitleFont", Czcionka::Title);
  CzytajCzcionke(s, "TextFont", Czcionka::Text);
  CzytajCzcionke(s, "OpisFont", Czcionka::Opis);
  CzytajCzcionke(s, "KopertaFont", Czcionka::Koperta);
  CzytajCzcionke(s, "OkienkoFont", Czcionka::Okienko);
  o.opisKursywa = ReadSharedSettingBool(s, "OpisFontKursywa", o.opisKursywa);
  o.adresBezPolskichLiter =
      ReadSharedSettingBool(s, "ADresPomocniczyBezPolskichLiter", o.adresBezPolskichLiter);
  for (const auto& k : InneKlucze()) {
    auto it = o.inne.find(k);
    const std::string t = ReadSharedSetting(s, k, it == o.inne.end() ? "0" : it->second);
    o.inne[k] = t;
  }
  CzcionkaNazwana(Czcionka::Title).pogrubiona = true;
  CzcionkaNazwana(Czcionka::Opis).kursywa = o.opisKursywa;
  CzcionkaNazwana(Czcionka::Opis).pogrubiona = false;
  o.wczytaneDruki = true;
}

void ZapiszOpcjeDruku() {
  const OpcjeDruku& o = Opcje();
  if (!o.wczytaneDruki) {
    DopiszDoLogu("Opcje druku - proba zapisu bez odczytu.");
    return;
  }
  const std::string& s = SekcjaDruki;
  PiszZapisano(s);
  PiszMarginesy(s, o.marginesy, "GornyMargines", "DolnyMargines", "LewyMargines", "PrawyMargines");
  WriteSharedSettingBool(s, "Dziurki Dziurkacza", o.dziurkiDziurkacza);
  PiszCzcionke(s, "TitleFont", "TitleFont.Color", Czcionka::Title);
  PiszCzcionke(s, "TextFont", "TextFont.Color", Czcionka::Text);
  PiszCzcionke(s, "OpisFont", "opisfont.Color", Czcionka::Opis);
  PiszCzcionke(s, "KopertaFont", "KopertaFont.Color", Czcionka::Koperta);
  PiszCzcionke(s, "OkienkoFont", "OkienkoFont.Color", Czcionka::Okienko);
  WriteSharedSettingBool(s, "OpisFontKursywa", o.opisKursywa);
  WriteSharedSettingBool(s, "ADresPomocniczyBezPolskichLiter", o.adresBezPolskichLiter);
  for (const auto& [k, v] : o.inne) WriteSharedSetting(s, k, v);
}

void WczytajOpcjeFaktur() {
  OpcjeDruku& o = Opcje();
  const std::string& s = SekcjaFaktury;
  CzytajMarginesy(s, o.marginesyFaktury, "2GornyMarginesFaktury", "DolnyMarginesFaktury",
                  "LewyMarginesFaktury", "PrawyMarginesFaktury");
  CzytajCzcionke(s, "TitleFont", Czcionka::FakturaTitle);
  CzytajCzcionke(s, "TextFont", Czcionka::FakturaText);
  CzytajCzcionke(s, "OpisFont", Czcionka::FakturaOpis);
  o.fakturyOpisKursywa = ReadSharedSettingBool(s, "FakturyOpisFontKursywa", o.fakturyOpisKursywa);
  CzcionkaNazwana(Czcionka::FakturaOpis).kursywa = o.fakturyOpisKursywa;
  o.wczytaneFaktury = true;
}

void ZapiszOpcjeFaktur() {
  const OpcjeDruku& o = Opcje();
  if (!o.wczytaneFaktury) {
    DopiszDoLogu("Opcje faktur - proba zapisu bez odczytu.");
    return;
  }
  const std::string& s = SekcjaFaktury;
  PiszZapisano(s);
  PiszMarginesy(s, o.marginesyFaktury, "2GornyMarginesFaktury", "DolnyMarginesFaktury",
                "LewyMarginesFaktury", "PrawyMarginesFaktury");
  PiszCzcionke(s, "TitleFont", "", Czcionka::FakturaTitle);
  PiszCzcionke(s, "TextFont", "", Czcionka::FakturaText);
  PiszCzcionke(s, "OpisFont", "", Czcionka::FakturaOpis);
  WriteSharedSettingBool(s, "FakturyOpisFontKursywa", o.fakturyOpisKursywa);
}

std::string StronaProducenta() {
  return ReadSetting("Wydruki", "Strona producenta", "www.studioqpd.invalid");
}

}  // namespace drogowid
