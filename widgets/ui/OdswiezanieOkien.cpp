#include "widgets/ui/OdswiezanieOkien.h"

#include <QApplication>
#include <QFileSystemWatcher>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "store/Foldery.h"
#include "store/OdswiezanieTabel.h"
#include "store/QpdList.h"

namespace drogowid {
namespace {

std::vector<QWidget*>& Okna() {
  static std::vector<QWidget*> o;
  return o;
}

// The folders of the open tables: a save replaces its file by a rename, which a watch
// of the file itself would lose.
QStringList FolderyTabel() {
  QStringList foldery;
  for (const auto* listy : {&OpenLists(), &LazyLists()})
    for (const tQpdList* l : *listy) {
      if (l->FileName.empty()) continue;
      const QString f = QString::fromStdString(DoSystemuPlikow(l->FileName).parent_path().string());
      if (!f.isEmpty() && !foldery.contains(f)) foldery.push_back(f);
    }
  return foldery;
}

}  // namespace

OdswiezanieOkna::OdswiezanieOkna(QWidget* okno, std::function<void()> wypelnij)
    : okno_(okno), numer_(DodajSluchaczaOdswiezenia(std::move(wypelnij))) {
  Okna().push_back(okno_);
}

OdswiezanieOkna::~OdswiezanieOkna() {
  UsunSluchaczaOdswiezenia(numer_);
  Okna().erase(std::remove(Okna().begin(), Okna().end(), okno_), Okna().end());
}

bool OdswiezTabeleTeraz() {
  QWidget* naWierzchu = QApplication::activeModalWidget();
  if (naWierzchu && std::find(Okna().begin(), Okna().end(), naWierzchu) == Okna().end())
    return false;
  return !OdswiezOtwarteTabele().empty();
}

void ObserwujTabele(QObject* rodzic) {
  auto* obserwator = new QFileSystemWatcher(rodzic);
  auto* zegar = new QTimer(rodzic);
  auto* zwloka = new QTimer(rodzic);
  zwloka->setSingleShot(true);
  // A burst of notices (a temporary file, its rename) gives one round.
  QObject::connect(obserwator, &QFileSystemWatcher::directoryChanged, zwloka,
                   [zwloka] { zwloka->start(200); });
  auto runda = [obserwator] {
    OdswiezTabeleTeraz();
    const QStringList foldery = FolderyTabel();
    const QStringList obserwowane = obserwator->directories();
    for (const QString& f : foldery)
      if (!obserwowane.contains(f)) obserwator->addPath(f);
  };
  QObject::connect(zwloka, &QTimer::timeout, obserwator, runda);
  QObject::connect(zegar, &QTimer::timeout, obserwator, runda);
  zegar->start(kOdstepOdswiezania);
  runda();
}

}  // namespace drogowid
