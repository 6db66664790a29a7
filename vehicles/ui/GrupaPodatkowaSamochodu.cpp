#include "vehicles/ui/GrupaPodatkowaSamochodu.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>

#include <algorithm>
#include <iterator>
#include <utility>

#include "base/Kodowanie.h"
#include "finance/Pieniadze.h"
#include "finance/ui/PoleLiczby.h"
#include "vehicles/ProfilPodatkowy.h"
#include "vehicles/ui/PolaSamochodow.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"

namespace drogowid {
namespace {

template <typename E>
QComboBox* Lista(QWidget* r, const char* nazwa, E najwyzsza, std::string (*tekst)(E)) {
  auto* c = Nazwany(new QComboBox(r), nazwa);
  for (int i = 0; i <= static_cast<int>(najwyzsza); ++i) c->addItem(DoQt(tekst(static_cast<E>(i))));
  return c;
}

double Zl(int64_t kwota) {
  return static_cast<double>(kwota) / 10000.0;
}

}  // namespace

GrupaPodatkowaSamochodu::GrupaPodatkowaSamochodu(QWidget* r, int kolumny) {
  grupa = Nazwany(new QGroupBox(DoQt(cp("Rozliczenia podatkowe")), r), "gbRozliczeniaPodatkowe");
  cbUzycieVat = Lista(grupa, "cbUzycieVat", UzycieVat::WylacznieDzialalnosc, NazwaUzyciaVat);
  cbRezim = Lista(grupa, "cbRezim", RezimPodatkowy::PrywatnyWlasciciela, NazwaRezimu);
  cbNaped = Lista(grupa, "cbNaped", Naped::Wodorowy, NazwaNapedu);
  cbZbycie = Lista(grupa, "cbZbycie", RodzajZbycia::KoniecLeasingu, NazwaRodzajuZbycia);
  cbKolejneUzycie =
      Lista(grupa, "cbKolejneUzycie", UzycieVat::WylacznieDzialalnosc, NazwaUzyciaVat);
  eDataKolejnejZmiany = Nazwany(new PoleDaty(grupa), "eDataKolejnejZmiany");
  eDataVat26Zmiany = Nazwany(new PoleDaty(grupa), "eDataVat26Zmiany");
  eDataVat26 = Nazwany(new PoleDaty(grupa), "eDataVat26");
  eDataZmianyUzycia = Nazwany(new PoleDaty(grupa), "eDataZmianyUzycia");
  eDataPrzyjecia = Nazwany(new PoleDaty(grupa), "eDataPrzyjecia");
  eDataZbycia = Nazwany(new PoleDaty(grupa), "eDataZbycia");
  eCo2 = Nazwany(PoleCalkowite(" g/km", 0, 1000, grupa), "eCo2");
  eMoc = Nazwany(PoleCalkowite(" kW", 0, 2000, grupa), "eMoc");
  eRokProdukcji = Nazwany(PoleCalkowite("", 0, 2200, grupa), "eRokProdukcji");
  eWartoscNetto = Nazwany(PoleKwoty(grupa), "eWartoscNetto");
  eVatNieodliczony = Nazwany(PoleKwoty(grupa), "eVatNieodliczony");
  // The wide lists share the first form, so that the group stays narrow.
  const std::pair<const char*, QWidget*> wiersze[] = {
      {"użytek w VAT:", cbUzycieVat},
      {"VAT-26 złożony:", eDataVat26},
      {"zmiana sposobu użytku:", eDataZmianyUzycia},
      {"podatek dochodowy:", cbRezim},
      {"kolejna zmiana użytku od:", eDataKolejnejZmiany},
      {"użytek od kolejnej zmiany:", cbKolejneUzycie},
      {"VAT-26 / aktualizacja złożona:", eDataVat26Zmiany},
      {"napęd:", cbNaped},
      {"emisja CO2 (dowód rej. V.7):", eCo2},
      {"moc silnika:", eMoc},
      {"rok produkcji:", eRokProdukcji},
      {"wartość początkowa netto:", eWartoscNetto},
      {"VAT nieodliczony przy zakupie:", eVatNieodliczony},
      {"w ewidencji / w leasingu od:", eDataPrzyjecia},
      {"data zbycia / wycofania z ewidencji:", eDataZbycia},
      {"rodzaj zbycia:", cbZbycie},
  };

  // Rows run down one form after another, left to right.
  const int ile = static_cast<int>(std::size(wiersze));
  kolumny = std::clamp(kolumny, 1, ile);
  const int naKolumne = (ile + kolumny - 1) / kolumny;
  auto* rzad = new QHBoxLayout(grupa);
  QFormLayout* f = nullptr;
  for (int i = 0; i < ile; ++i) {
    if (i % naKolumne == 0) {
      f = new QFormLayout;
      rzad->addLayout(f);
    }
    f->addRow(Q(wiersze[i].first), wiersze[i].second);
  }
  eCo2->setToolTip(Q("0: brak danych o emisji (limit wg zasady limit_bez_co2)"));
  eDataVat26Zmiany->setToolTip(
      Q("Nowy okres użytku wyłącznie w działalności: dzień złożenia VAT-26; koniec takiego "
        "okresu: dzień złożenia VAT-26 aktualizacja"));
  eDataZbycia->setToolTip(
      Q("Samochód sprzedany lub wycofany zostaje w bazie: odpisy kończą się z miesiącem zbycia"));
}

void GrupaPodatkowaSamochodu::Pokaz(const ProfilPodatkowy& p) {
  cbUzycieVat->setCurrentIndex(static_cast<int>(p.uzycie));
  cbRezim->setCurrentIndex(static_cast<int>(p.rezim));
  cbNaped->setCurrentIndex(static_cast<int>(p.naped));
  eDataVat26->UstawDate(p.dataVat26);
  eDataZmianyUzycia->UstawDate(p.dataZmianyUzycia);
  eDataPrzyjecia->UstawDate(p.dataPrzyjecia);
  eDataZbycia->UstawDate(p.dataZbycia);
  eDataKolejnejZmiany->UstawDate(p.zmiana.od);
  cbKolejneUzycie->setCurrentIndex(static_cast<int>(p.zmiana.uzycie));
  eDataVat26Zmiany->UstawDate(p.zmiana.vat26);
  cbZbycie->setCurrentIndex(static_cast<int>(p.zbycie));
  eCo2->UstawWartosc(p.co2);
  eMoc->UstawWartosc(p.mocKw);
  eRokProdukcji->UstawWartosc(p.rokProdukcji);
  eWartoscNetto->UstawWartosc(Zl(p.wartoscNetto));
  eVatNieodliczony->UstawWartosc(Zl(p.vatNieodliczony));
}

void GrupaPodatkowaSamochodu::Czytaj(ProfilPodatkowy& p) const {
  p.uzycie = static_cast<UzycieVat>(cbUzycieVat->currentIndex());
  p.rezim = static_cast<RezimPodatkowy>(cbRezim->currentIndex());
  p.naped = static_cast<Naped>(cbNaped->currentIndex());
  p.dataVat26 = eDataVat26->Data("VAT-26 złożony:");
  p.dataZmianyUzycia = eDataZmianyUzycia->Data("zmiana sposobu użytku:");
  p.dataPrzyjecia = eDataPrzyjecia->Data("w ewidencji / w leasingu od:");
  p.zmiana.od = eDataKolejnejZmiany->Data("kolejna zmiana użytku od:");
  p.zmiana.uzycie = static_cast<UzycieVat>(cbKolejneUzycie->currentIndex());
  p.zmiana.vat26 = eDataVat26Zmiany->Data("VAT-26 / aktualizacja złożona:");
  p.dataZbycia = eDataZbycia->Data("data zbycia / wycofania z ewidencji:");
  p.zbycie = static_cast<RodzajZbycia>(cbZbycie->currentIndex());
  p.co2 = static_cast<int>(eCo2->Wartosc());
  p.mocKw = static_cast<int>(eMoc->Wartosc());
  p.rokProdukcji = static_cast<int>(eRokProdukcji->Wartosc());
  p.wartoscNetto = NaJednostki(eWartoscNetto->Wartosc());
  p.vatNieodliczony = NaJednostki(eVatNieodliczony->Wartosc());
}

}  // namespace drogowid
