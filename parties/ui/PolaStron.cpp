#include "parties/ui/PolaStron.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "widgets/ui/KolejnoscOkien.h"
#include "widgets/ui/TekstQt.h"

namespace drogowid {

std::optional<std::string> TekstPola(const QString& tekst) {
  QString zly;
  auto wynik = ZQt(tekst, &zly);
  if (!wynik)
    Potwierdz(
        cp("%Wpisany tekst zawiera znak, którego program nie potrafi zapisać (U+") +
        QString::number(zly.at(0).unicode(), 16).toUpper().rightJustified(4, '0').toStdString() +
        cp("). Popraw tekst."));
  return wynik;
}

bool EnterDoNastepnego(QDialog* okno, QKeyEvent* e) {
  if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
      (e->modifiers() & Qt::ControlModifier))
    return KliknijDomyslny(okno);
  QWidget* w = okno->focusWidget();
  if ((e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) || !w ||
      !(qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w)))
    return false;
  // A dialog's focusNextChild is protected; the focus chain is the same.
  if (QWidget* dalej = w->nextInFocusChain()) dalej->setFocus(Qt::TabFocusReason);
  return true;
}

}  // namespace drogowid
