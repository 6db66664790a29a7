#pragma once
// The print engine: one object per program through which every printout goes. A job
// draws either on the printer's pages or, for the preview, on pages recorded as
// QPicture at 96 pixels per inch; the layouts (Wydruki.h) fill them. Order of use:
// RozpocznijWydruk, draw on Plotno() inside the text area calling NowaStrona between
// pages, ZakonczWydruk.

#include <QFont>
#include <QPainter>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "reports/GeometriaStrony.h"
#include "reports/ZnacznikiRaportu.h"

class QPicture;
class QPrinter;

namespace drogowid {

// The two save slots of the canvas state: the table printer's and the rest's.
enum class SlotPlotna { Silnik, Tabela };

class TDrukarka {
 public:
  TDrukarka();
  ~TDrukarka();
  TDrukarka(const TDrukarka&) = delete;
  TDrukarka& operator=(const TDrukarka&) = delete;

  // Shows the printer dialog (unless `bezDialogu`) and opens the job; raises the
  // refusal ("Przerwano drukowanie." or the printer's message).
  bool RozpocznijWydruk(const std::string& nazwa, bool biurowy, bool faktura,
                        bool marginesyZUstawien);
  void NowaStrona();
  // Ends the printer document, or shows the recorded pages in the preview.
  void ZakonczWydruk();
  // Closes an open job without result: the recorded pages are dropped, the printer
  // document is abandoned.
  void PorzucWydruk();
  int LiczbaStron() const;
  bool Otwarty() const { return plotno_.isActive(); }

  void ObliczGeometrie();
  const Geometria& Geo() const { return geo_; }
  int MmNaPikseleX(double dziesiateMm) const;
  int MmNaPikseleY(double dziesiateMm) const;
  // From the sheet's physical left edge.
  int MmOdKrawedziX(double dziesiateMm) const;

  QPainter& Plotno() { return plotno_; }
  void ZapamietajStanPlotna(SlotPlotna slot);
  void PrzywrocStanPlotna(SlotPlotna slot);

  void DrukujStempel();
  bool ZnakiDziurkacza();

  // A named font for the current canvas (in invoice mode the three report fonts stand
  // for the invoice ones).
  QFont CzcionkaQt(Czcionka c) const;
  KontekstZnacznikow Kontekst() const;
  void PrzygotujZnaczniki(std::string& tekst, bool blok) const;
  bool Faktura() const { return faktura_; }

  // The printer that direct jobs go to; created on first use, a PDF file by default
  // when the system has no printer.
  QPrinter& Drukarka();
  // Makes the printer write a PDF file (a local path).
  void UstawPlikPdf(const std::string& sciezkaLokalna);
  bool DrukujeDoPdf();

  // Pages of a preview or capture job, and the one shown.
  std::vector<std::unique_ptr<QPicture>>& Strony() { return strony_; }
  int& BiezacaStrona() { return biezaca_; }
  // The sheet at 96 pixels per inch in canvas coordinates of a recorded page.
  QRect ProstokatStrony() const;
  // The printable area's size on the printer.
  QRect ObszarDrukarki();

  // Caller options: no printer dialog (series), keep the pages (no preview), ignore the
  // margin settings (cleared at the end of every job).
  bool bezDialogu = false;
  bool przechwyc = false;
  bool ignorujMarginesy = false;
  // Set by the printer dialog when the user chose the preview; set when a document went
  // to the printer.
  bool podglad = false;
  bool wydrukowano = false;

 private:
  void NowaStronaPodgladu(int szerokosc, int wysokosc);
  void UstawPlotno();
  void ZwolnijStrony();

  std::unique_ptr<QPrinter> drukarka_;
  QPainter plotno_;
  Geometria geo_;
  bool faktura_ = false;
  bool marginesyZUstawien_ = false;
  bool biurowy_ = false;
  bool nagrywa_ = false;
  int stronyDrukarki_ = 0;
  std::vector<std::unique_ptr<QPicture>> strony_;
  int biezaca_ = 0;
  struct Stan {
    QFont czcionka;
    QPen pioro;
    QBrush pedzel, tlo;
    Qt::BGMode trybTla = Qt::TransparentMode;
  };
  Stan sloty_[2];
};

// The program's print engine.
TDrukarka& Drukarka();

// What the printer dialog shows and returns, replaceable (tests, series printing).
// True when the user chose to print or to preview (then the preview flag is set).
bool WybierzDrukarke(const std::string& nazwa);
void UstawWyborDrukarki(std::function<bool(const std::string& nazwa)> wybor);
// What closing a preview job does with its pages: shows the preview window by default.
void UstawPokazPodgladu(std::function<void()> pokaz);

// The installed face of a list: the first face installed, the Liberation stand-ins
// counting as the faces they replace; empty when none is.
std::string ZainstalowanyKroj(const std::vector<std::string>& kroje);
// Sets every named font's face to the first installed one of its list (at start-up,
// before the settings are read).
void UtworzCzcionki();

// The Windows-1250 text as the renderer takes it.
QString DoQtRaportu(const std::string& cp1250);

}  // namespace drogowid
