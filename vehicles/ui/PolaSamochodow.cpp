#include "vehicles/ui/PolaSamochodow.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>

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

const QDate kBrakDaty(1899, 12, 30);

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

PoleDaty::PoleDaty(QWidget* rodzic) : QDateEdit(rodzic) {
  setDisplayFormat(QStringLiteral("d-MM-yyyy"));
  setCalendarPopup(true);
  setMinimumDate(kBrakDaty);
  setSpecialValueText(QStringLiteral(" "));
  setDate(kBrakDaty);
}

double PoleDaty::Data() const {
  return date() == kBrakDaty ? 0.0 : DataZQt(date());
}

void PoleDaty::UstawDate(double data) {
  setDate(data == 0 ? kBrakDaty : DataQt(std::floor(data)));
}

void PoleDaty::keyPressEvent(QKeyEvent* e) {
  const bool cyfra = !e->text().isEmpty() && e->text().front().isDigit();
  if (date() == kBrakDaty && cyfra) {
    setDate(DataQt(Dzis()));
    setSelectedSection(QDateTimeEdit::DaySection);
  } else if (cyfra && !wpisuje_) {
    // The first digit replaces a whole number: with the cursor inside one (a click) or
    // the whole date selected, digits would only be refused.
    QLineEdit* linia = lineEdit();
    const QString tekst = linia->text();
    const QString zaznaczone = linia->selectedText();
    const int poczatek = zaznaczone.contains(QLatin1Char('-')) ? 0 : linia->cursorPosition();
    int od = poczatek;
    while (od > 0 && tekst[od - 1] != QLatin1Char('-')) --od;
    int doKonca = poczatek;
    while (doKonca < tekst.size() && tekst[doKonca] != QLatin1Char('-')) ++doKonca;
    if (zaznaczone != tekst.mid(od, doKonca - od)) linia->setSelection(od, doKonca - od);
  }
  // A full section ("15", "03") moves on by itself: the separator typed after it must not
  // move on once more, or the rest of the date lands in the wrong section.
  const bool separator = e->text() == QStringLiteral("-") || e->text() == QStringLiteral(".") ||
                         e->text() == QStringLiteral("/");
  if (separator && sekcjaPrzeszla_) {
    sekcjaPrzeszla_ = false;
    wpisuje_ = false;
    e->accept();
    return;
  }
  const Section przed = currentSection();
  QDateEdit::keyPressEvent(e);
  sekcjaPrzeszla_ = cyfra && currentSection() != przed;
  const Section teraz = currentSection();
  wpisuje_ = cyfra && !sekcjaPrzeszla_ &&
             sectionText(teraz).size() < (teraz == QDateTimeEdit::YearSection ? 4 : 2);
}

void PoleDaty::focusInEvent(QFocusEvent* e) {
  wpisuje_ = sekcjaPrzeszla_ = false;
  QDateEdit::focusInEvent(e);
}

void PoleDaty::mousePressEvent(QMouseEvent* e) {
  wpisuje_ = sekcjaPrzeszla_ = false;
  QDateEdit::mousePressEvent(e);
  QCalendarWidget* kalendarz = calendarWidget();
  if (date() == kBrakDaty && kalendarz && kalendarz->isVisible()) {
    const QDate dzis = DataQt(Dzis());
    kalendarz->setCurrentPage(dzis.year(), dzis.month());
  }
}

void PoleDaty::fixup(QString& tekst) const {
  if (tekst.trimmed().isEmpty())
    tekst = specialValueText();
  else
    QDateEdit::fixup(tekst);
}

bool PoleDaty::event(QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const auto* k = static_cast<QKeyEvent*>(e);
    const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
    if (tab && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      QWidget::focusNextPrevChild(k->key() == Qt::Key_Tab && !(k->modifiers() & Qt::ShiftModifier));
      return true;
    }
  }
  return QDateEdit::event(e);
}

PoleGodziny::PoleGodziny(QWidget* rodzic) : QLineEdit(rodzic) {
  setInputMask(QStringLiteral("99:99"));
  setMaximumWidth(70);
}

int PoleGodziny::Liczba() const {
  QString cyfry;
  for (QChar c : text())
    if (c.isDigit()) cyfry += c;
  return cyfry.toInt();
}

void PoleGodziny::UstawLiczbe(int liczba) {
  setText(QString::asprintf("%02d:%02d", liczba / 100 % 100, liczba % 100));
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
