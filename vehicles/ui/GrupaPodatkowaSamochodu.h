#pragma once
// The group "Rozliczenia podatkowe" of both car dialogs: the car's tax profile
// (vehicles/ProfilPodatkowy.h). Its lease flag is the dialogs' own "leasing" check box.

class QComboBox;
class QGroupBox;
class QWidget;

namespace drogowid {

struct ProfilPodatkowy;
class PoleDaty;
class PoleLiczby;

class GrupaPodatkowaSamochodu {
 public:
  // `kolumny`: the rows shared among that many forms side by side.
  explicit GrupaPodatkowaSamochodu(QWidget* rodzic, int kolumny = 1);

  QGroupBox* grupa;
  QComboBox *cbUzycieVat, *cbRezim, *cbNaped, *cbZbycie, *cbKolejneUzycie;
  PoleDaty *eDataVat26, *eDataZmianyUzycia, *eDataPrzyjecia, *eDataZbycia;
  PoleDaty *eDataKolejnejZmiany, *eDataVat26Zmiany;
  PoleLiczby *eCo2, *eMoc, *eRokProdukcji, *eWartoscNetto, *eVatNieodliczony;

  void Pokaz(const ProfilPodatkowy& p);
  void Czytaj(ProfilPodatkowy& p) const;
};

}  // namespace drogowid
