#pragma once
// The finance printouts: the loan information (text printer), the loan repayment
// schedule and the depreciation plan (table printer). The windows and the headless
// PDF mode print through these, so both give the same pages.

#include <string>

namespace drogowid {

class KalkulatorKredytu;
class HarmonogramAmortyzacji;

// "Drukuj informację...".
bool DrukujInformacjeKredytu(const KalkulatorKredytu& k);
// "Drukuj harmonogram...": the schedule's rows under the information text.
bool DrukujHarmonogramKredytu(const KalkulatorKredytu& k);
// The depreciation window's "Drukuj"; `opis` (mark-up, may be empty) names the car.
bool DrukujHarmonogramAmortyzacji(const HarmonogramAmortyzacji& h, const std::string& opis);

}  // namespace drogowid
