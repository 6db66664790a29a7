#include "program/UslugiProgramu.h"

#include <fstream>
#include <string>
#include <utility>

#include "base/Dialogi.h"
#include "maintenance/MalaKopia.h"
#include "maintenance/ZestawDanych.h"
#include "startup/StartAplikacji.h"
#include "store/Foldery.h"
#include "store/QpdList.h"
#include "store/Ustawienia.h"

namespace drogowid {
namespace {

const char* const kSekcjaNiePokazuj = "DontShowAgain";
const char* const kLogStraconych = "!Stracone komunikaty.log";

}  // namespace

void InstalujUslugiProgramu() {
  PamiecDialogow pamiec;
  pamiec.czyNiePokazuj = [](const std::string& klucz) {
    return ReadSettingBool(kSekcjaNiePokazuj, klucz, false);
  };
  pamiec.zapiszNiePokazuj = [](const std::string& klucz, bool niePokazuj) {
    WriteSettingBool(kSekcjaNiePokazuj, klucz, niePokazuj);
  };
  // A failed write of the log is ignored: the message was shown.
  pamiec.zapiszStracony = [](const std::string& wpis) {
    try {
      std::ofstream plik(DoSystemuPlikow(ProgramFolder() + kLogStraconych),
                         std::ios::binary | std::ios::app);
      plik << wpis;
    } catch (...) {
    }
  };
  UstawPamiecDialogow(std::move(pamiec));
  UstawKopiePrzedZapisem(MakeSmallBackup);
  UstawZapisPoZapisieTabel(ZapiszZestawPoZapisieTabel);
  UstawHakNazwyZestawu(NazwaZestawuWTytule);
}

}  // namespace drogowid
