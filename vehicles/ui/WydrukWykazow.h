#pragma once
// The printout of a vehicle list (cars, trips, costs, fixed routes): its grid rows
// through the table printer, in landscape when the list asks for it.

#include <string>
#include <vector>

#include "vehicles/WykazRekordow.h"

namespace drogowid {

// True when the document went to the printer (as DrukujTabele).
bool DrukujWykazRekordow(const std::vector<WierszWykazu>& wiersze, const OpisWydruku& opis);

}  // namespace drogowid
