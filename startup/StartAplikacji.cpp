#include "startup/StartAplikacji.h"

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "startup/Start.h"
#include "startup/StartSkroty.h"
#include "store/Foldery.h"
#include "store/ProgramyPakietu.h"
#include "store/Rejestr.h"

namespace drogowid {

const InformacjeProgramu& Informacje() {
  static const InformacjeProgramu info{"Drogowid", "Studio QPD",
                                       cp("Rozliczanie kosztów samochodu w firmie."), "0.1.0",
                                       cp("31 października 2002")};
  return info;
}

namespace {
std::function<std::string()>& HakNazwyZestawu() {
  static std::function<std::string()> hak;
  return hak;
}
}  // namespace

void UstawHakNazwyZestawu(std::function<std::string()> nazwa) {
  HakNazwyZestawu() = std::move(nazwa);
}

std::string TytulOknaGlownego() {
  const std::string zestaw = HakNazwyZestawu() ? HakNazwyZestawu()() : std::string();
  return zestaw.empty() ? TytulAplikacji() : TytulAplikacji() + "    [" + zestaw + "]";
}

std::string PytanieODrugiejKopii(const std::string& program) {
  return "<img src=\"lsys:" + program + "\"><b> " + Informacje().produkt + ":<br>" +
         cp("Przynajmniej jedna kopia tego programu jest lub była przed chwilą uruchomiona. "
            "Czy jesteś pewien, że chcesz uruchomić KOLEJNĄ kopię tego samego programu?") +
         "\r\n\r\n" +
         cp("Zignoruj to ostrzeżenie, jeśli poprzednia kopia programu niespodziewanie "
            "zakończyła pracę.");
}

std::string FolderBlokadKopii() {
  return FolderKonfiguracji() + "kopie/";
}

void UstawAplikacje(const std::vector<std::string>& argumenty, const std::string& program,
                    BlokadaKopii& blokada) {
  // Only a copy that runs asks; the marks of copies that are gone go without a word.
  if (blokada.Sprawdz().uruchomione > 0 && !Potwierdz(PytanieODrugiejKopii(program)))
    throw KoniecProgramu{0};
  blokada.Zajmij();

  UstawKursor(kursor::Klepsydra);

  const auto& info = Informacje();
  RegWriteText(korzen::LokalnaMaszyna, cp("Software\\QPD\\ścieżki"), info.produkt, program);
  ZglosTenProgram({info.produkt, info.firma, info.wersja, program});

  if (MaPrzelacznik(argumenty, "/pierwszyraz"))
    ZadbajOSkroty(FolderPulpitu(), FolderMenuAplikacji(), info.produkt, program);

  if (!TenSamTekst(NazwaZeSciezki(program), "instaluj.exe") &&
      !TenSamTekst(NazwaZeSciezki(program), "instaluj"))
    OtherSuiteProgramsRunning(true, true);

  ObsluzPrzelaczniki(argumenty);
}

}  // namespace drogowid
