#include "app/Powitanie.h"

#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "store/Foldery.h"
#include "store/QpdList.h"
#include "store/RodzajeTabel.h"

namespace drogowid {
namespace {
bool& Pierwszy() {
  static bool f = false;
  return f;
}
}  // namespace

const std::vector<int>& TabeleProgramu() {
  static const std::vector<int> typy = {tts_Dziennik_Blankora, tts_Kontrahenci, tts_Uzytkownicy,
                                        tts_Samochody, tts_StaleTrasy};
  return typy;
}

bool PrzygotujPierwszyStart() {
  Pierwszy() = NowyFolderDanych(TabeleProgramu());
  CreateFilesSilently() = Pierwszy();
  return Pierwszy();
}

bool JestPierwszyStart() {
  return Pierwszy();
}

void ZakonczPierwszyStart() {
  Pierwszy() = false;
  CreateFilesSilently() = false;
}

std::string TekstPowitania(const std::string& folderDanych, const std::string& folderUstawien) {
  return cp("<b>Witaj w programie Drogowid!</b><br><br>"
            "To pierwsze uruchomienie programu z tym folderem danych: utworzyłem puste bazy "
            "danych (samochody, stałe trasy, użytkownicy, kontrahenci, dziennik wydruków).<br><br>"
            "Dane są zapisywane w folderze:<br><b>") +
         ZnakiHtml(folderDanych) + cp("</b><br>Ustawienia programu:<br><b>") +
         ZnakiHtml(folderUstawien) +
         cp("</b><br><br>Kopie zapasowe tych folderów zabezpieczą wszystkie dane.<br><br>"
            "Od czego zacząć:<br>"
            "1. wpisz dane swojej firmy (właściciel samochodów, nagłówki wydruków),<br>"
            "2. dodaj pierwszy samochód.");
}

}  // namespace drogowid
