#include "vehicles/OknaSamochodow.h"

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "store/QpdList.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/EdycjaKosztu.h"
#include "vehicles/EdycjaTrasy.h"
#include "vehicles/EwidencjaVat.h"
#include "vehicles/KosztSamochodu.h"
#include "vehicles/RozliczeniaSamochodu.h"
#include "vehicles/Samochod.h"
#include "vehicles/StalaTrasa.h"

namespace drogowid {

OknaSamochodow& Okna() {
  static OknaSamochodow okna;
  return okna;
}

namespace {

bool OtworzEdytorTrasy(EdycjaTrasy& e) {
  return Okna().edycjaTrasy && Okna().edycjaTrasy(e);
}

bool OtworzEdytorKosztu(EdycjaKosztu& e) {
  return Okna().edycjaKosztu && Okna().edycjaKosztu(e);
}

// The record a new-record editor made (none when `przyjety` is false or OK made none),
// appended to `lista` and saved.
template <class T>
T* DodajZEdytora(EdycjaRekordu<T>& e, bool przyjety, tQpdList& lista) {
  if (!przyjety) return nullptr;
  std::unique_ptr<T> nowy = e.ZabierzNowy();
  if (!nowy) return nullptr;
  T* rekord = nowy.get();
  lista.Add(std::move(nowy));
  SaveAll();
  return rekord;
}

}  // namespace

TStalaTrasa* NowaStalaTrasa(bool dodaj) {
  auto& lista = Qpd_dm_Samochod().ListaStalychTras;
  if (dodaj) SprawdzMiejsceNaLiscie(lista);
  EdycjaTrasy e(nullptr, false, Teraz());
  if (!OtworzEdytorTrasy(e)) return nullptr;
  std::unique_ptr<TStalaTrasa> nowa = e.ZabierzNowy();
  if (!nowa) return nullptr;
  TStalaTrasa* trasa = nowa.release();
  if (dodaj) {
    lista.Add(trasa);
    SaveAll();
  }
  return trasa;
}

TStalaTrasa* NowyPrzejazd(tQpdList* przejazdy) {
  if (!przejazdy) return nullptr;
  SprawdzMiejsceNaLiscie(*przejazdy);
  EdycjaTrasy e(nullptr, true, Teraz());
  // The driver of a new trip: the user of the car that owns the list.
  if (const TSamochod* samochod = SamochodPrzejazdow(przejazdy))
    e.eKierowca = KierowcaSamochodu(*samochod);
  return DodajZEdytora(e, OtworzEdytorTrasy(e), *przejazdy);
}

bool EdytujTrase(TStalaTrasa* rekord) {
  if (!rekord) return false;
  const bool przejazd = Qpd_dm_Samochod().ListaStalychTras.IndexOf(rekord) < 0;
  EdycjaTrasy e(rekord, przejazd, Teraz());
  if (!OtworzEdytorTrasy(e)) return false;
  SaveAll();
  return true;
}

bool PokazStaleTrasy() {
  return Okna().staleTrasy && Okna().staleTrasy();
}

TKosztSamochodu* NowyKoszt(tQpdList* koszty) {
  if (!koszty) return nullptr;
  SprawdzMiejsceNaLiscie(*koszty);
  EdycjaKosztu e(nullptr, Dzis());
  return DodajZEdytora(e, OtworzEdytorKosztu(e), *koszty);
}

bool EdytujKoszt(TKosztSamochodu* koszt) {
  if (!koszt) return false;
  EdycjaKosztu e(koszt, Dzis());
  if (!OtworzEdytorKosztu(e)) return false;
  SaveAll();
  return true;
}

bool PokazPrzejazdy(tQpdList* przejazdy) {
  if (!przejazdy || !Okna().przejazdy) return false;
  return Okna().przejazdy(*przejazdy);
}

bool PokazKoszty(tQpdList* koszty) {
  if (!koszty || !Okna().koszty) return false;
  return Okna().koszty(*koszty);
}

void PokazModulSamochody() {
  if (Okna().modulSamochody) Okna().modulSamochody();
}

bool NowySamochod() {
  return Okna().nowySamochod && Okna().nowySamochod();
}

bool EdytujSamochod(TSamochod* samochod) {
  if (!samochod) return false;
  Qpd_dm_Samochod().BiezacySamochod = samochod;
  return Okna().edycjaSamochodu && Okna().edycjaSamochodu(*samochod);
}

void DrukujWykaz(const std::vector<WierszWykazu>& wiersze, const OpisWydruku& opis) {
  if (!Okna().drukujTabele) throw Wyjatek(cp("*Drukowanie wykazów nie jest jeszcze dostępne."));
  Okna().drukujTabele(wiersze, opis);
}

namespace {

TSamochod& WybranySamochod() {
  return *WybierzSamochod(cp("Wybierz samochód..."));
}

}  // namespace

void WejscieNowyPrzejazd() {
  NowyPrzejazd(WybranySamochod().Przejazdy.get());
}

void WejscieEwidencjaPrzebiegu() {
  PokazPrzejazdy(WybranySamochod().Przejazdy.get());
}

void WejscieKosztyEksploatacji() {
  PokazKoszty(WybranySamochod().Koszty.get());
}

void WejscieNowyKoszt() {
  NowyKoszt(WybranySamochod().Koszty.get());
}

}  // namespace drogowid
