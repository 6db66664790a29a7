#pragma once
// A number edit with a display format: it shows the value formatted (", 0.## zł" and the
// like) and reads back whatever number the user typed, with "," or "." as the separator
// and the format's suffix ignored.

#include <QLineEdit>

#include <functional>
#include <string>

namespace drogowid {

class PoleLiczby : public QLineEdit {
  Q_OBJECT

 public:
  using Format = std::function<std::string(double)>;  // Windows-1250 text of a value
  PoleLiczby(Format format, double minimum, double maksimum, QWidget* rodzic = nullptr);

  // The value of the text now shown, within the limits; the last good value when the
  // text holds no number.
  double Wartosc() const;
  void UstawWartosc(double wartosc);

 protected:
  void focusOutEvent(QFocusEvent* zdarzenie) override;

 private:
  Format format_;
  double minimum_, maksimum_;
  double wartosc_ = 0;
};

// The number at the start of a text ("1 000,5 zł" gives 1000.5); false when none.
bool CzytajLiczbe(const QString& tekst, double& wartosc);

}  // namespace drogowid
