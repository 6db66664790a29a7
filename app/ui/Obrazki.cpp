#include "app/ui/Obrazki.h"

#include <QIcon>
#include <QString>

// The resources of a static library need their initialiser called by name.
static void ZaladujZasoby() {
  Q_INIT_RESOURCE(app_obrazki);
}

namespace drogowid {

QPixmap ObrazekAplikacji(const char* nazwa, QSize rozmiar) {
  static const bool zaladowane = (ZaladujZasoby(), true);
  (void)zaladowane;
  return QIcon(QStringLiteral(":/app/obrazki/%1.svg").arg(QLatin1String(nazwa))).pixmap(rozmiar);
}

}  // namespace drogowid
