#include "vehicles/ui/FormularzSamochodu.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "base/Kodowanie.h"
#include "finance/ui/PoleLiczby.h"
#include "vehicles/EdycjaSamochodu.h"
#include "vehicles/Kilometrowka.h"
#include "vehicles/ui/GrupaPodatkowaSamochodu.h"
#include "vehicles/ui/PolaSamochodow.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"

namespace drogowid {
namespace {

QLineEdit* Tekst(QWidget* r, const char* nazwa) {
  return Nazwany(new QLineEdit(r), nazwa);
}

PoleLiczby* Liczba(QWidget* r, const char* nazwa, const char* przyrostek, double maks) {
  return Nazwany(PoleCalkowite(przyrostek, 0, maks, r), nazwa);
}

PoleLiczby* Kwota(QWidget* r, const char* nazwa) {
  return Nazwany(PoleKwoty(r), nazwa);
}

QCheckBox* Pole(QWidget* r, const char* nazwa, const char* podpis) {
  return Nazwany(new QCheckBox(DoQt(cp(podpis)), r), nazwa);
}

PoleDaty* Data(QWidget* r, const char* nazwa) {
  return Nazwany(new PoleDaty(r), nazwa);
}

}  // namespace

FormularzSamochodu::FormularzSamochodu(QWidget* r, int kolumnyPodatkow) {
  eNumerRej = Tekst(r, "eNumerRej");
  eMarkaModel = Tekst(r, "eMarkaModel");
  eNumerNadwozia = Tekst(r, "eNumerNadwozia");
  eNumerSilnika = Tekst(r, "eNumerSilnika");
  // A body number (17 characters) and a make and model show whole, not scrolled, in
  // both car dialogs.
  const int szerokosc =
      eNumerNadwozia->fontMetrics().horizontalAdvance(QStringLiteral("WVWZZZ1KZ8W123456")) + 16;
  for (QLineEdit* e : {eNumerRej, eMarkaModel, eNumerNadwozia, eNumerSilnika})
    e->setMinimumWidth(szerokosc);
  eUwagi = Nazwany(new QPlainTextEdit(r), "eUwagi");
  ePojemnosc = Liczba(r, "ePojemnosc", " ccm", 80000);
  eIleOsob = Liczba(r, "eIleOsob", "", 100);
  eLadownosc = Liczba(r, "eLadownosc", " kg", 30000);
  eStanLicznika = Liczba(r, "eStanLicznika", " km", 399000);
  ePrzegladCoMcy = Liczba(r, "ePrzegladCoMcy", " miesięcy", 399000);
  ePrzegladCoKM = Liczba(r, "ePrzegladCoKM", " km", 399000);
  eAmortyzacjaIleMcy = Liczba(r, "eAmortyzacjaIleMcy", " miesięcy", 399000);
  // Negative figures reach the checks, which refuse them, rather than become 0 here.
  eRyczaltPrac = Nazwany(PoleCalkowite(" km", -399000, 399000, r), "eRyczaltPrac");
  eSumaPolisy = Kwota(r, "eSumaPolisy");
  eWartoscPoczatkowa = Kwota(r, "eWartoscPoczatkowa");
  eSumaOdpisow = Kwota(r, "eSumaOdpisow");
  eNajblizszaRataIle = Kwota(r, "eNajblizszaRataIle");
  eStawkaKilometrowki = Kwota(r, "eStawkaKilometrowki");
  cbUzywany = Pole(r, "cbUzywany", "aktualnie używany");
  cbCiezarowy = Pole(r, "cbCiezarowy", "ciężarowy");
  cbLeasing = Pole(r, "cbLeasing", "leasing, własność leasingodawcy");
  cbKredyt = Pole(r, "cbKredyt", "obciążony kredytem bankowym");
  cbSrodekTrwaly = Pole(r, "cbSrodekTrwaly", "w rejestrze środków trwałych");
  cbPrywatny = Pole(r, "cbPrywatny", "prywatny pojazd pracownika");
  cbUzyczony = Pole(r, "cbUzyczony", "użyczony, wypożyczony");
  cbLiczAmortyzacje = Pole(r, "cbLiczAmortyzacje", "licz amortyzację");
  eDataRejestracji = Data(r, "eDataRejestracji");
  ewEwidencjiOd = Data(r, "ewEwidencjiOd");
  eBadanieDo = Data(r, "eBadanieDo");
  eUbezpieczenieDo = Data(r, "eUbezpieczenieDo");
  eOstatniPrzeglad = Data(r, "eOstatniPrzeglad");
  eStanLicznikaData = Data(r, "eStanLicznikaData");
  eNajblizszaRataDo = Data(r, "eNajblizszaRataDo");
  ePrzegladDo = Data(r, "ePrzegladDo");
  eEwidencjaOd = Data(r, "eEwidencjaOd");
  eEwidencjaDo = Data(r, "eEwidencjaDo");
  eLicznikNaPoczatek = Liczba(r, "eLicznikNaPoczatek", " km", 9999999);
  cbOkresRozliczen = Nazwany(new QComboBox(r), "cbOkresRozliczen");
  cbOkresRozliczen->addItems({DoQt(cp("miesięczny")), DoQt(cp("kwartalny"))});
  cbRodzajPojazdu = Nazwany(new QComboBox(r), "cbRodzajPojazdu");
  for (auto rodzaj : {RodzajPojazdu::Samochod, RodzajPojazdu::Motocykl, RodzajPojazdu::Motorower})
    cbRodzajPojazdu->addItem(DoQt(NazwaRodzajuPojazdu(rodzaj)));
  // Made last, so that its edits come last in the dialog's tab order.
  podatki = std::make_unique<GrupaPodatkowaSamochodu>(r, kolumnyPodatkow);
}

FormularzSamochodu::~FormularzSamochodu() = default;

void FormularzSamochodu::Pokaz(const PolaSamochodu& p) {
  eNumerRej->setText(DoQt(p.eNumerRej));
  eMarkaModel->setText(DoQt(p.eMarkaModel));
  eNumerNadwozia->setText(DoQt(p.eNumerNadwozia));
  eNumerSilnika->setText(DoQt(p.eNumerSilnika));
  eUwagi->setPlainText(DoQt(p.eUwagi));
  ePojemnosc->UstawWartosc(p.ePojemnosc);
  eIleOsob->UstawWartosc(p.eIleOsob);
  eLadownosc->UstawWartosc(p.eLadownosc);
  eStanLicznika->UstawWartosc(p.eStanLicznika);
  ePrzegladCoMcy->UstawWartosc(p.ePrzegladCoMcy);
  ePrzegladCoKM->UstawWartosc(p.ePrzegladCoKM);
  eAmortyzacjaIleMcy->UstawWartosc(p.eAmortyzacjaIleMcy);
  eRyczaltPrac->UstawWartosc(p.eRyczaltPrac);
  eSumaPolisy->UstawWartosc(p.eSumaPolisy);
  eWartoscPoczatkowa->UstawWartosc(p.eWartoscPoczatkowa);
  eSumaOdpisow->UstawWartosc(p.eSumaOdpisow);
  eNajblizszaRataIle->UstawWartosc(p.eNajblizszaRataIle);
  eStawkaKilometrowki->UstawWartosc(p.eStawkaKilometrowki);
  cbUzywany->setChecked(p.cbUzywany);
  cbCiezarowy->setChecked(p.cbCiezarowy);
  cbLeasing->setChecked(p.cbLeasing);
  cbKredyt->setChecked(p.cbKredyt);
  cbSrodekTrwaly->setChecked(p.cbSrodekTrwaly);
  cbPrywatny->setChecked(p.cbPrywatny);
  cbUzyczony->setChecked(p.cbUzyczony);
  cbLiczAmortyzacje->setChecked(p.cbLiczAmortyzacje);
  eDataRejestracji->UstawDate(p.eDataRejestracji);
  ewEwidencjiOd->UstawDate(p.ewEwidencjiOd);
  eBadanieDo->UstawDate(p.eBadanieDo);
  eUbezpieczenieDo->UstawDate(p.eUbezpieczenieDo);
  eOstatniPrzeglad->UstawDate(p.eOstatniPrzeglad);
  eStanLicznikaData->UstawDate(p.eStanLicznikaData);
  eNajblizszaRataDo->UstawDate(p.eNajblizszaRataDo);
  ePrzegladDo->UstawDate(p.ePrzegladDo);
  eEwidencjaOd->UstawDate(p.eEwidencjaOd);
  eEwidencjaDo->UstawDate(p.eEwidencjaDo);
  eLicznikNaPoczatek->UstawWartosc(p.eLicznikNaPoczatek);
  cbOkresRozliczen->setCurrentIndex(p.cbKwartalne ? 1 : 0);
  cbRodzajPojazdu->setCurrentIndex(p.cbRodzajPojazdu);
  podatki->Pokaz(p.profil);
}

void FormularzSamochodu::Czytaj(PolaSamochodu& p) const {
  p.eNumerRej = TekstRekordu(eNumerRej->text(), "Numer rejestracyjny:");
  p.eMarkaModel = TekstRekordu(eMarkaModel->text(), "Marka i model:");
  p.eNumerNadwozia = TekstRekordu(eNumerNadwozia->text(), "Numer nadwozia:");
  p.eNumerSilnika = TekstRekordu(eNumerSilnika->text(), "Numer silnika:");
  p.eUwagi = TekstRekordu(eUwagi->toPlainText().replace(QLatin1Char('\n'), QLatin1String("\r\n")),
                          "Uwagi:");
  auto calkowita = [](const PoleLiczby* pole) { return static_cast<int>(pole->Wartosc()); };
  p.ePojemnosc = calkowita(ePojemnosc);
  p.eIleOsob = calkowita(eIleOsob);
  p.eLadownosc = calkowita(eLadownosc);
  p.eStanLicznika = calkowita(eStanLicznika);
  p.ePrzegladCoMcy = calkowita(ePrzegladCoMcy);
  p.ePrzegladCoKM = calkowita(ePrzegladCoKM);
  p.eAmortyzacjaIleMcy = calkowita(eAmortyzacjaIleMcy);
  p.eRyczaltPrac = calkowita(eRyczaltPrac);
  p.eSumaPolisy = eSumaPolisy->Wartosc();
  p.eWartoscPoczatkowa = eWartoscPoczatkowa->Wartosc();
  p.eSumaOdpisow = eSumaOdpisow->Wartosc();
  p.eNajblizszaRataIle = eNajblizszaRataIle->Wartosc();
  p.eStawkaKilometrowki = eStawkaKilometrowki->Wartosc();
  p.cbUzywany = cbUzywany->isChecked();
  p.cbCiezarowy = cbCiezarowy->isChecked();
  p.cbLeasing = cbLeasing->isChecked();
  p.cbKredyt = cbKredyt->isChecked();
  p.cbSrodekTrwaly = cbSrodekTrwaly->isChecked();
  p.cbPrywatny = cbPrywatny->isChecked();
  p.cbUzyczony = cbUzyczony->isChecked();
  p.cbLiczAmortyzacje = cbLiczAmortyzacje->isChecked();
  p.eDataRejestracji = eDataRejestracji->Data("Data rejestracji:");
  p.ewEwidencjiOd = ewEwidencjiOd->Data("W ewidencji od:");
  p.eBadanieDo = eBadanieDo->Data("Badanie techniczne do:");
  p.eUbezpieczenieDo = eUbezpieczenieDo->Data("Ubezpieczenie do:");
  p.eOstatniPrzeglad = eOstatniPrzeglad->Data("Ostatni przegląd:");
  p.eStanLicznikaData = eStanLicznikaData->Data("z dnia:");
  p.eNajblizszaRataDo = eNajblizszaRataDo->Data("Najbliższa rata do:");
  p.ePrzegladDo = ePrzegladDo->Data("Następny przegląd do:");
  p.eEwidencjaOd = eEwidencjaOd->Data("ewidencja przebiegu od:");
  p.eEwidencjaDo = eEwidencjaDo->Data("ewidencja przebiegu do:");
  p.eLicznikNaPoczatek = calkowita(eLicznikNaPoczatek);
  p.cbKwartalne = cbOkresRozliczen->currentIndex() == 1;
  p.cbRodzajPojazdu = cbRodzajPojazdu->currentIndex();
  podatki->Czytaj(p.profil);
}

}  // namespace drogowid
