#pragma once
// What the vehicle windows share: date and hour edits, number and money edits, Enter
// moving to the next control, texts between the controls and the records, and the grid
// filled from a list's rows.

#include <QDateEdit>
#include <QLineEdit>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "vehicles/WykazRekordow.h"

class QWidget;

namespace drogowid {

class PoleLiczby;
class TObject;
class TqpdHtmlGrid;

// A date edit that may hold no date (shown empty): the day number, 0 for none.
class PoleDaty : public QDateEdit {
  Q_OBJECT
 public:
  explicit PoleDaty(QWidget* rodzic = nullptr);
  double Data() const;
  void UstawDate(double data);

 protected:
  // An empty field holds the edit's minimum, below which every typed day is refused, and
  // its calendar would open in December 1899: both start from today instead.
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  // Text erased by the user empties the field instead of bringing the old date back.
  void fixup(QString& tekst) const override;
  // One Tab stop, empty or not: Tab leaves the field instead of walking its day, month
  // and year (a separator typed still moves to the next part).
  bool event(QEvent* e) override;

 private:
  bool sekcjaPrzeszla_ = false;  // the last digit filled its section and moved on
  bool wpisuje_ = false;         // the last digit began a number that is not full yet
};

// An hour typed as "hh:mm", read as hours × 100 + minutes (2575 stays 2575; the record
// takes at most 23:59).
class PoleGodziny : public QLineEdit {
  Q_OBJECT
 public:
  explicit PoleGodziny(QWidget* rodzic = nullptr);
  int Liczba() const;
  void UstawLiczbe(int liczba);
};

// "%.2n zł" money edit and a whole-number edit with a suffix (" km", " ccm").
PoleLiczby* PoleKwoty(QWidget* rodzic);
PoleLiczby* PoleCalkowite(const char* przyrostekUtf8, double minimum, double maksimum,
                          QWidget* rodzic);

// Enter without Shift in a single-line edit, a combo box or a check box of the window
// moves to the next control and is consumed.
void PrzechodzEnterem(QWidget* okno);

// The record text of a control's text; a character Windows-1250 cannot hold stops
// with a message naming the field.
std::string TekstRekordu(const QString& tekst, const char* poleUtf8);

// The grid from a list's rows: header, `ile` rows from `wiersz`(r) with `obiekt`(r) on
// their first cell, then the totals row (when given); with no rows one empty row.
void WypelnijSiatke(TqpdHtmlGrid* siatka, const WierszWykazu& naglowek, int ile,
                    const std::function<const WierszWykazu&(int)>& wiersz,
                    const std::function<TObject*(int)>& obiekt, const WierszWykazu* suma);

}  // namespace drogowid
