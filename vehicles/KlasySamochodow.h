#pragma once
// Registration of the record classes of the car program with the class registry: the
// party item (4021) and the car records (10277 car, 10278 route or trip, 10279 cost).
// The program and drogowid-cli call it once at start-up; calling it again is harmless.

namespace drogowid {

void RejestrujKlasySamochodow();

}  // namespace drogowid
