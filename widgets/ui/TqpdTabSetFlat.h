#pragma once
// Flat tabs that switch the pages of a notebook: choosing tab i shows page i.

#include <QPointer>
#include <QStackedWidget>
#include <QTabBar>

namespace drogowid {

class TqpdTabSetFlat : public QTabBar {
  Q_OBJECT
 public:
  explicit TqpdTabSetFlat(QWidget* parent = nullptr);
  void UstawNotatnik(QStackedWidget* notatnik);
  QStackedWidget* Notatnik() const { return notatnik_; }

 private:
  QPointer<QStackedWidget> notatnik_;
};

}  // namespace drogowid
