#include "store/PlikEksportu.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "store/Foldery.h"

namespace drogowid {

std::vector<FormatEksportu> FormatyTekstowe(const std::string& opis,
                                            const std::string& rozszerzenie, bool bom) {
  return {{opis + " (UTF-8)", rozszerzenie, KodowanieEksportu::Utf8, bom},
          {opis + cp(" (Windows-1250, dla starszych programów)"), rozszerzenie,
           KodowanieEksportu::Windows1250, false}};
}

FormatEksportu WszystkiePliki(bool bom) {
  return {"Wszystkie pliki", "", KodowanieEksportu::Utf8, bom};
}

std::string BajtyEksportu(const std::string& cp1250, const FormatEksportu& format) {
  if (format.kodowanie == KodowanieEksportu::Windows1250) return cp1250;
  return (format.bom ? "\xEF\xBB\xBF" : "") + Cp1250NaUtf8(cp1250);
}

std::string ZRozszerzeniem(const std::string& plik, const std::string& rozszerzenie) {
  if (rozszerzenie.empty()) return plik;
  const size_t ukosnik = plik.find_last_of('/');
  const size_t poczatekNazwy = ukosnik == std::string::npos ? 0 : ukosnik + 1;
  const size_t kropka = plik.find_last_of('.');
  if (kropka != std::string::npos && kropka > poczatekNazwy) {
    const std::string obecne = MaleLitery(plik.substr(kropka + 1));
    if (obecne == MaleLitery(rozszerzenie)) return plik;
    static const std::array<std::string_view, 10> inne = {"txt", "csv", "htm", "html", "doc",
                                                          "xls", "rtf", "pdf", "odt",  "ods"};
    if (std::find(inne.begin(), inne.end(), obecne) != inne.end())
      return plik.substr(0, kropka + 1) + rozszerzenie;
  }
  return plik + "." + rozszerzenie;
}

std::optional<WybranyEksport> WybierzPlikEksportu(ZadaniePliku zadanie,
                                                  const std::vector<FormatEksportu>& formaty,
                                                  bool nazwaWybiera) {
  zadanie.doZapisu = true;
  zadanie.filtr.clear();
  for (const auto& f : formaty) {
    if (!zadanie.filtr.empty()) zadanie.filtr += '|';
    zadanie.filtr += f.opis + "|" + (f.rozszerzenie.empty() ? "*.*" : "*." + f.rozszerzenie);
  }
  const auto wybrany = Uzytkownik().PlikZFiltrem(zadanie);
  if (!wybrany || wybrany->sciezka.empty() || formaty.empty()) return std::nullopt;
  size_t numer =
      static_cast<size_t>(std::clamp(wybrany->filtr, 0, static_cast<int>(formaty.size()) - 1));
  if (nazwaWybiera) {
    const std::string nazwa = std::filesystem::path(wybrany->sciezka).filename().string();
    const size_t kropka = nazwa.find_last_of('.');
    const std::string wpisane =
        kropka == std::string::npos ? "" : MaleLitery(nazwa.substr(kropka + 1));
    if (!wpisane.empty() && formaty[numer].rozszerzenie != wpisane)
      for (size_t k = 0; k < formaty.size(); ++k)
        if (formaty[k].rozszerzenie == wpisane) {
          numer = k;
          break;
        }
  }
  const FormatEksportu& f = formaty[numer];
  WybranyEksport w{ZRozszerzeniem(wybrany->sciezka, f.rozszerzenie), f};
  // The dialog asked about the name as typed; a changed one is asked about here.
  std::error_code blad;
  if (w.plik != wybrany->sciezka && std::filesystem::exists(w.plik, blad) &&
      !Potwierdz(
          cp("Plik już istnieje:") + "\r\n" + ZSystemuPlikow(w.plik) + "\r\n" + cp("Zastąpić go?"),
          true))
    return std::nullopt;
  return w;
}

}  // namespace drogowid
