#pragma once
// The edit and the combo box with a typing history (widgets/HistoriaWpisow.h). With the
// history on, every accepted text (Zatwierdz, which the window calls when it accepts its
// input) is added to the history that the drop-down offers, newest first. Boxes with
// synchronisation on and the same section share one list and see each other's texts at
// once. The history file is "qpd.history" in the configuration folder unless given.

#include <QComboBox>
#include <QLineEdit>

#include <functional>
#include <memory>

class QCompleter;
class QStringListModel;

namespace drogowid {

class HistoriaWpisow;

// One history list with a signal, shared between synchronised boxes.
class HistoriaQt : public QObject {
  Q_OBJECT
 public:
  HistoriaQt(const QString& plik, const QString& sekcja, int maksimum);
  ~HistoriaQt() override;
  QStringList Wpisy() const;
  void Dodaj(const QString& tekst);

  // The shared list of a section (created on first use, kept while a box uses it).
  static std::shared_ptr<HistoriaQt> Wspolna(const QString& plik, const QString& sekcja,
                                             int maksimum);
  // The history a box turns on (shared by section, or its own), its changes calling
  // `odswiez`; the box lets go of the signals of `stara`.
  static std::shared_ptr<HistoriaQt> DlaPola(QObject* pole,
                                             const std::shared_ptr<HistoriaQt>& stara,
                                             const QString& sekcja, int maksimum,
                                             bool synchronizacja, const QString& plik,
                                             const std::function<void()>& odswiez);

 signals:
  void Zmiana();

 private:
  std::unique_ptr<HistoriaWpisow> historia_;
};

class TqpdLuEdit : public QLineEdit {
  Q_OBJECT
 public:
  explicit TqpdLuEdit(QWidget* parent = nullptr);

  // Turns the history on for a section; an empty `plik` means "qpd.history".
  void UstawHistorie(const QString& sekcja, int maksimum = 100, bool synchronizacja = true,
                     const QString& plik = {});
  QStringList Historia() const;
  // The text is accepted: into the history (an empty text is not).
  void Zatwierdz();

 private:
  void Odswiez();

  std::shared_ptr<HistoriaQt> historia_;
  QCompleter* podpowiedzi_ = nullptr;
  QStringListModel* lista_ = nullptr;
};

class TqpdLuCombo : public QComboBox {
  Q_OBJECT
 public:
  explicit TqpdLuCombo(QWidget* parent = nullptr);

  void UstawHistorie(const QString& sekcja, int maksimum = 100, bool synchronizacja = true,
                     const QString& plik = {});
  QStringList Historia() const;
  void Zatwierdz();

 private:
  void Odswiez();

  std::shared_ptr<HistoriaQt> historia_;
};

}  // namespace drogowid
