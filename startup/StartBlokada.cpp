#include "startup/StartBlokada.h"

#include <system_error>

#include "store/TozsamoscProcesu.h"

namespace drogowid {

BlokadaKopii::BlokadaKopii(std::filesystem::path folder, std::string program)
    : folder_(std::move(folder)), program_(std::move(program)) {}

BlokadaKopii::~BlokadaKopii() {
  wpis_.Porzuc();
}

std::string BlokadaKopii::TrescWpisu(const std::string& program) {
  return program + "\n" + TenProces().Tekst();
}

std::string BlokadaKopii::ProgramWpisu(const std::string& tresc) {
  return tresc.substr(0, tresc.find('\n'));
}

bool BlokadaKopii::WpisZywy(const WpisBlokady& wpis) {
  const auto nl = wpis.tresc.find('\n');
  const auto proces =
      nl == std::string::npos ? std::nullopt : TozsamoscProcesu::ZTekstu(wpis.tresc.substr(nl + 1));
  if (!proces) return wpis.zajety;
  switch (SprawdzProces(*proces)) {
    case StanProcesu::Dziala:
      return true;
    case StanProcesu::Zakonczony:
      return false;
    case StanProcesu::Nieznany:
      break;
  }
  return wpis.zajety;
}

BlokadaKopii::Stan BlokadaKopii::Sprawdz() const {
  Stan s;
  for (const auto& w : WpisyBlokad(folder_)) {
    if (w.sciezka == wpis_.Sciezka() || ProgramWpisu(w.tresc) != program_) continue;
    if (WpisZywy(w))
      ++s.uruchomione;
    else
      ++s.porzucone;
  }
  return s;
}

void BlokadaKopii::Zajmij() {
  for (const auto& w : WpisyBlokad(folder_)) {
    if (w.sciezka == wpis_.Sciezka() || ProgramWpisu(w.tresc) != program_ || WpisZywy(w)) continue;
    std::error_code ec;
    std::filesystem::remove(w.sciezka, ec);
  }
  // No mark when it cannot be made: the next copy will not warn, nothing worse.
  if (!wpis_.Aktywny()) wpis_.Zajmij(folder_, TrescWpisu(program_));
}

void BlokadaKopii::Zwolnij() {
  wpis_.Zwolnij();
}

}  // namespace drogowid
