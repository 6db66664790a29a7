#pragma once
// What the vehicle windows share: date and hour edits, number and money edits, Enter
// moving to the next control, texts between the controls and the records, and the grid
// filled from a list's rows.

#include <QLineEdit>
#include <QString>

#include <functional>
#include <string>
#include <vector>

#include "vehicles/WykazRekordow.h"
#include "widgets/ui/PoleDaty.h"

class QWidget;

namespace drogowid {

class PoleLiczby;
class TObject;
class TqpdHtmlGrid;

// An hour typed as "7:45", "745" or "0745"; shown as "07:45" once the field is left, so
// what shows is what is stored. An hour past 23:59 stays as typed and stops the save with
// a message naming the field.
class PoleGodziny : public QLineEdit {
  Q_OBJECT
 public:
  explicit PoleGodziny(QWidget* rodzic = nullptr);
  // Hours × 100 + minutes; 0 for an empty field.
  int Liczba(const char* poleUtf8) const;
  void UstawLiczbe(int liczba);

 protected:
  void focusOutEvent(QFocusEvent* e) override;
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
