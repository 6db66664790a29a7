#include "parties/PlikiReferencyjne.h"

#include <memory>
#include <set>

#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "parties/BazyReferencyjne.h"
#include "parties/DaneTabela.h"
#include "parties/NumeryKontrolne.h"
#include "store/Foldery.h"
#include "store/ProgramyPakietu.h"
#include "store/RodzajeTabel.h"

namespace drogowid {
namespace {

std::set<int>& Sprobowane() {
  static std::set<int> s;
  return s;
}

const char* NazwaPliku(int rodzaj) {
  switch (rodzaj) {
    case tts_Kody_Pocztowe:
    case tts_Miasta:
      return "kody_pocztowe.tsv";
    case tts_Male_Banki:
      return "numery_rozliczeniowe.tsv";
    case tts_UrzedySkarbowe_Nowe:
      return "urzedy_skarbowe.tsv";
    default:
      return nullptr;
  }
}

std::unique_ptr<TUrzadSkarbowy> Urzad(const std::vector<std::string>& w) {
  auto u = std::make_unique<TUrzadSkarbowy>();
  u->Nazwa = w[1];
  u->Adres = w[2];
  u->Kod = w[3];
  u->Miasto = w[4];
  u->Konto = w[5];
  std::vector<std::string> prefiksy;
  size_t i = 0;
  while (i < w[6].size()) {
    const size_t koniec = std::min(w[6].find(' ', i), w[6].size());
    if (koniec > i) prefiksy.push_back(w[6].substr(i, koniec - i));
    i = koniec + 1;
  }
  if (!prefiksy.empty()) u->PrefiksNIP1 = prefiksy[0];
  if (prefiksy.size() > 1) u->PrefiksNIP2 = prefiksy[1];
  // A third prefix and more have no field of their own.
  for (size_t k = 2; k < prefiksy.size(); ++k)
    u->Opis += (u->Opis.empty() ? "" : " ") + prefiksy[k];
  if (!w[0].empty()) u->Zasieg = cp("kod urzędu ") + w[0];
  u->Wojewodztwo = w[7];
  // An account of 26 digits is built into the tax accounts in that form.
  u->IBAN = SameCyfry(u->Konto).size() == 26;
  return u;
}

}  // namespace

std::vector<std::string> FolderyDanychReferencyjnych() {
  std::vector<std::string> foldery = {ProgramFolder()};
  const std::string program = WlasnyProgram();
  if (!program.empty()) foldery.push_back(FolderZeSciezki(program) + "../share/drogowid/");
  return foldery;
}

std::string PlikReferencyjny(int rodzaj) {
  const char* nazwa = NazwaPliku(rodzaj);
  if (!nazwa) return {};
  for (const auto& folder : FolderyDanychReferencyjnych())
    if (PlikIstnieje(folder + nazwa)) return folder + nazwa;
  return {};
}

void ZapomnijPlikiReferencyjne() {
  Sprobowane().clear();
}

std::vector<std::vector<std::string>> WierszeReferencyjne(const std::string& bajty,
                                                          const std::vector<std::string>& kolumny) {
  std::vector<std::vector<std::string>> wynik;
  const auto rekordy = RekordyCSV(TekstPlikuCp1250(bajty));
  if (rekordy.empty()) return wynik;
  std::vector<int> gdzie;
  for (const auto& k : kolumny) {
    int g = -1;
    for (size_t i = 0; i < rekordy[0].size(); ++i) {
      std::string naglowek = rekordy[0][i];
      Przytnij(naglowek);
      if (naglowek == k) g = static_cast<int>(i);
    }
    gdzie.push_back(g);
  }
  if (gdzie.empty() || gdzie[0] < 0) return wynik;
  for (size_t r = 1; r < rekordy.size(); ++r) {
    std::vector<std::string> w;
    for (int g : gdzie) {
      std::string pole = g >= 0 && static_cast<size_t>(g) < rekordy[r].size()
                             ? rekordy[r][static_cast<size_t>(g)]
                             : std::string();
      Przytnij(pole);
      w.push_back(std::move(pole));
    }
    if (!w[0].empty()) wynik.push_back(std::move(w));
  }
  return wynik;
}

int UzupelnijZPlikuReferencyjnego(tQpdList& lista, int rodzaj) {
  if (!lista.Opened || !lista.FileName.empty() || lista.NotLoaded || lista.N() > 0) return 0;
  if (!Sprobowane().insert(rodzaj).second) return 0;
  const std::string plik = PlikReferencyjny(rodzaj);
  if (plik.empty()) return 0;
  const auto bajty = CzytajPlikJesliJest(plik);
  if (!bajty) return 0;
  int dodane = 0;
  try {
    if (rodzaj == tts_Miasta) {
      for (auto& w : WierszeReferencyjne(*bajty, {"kod", "miejscowosc"})) {
        auto m = std::make_unique<TMiasto>();
        m->Kod = std::move(w[0]);
        m->Miasto = std::move(w[1]);
        lista.Add(std::move(m));
        ++dodane;
      }
    } else if (rodzaj == tts_Male_Banki) {
      for (auto& w : WierszeReferencyjne(*bajty, {"numer", "nazwa"})) {
        auto b = std::make_unique<TMalyBAnk>();
        b->Numer = std::move(w[0]);
        b->Nazwa = std::move(w[1]);
        lista.Add(std::move(b));
        ++dodane;
      }
    } else if (rodzaj == tts_UrzedySkarbowe_Nowe) {
      for (const auto& w :
           WierszeReferencyjne(*bajty, {"kod_urzedu", "nazwa", "adres", "kod", "miejscowosc",
                                        "konto", "prefiksy_nip", "wojewodztwo"})) {
        lista.Add(Urzad(w));
        ++dodane;
      }
    }
  } catch (const std::exception&) {
    // A damaged file only leaves the base empty, as a missing one does.
  }
  return dodane;
}

}  // namespace drogowid
