#pragma once
// "Wewnętrzne bazy danych": one page per base with its description and link labels;
// every command goes to ModulBazyDanych and the descriptions are refreshed after it.

#include <QDialog>

#include <vector>

#include "editor/ModulBazyDanych.h"

class QMenu;
class QStackedWidget;

namespace drogowid {

class TqpdClickableLabel;
class TqpdHtmlLabel;
class TqpdTabSetFlat;

class TeModulBazyDanych : public QDialog {
  Q_OBJECT

 public:
  explicit TeModulBazyDanych(QWidget* rodzic = nullptr);

  ModulBazyDanych& Logika() { return logika_; }
  TqpdTabSetFlat* Zakladki() const { return zakladki_; }
  // The description label of each tab.
  const std::vector<TqpdHtmlLabel*>& Opisy() const { return opisy_; }
  QMenu* MenuInneNarzedzia() const { return menuNarzedzi_; }
  // Set when "Kopie zapasowe... »" closed the window to open the backups.
  bool OtworzKopieZapasowe() const { return kopie_; }

  void Odswiez();

 private:
  QWidget* Strona(int zakladka);
  void Polecenie(const std::function<void()>& f);

  ModulBazyDanych logika_;
  TqpdTabSetFlat* zakladki_;
  QStackedWidget* strony_;
  QMenu* menuNarzedzi_;
  std::vector<TqpdHtmlLabel*> opisy_;
  bool kopie_ = false;
};

// Connects the main window's "Edycja baz danych..." entry to the window; called once
// from the program's main.
void PodlaczModulBazyDanych();
// Opens the window modally; afterwards the backup options when it asked for them.
void PokazModulBazyDanych(QWidget* rodzic = nullptr);

}  // namespace drogowid
