// drogowid-cli faktury: e-invoices (files, folders, ZIP archives) added as car costs, one
// tab-separated line per invoice: file, number, seller's NIP, date, car, net, VAT, gross,
// status. Exits 0 when every invoice was added or was a duplicate, 1 when any was
// refused or matched no car, 2 when nothing could be read.
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/KlasyProgramu.h"
#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "cli/Konsola.h"
#include "cli/Polecenia.h"
#include "store/BlokadaZapisu.h"
#include "store/Foldery.h"
#include "store/QpdList.h"
#include "store/QpdStream.h"
#include "store/RodzajeTabel.h"
#include "store/ScalanieList.h"
#include "store/ZapisPliku.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/ImportFaktur.h"
#include "vehicles/Samochod.h"

namespace drogowid::cli {
namespace {

constexpr char kSkladnia[] =
    "faktury [--plik DANE] [--samochod NR] [--na-probe] PLIK_LUB_FOLDER...";

bool Wczytaj(const std::filesystem::path& plik, tQpdList& lista) {
  try {
    tQpdStream s(CzytajCalyPlik(plik));
    lista.ReadFromStream(s);
    return true;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", plik.string().c_str(), Cp1250NaUtf8(e.what()).c_str());
    return false;
  }
}

std::string Pole(const std::string& cp1250) {
  std::string t = Cp1250NaUtf8(cp1250);
  for (char& c : t)
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  return t;
}

std::string DataIso(double data) {
  if (data == 0) return "";
  int r = 0, m = 0, d = 0;
  DekodujDate(data, r, m, d);
  char b[16];
  std::snprintf(b, sizeof b, "%04d-%02d-%02d", r, m, d);
  return b;
}

int Faktury(const Argumenty& a) {
  std::optional<std::filesystem::path> plikDanych;
  std::optional<std::string> numer;
  bool naProbe = false;
  std::vector<std::string> sciezki;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == "--plik" && i + 1 < a.size() && !plikDanych) {
      plikDanych = a[++i];
    } else if (a[i] == "--samochod" && i + 1 < a.size() && !numer) {
      numer = Utf8NaCp1250(a[++i]);
      if (!numer) return BladUzycia(kSkladnia);
    } else if (a[i] == "--na-probe") {
      naProbe = true;
    } else if (a[i].starts_with("--")) {
      return BladUzycia(kSkladnia);
    } else {
      sciezki.push_back(a[i]);
    }
  }
  if (sciezki.empty()) return BladUzycia(kSkladnia);

  InterakcjaKonsoli konsola;
  RejestrujKlasyProgramu();
  const std::filesystem::path plik = plikDanych ? *plikDanych : PlikSamochodow();
  if (!std::filesystem::exists(plik)) {
    std::fprintf(stderr, "Brak pliku danych samochodów: %s\n", plik.string().c_str());
    return 2;
  }
  // The firm's own NIPs: the users base beside the data file, else the program's own.
  std::filesystem::path plikUzytkownikow =
      plik.parent_path() / DoSystemuPlikow(cp("Użytkownicy.dat"));
  if (!std::filesystem::exists(plikUzytkownikow))
    plikUzytkownikow =
        DoSystemuPlikow(ResolveTableFile(tts_Uzytkownicy, cp("Użytkownicy.dat"), false));
  tQpdList uzytkownicy;
  if (std::filesystem::exists(plikUzytkownikow) && !Wczytaj(plikUzytkownikow, uzytkownicy))
    return 2;

  // The invoices are matched against the file and saved under one lock, so that two
  // imports never both add one invoice: when another program saved between the reading
  // and the lock, the file is read and the invoices matched again under the lock.
  std::unique_ptr<tQpdList> samochody;
  std::unique_ptr<ImportFaktur> import;
  std::optional<BlokadaZapisu> blokada;
  for (;;) {
    import.reset();
    samochody = std::make_unique<tQpdList>();
    if (!samochody->LoadFromFile(ZSystemuPlikow(plik), false)) {
      std::fprintf(stderr, "%s: %s\n", plik.string().c_str(),
                   Cp1250NaUtf8(LastStoreError()).c_str());
      return 2;
    }
    TSamochod* domyslny = nullptr;
    if (numer) {
      domyslny = ZnajdzSamochod(*samochody, *numer);
      if (!domyslny) {
        std::fprintf(stderr, "Nie ma samochodu o numerze rejestracyjnym \"%s\" w pliku %s.\n",
                     Cp1250NaUtf8(*numer).c_str(), plik.string().c_str());
        return 2;
      }
    }
    import = std::make_unique<ImportFaktur>(*samochody, NipyFirmy(uzytkownicy), domyslny);
    for (const auto& s : sciezki) import->DodajSciezke(ZSystemuPlikow(s));
    if (naProbe || import->Policz().doDodania == 0 || blokada) break;
    blokada.emplace(plik);
    if (PlikToPodstawa(samochody.get(), plik)) break;
  }

  bool cokolwiek = false;
  for (const auto& f : import->Faktury()) cokolwiek |= f.przeczytana;
  int dodane = 0;
  if (!naProbe && import->Policz().doDodania > 0) {
    try {
      dodane = import->Zapisz([&] { return samochody->SaveToFile(samochody->FileName, true); });
    } catch (const std::exception& e) {
      std::fprintf(stderr, "%s\n", Cp1250NaUtf8(e.what()).c_str());
      return 2;
    }
  }
  blokada.reset();

  bool wszystkieDobre = true;
  for (const auto& f : import->Faktury()) {
    const bool dobra = f.stan == StanFaktury::Dodana || f.stan == StanFaktury::Duplikat ||
                       (naProbe && f.stan == StanFaktury::DoDodania);
    wszystkieDobre &= dobra;
    std::string stan = Pole(OpisStanu(f));
    if (naProbe && f.stan == StanFaktury::DoDodania) stan += " (na próbę)";
    auto linia = [&](const std::string& samochod, const std::string& netto, const std::string& vat,
                     const std::string& brutto) {
      const FakturaKsef* x = f.faktura ? &*f.faktura : nullptr;
      std::printf("%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s\n", Pole(f.plik).c_str(),
                  x ? Pole(x->numer).c_str() : "", x ? x->nipSprzedawcy.c_str() : "",
                  x ? DataIso(x->dataWystawienia).c_str() : "", Pole(samochod).c_str(),
                  netto.c_str(), vat.c_str(), brutto.c_str(), stan.c_str());
    };
    if (f.koszty.empty()) {
      // No car: the invoice's own amounts (in its currency) and why it has none.
      if (f.stan == StanFaktury::BrakSamochodu && f.faktura) {
        if (!f.powod.empty()) stan += ": " + Pole(f.powod);
        const FakturaKsef& x = *f.faktura;
        auto kwota = [&](int64_t k) {
          std::string t = Pole(KwotaTekst(k));
          if (x.waluta != "PLN" && t.ends_with("zł")) t.replace(t.size() - 3, 3, x.waluta);
          return t;
        };
        linia("", kwota(x.netto), kwota(x.vat), kwota(x.brutto));
        continue;
      }
      linia("", "", "", "");
      continue;
    }
    // An invoice split between cars: one line per car.
    for (const auto& k : f.koszty)
      linia(k.samochod->MStr[1], Pole(KwotaTekst(k.netto)), Pole(KwotaTekst(k.vat)),
            Pole(KwotaTekst(k.brutto)));
  }
  const auto l = import->Policz();
  std::fprintf(stderr, "dodane: %d, duplikaty: %d, bez samochodu: %d, odrzucone: %d%s\n",
               naProbe ? l.doDodania : dodane, l.duplikaty, l.bezSamochodu, l.odrzucone,
               naProbe ? " (na próbę, nic nie zapisano)" : "");
  if (!cokolwiek) return 2;
  return wszystkieDobre ? 0 : 1;
}

Polecenie faktury("faktury", kSkladnia, [](const Argumenty& a) {
  try {
    return Faktury(a);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "błąd: %s\n", Cp1250NaUtf8(e.what()).c_str());
    return 2;
  }
});

}  // namespace
}  // namespace drogowid::cli
