#include "journal/DziennikItem.h"

#include <span>
#include <string_view>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "store/QpdStream.h"

namespace drogowid {
namespace {

enum class Obrazek { Brak, Przelew, ZUS, Podatki, Poczta, Faktura, Magazyn, Kasowe };

struct OpisRodzaju {
  const char* nazwa;  // UTF-8
  const char* grupa;  // UTF-8
  Obrazek obrazek;
};

constexpr OpisRodzaju kBrak{"-", "-", Obrazek::Brak};

OpisRodzaju Opis(int rodzaj) {
  switch (rodzaj) {
    case 0:
    case 1:
    case 22:
    case 26:
    case 27:
    case 28:
    case 29:
      return {"przelew", "przelew", Obrazek::Przelew};
    case 2:
      return {"BDW", "wpłata", Obrazek::Przelew};
    case 3:
    case 9:
    case 13:
    case 25:
      return {"ZUS", "ZUS", Obrazek::ZUS};
    case 4:
      return {"wpłata", "wpłata", Obrazek::Przelew};
    case 5:
      return {"przekaz", "przekaz", Obrazek::Kasowe};
    case 6:
      return {"zbiorówka", "inne", Obrazek::Brak};
    case 7:
      return {"KP", "wpłata", Obrazek::Kasowe};
    case 8:
      return {"KW", "wypłata", Obrazek::Kasowe};
    case 10:
      return {"faktura", "faktura", Obrazek::Faktura};
    case 11:
    case 12:
      return {"nota", "inne", Obrazek::Brak};
    case 14:
      return {"wezwanie", "inne", Obrazek::Brak};
    case 15:
      return {"ośw. VAT", "inne", Obrazek::Brak};
    case 16:
      return {"nota kor.", "inne", Obrazek::Brak};
    case 17:
      return {"potw. salda", "inne", Obrazek::Brak};
    case 18:
      return {"koperta", "poczta", Obrazek::Poczta};
    case 19:
      return {"zam.", "inne", Obrazek::Magazyn};
    case 20:
      return {"kwit", "inne", Obrazek::Brak};
    case 21:
      return {"dowód wewn.", "inne", Obrazek::Brak};
    case 23:
      return {"ośw. RR", "inne", Obrazek::Brak};
    case 24:
      return {"faktura RR", "faktura", Obrazek::Brak};
    case 30:
    case 31:
      return {"przelew zagr.", "przelew", Obrazek::Brak};
    case 32:
      return {"zlec. wypłaty", "wypłata", Obrazek::Kasowe};
    case 33:
      return {"upow.", "-", Obrazek::Brak};
    case 34:
      return {"wn. nie zaleg.", "-", Obrazek::Brak};
    case 35:
      return {"rekl.", "-", Obrazek::Brak};
    case 36:
    case 37:
    case 40:
      return {"podatki", "-", Obrazek::Podatki};
    case 38:
      return {"dow. nadania", "poczta", Obrazek::Poczta};
    case 39:
      return {"str. adresowa", "poczta", Obrazek::Poczta};
    case 41:
      return {"Umowa", "umowa", Obrazek::Brak};
    case 42:
      return {"W(Z)", "W(Z)", Obrazek::Magazyn};
    case 43:
      return {"P(Z)", "P(Z)", Obrazek::Magazyn};
    case 44:
      return {"korespondencja", "poczta", Obrazek::Poczta};
    case 46:
      return {"Remanent", "RM", Obrazek::Magazyn};
    default:
      return kBrak;
  }
}

const char* NazwaObrazka(Obrazek o) {
  switch (o) {
    case Obrazek::Przelew:
      return "TDI_PRZELEW";
    case Obrazek::ZUS:
      return "TDI_ZUS";
    case Obrazek::Podatki:
      return "TDI_PODATKI";
    case Obrazek::Poczta:
      return "TDI_POCZTA";
    case Obrazek::Faktura:
      return "TDI_FAKTURA";
    case Obrazek::Magazyn:
      return "TDI_MAGAZYN";
    case Obrazek::Kasowe:
      return "TDI_KASOWE";
    case Obrazek::Brak:
      break;
  }
  return "TDI_";
}

bool MiedzyWlacznie(int v, int od, int ke) {
  return v >= od && v <= ke;
}

// The kind sets of the filter boxes.
bool WZbiorze(int r, FiltrRodzaju f) {
  switch (f) {
    case FiltrPrzelewy:
      return r == 0 || r == 1 || r == 22 || MiedzyWlacznie(r, 26, 31) || r == 36 || r == 37 ||
             r == 40;
    case FiltrZUS:
      return r == 3 || r == 9 || r == 13 || r == 25;
    case FiltrWplaty:
      return r == 2 || r == 4 || r == 5;
    case FiltrKasowe:
      return r == 7 || r == 8;
    case FiltrPoczta:
      return r == 18 || r == 38 || r == 39 || r == 44;
    case FiltrFaktury:
      return r == 10 || r == 24;
    case FiltrInne:
      return r == 6 || MiedzyWlacznie(r, 11, 21) || r == 23 || MiedzyWlacznie(r, 33, 35) ||
             MiedzyWlacznie(r, 41, 43) || MiedzyWlacznie(r, 45, 52);
  }
  return false;
}

std::string_view Bajty(std::span<const unsigned char> blok) {
  return {reinterpret_cast<const char*>(blok.data()), blok.size()};
}

}  // namespace

// ---- TDziennikItem ----

void TDziennikItem::Load(tQpdStream& s) {
  TqpdGenericItem::Load(s);
  LoadDane(Wystawca, s);
  LoadDane(Odbiorca, s);
  s.ReadBlock(std::span<unsigned char>(DanePrzelewu));
  s.ReadBlock(std::span<unsigned char>(DaneWplaty));
}

void TDziennikItem::Store(tQpdStream& s) const {
  TqpdGenericItem::Store(s);
  StoreDane(Wystawca, s);
  StoreDane(Odbiorca, s);
  s.WriteBlock(std::span<const unsigned char>(DanePrzelewu));
  s.WriteBlock(std::span<const unsigned char>(DaneWplaty));
}

std::string TDziennikItem::ExportString(char separator) const {
  return TqpdGenericItem::ExportString(separator) + DaneExportLine(Wystawca, separator) +
         separator + DaneExportLine(Odbiorca, separator) + separator;
}

std::string TDziennikItem::ExportTitleString(char separator) const {
  const std::string dane = DaneExportTitle(separator) + separator;
  return TqpdGenericItem::ExportTitleString(separator) + dane + dane;
}

void TDziennikItem::PodajPola(OdbiorcaPol& o) const {
  TqpdGenericItem::PodajPola(o);
  PodajPolaDanych(o, "Wystawca", Wystawca);
  PodajPolaDanych(o, "Odbiorca", Odbiorca);
  o.Blok("DanePrzelewu", Bajty(DanePrzelewu));
  o.Blok("DaneWplaty", Bajty(DaneWplaty));
}

void TDziennikItem::CopyFrom(const TqpdGenericItem* inny) {
  TqpdGenericItem::CopyFrom(inny);
  const auto* w = dynamic_cast<const TDziennikItem*>(inny);
  if (!w) return;
  Wystawca = w->Wystawca;
  Odbiorca = w->Odbiorca;
  DanePrzelewu = w->DanePrzelewu;
  DaneWplaty = w->DaneWplaty;
}

bool TDziennikItem::Equals(const TqpdGenericItem* inny) const {
  const auto* w = dynamic_cast<const TDziennikItem*>(inny);
  if (!w || !TqpdGenericItem::Equals(inny)) return false;
  return DaneEqual(Wystawca, w->Wystawca) && DaneEqual(Odbiorca, w->Odbiorca) &&
         DanePrzelewu == w->DanePrzelewu && DaneWplaty == w->DaneWplaty;
}

// ---- kinds ----

std::string NazwaRodzaju(int rodzaj) {
  return cp(Opis(rodzaj).nazwa);
}

std::string GrupaRodzaju(int rodzaj) {
  return cp(Opis(rodzaj).grupa);
}

std::string ObrazekRodzaju(int rodzaj) {
  return std::string("<IMG src=\"res://") + NazwaObrazka(Opis(rodzaj).obrazek) +
         "\" align=\"bottom\">";
}

std::string RodzajHtml(int rodzaj) {
  return ObrazekRodzaju(rodzaj) + ' ' + NazwaRodzaju(rodzaj);
}

bool RodzajPrzelewowy(int r) {
  switch (r) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 9:
    case 13:
    case 22:
    case 25:
    case 26:
    case 27:
    case 28:
    case 29:
    case 36:
    case 37:
    case 40:
      return true;
    default:
      return false;
  }
}

bool RodzajPrzechodzi(int rodzaj, unsigned filtry) {
  if (rodzaj > 55) return false;
  if (filtry == 0) return true;
  for (unsigned bit = 1; bit <= FiltrPoczta; bit <<= 1)
    if ((filtry & bit) && WZbiorze(rodzaj, static_cast<FiltrRodzaju>(bit))) return true;
  return false;
}

std::string OpisWpisu(const TDziennikItem& w) {
  return ObrazekRodzaju(w.Rodzaj()) + ' ' +
         Formatuj("%s -- %s -- <b>%s</b><br>%s dla <b>%s</b>, %s", DataKrotko(w.Data()),
                  NazwaRodzaju(w.Rodzaj()), KwotaTekst(w.Kwota()), Skroc(24, w.Wystawca.Nazwa),
                  Skroc(48, w.Odbiorca.Nazwa), Skroc(90, w.Tresc()));
}

}  // namespace drogowid
