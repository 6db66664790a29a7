#pragma once
// A two-column grid of captions and editable values (17-pixel rows, caption column 80
// pixels, Enter moves down); TqpdUserData keeps the user's fourteen contact values in
// the settings store and saves them whenever an edit ends and when it is destroyed.

#include <QTableWidget>

#include <string>

#include "maintenance/KontaktTechniczny.h"

namespace drogowid {

class TqpdUserInfo : public QTableWidget {
  Q_OBJECT
 public:
  explicit TqpdUserInfo(QWidget* rodzic = nullptr);
  // Replaces the rows.
  void UstawWiersze(const Wiersze& wiersze);
  Wiersze WierszeSiatki() const;
  // The value of a row; empty when the row does not exist.
  virtual std::string PobierzPole(int wiersz) const;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
};

class TqpdUserData : public TqpdUserInfo {
  Q_OBJECT
 public:
  explicit TqpdUserData(QWidget* rodzic = nullptr);
  ~TqpdUserData() override;
  void WczytajDane();
  void ZapiszDane();
  std::array<std::string, LiczbaDanychUzytkownika> Dane() const;
};

}  // namespace drogowid
