// drogowid-cli terminy: the due dates of the start-up message, for a cron job. Exits 1
// when anything is due, 0 when nothing is, 2 when the data cannot be read.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/KlasyProgramu.h"
#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "cli/Konsola.h"
#include "cli/Polecenia.h"
#include "store/Foldery.h"
#include "store/QpdList.h"
#include "store/QpdStream.h"
#include "store/RodzajeTabel.h"
#include "store/ZapisPliku.h"
#include "vehicles/Terminy.h"

namespace drogowid::cli {
namespace {

constexpr char kSkladnia[] = "terminy [--dni N] [--plik PLIK]";

// A whole number of days within the settings' bounds.
bool LiczbaDni(const std::string& tekst, int& dni) {
  if (tekst.empty() || tekst.size() > 6) return false;
  for (char c : tekst)
    if (c < '0' || c > '9') return false;
  dni = std::atoi(tekst.c_str());
  return dni <= UstawieniaTerminow::kMaksDni;
}

int Terminy(const Argumenty& a) {
  InterakcjaKonsoli konsola;
  int dni = UstawieniaTerminow::Wczytaj().dni;
  std::filesystem::path plik;
  bool mamDni = false, mamPlik = false;
  for (size_t i = 0; i < a.size(); i += 2) {
    if (i + 1 >= a.size()) return BladUzycia(kSkladnia);
    if (a[i] == "--dni" && !mamDni) {
      if (!LiczbaDni(a[i + 1], dni)) return BladUzycia(kSkladnia);
      mamDni = true;
    } else if (a[i] == "--plik" && !mamPlik) {
      plik = a[i + 1];
      mamPlik = true;
    } else {
      return BladUzycia(kSkladnia);
    }
  }
  if (!mamPlik) plik = PlikSamochodow();

  // Read only: a damaged file is reported, never copied or rewritten from here.
  RejestrujKlasyProgramu();
  tQpdList samochody;
  try {
    if (!std::filesystem::exists(plik)) {
      std::fprintf(stderr, "Brak pliku danych samochodów: %s\n", plik.string().c_str());
      return 2;
    }
    tQpdStream s(CzytajCalyPlik(plik));
    samochody.ReadFromStream(s);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", plik.string().c_str(), Cp1250NaUtf8(e.what()).c_str());
    return 2;
  }

  const auto terminy = TerminySamochodow(samochody, Dzis(), dni);
  std::printf("%s\n", Cp1250NaUtf8(TytulTerminow(terminy.size(), dni)).c_str());
  for (const auto& t : terminy) std::printf("%s\n", Cp1250NaUtf8(OpisTerminu(t)).c_str());
  return terminy.empty() ? 0 : 1;
}

Polecenie terminy("terminy", kSkladnia, Terminy);

}  // namespace
}  // namespace drogowid::cli
