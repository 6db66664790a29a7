// The e-invoice import over one ZIP archive of N invoices against its baseline: reading the
// same archive and parsing each invoice, with nothing judged. The import indexes the
// invoices by seller and number, so its ratio to the baseline stays flat from 1 000 to
// 10 000 invoices (the goal: the ratio at 10 000 below twice the ratio at 1 000, and
// 10 000 invoices within a few seconds).
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Pomiary.h"
#include "base/Kodowanie.h"
#include "maintenance/ArchiwumZip.h"
#include "store/Foldery.h"
#include "store/QpdList.h"
#include "vehicles/FakturaKsef.h"
#include "vehicles/ImportFaktur.h"
#include "vehicles/KlasySamochodow.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/Samochod.h"

namespace {

using namespace drogowid;

std::string Faktura(int numer) {
  return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><Faktura xmlns=\"") +
         kPrzestrzenFa3 +
         "\"><Naglowek><KodFormularza kodSystemowy=\"FA (3)\" "
         "wersjaSchemy=\"1-0E\">FA</KodFormularza><WariantFormularza>3</"
         "WariantFormularza><DataWytworzeniaFa>2026-03-02T10:15:00Z</DataWytworzeniaFa></"
         "Naglowek><Podmiot1><DaneIdentyfikacyjne><NIP>9876543210</NIP><Nazwa>Stacja</Nazwa></"
         "DaneIdentyfikacyjne><Adres><KodKraju>PL</KodKraju><AdresL1>Kraków</AdresL1></Adres></"
         "Podmiot1><Podmiot2><DaneIdentyfikacyjne><NIP>1234563218</NIP></"
         "DaneIdentyfikacyjne><JST>2</JST><GV>2</GV></Podmiot2><Fa><KodWaluty>PLN</"
         "KodWaluty><P_1>2026-03-02</P_1><P_2>FP/" +
         std::to_string(numer) +
         "/2026</P_2><P_13_1>200.00</P_13_1><P_14_1>46.00</P_14_1><P_15>246.00</"
         "P_15><Adnotacje><P_16>2</P_16><P_17>2</P_17><P_18>2</P_18><P_18A>2</"
         "P_18A><Zwolnienie><P_19N>1</P_19N></Zwolnienie><NoweSrodkiTransportu><P_22N>1</P_22N></"
         "NoweSrodkiTransportu><P_23>2</P_23><PMarzy><P_PMarzyN>1</P_PMarzyN></PMarzy></"
         "Adnotacje><RodzajFaktury>VAT</RodzajFaktury><DodatkowyOpis><Klucz>Pojazd</"
         "Klucz><Wartosc>KR 12345</Wartosc></DodatkowyOpis><FaWiersz><NrWierszaFa>1</"
         "NrWierszaFa><P_7>Olej napędowy</P_7><P_11>200.00</P_11><P_12>23</P_12></FaWiersz></"
         "Fa></Faktura>";
}

// An archive of `n` invoices, every tenth a copy of an earlier one (a duplicate).
std::string Archiwum(const std::filesystem::path& folder, int n) {
  const std::string plik = (folder / ("faktury_" + std::to_string(n) + ".zip")).string();
  int blad = 0;
  zip_t* z = zip_open(plik.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &blad);
  if (!z) std::abort();
  for (int i = 0; i < n; ++i) {
    const std::string x = Faktura(i % 10 == 9 ? i - 1 : i);
    void* kopia = std::malloc(x.size());
    std::memcpy(kopia, x.data(), x.size());
    zip_source_t* zrodlo = zip_source_buffer(z, kopia, x.size(), 1);
    if (zip_file_add(z, ("f" + std::to_string(i) + ".xml").c_str(), zrodlo, ZIP_FL_ENC_UTF_8) < 0)
      std::abort();
  }
  if (zip_close(z) != 0) std::abort();
  return ZSystemuPlikow(plik);
}

// The cars, one of them holding 2 000 costs imported before.
std::unique_ptr<tQpdList> Samochody() {
  auto lista = std::make_unique<tQpdList>();
  for (const char* numer : {"KR 12345", "WA 777"}) {
    auto s = std::make_unique<TSamochod>();
    s->MStr[1] = numer;
    lista->Add(std::move(s));
  }
  auto* s = static_cast<TSamochod*>(lista->ObjectAt(1));
  for (int i = 0; i < 2000; ++i) {
    auto k = std::make_unique<TKosztSamochodu>();
    k->Str[kElementNipSprzedawcy] = "1111111111";
    k->Str[kElementNumeruFaktury] = "S/" + std::to_string(i);
    s->Koszty->Add(std::move(k));
  }
  return lista;
}

}  // namespace

int main() {
  RejestrujKlasySamochodow();
  const auto folder = std::filesystem::temp_directory_path() / "drogowid_bench_faktury";
  std::filesystem::create_directories(folder);
  std::printf("load at start: %s\n", bench::Obciazenie().c_str());
  std::vector<double> stosunki[2];
  const int rozmiary[2] = {1000, 10000};
  double czas10000 = 0;
  for (int r = 0; r < 2; ++r) {
    const std::string zip = Archiwum(folder, rozmiary[r]);
    for (int p = 0; p < bench::Powtorzen(); ++p) {
      const double baza = bench::Sekundy([&] {
        for (const auto& c : CzytajZip(zip, ".xml", LimityZip{kMaksRozmiarFaktury})) {
          const FakturaKsef f = CzytajFakture(c.bajty);
          if (f.numer.empty()) std::abort();
        }
      });
      auto samochody = Samochody();
      int doDodania = 0;
      const double import = bench::Sekundy([&] {
        ImportFaktur imp(*samochody, {"1234563218"});
        imp.DodajSciezke(zip);
        doDodania = imp.Policz().doDodania;
      });
      if (doDodania != rozmiary[r] - rozmiary[r] / 10) std::abort();
      stosunki[r].push_back(import / baza);
      if (r == 1) czas10000 = std::max(czas10000, import);
    }
  }
  std::printf("import ÷ read and parse, 1 000 invoices:  %s\n",
              bench::MedianaZRozrzutem(stosunki[0]).c_str());
  std::printf("import ÷ read and parse, 10 000 invoices: %s\n",
              bench::MedianaZRozrzutem(stosunki[1]).c_str());
  std::printf("growth of the ratio from 1 000 to 10 000: %.2f (goal: below 2)\n",
              bench::Mediana(stosunki[1]) / bench::Mediana(stosunki[0]));
  std::printf("slowest import of 10 000 invoices: %.2f s\n", czas10000);
  std::printf("load at end: %s\n", bench::Obciazenie().c_str());
  std::filesystem::remove_all(folder);
  return 0;
}
