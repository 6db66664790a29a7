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

const char* const kSekcjaOstatniej = "-";

std::string LiniaDziennika(const std::string& tekst) {
  return FormatujDate("dd-mm-yyyy hh:nn:ss", Teraz()) + " - " + tekst;
}

// Appends a line; a log that cannot be written is not worth a message.
void Dopisz(const std::string& plik, const std::string& linia) {
  std::ofstream f(DoSystemuPlikow(plik), std::ios::binary | std::ios::app);
  f << linia << "\r\n";
}

void LogKopii(const std::string& tekst) {
  Dopisz(PlikRaportuKopii(), LiniaDziennika(tekst));
}

std::string& Ostatnia() {
  static std::string sciezka;
  return sciezka;
}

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
  std::vector<std::string> pliki;
  std::set<std::string> juz;
  const auto dodaj = [&](const std::string& p) {
    if (PlikIstnieje(p) && juz.insert(p).second) pliki.push_back(p);
  };
  if (!dodatkowy.empty()) dodaj(dodatkowy);
  if (zDanymi || dodatkowy.empty())
    for (int typ = 0; typ < LiczbaTypowTabel; ++typ)
      if (zLeniwymi || !LeniwyTyp(typ)) dodaj(ResolveTableFile(typ, "", true));
  dodaj(SettingsFileName());
  dodaj(NipExceptionsFile());
  // What a restore on another machine needs besides the tables.
  dodaj(ProgramFolder() + kPlikStawekKilometrowki);
  try {
    if (ZapiszUstawieniaProgramu(PlikUstawienProgramu())) dodaj(PlikUstawienProgramu());
  } catch (const std::exception&) {
    // The settings are a convenience of the backup: the tables go in anyway.
  }
  return pliki;
}

// Where a member of a backup goes back: the path of the table kind with the same file
// name (as the program opens it, also before the tables are open), or one of the
// settings files; empty when unknown. `typ` is the table kind, -1 for the others.
std::string CelCzlonka(const std::string& nazwa, std::string& opis, int& typTabeli) {
  typTabeli = -1;
  for (int typ = 0; typ < LiczbaTypowTabel; ++typ) {
    const std::string p = SciezkaTabeli(typ);
    if (!p.empty() && TenSamTekst(NazwaZeSciezki(p), nazwa)) {
      opis = OpisTabeli(typ).nazwaWRejestrze;
      typTabeli = typ;
      return p;
    }
  }
  opis = cp("(nieznany plik!)");
  for (const std::string& p : {SettingsFileName(), NipExceptionsFile(), InterestRatesFile(),
                               ProgramFolder() + kPlikStawekKilometrowki, PlikUstawienProgramu()})
    if (TenSamTekst(NazwaZeSciezki(p), nazwa)) return p;
  return {};
}

// The "<z>name|target</z>" part of a line.
std::pair<std::string, std::string> NazwaICel(const std::string& tekst) {
  const auto od = tekst.find("<z>"), doZ = tekst.find("</z>");
  if (od == std::string::npos || doZ == std::string::npos || doZ < od) return {};
  const std::string z = tekst.substr(od + 3, doZ - od - 3);
  const auto kreska = z.find('|');
  if (kreska == std::string::npos) return {z, {}};
  return {z.substr(0, kreska), z.substr(kreska + 1)};
}

bool PasujeDoWzoruKopii(const std::string& nazwa, const std::string& rozszerzenie) {
  const std::string n = MaleLitery(nazwa);
  return n.find("qpdkopia") != std::string::npos && n.size() >= rozszerzenie.size() &&
         n.compare(n.size() - rozszerzenie.size(), rozszerzenie.size(), rozszerzenie) == 0;
}

}  // namespace

std::string BackupFolder() {
  std::string folder = OpcjeKopii().sciezkaKopii;
  if (folder.empty() || !FolderIstnieje(folder)) folder = FolderDokumentow();
  if (!FolderIstnieje(folder)) folder = ProgramFolder();
  folder = ZUkosnikiem(folder);
  WriteSetting("QPD", cp("Ścieżka kopii zapasowych"), folder);
  return folder;
}

std::string NazwaDuzejKopii(const std::string& folder, double teraz) {
  static std::mt19937 los{std::random_device{}()};
  std::string nazwa = ZUkosnikiem(folder) + "qpdKopiaZapasowa_" +
                      FormatujDate("yyyymmdd\"_\"hhnnss", teraz) + ".qpd";
  while (PlikIstnieje(nazwa) || FolderIstnieje(nazwa))
    nazwa += std::to_string(std::uniform_int_distribution<int>(0, 99)(los));
  return nazwa;
}

bool MakeLargeBackup(bool zDanymi, const std::string& dodatkowyPlik, bool pytaj, bool raport,
                     bool zLeniwymi) {
  if (!OpcjeKopii().wykonujDuze ||
      (pytaj &&
       !Potwierdz(cp("Pora wykonać kopię zapasową. Czy mam ją zrobić teraz?\r\nKopia zapasowa "
                     "zajmuje od 250kB do 1.5MB, powstanie w folderze Moje dokumenty i będzie "
                     "zawierać wszystkie pliki danych, używane przez nasze programy. Zalecamy "
                     "zrobienie takiej kopii. Zawsze będziesz mógł ją usunąć...")))) {
    WriteSettingInt(kSekcjaOstatniej, "Kopia zapasowa - data", static_cast<int>(Dzis()));
    return false;
  }
  const double start = Teraz();
  bool utworzona = false;
  std::string nazwa;
  std::string& powod = PowodBleduKopii();
  powod.clear();
  PokazStatus(cp("Wykonuję kopię zapasową..."));
  try {
    nazwa = NazwaDuzejKopii(BackupFolder(), Teraz());
    LogKopii("Cabber: " + nazwa);
    UstawKursor(kursor::Save);
    LogKopii("Cabber: START");
    const std::vector<std::string> pliki = PlikiKopii(zDanymi, dodatkowyPlik, zLeniwymi);
    PokazStatus(cp("Wykonuję ") + nazwa);
    try {
      UtworzArchiwum(nazwa, pliki, [](int zrobione, int razem) { PokazPostep(zrobione, razem); });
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
  if (PlikIstnieje(cel) &&
      !Potwierdz(
          cp("Plik docelowy już istnieje. Czy chcesz utracić całą jego zawartość??") + "\r\n" + cel,
          true))
    return false;
  const auto spis = SpisArchiwum(archiwum);
  if (std::none_of(spis.begin(), spis.end(),
                   [&](const CzlonekArchiwum& c) { return TenSamTekst(c.nazwa, nazwa); }))
    Blad(cp("Nie znalazłem pliku ") + nazwa + "\r\n" + cp("w archiwum ") + "\r\n" + archiwum);
  std::string powod;
  try {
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
    const std::string cel = CelCzlonka(c.nazwa, opis, typ);
    pliki_.push_back(
        {c.nazwa, cel,
         Formatuj("<z>%s|%s</z> <b>%s</b>  (%s) %s - %s<br>jako: <a href=\"%s|%s\">%s</a>", c.nazwa,
                  cel, c.nazwa, opis, FormatujDate("d mmmmm yyyy, h:nn", c.data),
                  SizeWords(c.rozmiar, false), c.nazwa, cel, cel),
         typ});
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

bool OdtwarzanieZArchiwum::Odtworz(const std::string& nazwa, const std::string& cel,
                                   const std::string& pytanie) {
  if (!BezpiecznaNazwaCzlonka(nazwa) ||
      std::none_of(nazwyWArchiwum_.begin(), nazwyWArchiwum_.end(),
                   [&](const std::string& n) { return TenSamTekst(n, nazwa); }))
    Blad(cp("Nie znalazłem pliku w archiwum!") + nazwa);
  if (!Potwierdz(pytanie, true)) return false;
  // The target is one the program computed; an unknown file has none.
  const bool znanyCel =
      !cel.empty() && std::any_of(pliki_.begin(), pliki_.end(), [&](const PlikDoOdtworzenia& p) {
        return p.nazwa == nazwa && p.cel == cel;
      });
  std::string doZapisu = cel;
  if (znanyCel && nazwa != NazwaZeSciezki(cel) &&
      !Potwierdz(cp("Czy zamienić nazwę?") + nazwa + "\r\n" + cel))
    doZapisu = FolderZeSciezki(cel) + nazwa;
  int typ = -1;
  for (const auto& p : pliki_)
    if (p.nazwa == nazwa && p.cel == cel) typ = p.typ;
  UstawKursor(kursor::Save);
  std::string powod;
  try {
    if (!znanyCel)
      powod = cp("nie wiem, gdzie ten plik ma trafić.");
    else if (!EnsureWritable(doZapisu))
      powod = cp("plik docelowy jest tylko do odczytu.");
    else if (!WypakujCzlonek(archiwum_, nazwa, doZapisu, [typ](const std::filesystem::path& p) {
               // A table is replaced only by a file that reads whole as that table.
               if (typ >= 0) SprawdzPlikTabeli(typ, p);
             }))
      powod = cp("nie znalazłem go w archiwum.");
  } catch (const std::exception& e) {
    powod = e.what();
  }
  UstawKursor(kursor::Domyslny);
  if (!powod.empty())
    Blad(cp("Nie udało się odtworzyć pliku!") + "\r\n" + nazwa + " -> " + doZapisu + "\r\n" +
         powod + "\r\n" + cp("Obecny plik pozostał bez zmian."));
  // The program's settings travel as a file; restored, they go back into the settings.
  if (TenSamTekst(doZapisu, PlikUstawienProgramu())) {
    try {
      PrzywrocUstawieniaProgramu(doZapisu);
    } catch (const std::exception& e) {
      Blad(cp("Nie udało się odtworzyć ustawień programu!") + "\r\n" + e.what());
    }
  }
  Potwierdz(cp("Plik odtworzono pomyślnie."));
  return true;
}

void OdtwarzanieZArchiwum::OdtworzZaznaczone(const std::vector<int>& zaznaczone) {
  Potwierdz(
      cp("Jeśli aktualnie są uruchomione jakieś inne programy QPD, zakmnij je teraz - "
         "inaczej odtwarzanie danych się nie powiedzie."));
  if (zaznaczone.empty()) Blad(cp("Wybierz jakieś pliki do odtworzenia!"));
  int ile = 0;
  for (int i : zaznaczone) {
    if (i < 0 || i >= static_cast<int>(pliki_.size())) continue;
    const std::string& linia = pliki_[static_cast<size_t>(i)].tekst;
    const auto [nazwa, cel] = NazwaICel(linia);
    // A file that fails must not keep the files already restored from ending the run.
    try {
      if (Odtworz(nazwa, cel,
                  cp("Czy odtworzyć plik z kopii zapasowej? Aktualna zawartość tego pliku "
                     "zostanie utracona!") +
                      "\r\n" + linia))
        ++ile;
    } catch (const Wyjatek& e) {
      if (ile == 0) throw;
      Potwierdz("%" + e.Komunikat());
    }
  }
  if (ile > 0) {
    Potwierdz(cp("!Liczba odtworzonych plików: ") + std::to_string(ile) + "\r\n" +
              cp("Aby odtworzone pliki zostały zachowane, program ") +
              cp("musi teraz zakończyć pracę."));
    // A save now would overwrite the restored files.
    ZakonczProces();
    return;
  }
  Potwierdz(cp("Nie udało się odtworzyć żadnych plików!"));
}

bool OdtwarzanieZArchiwum::OdtworzZLinku(const std::string& link) {
  const auto kreska = link.find('|');
  const std::string nazwa = link.substr(0, kreska);
  const std::string cel = kreska == std::string::npos ? std::string() : link.substr(kreska + 1);
  if (!Odtworz(nazwa, cel,
               cp("Czy odtworzyć plik z kopii zapasowej? Aktualna zawartość tego pliku zostanie "
                  "utracona!") +
                   nazwa + "\r\n" + "   jako    " + "\r\n" + cel))
    return false;
  odtworzono_ = true;
  return true;
}

bool RestoreFromArchive(const std::string& archiwum) {
  if (!PlikIstnieje(archiwum)) Blad(cp("Plik nie istnieje!") + "\r\n" + archiwum);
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
  std::vector<std::string> wpisy;
  for (const char* rozszerzenie : {".cab", ".qpd"}) {
    std::vector<std::string> pliki;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(DoSystemuPlikow(folder), ec)) {
      const std::string n = ZSystemuPlikow(e.path().filename());
      if (e.is_regular_file(ec) && PasujeDoWzoruKopii(n, rozszerzenie)) pliki.push_back(folder + n);
    }
    std::sort(pliki.begin(), pliki.end());
    for (const auto& p : pliki)
      wpisy.push_back(
          Formatuj(cp("%s<br><b>%s, %s</b><z>%s</z> <a href=\"%s\">Odtwórz z tej kopii</a>"), p,
                   DataWzgledna(FileTimeOf(p)), SizeWords(FileSizeOf(p), false), p, p));
  }
  return wpisy;
}

void OdtworzZKopii(const std::string& archiwum, bool najpierwKopia) {
  if (!Potwierdz(cp("Czy spróbować odtworzyć dane z kopii zapasowej?") + "\r\n" + archiwum)) return;
  if (najpierwKopia || Potwierdz(cp("Wykonać kopię zapasową aktualnie istniejących danych na "
                                    "wypadek, gdyby coś poszło nie tak?")))
    MakeLargeBackup(false, "", false, true, false);
  if (RestoreFromArchive(archiwum) &&
      Potwierdz(cp("Aby zachować integralność danych, zamknę teraz program.")))
    ZakonczProgram();
}

}  // namespace drogowid
