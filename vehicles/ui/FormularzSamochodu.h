#pragma once
// The edits of the car dialogs, created once for both: the new car dialog places the
// ones it shows, the edit dialog all of them. They load from and read into PolaSamochodu.

#include <QObject>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace drogowid {

struct PolaSamochodu;
class GrupaPodatkowaSamochodu;
class PoleDaty;
class PoleLiczby;

class FormularzSamochodu {
 public:
  // `kolumnyPodatkow`: the tax group's rows in that many forms side by side.
  explicit FormularzSamochodu(QWidget* rodzic, int kolumnyPodatkow = 1);
  ~FormularzSamochodu();

  QLineEdit *eNumerRej, *eMarkaModel, *eNumerNadwozia, *eNumerSilnika;
  QPlainTextEdit* eUwagi;
  PoleLiczby *ePojemnosc, *eIleOsob, *eLadownosc, *eStanLicznika, *ePrzegladCoMcy, *ePrzegladCoKM,
      *eAmortyzacjaIleMcy, *eRyczaltPrac;
  PoleLiczby *eSumaPolisy, *eWartoscPoczatkowa, *eSumaOdpisow, *eNajblizszaRataIle,
      *eStawkaKilometrowki;
  QCheckBox *cbUzywany, *cbCiezarowy, *cbLeasing, *cbKredyt, *cbSrodekTrwaly, *cbPrywatny,
      *cbUzyczony, *cbLiczAmortyzacje;
  PoleDaty *eDataRejestracji, *ewEwidencjiOd, *eBadanieDo, *eUbezpieczenieDo, *eOstatniPrzeglad,
      *eStanLicznikaData, *eNajblizszaRataDo, *ePrzegladDo;
  // The VAT mileage record; the settlement period: 0 monthly, 1 quarterly.
  PoleDaty *eEwidencjaOd, *eEwidencjaDo;
  PoleLiczby* eLicznikNaPoczatek;
  QComboBox* cbOkresRozliczen;
  QComboBox* cbRodzajPojazdu;
  // "Rozliczenia podatkowe": the dialog places its group box.
  std::unique_ptr<GrupaPodatkowaSamochodu> podatki;

  void Pokaz(const PolaSamochodu& p);
  // The edits into the fields; a character Windows-1250 cannot hold stops with a message.
  void Czytaj(PolaSamochodu& p) const;
};

}  // namespace drogowid
