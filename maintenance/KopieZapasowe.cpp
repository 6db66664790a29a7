/*
 * Builds large backups as archives of the suite's data and settings files, restores chosen members
 * of such an archive to the places the program keeps them, and appends timestamped lines to the
 * event and backup logs. MakeLargeBackup gathers the files through PlikiKopii and names the
 * archive with NazwaDuzejKopii inside the folder from BackupFolder. It records the result both in
 * the settings and in function-local statics that OstatniaDuzaKopia and PowodBleduKopii read.
 * Restoring runs through OdtwarzanieZArchiwum: its constructor maps each safe member name to a
 * target with CelPlikuKopii, and Odtworz writes one member through OdtworzPlikKopii. The restore
 * window, the process ending and the program ending are callbacks kept in function-local statics,
 * installed by the Ustaw... functions.
 */
#include "maintenance/KopieZapasowe.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <system_error>

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "maintenance/Archiwum.h"
#include "maintenance/MalaKopia.h"
#include "maintenance/UstawieniaProgramu.h"
#include "store/Foldery.h"
#include "store/ProgramyPakietu.h"
#include "store/QpdList.h"
#include "store/RodzajeTabel.h"
#include "store/Ustawienia.h"
#include "store/ZawartoscTabeli.h"

namespace drogowid {
namespace fs = std::filesystem;
namespace {

// Section holding the path of the last backup and the day of the last backup, refusal or disabled
// run.
const char* const kSekcjaOstatniej = "-";

// The line is the time as "dd-mm-yyyy hh:nn:ss", then " - ", then the text.
std::string LiniaDziennika(const std::string& tekst) {
  return FormatujDate("dd-mm-yyyy hh:nn:ss", Teraz()) + " - " + tekst;
}

// Appends a line; a log that cannot be written is not worth a message.
void Dopisz(const std::string& plik, const std::string& linia) {
  // Binary append mode keeps the "\r\n" ending byte for byte on every platform. A stream that
  // failed to open ignores the write without a message.
  std::ofstream f(DoSystemuPlikow(plik), std::ios::binary | std::ios::app);
  f << linia << "\r\n";
}

void LogKopii(const std::string& tekst) {
  Dopisz(PlikRaportuKopii(), LiniaDziennika(tekst));
}

// Empty until a backup of this run succeeds. A function-local static exists on its first use,
// whatever the order of static initialisation.
std::string& Ostatnia() {
  static std::string sciezka;
  return sciezka;
}

// The three callbacks start empty. Until one is installed, RestoreFromArchive answers false,
// ZakonczProces falls back to _Exit and ZakonczProgram does nothing.
std::function<bool(const std::string&)>& OknoOdtwarzania() {
  static std::function<bool(const std::string&)> okno;
  return okno;
}
std::function<void()>& KoniecProcesu() {
  static std::function<void()> f;
  return f;
}
std::function<void()>& ZakonczenieProgramu() {
  static std::function<void()> f;
  return f;
}

// The files of a large backup, each once.
std::vector<std::string> PlikiKopii(bool zDanymi, const std::string& dodatkowy, bool zLeniwymi) {
  // A set of the exact path strings keeps each file once, and files that do not exist are skipped;
  // the extra file, when given, comes first.
  std::vector<std::string> pliki;
  std::set<std::string> juz;
  const auto dodaj = [&](const std::string& p) {
    if (PlikIstnieje(p) && juz.insert(p).second) pliki.push_back(p);
  };
  if (!dodatkowy.empty()) dodaj(dodatkowy);
  // With an extra file and zDanymi false, no table goes in, only the extra file and the settings
  // files. Without an extra file, the tables go in whatever zDanymi says. Lazy table kinds are
  // added only with zLeniwymi.
  if (zDanymi || dodatkowy.empty())
    for (int typ = 0; typ < LiczbaTypowTabel; ++typ)
      if (zLeniwymi || !LeniwyTyp(typ)) dodaj(ResolveTableFile(typ, "", true));
  dodaj(SettingsFileName());
  dodaj(NipExceptionsFile());
  // What a restore on another machine needs besides the tables.
  dodaj(ProgramFolder() + kPlikStawekKilometrowki);
  try {
    // The program's settings are first written out to their file so the archive carries their
    // current state. The file goes in only when that write reports success.
    if (ZapiszUstawieniaProgramu(PlikUstawienProgramu())) dodaj(PlikUstawienProgramu());
  } catch (const std::exception&) {
    // The settings are a convenience of the backup: the tables go in anyway.
  }
  return pliki;
}

// What a table kind holds, in words a user knows.
std::string OpisTabeliDlaUzytkownika(int typ) {
  switch (typ) {
    case tts_Samochody:
      return cp("samochody z przejazdami i kosztami");
    case tts_StaleTrasy:
      return cp("stałe trasy");
    case tts_Kontrahenci:
      return cp("kontrahenci");
    case tts_Uzytkownicy:
      return cp("dane Twojej firmy i użytkownicy");
    case tts_Dziennik_Blankora:
      return cp("dziennik wydruków");
    case tts_Kody_Pocztowe:
      return cp("kody pocztowe");
    case tts_Miasta:
      return cp("miejscowości");
    case tts_Urzedy_Skarbowe:
    case tts_UrzedySkarbowe_Nowe:
      return cp("urzędy skarbowe");
    case tts_Banki:
      return cp("banki");
    case tts_Male_Banki:
      return cp("oddziały banków");
    case tts_TypowiKontrahenci:
      return cp("typowi kontrahenci");
    default:
      return cp("tabela danych");
  }
}

// The name is lowercased, so the extension must be given in lower case. It must contain "qpdkopia"
// anywhere and end with the extension: "QPDKopia.CAB" with ".cab" matches, "kopia.qpd" does not.
bool PasujeDoWzoruKopii(const std::string& nazwa, const std::string& rozszerzenie) {
  const std::string n = MaleLitery(nazwa);
  return n.find("qpdkopia") != std::string::npos && n.size() >= rozszerzenie.size() &&
         n.compare(n.size() - rozszerzenie.size(), rozszerzenie.size(), rozszerzenie) == 0;
}

// The backup folder without creating it or writing the setting.
std::string FolderKopiiZapasowych() {
  const std::string wybrany = OpcjeKopii().sciezkaKopii;
  // An option naming a folder that no longer exists falls through to the documents folder.
  if (!wybrany.empty() && FolderIstnieje(wybrany)) return ZUkosnikiem(wybrany);
  // Away from the data: one failed disk must not take both.
  return ZUkosnikiem(ZUkosnikiem(FolderDokumentow()) + kFolderKopii);
}

}  // namespace

// Where a member of a backup goes back: the path of the table kind with the same file
// name (as the program opens it, also before the tables are open), or one of the
// settings files; empty when unknown. `typTabeli` is the table kind, -1 for the others.
std::string CelPlikuKopii(const std::string& nazwa, std::string& opis, int& typTabeli) {
  // Reset first, so a settings-file match or an unknown name reports -1.
  typTabeli = -1;
  // Only file names are compared, case-insensitively, and tables are tried before the settings
  // files. A name that fits both therefore goes to the table.
  for (int typ = 0; typ < LiczbaTypowTabel; ++typ) {
    const std::string p = SciezkaTabeli(typ);
    if (!p.empty() && TenSamTekst(NazwaZeSciezki(p), nazwa)) {
      opis = OpisTabeliDlaUzytkownika(typ);
      typTabeli = typ;
      return p;
    }
  }
  const std::pair<std::string, const char*> ustawienia[] = {
      {SettingsFileName(), "wspólne ustawienia"},
      {NipExceptionsFile(), "wyjątki numerów NIP"},
      {InterestRatesFile(), "stopy procentowe"},
      {ProgramFolder() + kPlikStawekKilometrowki, "stawki kilometrówki"},
      {PlikUstawienProgramu(), "ustawienia programu"}};
  for (const auto& [p, o] : ustawienia)
    if (TenSamTekst(NazwaZeSciezki(p), nazwa)) {
      opis = cp(o);
      return p;
    }
  // An unknown file gets an empty target; the constructor then shows this description instead of a
  // link.
  opis = cp("plik spoza programu - nie wiem, gdzie go odtworzyć");
  return {};
}

std::string BackupFolder() {
  std::string folder = FolderKopiiZapasowych();
  if (!FolderIstnieje(folder)) {
    std::error_code ec;
    // The error code is ignored; the existence check that follows decides whether the folder is
    // usable.
    fs::create_directories(DoSystemuPlikow(folder), ec);
  }
  if (!FolderIstnieje(folder)) folder = ZUkosnikiem(ProgramFolder());
  // Every call writes the folder actually used, so the setting also records the fallback to the
  // program folder.
  WriteSetting("QPD", cp("Ścieżka kopii zapasowych"), folder);
  return folder;
}

std::string NazwaDuzejKopii(const std::string& folder, double teraz) {
  // Seeded once per process. The suffix only separates archives whose names clash within the same
  // second.
  static std::mt19937 los{std::random_device{}()};
  std::string nazwa = ZUkosnikiem(folder) + "qpdKopiaZapasowa_" +
                      FormatujDate("yyyymmdd\"_\"hhnnss", teraz) + ".qpd";
  // Each retry appends to the already lengthened name: "..._120000.qpd" becomes
  // "..._120000.qpd42", then "..._120000.qpd4207".
  while (PlikIstnieje(nazwa) || FolderIstnieje(nazwa))
    nazwa += std::to_string(std::uniform_int_distribution<int>(0, 99)(los));
  return nazwa;
}

bool MakeLargeBackup(bool zDanymi, const std::string& dodatkowyPlik, bool pytaj, bool raport,
                     bool zLeniwymi) {
  // A disabled option and a refused question both store today's day, as a successful backup does,
  // and answer false.
  if (!OpcjeKopii().wykonujDuze ||
      (pytaj && !Potwierdz(cp("Pora wykonać kopię zapasową. Czy mam ją zrobić teraz?\r\nKopia "
                              "zapasowa powstanie w folderze ") +
                           FolderKopiiZapasowych() +
                           cp(" i będzie zawierać wszystkie pliki danych programu. Zalecamy "
                              "zrobienie takiej kopii. Zawsze będziesz mógł ją usunąć...")))) {
    WriteSettingInt(kSekcjaOstatniej, "Kopia zapasowa - data", static_cast<int>(Dzis()));
    return false;
  }
  const double start = Teraz();
  bool utworzona = false;
  std::string nazwa;
  // Cleared at the start, so a success leaves it empty, as the header promises.
  std::string& powod = PowodBleduKopii();
  powod.clear();
  PokazStatus(cp("Wykonuję kopię zapasową..."));
  // The outer try covers the folder, the name and the file list. The inner one covers only the
  // archive, so the log still gets its CREATED or ERROR line.
  try {
    nazwa = NazwaDuzejKopii(BackupFolder(), Teraz());
    LogKopii("Cabber: " + nazwa);
    UstawKursor(kursor::Save);
    LogKopii("Cabber: START");
    const std::vector<std::string> pliki = PlikiKopii(zDanymi, dodatkowyPlik, zLeniwymi);
    PokazStatus(cp("Wykonuję ") + nazwa);
    try {
      UtworzArchiwum(nazwa, pliki, [](int zrobione, int razem) { PokazPostep(zrobione, razem); });
      // Success is judged by the archive existing once UtworzArchiwum returns.
      utworzona = PlikIstnieje(nazwa);
    } catch (const std::exception& e) {
      utworzona = false;
      powod = e.what();
    }
    LogKopii(utworzona ? "Cabber: CREATED" : "Cabber: ERROR");
    if (utworzona) {
      WriteSetting(kSekcjaOstatniej, "Kopia zapasowa", nazwa);
      WriteSettingInt(kSekcjaOstatniej, "Kopia zapasowa - data", static_cast<int>(Dzis()));
      Ostatnia() = nazwa;
    }
  } catch (const std::exception& e) {
    utworzona = false;
    powod = e.what();
  }
  // A failure with no exception still gets a reason. The name is empty when the failure came
  // before the name was chosen.
  if (!utworzona && powod.empty()) powod = cp("Nie powstał plik ") + nazwa;
  UstawKursor(kursor::Domyslny);
  if (raport) {
    if (utworzona)
      Potwierdz(cp("Kopia zapasowa została wykonana pomyślnie.") + "\r\n" + nazwa + "\r\n" +
                cp("- zajmuje: ") + std::to_string(FileSizeOf(nazwa) / 1000) + " kB\r\n" +
                cp("Wykonanie tej kopii trwało ") + CzasTekst(Teraz() - start + 1.0 / 86400));
    else
      Potwierdz(cp("Nie udało się wykonać kopii zapasowej!") + "\r\n" + powod);
  }
  ZakonczStatus();
  return utworzona;
}

std::string& PowodBleduKopii() {
  static std::string powod;
  return powod;
}

const std::string& OstatniaDuzaKopia() {
  return Ostatnia();
}

std::string PlikDziennikaZdarzen() {
  // Beside the program's data, never beside the executable.
  return ProgramFolder() + NazwaZeSciezki(WlasnyProgram()) + ".log";
}

std::string PlikRaportuKopii() {
  return ProgramFolder() + "raport.txt";
}

void LogEvent(const std::string& tekst) {
  const std::string linia = LiniaDziennika(tekst);
  Dopisz(PlikDziennikaZdarzen(), linia);
  // The in-memory report keeps every line of the run, each ended with CR LF.
  RaportZdarzen() += linia + "\r\n";
}

std::string& RaportZdarzen() {
  static std::string raport;
  return raport;
}

bool ExtractOneFile(const std::string& archiwum, const std::string& nazwa, const std::string& cel) {
  if (!PlikIstnieje(archiwum)) Blad(cp("Plik nie istnieje!"));
  if (nazwa.empty()) Blad(cp("Nie podano nazwy pliku!"));
  if (cel.empty()) Blad(cp("Nie podano lokalizacji docelowej!"));
  SprawdzNazweCzlonka(nazwa);
  // Asks before replacing an existing target; the answer "no" returns false and leaves the file
  // untouched.
  if (PlikIstnieje(cel) &&
      !Potwierdz(
          cp("Plik docelowy już istnieje. Czy chcesz utracić całą jego zawartość??") + "\r\n" + cel,
          true))
    return false;
  const auto spis = SpisArchiwum(archiwum);
  // The member is looked up in the archive's directory case-insensitively before anything is
  // written.
  if (std::none_of(spis.begin(), spis.end(),
                   [&](const CzlonekArchiwum& c) { return TenSamTekst(c.nazwa, nazwa); }))
    Blad(cp("Nie znalazłem pliku ") + nazwa + "\r\n" + cp("w archiwum ") + "\r\n" + archiwum);
  std::string powod;
  try {
    // Failures of the write check or of the extraction become a reason shown in a message rather
    // than passing on. The result is true only when the reason is empty.
    if (!EnsureWritable(cel))
      powod = cp("plik docelowy jest tylko do odczytu.");
    else if (!WypakujCzlonek(archiwum, nazwa, cel))
      powod = cp("nie znalazłem go w archiwum.");
  } catch (const std::exception& e) {
    powod = e.what();
  }
  if (powod.empty())
    Potwierdz(cp("Plik wypakowano pomyślnie, rozmiar: ") + SizeWords(FileSizeOf(cel), true));
  else
    Potwierdz(cp("Nie udało się odtworzyć pliku!") + "\r\n" + cel + "\r\n" + powod);
  return powod.empty();
}

// ---- restore ----

std::string OdtworzPlikKopii(const std::string& archiwum, const std::string& nazwa,
                             const std::string& cel, int typ, bool naProbe) {
  // Names the member and its archive in SprawdzPlikTabeli's messages.
  const std::string zKopii = nazwa + cp(" z kopii ") + NazwaZeSciezki(archiwum);
  try {
    // An unsafe name is refused before anything else, in trial mode too.
    if (!BezpiecznaNazwaCzlonka(nazwa))
      return cp("nazwa wskazuje folder lub ścieżkę spoza folderu docelowego.");
    if (cel.empty()) return cp("nie wiem, gdzie ten plik ma trafić.");
    // A table is replaced only by a file that reads whole as that table.
    const auto sprawdz = [&](const std::filesystem::path& p) {
      // For the settings files (typ -1) the check accepts anything; for a table, a member that
      // does not read as that table stops the write.
      if (typ >= 0) SprawdzPlikTabeli(typ, p, zKopii);
    };
    if (naProbe) {
      // Trial mode extracts to no target and only runs the check.
      if (!WypakujCzlonek(archiwum, nazwa, "", sprawdz)) return cp("nie ma go w archiwum.");
      return {};
    }
    if (!EnsureWritable(cel)) return cp("plik docelowy jest tylko do odczytu.");
    // The member replaces the file under the file's save lock (WypakujCzlonek takes it).
    if (!WypakujCzlonek(archiwum, nazwa, cel, sprawdz)) return cp("nie ma go w archiwum.");
  } catch (const std::exception& e) {
    return e.what();
  }
  // The program's settings travel as a file; restored, they go back into the settings.
  if (TenSamTekst(cel, PlikUstawienProgramu())) {
    try {
      PrzywrocUstawieniaProgramu(cel);
    } catch (const std::exception& e) {
      return cp("nie udało się odtworzyć ustawień programu: ") + e.what();
    }
  }
  return {};
}

// Unsafe names go only to pominiete_ and get no line. Each safe name gets a line whose hidden
// "<z>name|target</z>" key and link use the "name|target" form that OdtworzZLinku splits. An
// unknown file shows its description instead of a link.
OdtwarzanieZArchiwum::OdtwarzanieZArchiwum(const std::string& archiwum) : archiwum_(archiwum) {
  if (!PlikIstnieje(archiwum)) Blad(cp("Plik nie istnieje!") + "\r\n" + archiwum);
  for (const auto& c : SpisArchiwum(archiwum)) {
    if (!BezpiecznaNazwaCzlonka(c.nazwa)) {
      pominiete_.push_back(c.nazwa);
      continue;
    }
    nazwyWArchiwum_.push_back(c.nazwa);
    std::string opis;
    int typ = -1;
    const std::string cel = CelPlikuKopii(c.nazwa, opis, typ);
    const std::string jako =
        cel.empty() ? opis : Formatuj("jako: <a href=\"%s|%s\">%s</a>", c.nazwa, cel, cel);
    pliki_.push_back(
        {c.nazwa, cel,
         Formatuj("<z>%s|%s</z> <b>%s</b>  (%s) %s - %s<br>%s", c.nazwa, cel, c.nazwa, opis,
                  FormatujDate("d mmmmm yyyy, h:nn", c.data), SizeWords(c.rozmiar, false), jako),
         typ, opis});
  }
}

std::string OdtwarzanieZArchiwum::KomunikatPominietych() const {
  if (pominiete_.empty()) return {};
  std::string t =
      cp("!Tych plików archiwum nie odtworzę, bo ich nazwy wskazują folder lub "
         "ścieżkę spoza folderu docelowego:");
  for (const auto& n : pominiete_) t += "\r\n" + n;
  return t;
}

std::vector<int> OdtwarzanieZArchiwum::DomyslnieZaznaczone() const {
  std::vector<int> wynik;
  for (size_t i = 0; i < pliki_.size(); ++i)
    if (pliki_[i].typ >= 0) wynik.push_back(static_cast<int>(i));
  return wynik;
}

const PlikDoOdtworzenia* OdtwarzanieZArchiwum::Znajdz(const std::string& nazwa,
                                                      const std::string& cel) const {
  // Both name and target must match exactly, case included. The answer is nullptr for any pair the
  // constructor did not build.
  for (const auto& p : pliki_)
    if (p.nazwa == nazwa && p.cel == cel) return &p;
  return nullptr;
}

// The name must be safe and present in the archive (case-insensitively). The target must be one
// the constructor computed, so a link with an altered target gets a reason and nothing is written.
std::string OdtwarzanieZArchiwum::Odtworz(const std::string& nazwa, const std::string& cel) {
  if (!BezpiecznaNazwaCzlonka(nazwa) ||
      std::none_of(nazwyWArchiwum_.begin(), nazwyWArchiwum_.end(),
                   [&](const std::string& n) { return TenSamTekst(n, nazwa); }))
    Blad(cp("Nie znalazłem pliku w archiwum!") + nazwa);
  // The target is one the program computed; an unknown file has none.
  const PlikDoOdtworzenia* p = cel.empty() ? nullptr : Znajdz(nazwa, cel);
  UstawKursor(kursor::Save);
  // OdtworzPlikKopii turns std::exception into a returned reason, so the cursor is restored after
  // a failed restore too.
  const std::string powod = p ? OdtworzPlikKopii(archiwum_, nazwa, cel, p->typ, false)
                              : cp("nie wiem, gdzie ten plik ma trafić.");
  UstawKursor(kursor::Domyslny);
  return powod;
}

void OdtwarzanieZArchiwum::OdtworzZaznaczone(const std::vector<int>& zaznaczone) {
  std::vector<const PlikDoOdtworzenia*> wybrane;
  for (int i : zaznaczone)
    if (i >= 0 && i < static_cast<int>(pliki_.size()))
      wybrane.push_back(&pliki_[static_cast<size_t>(i)]);
  if (wybrane.empty()) Blad(cp("Wybierz jakieś pliki do odtworzenia!"));
  std::string lista;
  for (const auto* p : wybrane) lista += "\r\n- " + p->nazwa + " (" + p->opis + ")";
  if (!Potwierdz(cp("Odtworzyć z kopii zapasowej te pliki? Ich obecna zawartość zostanie "
                    "zastąpiona zawartością z kopii.") +
                     lista + "\r\n\r\n" +
                     cp("Najpierw zamknij inne okna programu Drogowid, także na innych "
                        "komputerach korzystających z tego folderu danych."),
                 true))
    return;
  int ile = 0;
  std::string odmowy;
  // Each file is restored on its own; a refusal is collected and the loop goes on with the rest.
  for (const auto* p : wybrane) {
    const std::string powod = Odtworz(p->nazwa, p->cel);
    if (powod.empty())
      ++ile;
    else
      odmowy += "\r\n" + p->nazwa + ": " + powod;
  }
  // When nothing was restored, the reasons are reported through Blad and the process is not ended.
  if (ile == 0)
    Blad(cp("Nie udało się odtworzyć żadnego pliku. Obecne pliki pozostały bez zmian.") + odmowy);
  Potwierdz(cp("*Odtworzono plików: ") + std::to_string(ile) + cp(" z ") +
            std::to_string(wybrane.size()) + "." +
            (odmowy.empty() ? std::string()
                            : "\r\n" +
                                  cp("Tych plików nie odtworzono (obecne pozostały bez "
                                     "zmian):") +
                                  odmowy) +
            "\r\n" +
            cp("Program zakończy teraz pracę, aby niczego nie zapisać na odtworzone pliki. "
               "Uruchom go ponownie."));
  // A save now would overwrite the restored files.
  ZakonczProces();
}

bool OdtwarzanieZArchiwum::OdtworzZLinku(const std::string& link) {
  // Split at the first '|': "a.db|/data/a.db" gives the name "a.db" and the target "/data/a.db".
  // Without '|' the target is empty, and Odtworz answers that it does not know where the file
  // goes.
  const auto kreska = link.find('|');
  const std::string nazwa = link.substr(0, kreska);
  const std::string cel = kreska == std::string::npos ? std::string() : link.substr(kreska + 1);
  if (!Potwierdz(cp("Czy odtworzyć plik z kopii zapasowej? Aktualna zawartość tego pliku zostanie "
                    "utracona!") +
                     "\r\n" + nazwa + "\r\n" + "   jako    " + "\r\n" + cel,
                 true))
    return false;
  const std::string powod = Odtworz(nazwa, cel);
  if (!powod.empty())
    Blad(cp("Nie udało się odtworzyć pliku!") + "\r\n" + nazwa + " -> " + cel + "\r\n" + powod +
         "\r\n" + cp("Obecny plik pozostał bez zmian."));
  Potwierdz(cp("Plik odtworzono pomyślnie."));
  // Set only on success; the window reads it through Odtworzono.
  odtworzono_ = true;
  return true;
}

bool RestoreFromArchive(const std::string& archiwum) {
  if (!PlikIstnieje(archiwum)) Blad(cp("Plik nie istnieje!") + "\r\n" + archiwum);
  // With no window installed, the answer is false and nothing is restored.
  return OknoOdtwarzania() ? OknoOdtwarzania()(archiwum) : false;
}

void UstawOknoOdtwarzania(std::function<bool(const std::string&)> okno) {
  OknoOdtwarzania() = std::move(okno);
}

void ZakonczProces() {
  if (KoniecProcesu()) {
    KoniecProcesu()();
    return;
  }
  // _Exit runs no destructors or atexit handlers and flushes no streams, so nothing more reaches
  // the restored files.
  std::_Exit(0);
}

void UstawZakonczenieProcesu(std::function<void()> zakoncz) {
  KoniecProcesu() = std::move(zakoncz);
}

void ZakonczProgram() {
  if (ZakonczenieProgramu()) ZakonczenieProgramu()();
}

void UstawZakonczenieProgramu(std::function<void()> zakoncz) {
  ZakonczenieProgramu() = std::move(zakoncz);
}

// ---- the restore tab ----

std::string NaglowekKopiiDoOdtworzenia() {
  return cp("Kopie zapasowe dostępne w <b>") + BackupFolder();
}

std::vector<std::string> KopieDoOdtworzenia() {
  const std::string folder = BackupFolder();
  std::vector<std::pair<double, std::string>> pliki;
  std::error_code ec;
  // With the error code, a folder that cannot be read yields no entries instead of an exception.
  // Only regular files matching the pattern with ".cab" or ".qpd" are listed.
  for (const auto& e : fs::directory_iterator(DoSystemuPlikow(folder), ec)) {
    const std::string n = ZSystemuPlikow(e.path().filename());
    if (e.is_regular_file(ec) && (PasujeDoWzoruKopii(n, ".cab") || PasujeDoWzoruKopii(n, ".qpd")))
      pliki.emplace_back(FileTimeOf(folder + n), folder + n);
  }
  // The newest first: the one a user most often wants.
  std::sort(pliki.begin(), pliki.end(), [](const auto& a, const auto& b) {
    // Newest first; archives with the same time are ordered by path, descending, so the order
    // never depends on the directory listing.
    return a.first != b.first ? a.first > b.first : a.second > b.second;
  });
  std::vector<std::string> wpisy;
  for (const auto& [czas, p] : pliki)
    wpisy.push_back(
        Formatuj(cp("%s<br><b>%s, %s</b><z>%s</z> <a href=\"%s\">Odtwórz z tej kopii</a>"), p,
                 DataWzgledna(czas), SizeWords(FileSizeOf(p), false), p, p));
  return wpisy;
}

void OdtworzZKopii(const std::string& archiwum, bool najpierwKopia) {
  // The window that opens next asks before anything is replaced; the copy of the data as
  // it is now is made without a question when the options ask for it.
  if (najpierwKopia && !MakeLargeBackup(false, "", false, false, false) &&
      !Potwierdz(cp("Nie udało się wykonać kopii obecnych danych przed odtwarzaniem:") + "\r\n" +
                     PowodBleduKopii() + "\r\n" + cp("Czy mimo to przejść do odtwarzania?"),
                 true))
    return;
  // The program is closed normally only after the restore window reports a restore.
  if (RestoreFromArchive(archiwum)) {
    Potwierdz(cp("Aby zachować integralność danych, program zakończy teraz pracę."));
    ZakonczProgram();
  }
}

}  // namespace drogowid
