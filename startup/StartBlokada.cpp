#include "startup/StartBlokada.h"

#include <system_error>

namespace drogowid {

BlokadaKopii::BlokadaKopii(std::filesystem::path folder, std::string program)
    : folder_(std::move(folder)), program_(std::move(program)) {}

BlokadaKopii::~BlokadaKopii() {
  wpis_.Porzuc();
}

BlokadaKopii::Stan BlokadaKopii::Sprawdz() const {
  Stan s;
  for (const auto& w : WpisyBlokad(folder_)) {
    if (w.sciezka == wpis_.Sciezka() || w.tresc != program_) continue;
    if (w.zajety)
      ++s.uruchomione;
    else
      ++s.porzucone;
  }
  return s;
}

void BlokadaKopii::Zajmij() {
  for (const auto& w : WpisyBlokad(folder_)) {
    if (w.zajety || w.tresc != program_) continue;
    std::error_code ec;
    std::filesystem::remove(w.sciezka, ec);
  }
  // No mark when it cannot be made: the next copy will not warn, nothing worse.
  if (!wpis_.Aktywny()) wpis_.Zajmij(folder_, program_);
}

void BlokadaKopii::Zwolnij() {
  wpis_.Zwolnij();
}

}  // namespace drogowid
