#pragma once
// Mileage record of one car: its trips with totals, filters and the printout.

#include "vehicles/WykazRekordow.h"
#include "vehicles/ui/TeOknoWykazu.h"

namespace drogowid {

class tQpdList;
class TSamochod;

class TePrzejazdySamochodu : public TeOknoWykazu {
  Q_OBJECT

 public:
  explicit TePrzejazdySamochodu(tQpdList& przejazdy, QWidget* rodzic = nullptr);

  TqpdClickableLabel* bEwidencjaVat;
  TqpdClickableLabel* bKilometrowka;
  TqpdClickableLabel* bUzupelnijKoszty;
  TqpdClickableLabel* bImportuj;

  // The car of the listed trips; raises when the list belongs to none.
  TSamochod& Samochod() const;

 protected:
  TqpdGenericItem* Nowy() override;
  bool Zmien(TqpdGenericItem* rekord) override;
  // The car's costs, which "Uzupełnij koszty z kilometrówki..." fills.
  std::vector<tQpdList*> InneListy() const override;

 private:
  WykazPrzejazdow wykazWlasny_;
};

}  // namespace drogowid
