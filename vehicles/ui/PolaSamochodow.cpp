#include "vehicles/ui/PolaSamochodow.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>

#include <cmath>

#include "base/Daty.h"
#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "base/Wyjatek.h"
#include "finance/ui/PoleLiczby.h"
#include "widgets/ui/KolejnoscOkien.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdHtmlGrid.h"

namespace drogowid {
namespace {

class FiltrEntera final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* obiekt, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) ||
        (k->modifiers() & Qt::ShiftModifier))
      return false;
    auto* w = qobject_cast<QWidget*>(obiekt);
    if (!w) return false;
    // Ctrl+Enter accepts from any field, a multi-line one too.
    if (k->modifiers() & Qt::ControlModifier) return KliknijDomyslny(w->window());
    const bool pojedyncze = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                            qobject_cast<QCheckBox*>(w) || qobject_cast<QAbstractSpinBox*>(w);
    if (!pojedyncze || qobject_cast<QPlainTextEdit*>(w)) return false;
    // A line edit inside a combo box or a date edit counts as its box.
    QWidget* okno = w->window();
    if (okno) {
      QWidget* nastepny = w;
      for (QWidget* r = w->parentWidget(); r && r != okno; r = r->parentWidget())
        if (qobject_cast<QComboBox*>(r) || qobject_cast<QAbstractSpinBox*>(r)) nastepny = r;
      QWidget* cel = nastepny->nextInFocusChain();
      while (cel && cel != nastepny &&
             (!cel->isVisible() || !cel->isEnabled() || !(cel->focusPolicy() & Qt::TabFocus) ||
              nastepny->isAncestorOf(cel)))
        cel = cel->nextInFocusChain();
      if (cel) cel->setFocus(Qt::TabFocusReason);
    }
    return true;
  }
};

}  // namespace

PoleGodziny::PoleGodziny(QWidget* rodzic) : QLineEdit(rodzic) {
  setValidator(new QRegularExpressionValidator(
      QRegularExpression(QStringLiteral(" *([0-9]{0,4}|[0-9]{1,2}[:.][0-9]{0,2}) *")), this));
  setMaximumWidth(70);
}

int PoleGodziny::Liczba(const char* poleUtf8) const {
  if (text().trimmed().isEmpty()) return 0;
  const auto tekst = ZQt(text());
  const auto godzina = tekst ? GodzinaZTekstu(*tekst) : std::nullopt;
  if (!godzina) throw Wyjatek(ZlaGodzinaWPolu(tekst.value_or(""), cp(poleUtf8)));
  return *godzina;
}

void PoleGodziny::UstawLiczbe(int liczba) {
  setText(QString::asprintf("%02d:%02d", liczba / 100 % 100, liczba % 100));
}

void PoleGodziny::focusOutEvent(QFocusEvent* e) {
  if (const auto tekst = ZQt(text()))
    if (const auto godzina = GodzinaZTekstu(*tekst)) UstawLiczbe(*godzina);
  QLineEdit::focusOutEvent(e);
}

PoleLiczby* PoleKwoty(QWidget* rodzic) {
  return new PoleLiczby([](double v) { return Formatuj("%.2n", v) + cp(" zł"); }, -1e13, 1e13,
                        rodzic);
}

PoleLiczby* PoleCalkowite(const char* przyrostekUtf8, double minimum, double maksimum,
                          QWidget* rodzic) {
  const std::string przyrostek = cp(przyrostekUtf8);
  return new PoleLiczby([przyrostek](double v) { return Formatuj("%.0f", v) + przyrostek; },
                        minimum, maksimum, rodzic);
}

void PrzechodzEnterem(QWidget* okno) {
  auto* filtr = new FiltrEntera(okno);
  const auto dzieci = okno->findChildren<QWidget*>();
  for (QWidget* w : dzieci) w->installEventFilter(filtr);
}

std::string TekstRekordu(const QString& tekst, const char* poleUtf8) {
  QString znak;
  const auto t = ZQt(tekst, &znak);
  if (!t)
    throw Wyjatek(cp("Znaku \"") + ZQt(znak).value_or("?") + cp("\" w polu \"") + cp(poleUtf8) +
                  cp("\" nie da się zapisać w bazie danych. Usuń go lub zastąp innym."));
  return *t;
}

void WypelnijSiatke(TqpdHtmlGrid* siatka, const WierszWykazu& naglowek, int ile,
                    const std::function<const WierszWykazu&(int)>& wiersz,
                    const std::function<TObject*(int)>& obiekt, const WierszWykazu* suma) {
  const int kolumn = static_cast<int>(naglowek.size());
  siatka->PoczatekZmian();
  siatka->UstawKolumny(kolumn);
  siatka->UstawWiersze(ile == 0 ? 2 : ile + 1 + (suma ? 1 : 0));
  siatka->WyczyscKomorki();
  for (int k = 0; k < kolumn; ++k) siatka->UstawKomorke(k, 0, DoQt(naglowek[k]));
  for (int r = 1; r <= ile; ++r) {
    const WierszWykazu& w = wiersz(r);
    for (int k = 0; k < kolumn; ++k)
      if (!w[static_cast<size_t>(k)].empty())
        siatka->UstawKomorke(k, r, DoQt(w[static_cast<size_t>(k)]));
    siatka->UstawObiekt(0, r, obiekt(r));
  }
  if (ile > 0 && suma)
    for (int k = 0; k < kolumn; ++k)
      if (!(*suma)[static_cast<size_t>(k)].empty())
        siatka->UstawKomorke(k, ile + 1, DoQt((*suma)[static_cast<size_t>(k)]));
  siatka->KoniecZmian();
}

}  // namespace drogowid
