#pragma once
// Running costs of one car with their total, filters and the printout.

#include "vehicles/WykazRekordow.h"
#include "vehicles/ui/TeOknoWykazu.h"

namespace drogowid {

class tQpdList;

class TeKosztySamochodu : public TeOknoWykazu {
  Q_OBJECT

 public:
  explicit TeKosztySamochodu(tQpdList& koszty, QWidget* rodzic = nullptr);

  TqpdClickableLabel* bImportFaktur;
  TqpdClickableLabel* bImportuj;

 protected:
  TqpdGenericItem* Nowy() override;
  bool Zmien(TqpdGenericItem* rekord) override;

 private:
  WykazKosztow wykazWlasny_;
};

}  // namespace drogowid
