#pragma once
// The logic of the car dialogs "Nowy samochód" and "Edycja samochodu": the values of
// their edits, the checks of "Zapisz" in order, and what is stored into the car.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "finance/DaneAmortyzacji.h"
#include "finance/DaneKredytu.h"
#include "parties/BazaDanych.h"
#include "store/TDane.h"
#include "vehicles/ProfilPodatkowy.h"

namespace drogowid {

class TSamochod;
class tQpdItem;

// The edits of the car dialogs, one field per control (money in zł, dates as day
// numbers, 0 for none).
struct PolaSamochodu {
  std::string eNumerRej, eMarkaModel, eNumerNadwozia, eNumerSilnika, eUwagi;
  int ePojemnosc = 0, eIleOsob = 0, eLadownosc = 0, eStanLicznika = 0, ePrzegladCoMcy = 0,
      ePrzegladCoKM = 0, eAmortyzacjaIleMcy = 0, eRyczaltPrac = 0;
  double eSumaPolisy = 0, eWartoscPoczatkowa = 0, eSumaOdpisow = 0, eNajblizszaRataIle = 0,
         eStawkaKilometrowki = 0;
  bool cbUzywany = true, cbCiezarowy = false, cbLeasing = false, cbKredyt = false,
       cbSrodekTrwaly = false, cbPrywatny = false, cbUzyczony = false, cbLiczAmortyzacje = false;
  double eDataRejestracji = 0, ewEwidencjiOd = 0, eBadanieDo = 0, eUbezpieczenieDo = 0,
         eOstatniPrzeglad = 0, eStanLicznikaData = 0, eNajblizszaRataDo = 0, ePrzegladDo = 0;
  // The VAT mileage record: its first and last day and the odometer at its start; the
  // owner's settlement period is kept per owner, outside the car (EwidencjaVat.h).
  double eEwidencjaOd = 0, eEwidencjaDo = 0;
  int eLicznikNaPoczatek = 0;
  bool cbKwartalne = false;
  // The kind of vehicle of the allowance record (RodzajPojazdu in Kilometrowka.h); -1
  // for a stored value that is none of them, kept until another is chosen.
  int cbRodzajPojazdu = 0;
  // The group "Rozliczenia podatkowe" (both dialogs); its lease flag is cbLeasing.
  ProfilPodatkowy profil;

  void Wczytaj(const TSamochod& s);
  // Every element the dialog holds; the new car dialog leaves out the remarks, the lump
  // sum, the written-off sum, the instalment, the mileage rate, its date and the kind of
  // vehicle.
  void Zapisz(TSamochod& s, bool nowySamochod) const;
  // The checks of the VAT record's edits and of the allowance's rate and lump sum, each
  // failure raising its message.
  void SprawdzWartosci() const;
};

class NowySamochodLogika {
 public:
  explicit NowySamochodLogika(double dzis);
  PolaSamochodu pola;
  // The two party boxes: the owner from the users, then the contractors; the user from
  // the contractors, then the users.
  KontrolkaDanych cbWlasciciel, cbUzytkownik;
  void WypelnijStrony();
  // The owner's buttons "dodaj nowego", "edytuj", "przeglądaj i wyszukuj" (users), and
  // the user's (contractors). Each refills both boxes.
  void DodajWlasciciela();
  void EdytujWlasciciela();
  void SzukajWlasciciela();
  void DodajUzytkownika();
  void EdytujUzytkownika();
  void SzukajUzytkownika();

  // "Zapisz": the checks in order (each failure raises its message), then the new car
  // appended to ListaSamochodow, made current and saved. Returns the car.
  TSamochod* Zapisz();

 private:
  // The owner's and the user's buttons differ only in the box and the base.
  using NowaStrona = bool (*)();
  using BiezacaStrona = tQpdItem* (*)();
  void Dodaj(KontrolkaDanych& pole, NowaStrona nowa, BiezacaStrona biezaca);
  void Edytuj(KontrolkaDanych& pole, NowaStrona nowa, BiezacaStrona biezaca);
};

// Everything the dialog changes (the edits, the owner's and user's copies, the
// depreciation and loan blocks) is held here and reaches the car only with "Zapisz", so
// that "Anuluj" leaves the car as it was.
class EdycjaSamochoduLogika {
 public:
  explicit EdycjaSamochoduLogika(TSamochod& samochod);
  PolaSamochodu pola;
  // The car's own copies of the owner's and the user's data, as edited so far.
  TDane wlasciciel, uzytkownik;
  TSamochod& Samochod() const { return samochod_; }

  // The owner's and the user's "edytuj": the party editor on the copy; true when
  // confirmed.
  bool EdytujWlasciciela();
  bool EdytujUzytkownika();
  // "Raty amortyzacji...": the block with the header from the edits, through the
  // depreciation window; on acceptance the block is kept for "Zapisz" and the four
  // edits follow what the window returned. True when accepted.
  bool RatyAmortyzacji(const std::function<bool(TDaneAmortyzacji&)>& okno);
  // "Przelicz harmonogram...": the loan block through the loan window, kept for "Zapisz".
  bool Kredyt(const std::function<bool(TDaneKredytu&)>& okno);
  // "Zapisz": the checks in order, then every edit, both copies and the blocks into the
  // car and the owner's settlement period, and a save.
  void Zapisz();

 private:
  TSamochod& samochod_;
  std::optional<TDaneAmortyzacji> amortyzacja_;
  std::optional<TDaneKredytu> kredyt_;
};

}  // namespace drogowid
