#pragma once
// The large-firm base the store's benchmarks measure: 20 cars, each with 15,000 trips,
// 1,500 costs, a loan block and a depreciation block ("Samochody.dat", about 100 MB), and
// 1,000 fixed routes.

#include <memory>
#include <string>

#include "base/Kodowanie.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"

namespace drogowid::bench {

inline constexpr int Samochodow = 20;
inline constexpr int PrzejazdowNaSamochod = 15000;
inline constexpr int KosztowNaSamochod = 1500;
inline constexpr int StalychTras = 1000;

inline const char* const Miejsca[] = {"Radom",  "Kraków", "Warszawa",    "Łódź",
                                      "Kielce", "Lublin", "Częstochowa", "Piotrków Trybunalski"};

inline void WypelnijTrase(TStalaTrasa& t, int i) {
  t.Str[1] = cp("Wyjazd do klienta nr ") + std::to_string(i % 977);
  t.Str[3] = cp(Miejsca[i % 8]);
  t.Str[4] = cp(Miejsca[(i / 8) % 8]) + ' ' + std::to_string(i % 50);
  t.Str[6] = cp("dojazd do klienta");
  t.Int[1] = 5 + i % 400;
}

inline std::unique_ptr<TSamochod> Samochod(int n) {
  auto s = std::make_unique<TSamochod>();
  s->MStr[1] = "WR " + std::to_string(10000 + n);
  s->MStr[2] = cp("Skoda Octavia 1.9 TDI");
  s->MInt[4] = 100000 + n;
  s->MCur[2] = 65'000'0000;
  s->MDate[1] = 37000 + n;
  // Parties as a load leaves them, so the file reads back and writes out the same.
  s->Wlasciciel.id = "PHU";
  s->Wlasciciel.Nazwa = s->Wlasciciel.Firma = cp("Przedsiębiorstwo Handlowe Sp. z o.o.");
  s->Wlasciciel.Adres = s->Wlasciciel.AdresWysylki = cp("ul. Żeromskiego 12");
  s->Uzytkownik.id = "JK";
  s->Uzytkownik.Nazwa = s->Uzytkownik.ImieNazwisko = "Jan Kowalski";
  s->MaKredyt = s->MaAmortyzacje = true;
  for (size_t i = 0; i < s->Kredyt.size(); ++i) s->Kredyt[i] = static_cast<unsigned char>(i);
  for (size_t i = 0; i < s->Amortyzacja.size(); ++i)
    s->Amortyzacja[i] = static_cast<unsigned char>(i / 3);
  for (int i = 0; i < PrzejazdowNaSamochod; ++i) {
    auto t = std::make_unique<TStalaTrasa>();
    WypelnijTrase(*t, i + n);
    t->Cur[1] = (i % 9000) * 100;
    t->Date[1] = 38000 + i / 10 + 0.3;
    t->Date[2] = 38000 + i / 10 + 0.4;
    s->Przejazdy->Add(std::move(t));
  }
  for (int i = 0; i < KosztowNaSamochod; ++i) {
    auto k = std::make_unique<TKosztSamochodu>();
    k->Str[1] = i % 3 ? cp("Paliwo ON") : cp("Myjnia i odkurzanie");
    k->Str[6] = cp("koszty eksploatacji pojazdu");
    k->Cur[1] = 150'0000 + i * 10;
    k->Date[1] = 38000 + i;
    s->Koszty->Add(std::move(k));
  }
  return s;
}

}  // namespace drogowid::bench
