#pragma once
// The logic of the journal window: the filters, the rows of the list with their
// summary, the content preview of the selected entry, and the commands of the pop-up
// menu. The window only binds its controls to it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "journal/DziennikItem.h"
#include "store/PlikEksportu.h"
#include "store/QpdList.h"

namespace drogowid {

class DziennikBlankora {
 public:
  // Works on the journal list; the filter dates start at the first day of the current
  // month and today.
  explicit DziennikBlankora(tQpdList& dziennik);

  // Filters; each change is followed by Wypelnij.
  double deDziennikOd = 0;
  double deDziennikDo = 0;
  std::string eWTresci;
  std::string eWDAnych;
  unsigned rodzaje = 0;  // FiltrRodzaju bits of the checked boxes
  bool cbSkracaj = true;

  // Refills the rows, the summary and the matching entries; the selection stays on the
  // same entry when it still matches, else on the row of the same number.
  void Wypelnij();

  // Row 0 is the heading; with no match there is one empty row.
  const std::vector<std::vector<std::string>>& Wiersze() const { return wiersze_; }
  // The entries behind rows 1.. (none when nothing matched).
  const std::vector<TDziennikItem*>& Pasujace() const { return pasujace_; }
  const std::string& lbSuma() const { return suma_; }
  int64_t Suma() const { return sumaKwot_; }

  // The selected entry by its position in Pasujace(); -1 for none.
  int Wybrany() const { return wybrany_; }
  void Wybierz(int indeks);
  TDziennikItem* WybranyWpis() const;
  // The content preview, one element per line; "(podgląd)" when nothing is selected.
  std::vector<std::string> Podglad() const;
  // "Zaznacz, że ten przelew już był na zbiorówce" is offered for this entry.
  bool MoznaZaznaczycZbiorowke() const;

  // Commands. Each stop raises its message (Wyjatek).
  void UsunWpis();
  // "Edytuj..." and the double click: true when the list was refilled.
  bool Edytuj();
  bool EdytujPrzelew();
  void ZaznaczZbiorowke();
  void WydrukujJeszczeRaz();
  // "Zachowaj do pliku...": asks for the file and writes the unshortened list to it.
  // False when cancelled.
  bool ZachowajDoPliku();
  // "Drukuj Dziennik Blankora": the list as "|"-separated report rows for the table
  // printer (heading first).
  std::vector<std::string> WierszeDoDruku() const;

 private:
  tQpdList& dziennik_;
  std::vector<std::vector<std::string>> wiersze_;
  std::vector<TDziennikItem*> pasujace_;
  std::string suma_;
  int64_t sumaKwot_ = 0;
  int wybrany_ = -1;

  bool Pasuje(const TDziennikItem& w) const;
  TDziennikItem& WymaganyPrzelew() const;
  void ZapiszDziennik();
};

// A cell without its `<img>` tags: the program's pictures mean nothing outside it.
std::string BezObrazkow(const std::string& komorka);

// The grid of a list window written to a file, in the format its name chooses:
// ".htm" HTML, ".xls" a spreadsheet, ".csv" comma-separated, ".doc" a word-processor
// document (RTF), anything else tab-separated text. Cells are list mark-up; row 0 is
// the heading. Text and CSV in `kodowanie` (a CSV in UTF-8 with its byte-order mark); the
// others declare Windows-1250. Goes through the safe writer; failures raise Wyjatek.
void ZapiszSiatkeDoPliku(const std::string& plik,
                         const std::vector<std::vector<std::string>>& wiersze,
                         const std::string& tytul,
                         KodowanieEksportu kodowanie = KodowanieEksportu::Utf8);

}  // namespace drogowid
