#include "widgets/ui/WstawPolaFormularza.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "widgets/ui/TekstQt.h"

namespace drogowid {
namespace {

constexpr qsizetype kNajdluzszy = 32768;

// The text a control holds, as its window text would give it; labels are no controls.
QString TekstKontrolki(const QWidget& w) {
  if (auto* e = qobject_cast<const QLineEdit*>(&w)) return e->text();
  if (auto* c = qobject_cast<const QComboBox*>(&w)) return c->currentText();
  if (auto* s = qobject_cast<const QAbstractSpinBox*>(&w)) return s->text();
  if (auto* p = qobject_cast<const QPlainTextEdit*>(&w)) return p->toPlainText();
  if (auto* t = qobject_cast<const QTextEdit*>(&w)) return t->toPlainText();
  if (auto* b = qobject_cast<const QAbstractButton*>(&w)) return b->text();
  if (auto* g = qobject_cast<const QGroupBox*>(&w)) return g->title();
  return {};
}

}  // namespace

void WstawPolaFormularza(const QWidget& okno, std::string& tekst) {
  for (const QWidget* w : okno.findChildren<QWidget*>()) {
    const QString nazwa = w->objectName();
    // Labels are drawn on their parent and have no window text of their own.
    if (nazwa.isEmpty() || qobject_cast<const QLabel*>(w)) continue;
    const auto nazwaCp = ZQt(nazwa);
    if (!nazwaCp) continue;
    const std::string wzor = "[" + *nazwaCp + "]";
    if (!Zawiera(wzor, tekst)) continue;
    const QString wartosc = TekstKontrolki(*w).left(kNajdluzszy);
    // A character outside Windows-1250 cannot go into the text; it becomes "?".
    std::string wartoscCp;
    if (auto calosc = ZQt(wartosc)) {
      wartoscCp = *calosc;
    } else {
      for (const QChar znak : wartosc) wartoscCp += ZQt(QString(znak)).value_or("?");
    }
    ZamienTekst(wzor, wartoscCp, tekst);
  }
}

}  // namespace drogowid
