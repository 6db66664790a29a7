#pragma once
// The input box in its one-prompt form.

#include <QDialog>

#include <optional>
#include <string>

class QLabel;
class QLineEdit;

namespace drogowid {

class TeQpdInputBox : public QDialog {
  Q_OBJECT

 public:
  TeQpdInputBox(const std::string& podpis, const std::string& zacheta, const std::string& domyslny,
                bool maskowany, QWidget* rodzic = nullptr);
  // The text on OK (Windows-1250), nothing on Cancel.
  std::optional<std::string> Pokaz();
  QLineEdit* Pole() const { return eInput1_; }
  // OK: refuses a text the code page cannot hold, keeping the box open.
  void Akceptuj();

 private:
  QLabel* lbPrompt1_;
  QLineEdit* eInput1_;
  std::optional<std::string> wynik_;
};

}  // namespace drogowid
