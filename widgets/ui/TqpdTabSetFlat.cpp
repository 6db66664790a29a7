#include "widgets/ui/TqpdTabSetFlat.h"

namespace drogowid {

TqpdTabSetFlat::TqpdTabSetFlat(QWidget* parent) : QTabBar(parent) {
  setDrawBase(false);
  setDocumentMode(true);
  setExpanding(false);
  connect(this, &QTabBar::currentChanged, this, [this](int i) {
    if (notatnik_ && i >= 0 && i < notatnik_->count()) notatnik_->setCurrentIndex(i);
  });
}

void TqpdTabSetFlat::UstawNotatnik(QStackedWidget* notatnik) {
  notatnik_ = notatnik;
  if (notatnik_ && currentIndex() >= 0 && currentIndex() < notatnik_->count())
    notatnik_->setCurrentIndex(currentIndex());
}

}  // namespace drogowid
