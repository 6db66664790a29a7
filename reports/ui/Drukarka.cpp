#include "reports/ui/Drukarka.h"

#include <QFontDatabase>
#include <QPageLayout>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "reports/OpcjeDruku.h"
#include "store/Foldery.h"

namespace drogowid {
namespace {

std::function<bool(const std::string&)>& Wybor() {
  // Empty until UstawWyborDrukarki sets it; WybierzDrukarke checks for that.
  static std::function<bool(const std::string&)> wybor;
  return wybor;
}

std::function<void()>& PokazPodgladu() {
  static std::function<void()> pokaz;
  return pokaz;
}

// Faces whose metric-compatible stand-ins fontconfig installs under other names.
const char* Zastepczy(const std::string& kroj) {
  if (kroj == "Times New Roman") return "Liberation Serif";
  if (kroj == "Arial") return "Liberation Sans";
  if (kroj == "Courier New") return "Liberation Mono";
  return nullptr;
}

bool Zainstalowany(const QString& kroj) {
  // The family list is read once, on the first call; fonts installed later are not seen.
  static const QStringList rodziny = QFontDatabase::families();
  return rodziny.contains(kroj, Qt::CaseInsensitive);
}

// The face drawn for a named face: itself when installed, its stand-in, or DejaVu.
QString KrojQt(const std::string& kroj, bool szeryfowy) {
  const QString q = DoQtRaportu(kroj);
  if (Zainstalowany(q)) return q;
  if (const char* z = Zastepczy(kroj); z && Zainstalowany(QString::fromLatin1(z)))
    return QString::fromLatin1(z);
  return szeryfowy ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans");
}

}  // namespace

QString DoQtRaportu(const std::string& cp1250) {
  return QString::fromStdString(Cp1250NaUtf8(cp1250));
}

std::string ZainstalowanyKroj(const std::vector<std::string>& kroje) {
  for (const auto& k : kroje) {
    if (Zainstalowany(DoQtRaportu(k))) return k;
    if (const char* z = Zastepczy(k); z && Zainstalowany(QString::fromLatin1(z))) return k;
  }
  return {};
}

void UtworzCzcionki() {
  for (auto& c : CzcionkiRaportu()) {
    const std::string k = ZainstalowanyKroj(c.kroje);
    // When no face of the list is installed, the system's general font family is used.
    c.kroj = k.empty()
                 ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family().toStdString()
                 : k;
  }
}

bool WybierzDrukarke(const std::string& nazwa) {
  if (!Wybor()) {
    // Without a chooser there is no dialog: the preview flag is cleared and the refusal is
    // returned, which RozpocznijWydruk turns into "Przerwano drukowanie.".
    Drukarka().podglad = false;
    return false;
  }
  return Wybor()(nazwa);
}

void UstawWyborDrukarki(std::function<bool(const std::string&)> wybor) {
  Wybor() = std::move(wybor);
}

void UstawPokazPodgladu(std::function<void()> pokaz) {
  PokazPodgladu() = std::move(pokaz);
}

TDrukarka& Drukarka() {
  static TDrukarka drukarka;
  return drukarka;
}

TDrukarka::TDrukarka() = default;
TDrukarka::~TDrukarka() {
  if (plotno_.isActive()) plotno_.end();
}

QPrinter& TDrukarka::Drukarka() {
  if (!drukarka_) {
    drukarka_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (QPrinterInfo::availablePrinterNames().isEmpty())
      UstawPlikPdf(DoSystemuPlikow(ProgramFolder() + "wydruk.pdf"));
  }
  return *drukarka_;
}

void TDrukarka::UstawPlikPdf(const std::string& sciezkaLokalna) {
  QPrinter& d = Drukarka();
  d.setOutputFormat(QPrinter::PdfFormat);
  d.setOutputFileName(QString::fromStdString(sciezkaLokalna));
  d.setResolution(600);
  d.setPageSize(QPageSize(QPageSize::A4));
  d.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool TDrukarka::DrukujeDoPdf() {
  return Drukarka().outputFormat() == QPrinter::PdfFormat;
}

void TDrukarka::ObliczGeometrie() {
  QPrinter& d = Drukarka();
  MetrykiDrukarki m;
  m.ppiX = d.logicalDpiX();
  m.ppiY = d.logicalDpiY();
  const QRect papier = d.paperRect(QPrinter::DevicePixel).toRect();
  const QRect strona = d.pageRect(QPrinter::DevicePixel).toRect();
  // The offset is where the printable area starts on the physical sheet, in device pixels.
  m.offsetX = strona.left() - papier.left();
  m.offsetY = strona.top() - papier.top();
  m.fizycznaX = papier.width();
  m.fizycznaY = papier.height();
  m.drukowanaX = strona.width();
  m.drukowanaY = strona.height();
  // A recording job measures in preview metrics instead of the printer's.
  if (nagrywa_) m = MetrykiPodgladu(m);
  // Invoice margins take precedence over the settings margins, which take precedence over the
  // plain ones.
  const RodzajMarginesow rodzaj = faktura_              ? RodzajMarginesow::Faktura
                                  : marginesyZUstawien_ ? RodzajMarginesow::Ustawienia
                                                        : RodzajMarginesow::Zwykle;
  geo_ =
      drogowid::ObliczGeometrie(m, rodzaj, faktura_ ? Opcje().marginesyFaktury : Opcje().marginesy,
                                ignorujMarginesy, biurowy_);
}

int TDrukarka::MmNaPikseleX(double t) const {
  return MmNaPiksele(t, geo_.metryki.ppiX);
}
int TDrukarka::MmNaPikseleY(double t) const {
  return MmNaPiksele(t, geo_.metryki.ppiY);
}
int TDrukarka::MmOdKrawedziX(double t) const {
  // Subtracting the offset turns a distance from the sheet's edge into canvas coordinates, whose
  // origin is the printable area.
  return MmNaPikseleX(t) - geo_.metryki.offsetX;
}

QRect TDrukarka::ProstokatStrony() const {
  const Prostokat& s = geo_.strona;
  return {s.lewo, s.gora, s.Szerokosc(), s.Wysokosc()};
}

QRect TDrukarka::ObszarDrukarki() {
  const QRect strona = Drukarka().pageRect(QPrinter::DevicePixel).toRect();
  return {0, 0, strona.width(), strona.height()};
}

bool TDrukarka::RozpocznijWydruk(const std::string& nazwa, bool biurowy, bool faktura,
                                 bool marginesyZUstawien) {
  wydrukowano = false;
  QPrinter& d = Drukarka();
  // A canvas still open from an earlier job is abandoned before the refusal is raised.
  if (plotno_.isActive() || d.printerState() == QPrinter::Active) {
    if (plotno_.isActive()) PorzucWydruk();
    Blad(
        cp("Drukarka twierdzi, że już drukuje.\r\nPrawdopodobnie jest jakiś problem ze "
           "sterownikiem drukarki. Gdy uruchomisz program ponownie, powinno być wszystko ok."));
  }
  faktura_ = faktura;
  marginesyZUstawien_ = marginesyZUstawien;
  biurowy_ = false;
  // Recording and the office flag stay off while the dialog runs, so the first geometry is the
  // printer's plain one.
  nagrywa_ = false;
  UstawKursor(kursor::Klepsydra);
  ObliczGeometrie();
  if (bezDialogu) {
    // Series printing has no dialog and never previews.
    podglad = false;
  } else if (!WybierzDrukarke(nazwa)) {
    UstawKursor(kursor::Domyslny);
    // The refusal skips ZakonczWydruk, so the per-job option and the cursor are reset here.
    ignorujMarginesy = false;
    Blad("Przerwano drukowanie.");
  }
  biurowy_ = biurowy;
  if (podglad || przechwyc) {
    nagrywa_ = true;
    // The geometry is recomputed in preview metrics, and pages left from an earlier capture are
    // dropped before the first page is opened.
    ObliczGeometrie();
    ZwolnijStrony();
    NowaStronaPodgladu(geo_.strona.Szerokosc(), geo_.strona.Wysokosc());
  } else {
    d.setDocName(DoQtRaportu(nazwa));
    stronyDrukarki_ = 1;
    if (!plotno_.begin(&d)) {
      UstawKursor(kursor::Domyslny);
      ignorujMarginesy = false;
      Blad(cp("Nie udało się rozpocząć drukowania na drukarce ") +
           Utf8NaCp1250(d.printerName().toStdString()).value_or("") + ".");
    }
    UstawKursor(kursor::Pap(1));
    // Recomputed after the painter begins, since the dialog may have changed the printer or the
    // paper.
    ObliczGeometrie();
  }
  UstawPlotno();
  ZnakiDziurkacza();
  // Failure paths raise instead of returning, so when this returns the value is always true.
  return true;
}

void TDrukarka::UstawPlotno() {
  plotno_.setBackgroundMode(Qt::TransparentMode);
  plotno_.setFont(CzcionkaQt(Czcionka::Text));
  plotno_.setBrush(QBrush(Qt::white, Qt::SolidPattern));
  plotno_.setPen(QPen(Qt::black));
}

void TDrukarka::NowaStronaPodgladu(int szerokosc, int wysokosc) {
  // Ending the painter closes the previous picture before the painter moves on to the new one.
  if (plotno_.isActive()) plotno_.end();
  auto strona = std::make_unique<QPicture>();
  strona->setBoundingRect(ProstokatStrony());
  strony_.push_back(std::move(strona));
  // The page being drawn becomes the current one.
  biezaca_ = static_cast<int>(strony_.size()) - 1;
  plotno_.begin(strony_.back().get());
  plotno_.fillRect(QRect(geo_.strona.lewo, geo_.strona.gora, szerokosc, wysokosc), Qt::white);
}

void TDrukarka::NowaStrona() {
  if (nagrywa_) {
    NowaStronaPodgladu(geo_.strona.Szerokosc(), geo_.strona.Wysokosc());
  } else {
    Drukarka().newPage();
    // Counted by hand, because printer pages are not kept.
    ++stronyDrukarki_;
  }
  ZnakiDziurkacza();
}

void TDrukarka::ZwolnijStrony() {
  strony_.clear();
  biezaca_ = 0;
}

void TDrukarka::ZakonczWydruk() {
  if (nagrywa_) {
    UstawKursor(kursor::Domyslny);
    if (plotno_.isActive()) plotno_.end();
    biezaca_ = 0;
    if (!przechwyc) {
      try {
        // Errors from the preview window are shown as a message rather than ending the job with an
        // exception.
        if (PokazPodgladu()) PokazPodgladu()();
      } catch (const std::exception& e) {
        Potwierdz(e.what());
      }
      // Without capture the recorded pages are dropped once the preview closes; with `przechwyc`
      // they stay in Strony() for the caller.
      ZwolnijStrony();
    }
    nagrywa_ = false;
  } else {
    if (plotno_.isActive()) plotno_.end();
    wydrukowano = true;
  }
  faktura_ = false;
  biurowy_ = false;
  ignorujMarginesy = false;
  UstawKursor(kursor::Domyslny);
}

void TDrukarka::PorzucWydruk() {
  if (nagrywa_) {
    if (plotno_.isActive()) plotno_.end();
    ZwolnijStrony();
    nagrywa_ = false;
  } else if (plotno_.isActive()) {
    // A printer job is aborted before the painter is ended.
    Drukarka().abort();
    plotno_.end();
  }
  faktura_ = false;
  biurowy_ = false;
  ignorujMarginesy = false;
  UstawKursor(kursor::Domyslny);
}

int TDrukarka::LiczbaStron() const {
  return nagrywa_ ? static_cast<int>(strony_.size()) : stronyDrukarki_;
}

void TDrukarka::ZapamietajStanPlotna(SlotPlotna slot) {
  // One slot per SlotPlotna value; saving again to a slot overwrites it.
  Stan& s = sloty_[static_cast<int>(slot)];
  s.czcionka = plotno_.font();
  s.pioro = plotno_.pen();
  s.pedzel = plotno_.brush();
  s.tlo = plotno_.background();
  s.trybTla = plotno_.backgroundMode();
}

void TDrukarka::PrzywrocStanPlotna(SlotPlotna slot) {
  const Stan& s = sloty_[static_cast<int>(slot)];
  plotno_.setFont(s.czcionka);
  plotno_.setPen(s.pioro);
  plotno_.setBrush(s.pedzel);
  plotno_.setBackground(s.tlo);
  plotno_.setBackgroundMode(s.trybTla);
}

QFont TDrukarka::CzcionkaQt(Czcionka c) const {
  if (faktura_) {
    if (c == Czcionka::Title) c = Czcionka::FakturaTitle;
    if (c == Czcionka::Text) c = Czcionka::FakturaText;
    if (c == Czcionka::Opis) c = Czcionka::FakturaOpis;
  }
  const CzcionkaRaportu& r = CzcionkaNazwana(c);
  // Text and description fonts fall back to a serif face, all others to a sans face.
  const bool szeryfowa = c == Czcionka::Text || c == Czcionka::Opis || c == Czcionka::FakturaText ||
                         c == Czcionka::FakturaOpis;
  QFont f(KrojQt(r.kroj, szeryfowa));
  // Without shaping no "fi" ligature replaces the letters in the document's text.
  f.setStyleStrategy(QFont::PreferNoShaping);
  // A size of 0 or less falls back to 10 points.
  f.setPointSize(r.rozmiar > 0 ? r.rozmiar : 10);
  f.setBold(r.pogrubiona);
  f.setItalic(r.kursywa);
  f.setUnderline(r.podkreslona);
  return f;
}

KontekstZnacznikow TDrukarka::Kontekst() const {
  // Indents are computed from the horizontal resolution and the width of the text area.
  return {faktura_, geo_.metryki.ppiX, geo_.obszar.Szerokosc()};
}

void TDrukarka::PrzygotujZnaczniki(std::string& tekst, bool blok) const {
  drogowid::PrzygotujZnaczniki(tekst, blok, Kontekst());
}

void TDrukarka::DrukujStempel() {
  if (!plotno_.isActive()) return;
  ZapamietajStanPlotna(SlotPlotna::Silnik);
  QFont f(KrojQt("Verdana", false));
  f.setStyleStrategy(QFont::PreferNoShaping);
  f.setPointSize(4);
  plotno_.setFont(f);
  plotno_.setPen(Qt::black);
  const std::string tekst = TytulAplikacji() + cp(" - ewidencja samochodów firmowych");
  const Prostokat& o = geo_.obszar;
  // The box starts at MmNaPikseleY(50) below the text area's bottom and is two inches high, drawn
  // in a 4-point face.
  const QRect pudelko(o.lewo, o.dol + MmNaPikseleY(50), o.Szerokosc(), 2 * geo_.metryki.ppiY);
  plotno_.drawText(pudelko, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                   DoQtRaportu(tekst));
  PrzywrocStanPlotna(SlotPlotna::Silnik);
}

bool TDrukarka::ZnakiDziurkacza() {
  // Holes are drawn only on office jobs with the option on and an open canvas; the result tells
  // whether anything was drawn.
  if (!biurowy_ || !Opcje().dziurkiDziurkacza || !plotno_.isActive()) return false;
  const int x = MmOdKrawedziX(120);
  const int m = (geo_.strona.gora + geo_.strona.dol) / 2;
  // In tenths of a millimetre: the two holes sit 40 mm above and 41 mm below the page's vertical
  // middle, 12 mm from the sheet's left edge.
  const int y1 = m - MmNaPikseleY(400);
  const int y2 = y1 + MmNaPikseleY(810);
  for (const int y : {y1, y2})
    plotno_.drawEllipse(QRect(QPoint(x - MmNaPikseleX(20), y - MmNaPikseleY(20)),
                              QPoint(x + MmNaPikseleX(30), y + MmNaPikseleY(30))));
  // Three short marks, 4 to 5 mm from the edge, at the middle and 49.5 mm above and below it.
  for (const int y : {m, m - MmNaPikseleY(495), m + MmNaPikseleY(495)})
    plotno_.drawLine(MmOdKrawedziX(40), y, MmOdKrawedziX(50), y);
  return true;
}

}  // namespace drogowid
