#include "widgets/ui/TqpdLuEdit.h"

#include <QCompleter>
#include <QStringListModel>

#include <map>
#include <utility>

#include "widgets/HistoriaWpisow.h"
#include "widgets/ui/TekstQt.h"

namespace drogowid {
namespace {

std::string Bajty(const QString& t) {
  // A character Windows-1250 lacks cannot be stored in the history: that text is left out.
  return ZQt(t).value_or(std::string());
}

QString PlikHistorii(const QString& plik) {
  return plik.isEmpty() ? DoQt(HistoriaWpisow::PlikDomyslny()) : plik;
}

}  // namespace

HistoriaQt::HistoriaQt(const QString& plik, const QString& sekcja, int maksimum)
    : historia_(std::make_unique<HistoriaWpisow>(Bajty(plik), Bajty(sekcja), maksimum)) {}

HistoriaQt::~HistoriaQt() = default;

QStringList HistoriaQt::Wpisy() const {
  QStringList wynik;
  for (const auto& w : historia_->Wpisy()) wynik.append(DoQt(w));
  return wynik;
}

void HistoriaQt::Dodaj(const QString& tekst) {
  const std::string b = Bajty(tekst.trimmed());
  if (b.empty()) return;
  historia_->Dodaj(b);
  emit Zmiana();
}

std::shared_ptr<HistoriaQt> HistoriaQt::Wspolna(const QString& plik, const QString& sekcja,
                                                int maksimum) {
  static std::map<std::pair<QString, QString>, std::weak_ptr<HistoriaQt>> wspolne;
  auto& slot = wspolne[{plik, sekcja.toLower()}];
  if (auto h = slot.lock()) return h;
  auto h = std::make_shared<HistoriaQt>(plik, sekcja, maksimum);
  slot = h;
  return h;
}

std::shared_ptr<HistoriaQt> HistoriaQt::DlaPola(QObject* pole,
                                                const std::shared_ptr<HistoriaQt>& stara,
                                                const QString& sekcja, int maksimum,
                                                bool synchronizacja, const QString& plik,
                                                const std::function<void()>& odswiez) {
  if (stara) disconnect(stara.get(), nullptr, pole, nullptr);
  const QString p = PlikHistorii(plik);
  auto h = synchronizacja ? Wspolna(p, sekcja, maksimum)
                          : std::make_shared<HistoriaQt>(p, sekcja, maksimum);
  connect(h.get(), &HistoriaQt::Zmiana, pole, odswiez);
  return h;
}

TqpdLuEdit::TqpdLuEdit(QWidget* parent) : QLineEdit(parent) {}

void TqpdLuEdit::UstawHistorie(const QString& sekcja, int maksimum, bool synchronizacja,
                               const QString& plik) {
  historia_ = HistoriaQt::DlaPola(this, historia_, sekcja, maksimum, synchronizacja, plik,
                                  [this] { Odswiez(); });
  if (!podpowiedzi_) {
    lista_ = new QStringListModel(this);
    podpowiedzi_ = new QCompleter(lista_, this);
    podpowiedzi_->setCaseSensitivity(Qt::CaseInsensitive);
    podpowiedzi_->setFilterMode(Qt::MatchContains);
    setCompleter(podpowiedzi_);
  }
  Odswiez();
}

QStringList TqpdLuEdit::Historia() const {
  return historia_ ? historia_->Wpisy() : QStringList();
}

void TqpdLuEdit::Zatwierdz() {
  if (historia_) historia_->Dodaj(text());
}

void TqpdLuEdit::Odswiez() {
  if (lista_) lista_->setStringList(Historia());
}

TqpdLuCombo::TqpdLuCombo(QWidget* parent) : QComboBox(parent) {
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
}

void TqpdLuCombo::UstawHistorie(const QString& sekcja, int maksimum, bool synchronizacja,
                                const QString& plik) {
  historia_ = HistoriaQt::DlaPola(this, historia_, sekcja, maksimum, synchronizacja, plik,
                                  [this] { Odswiez(); });
  Odswiez();
}

QStringList TqpdLuCombo::Historia() const {
  return historia_ ? historia_->Wpisy() : QStringList();
}

void TqpdLuCombo::Zatwierdz() {
  if (historia_) historia_->Dodaj(currentText());
}

void TqpdLuCombo::Odswiez() {
  const QString tekst = currentText();
  const QSignalBlocker blokada(this);
  clear();
  addItems(Historia());
  setCurrentIndex(-1);
  setEditText(tekst);
}

}  // namespace drogowid
