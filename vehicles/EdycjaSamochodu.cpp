#include "vehicles/EdycjaSamochodu.h"

#include <utility>

#include <memory>
#include <optional>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "finance/DaneAmortyzacji.h"
#include "finance/DaneKredytu.h"
#include "finance/Pieniadze.h"
#include "store/QpdItem.h"
#include "store/QpdList.h"
#include "vehicles/DaneSamochodow.h"
#include "vehicles/EwidencjaVat.h"
#include "vehicles/Kilometrowka.h"
#include "vehicles/Samochod.h"

namespace drogowid {
namespace {

double Zl(int64_t kwota) {
  return static_cast<double>(kwota) / 10000.0;
}

// "licz amortyzację" ticked: the schedule of the header typed, made at save, so the tax
// figures never meet a car without its write-offs. A schedule already made for that
// header (perhaps with write-offs edited in its window) stays: nothing is returned.
std::optional<TDaneAmortyzacji> HarmonogramDoZapisu(const PolaSamochodu& p,
                                                    const TDaneAmortyzacji& obecny) {
  if (!p.cbLiczAmortyzacje || p.ewEwidencjiOd == 0) return std::nullopt;
  const int64_t wartosc = NaJednostki(p.eWartoscPoczatkowa);
  if (obecny.MaHarmonogram() && obecny.LiczbaOdpisow() > 0 &&
      obecny.DataPoczatkowa() == p.ewEwidencjiOd && obecny.WartoscPoczatkowa() == wartosc &&
      obecny.Miesiace() == p.eAmortyzacjaIleMcy)
    return std::nullopt;
  TDaneAmortyzacji blok = obecny;
  if (!PrzeliczAmortyzacje(blok, p.ewEwidencjiOd, wartosc, p.eAmortyzacjaIleMcy))
    return std::nullopt;
  return blok;
}

}  // namespace

void PolaSamochodu::Wczytaj(const TSamochod& s) {
  eNumerRej = s.MStr[1];
  eMarkaModel = s.MStr[2];
  eNumerNadwozia = s.MStr[3];
  eNumerSilnika = s.MStr[4];
  eUwagi = s.MStr[5];
  ePojemnosc = s.MInt[1];
  eIleOsob = s.MInt[2];
  eLadownosc = s.MInt[3];
  eStanLicznika = s.MInt[4];
  ePrzegladCoMcy = s.MInt[5];
  ePrzegladCoKM = s.MInt[6];
  eAmortyzacjaIleMcy = s.MInt[7];
  eRyczaltPrac = s.MInt[8];
  eSumaPolisy = Zl(s.MCur[1]);
  eWartoscPoczatkowa = Zl(s.MCur[2]);
  eSumaOdpisow = Zl(s.MCur[3]);
  eNajblizszaRataIle = Zl(s.MCur[4]);
  eStawkaKilometrowki = Zl(s.MCur[5]);
  cbUzywany = s.MBool[1];
  cbCiezarowy = s.MBool[2];
  cbLeasing = s.MBool[3];
  cbKredyt = s.MBool[4];
  cbSrodekTrwaly = s.MBool[5];
  cbPrywatny = s.MBool[6];
  cbUzyczony = s.MBool[7];
  cbLiczAmortyzacje = s.MBool[9];
  eDataRejestracji = s.MDate[1];
  ewEwidencjiOd = s.MDate[2];
  eBadanieDo = s.MDate[3];
  eUbezpieczenieDo = s.MDate[4];
  eOstatniPrzeglad = s.MDate[5];
  eStanLicznikaData = s.MDate[6];
  eNajblizszaRataDo = s.MDate[7];
  ePrzegladDo = s.MDate[9];
  eEwidencjaOd = s.MDate[kElementPoczatkuEwidencji];
  eEwidencjaDo = s.MDate[kElementKoncaEwidencji];
  eLicznikNaPoczatek = s.MInt[kElementLicznikaNaPoczatek];
  const int rodzaj = s.MInt[kElementRodzajuPojazdu];
  cbRodzajPojazdu = rodzaj >= 0 && rodzaj <= 2 ? rodzaj : -1;
  profil = ProfilPodatkowySamochodu(s);
}

void PolaSamochodu::Zapisz(TSamochod& s, bool nowySamochod) const {
  s.MStr[1] = eNumerRej;
  s.MStr[2] = eMarkaModel;
  s.MStr[3] = eNumerNadwozia;
  s.MStr[4] = eNumerSilnika;
  s.MInt[1] = ePojemnosc;
  s.MInt[2] = eIleOsob;
  s.MInt[3] = eLadownosc;
  s.MInt[4] = eStanLicznika;
  s.MInt[5] = ePrzegladCoMcy;
  s.MInt[6] = ePrzegladCoKM;
  s.MInt[7] = eAmortyzacjaIleMcy;
  s.MCur[1] = NaJednostki(eSumaPolisy);
  s.MCur[2] = NaJednostki(eWartoscPoczatkowa);
  s.MBool[1] = cbUzywany;
  s.MBool[2] = cbCiezarowy;
  s.MBool[3] = cbLeasing;
  s.MBool[4] = cbKredyt;
  s.MBool[5] = cbSrodekTrwaly;
  s.MBool[6] = cbPrywatny;
  s.MBool[7] = cbUzyczony;
  s.MBool[9] = cbLiczAmortyzacje;
  s.MDate[1] = eDataRejestracji;
  s.MDate[2] = ewEwidencjiOd;
  s.MDate[3] = eBadanieDo;
  s.MDate[4] = eUbezpieczenieDo;
  s.MDate[5] = eOstatniPrzeglad;
  s.MDate[6] = eStanLicznikaData;
  s.MDate[9] = ePrzegladDo;
  s.MDate[kElementPoczatkuEwidencji] = eEwidencjaOd;
  s.MDate[kElementKoncaEwidencji] = eEwidencjaDo;
  s.MInt[kElementLicznikaNaPoczatek] = eLicznikNaPoczatek;
  UstawProfilPodatkowy(s, profil);
  if (nowySamochod) return;
  s.MStr[5] = eUwagi;
  s.MInt[8] = eRyczaltPrac;
  s.MCur[3] = NaJednostki(eSumaOdpisow);
  s.MCur[4] = NaJednostki(eNajblizszaRataIle);
  s.MCur[5] = NaJednostki(eStawkaKilometrowki);
  s.MDate[7] = eNajblizszaRataDo;
  if (cbRodzajPojazdu >= 0 && cbRodzajPojazdu != s.MInt[kElementRodzajuPojazdu])
    UstawRodzajPojazdu(s, static_cast<RodzajPojazdu>(cbRodzajPojazdu));
}

void PolaSamochodu::SprawdzWartosci() const {
  Sprawdz(eEwidencjaDo != 0 && eEwidencjaOd == 0,
          cp("Podaj dzień rozpoczęcia ewidencji przebiegu pojazdu albo usuń dzień jej "
             "zakończenia!"));
  Sprawdz(eEwidencjaDo != 0 && eEwidencjaDo < eEwidencjaOd,
          cp("Ewidencja przebiegu pojazdu nie może się kończyć przed dniem, w którym się "
             "zaczęła!"));
  Sprawdz(eLicznikNaPoczatek < 0, cp("Stan licznika na początek ewidencji nie może być ujemny!"));
  // A negative lump sum would lift the cap on paid km; a negative rate would pay back.
  Sprawdz(eRyczaltPrac < 0, cp("Ryczałt miesięczny nie może być ujemny!"));
  Sprawdz(eStawkaKilometrowki < 0, cp("Stawka kilometrówki nie może być ujemna!"));
  // A negative value would give a plan of negative write-offs; a negative instalment or sum
  // insured has no meaning.
  const std::pair<double, const char*> kwoty[] = {
      {eSumaPolisy, "Suma polisy AC nie może być ujemna!"},
      {eWartoscPoczatkowa, "Wartość początkowa nie może być ujemna!"},
      {eSumaOdpisow, "Suma odpisów amortyzacyjnych nie może być ujemna!"},
      {eNajblizszaRataIle, "Kwota najbliższej raty nie może być ujemna!"}};
  for (const auto& [kwota, komunikat] : kwoty) Sprawdz(kwota < 0, cp(komunikat));
}

NowySamochodLogika::NowySamochodLogika(double dzis) {
  pola.ewEwidencjiOd = dzis;
  WypelnijStrony();
}

void NowySamochodLogika::WypelnijStrony() {
  WypelnijListeDanych(cbWlasciciel, ListaUzytkownikow(), true);
  WypelnijListeDanych(cbWlasciciel, ListaKontrahentow(), false);
  WypelnijListeDanych(cbUzytkownik, ListaKontrahentow(), true);
  WypelnijListeDanych(cbUzytkownik, ListaUzytkownikow(), false);
}

void NowySamochodLogika::Dodaj(KontrolkaDanych& pole, NowaStrona nowa, BiezacaStrona biezaca) {
  const bool dodany = nowa();
  WypelnijStrony();
  if (dodany) pole.Wybierz(biezaca());
}

void NowySamochodLogika::Edytuj(KontrolkaDanych& pole, NowaStrona nowa, BiezacaStrona biezaca) {
  if (tQpdItem* strona = pole.Wybrana()) {
    EdytujDane(strona);
    WypelnijStrony();
  } else {
    Dodaj(pole, nowa, biezaca);
  }
}

void NowySamochodLogika::DodajWlasciciela() {
  Dodaj(cbWlasciciel, NowyUzytkownik, BiezacyUzytkownik);
}

void NowySamochodLogika::EdytujWlasciciela() {
  Edytuj(cbWlasciciel, NowyUzytkownik, BiezacyUzytkownik);
}

void NowySamochodLogika::SzukajWlasciciela() {
  if (tQpdItem* strona = ZnajdzUzytkownika()) cbWlasciciel.Wybierz(strona);
}

void NowySamochodLogika::DodajUzytkownika() {
  Dodaj(cbUzytkownik, NowyKontrahent, BiezacyKontrahent);
}

void NowySamochodLogika::EdytujUzytkownika() {
  Edytuj(cbUzytkownik, NowyKontrahent, BiezacyKontrahent);
}

void NowySamochodLogika::SzukajUzytkownika() {
  if (tQpdItem* strona = ZnajdzKontrahenta()) cbUzytkownik.Wybierz(strona);
}

TSamochod* NowySamochodLogika::Zapisz() {
  tQpdItem* wlasciciel = cbWlasciciel.Wybrana();
  tQpdItem* uzytkownik = cbUzytkownik.Wybrana();
  Sprawdz(!wlasciciel, cp("Wybierz właściciela pojazdu!"));
  Sprawdz(!uzytkownik, cp("Wybierz Uzytkownika!"));
  Przytnij(pola.eNumerRej);
  Sprawdz(ZnajdzSamochod(pola.eNumerRej) != nullptr,
          cp("Samochód o takim numerze jest już w bazie!"));
  Sprawdz(pola.eNumerRej.empty(), cp("Musisz podać numer rejestracyjny samochodu!"));
  Sprawdz(pola.eMarkaModel.empty(), cp("Musisz podać markę i model samochodu!"));
  pola.SprawdzWartosci();
  SprawdzProfilPodatkowy(pola.profil);
  auto& m = Qpd_dm_Samochod();
  SprawdzMiejsceNaLiscie(m.ListaSamochodow);
  const std::optional<TDaneAmortyzacji> harmonogram = HarmonogramDoZapisu(pola, TDaneAmortyzacji());
  auto s = std::make_unique<TSamochod>();
  if (harmonogram) {
    s->Amortyzacja = harmonogram->bajty();
    s->MaAmortyzacje = true;
  }
  s->Wlasciciel = wlasciciel->Dane;
  s->Uzytkownik = uzytkownik->Dane;
  s->DaneSkarboweUzytkownika = uzytkownik->DaneSkarbowe;
  pola.Zapisz(*s, true);
  TSamochod* samochod = s.get();
  m.ListaSamochodow.Add(std::move(s));
  m.BiezacySamochod = samochod;
  SaveAll();
  return samochod;
}

EdycjaSamochoduLogika::EdycjaSamochoduLogika(TSamochod& samochod)
    : wlasciciel(samochod.Wlasciciel), uzytkownik(samochod.Uzytkownik), samochod_(samochod) {
  pola.Wczytaj(samochod);
  pola.cbKwartalne = RozliczeniaKwartalne(samochod);
}

bool EdycjaSamochoduLogika::EdytujWlasciciela() {
  return EdytujDaneRekordu(wlasciciel);
}

bool EdycjaSamochoduLogika::EdytujUzytkownika() {
  return EdytujDaneRekordu(uzytkownik);
}

bool EdycjaSamochoduLogika::RatyAmortyzacji(const std::function<bool(TDaneAmortyzacji&)>& okno) {
  TDaneAmortyzacji blok =
      amortyzacja_ ? *amortyzacja_ : TDaneAmortyzacji(samochod_.Amortyzacja.Odczyt());
  // The header from the edits: what the user just typed, not what was saved before.
  blok.UstawDatePoczatkowa(pola.ewEwidencjiOd);
  blok.UstawWartoscPoczatkowa(NaJednostki(pola.eWartoscPoczatkowa));
  blok.UstawMiesiace(pola.eAmortyzacjaIleMcy);
  blok.UstawHarmonogram(pola.cbLiczAmortyzacje);
  if (!okno(blok)) return false;
  amortyzacja_ = blok;
  // The edits follow, so that "Zapisz" writes what the window returned.
  pola.ewEwidencjiOd = blok.DataPoczatkowa();
  pola.eWartoscPoczatkowa = Zl(blok.WartoscPoczatkowa());
  pola.eAmortyzacjaIleMcy = blok.Miesiace();
  pola.cbLiczAmortyzacje = blok.MaHarmonogram();
  return true;
}

bool EdycjaSamochoduLogika::Kredyt(const std::function<bool(TDaneKredytu&)>& okno) {
  TDaneKredytu blok = kredyt_ ? *kredyt_ : TDaneKredytu(samochod_.Kredyt.Odczyt());
  if (!okno(blok)) return false;
  kredyt_ = blok;
  return true;
}

void EdycjaSamochoduLogika::Zapisz() {
  Przytnij(pola.eNumerRej);
  const TSamochod* inny = ZnajdzSamochod(pola.eNumerRej);
  Sprawdz(inny && inny != &samochod_, cp("Samochód o takim numerze jest już w bazie!"));
  Sprawdz(pola.eNumerRej.empty(), cp("Musisz podać numer rejestracyjny samochodu!"));
  Sprawdz(pola.eMarkaModel.empty(), cp("Musisz podać markę i model samochodu!"));
  pola.SprawdzWartosci();
  SprawdzProfilPodatkowy(pola.profil);
  if (auto harmonogram = HarmonogramDoZapisu(
          pola, amortyzacja_ ? *amortyzacja_ : TDaneAmortyzacji(samochod_.Amortyzacja.Odczyt())))
    amortyzacja_ = std::move(harmonogram);
  pola.Zapisz(samochod_, false);
  samochod_.Wlasciciel = wlasciciel;
  samochod_.Uzytkownik = uzytkownik;
  if (amortyzacja_) {
    samochod_.Amortyzacja = amortyzacja_->bajty();
    samochod_.MaAmortyzacje = true;
  }
  if (kredyt_) {
    samochod_.Kredyt = kredyt_->bajty();
    samochod_.MaKredyt = true;
  }
  // Only a change is written, so that an owner without a setting keeps the default.
  if (pola.cbKwartalne != RozliczeniaKwartalne(samochod_))
    UstawRozliczeniaKwartalne(samochod_, pola.cbKwartalne);
  SaveAll();
}

}  // namespace drogowid
