#include "widgets/ui/PoleDaty.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QStyle>

#include <cmath>

#include "base/Daty.h"
#include "base/Kodowanie.h"
#include "base/Wyjatek.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"

namespace drogowid {

PoleDaty::PoleDaty(QWidget* rodzic) : QLineEdit(rodzic) {
  setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ./-]{0,12}")), this));
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  QAction* kalendarz =
      addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
  kalendarz->setToolTip(QStringLiteral("Kalendarz (Alt+Strzałka w dół)"));
  connect(kalendarz, &QAction::triggered, this, &PoleDaty::PokazKalendarz);
}

double PoleDaty::Data(const char* poleUtf8) const {
  const auto tekst = ZQt(text());
  const auto data = tekst ? DataZTekstu(*tekst) : std::nullopt;
  if (!data) throw Wyjatek(ZlaDataWPolu(tekst.value_or(""), cp(poleUtf8)));
  return *data;
}

double PoleDaty::DataWymagana(const char* poleUtf8) const {
  const double data = Data(poleUtf8);
  if (data == 0) throw Wyjatek(ZlaDataWPolu("", cp(poleUtf8)));
  return data;
}

std::optional<double> PoleDaty::DataZKomunikatem(const char* poleUtf8) {
  std::optional<double> data;
  WykonajZKomunikatem([&] { data = Data(poleUtf8); });
  if (!data) setFocus();
  return data;
}

void PoleDaty::UstawDate(double data) {
  setText(data == 0 ? QString() : DoQt(DataKrotko(std::floor(data))));
}

QSize PoleDaty::sizeHint() const {
  QSize rozmiar = QLineEdit::sizeHint();
  rozmiar.setWidth(fontMetrics().horizontalAdvance(QStringLiteral("30-12-2026")) + 48);
  return rozmiar;
}

void PoleDaty::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F4 || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier))) {
    PokazKalendarz();
    return;
  }
  QLineEdit::keyPressEvent(e);
}

void PoleDaty::focusOutEvent(QFocusEvent* e) {
  if (const auto tekst = ZQt(text()))
    if (const auto data = DataZTekstu(*tekst)) UstawDate(*data);
  QLineEdit::focusOutEvent(e);
}

void PoleDaty::PokazKalendarz() {
  auto* kalendarz = new QCalendarWidget(this);
  kalendarz->setWindowFlags(Qt::Popup);
  kalendarz->setAttribute(Qt::WA_DeleteOnClose);
  kalendarz->setFirstDayOfWeek(Qt::Monday);
  const auto tekst = ZQt(text());
  const auto data = tekst ? DataZTekstu(*tekst) : std::nullopt;
  // An empty or unreadable field opens the calendar on today.
  const QDate dzien = DataQt(data && *data != 0 ? *data : Dzis());
  kalendarz->setSelectedDate(dzien);
  connect(kalendarz, &QCalendarWidget::clicked, this, [this, kalendarz](const QDate& d) {
    UstawDate(DataZQt(d));
    kalendarz->close();
    setFocus();
  });
  connect(kalendarz, &QCalendarWidget::activated, kalendarz, &QCalendarWidget::clicked);
  kalendarz->adjustSize();
  kalendarz->move(mapToGlobal(QPoint(0, height())));
  kalendarz->show();
  kalendarz->setFocus();
}

}  // namespace drogowid
