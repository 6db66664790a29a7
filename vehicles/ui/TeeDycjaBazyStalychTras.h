#pragma once
// The fixed routes base.

#include "vehicles/WykazRekordow.h"
#include "vehicles/ui/TeOknoWykazu.h"

namespace drogowid {

class tQpdList;

class TeeDycjaBazyStalychTras : public TeOknoWykazu {
  Q_OBJECT

 public:
  explicit TeeDycjaBazyStalychTras(QWidget* rodzic = nullptr);

 protected:
  TqpdGenericItem* Nowy() override;
  bool Zmien(TqpdGenericItem* rekord) override;

 private:
  WykazStalychTras wykazWlasny_;
};

}  // namespace drogowid
