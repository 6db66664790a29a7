#pragma once
// The interaction of the program: every message, question, pick list, prompt, file
// choice, status line and cursor of the core shown in the program's own windows.

#include <QPointer>
#include <QString>

#include "base/Interakcja.h"

class QProgressDialog;

namespace drogowid {

class InterakcjaQt final : public Interakcja {
 public:
  OdpowiedzKomunikatu Komunikat(const ZadanieKomunikatu& zadanie) override;
  OdpowiedzWyboru Wybor(const ZadanieWyboru& zadanie) override;
  std::optional<std::string> Tekst(const std::string& podpis, const std::string& zacheta,
                                   const std::string& domyslny, bool maskowany) override;
  bool ListaKomunikatow(const std::string& podpis, const std::string& tytul,
                        const std::vector<std::string>& linie) override;
  std::optional<std::string> Plik(const ZadaniePliku& zadanie) override;
  std::optional<WybranyPlik> PlikZFiltrem(const ZadaniePliku& zadanie) override;
  void Status(const std::string& tekst) override;
  void StatusPusty() override;
  void Postep(double pozycja, double maksimum) override;
  void KoniecStatusu() override;
  void Kursor(int numer) override;
  // A small window with the wait's text, its time and "Anuluj".
  bool Czekanie(const std::string& tekst, double sekundy) override;
  void KoniecCzekania() override;

 private:
  QPointer<QProgressDialog> czekanie_;
};

// The program cursors by number (the screen's cursor table).
void RejestrujKursory();

// Where a file dialog starts: the folder and name asked for; a folder not made yet (the
// documents folder on a fresh machine) is replaced by its nearest existing parent, so the
// dialog never falls back to the folder the program was started from.
QString PoczatekWyboruPliku(const std::string& folder, const std::string& nazwa);

// "Opis|*.dat;*.txt|..." as a file dialog's filter list.
QString FiltrPlikow(const std::string& filtr);

}  // namespace drogowid
