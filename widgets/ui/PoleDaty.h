#pragma once

#include <QLineEdit>

#include <optional>

namespace drogowid {

// A date typed as text (d-mm-rrrr, d.mm.rrrr, d/mm/rrrr, rrrr-mm-dd) or picked from a
// calendar (the arrow, Alt+Down or F4); empty for no date. Only a real day is taken: a
// text that names none stays as typed and stops the save with a message naming the field.
class PoleDaty : public QLineEdit {
  Q_OBJECT
 public:
  explicit PoleDaty(QWidget* rodzic = nullptr);
  // The day number, 0 for an empty field.
  double Data(const char* poleUtf8) const;
  // The same for a field that must hold a day: an empty one is refused too.
  double DataWymagana(const char* poleUtf8) const;
  // The day number, or nothing after the message has been shown and the field focused.
  std::optional<double> DataZKomunikatem(const char* poleUtf8);
  void UstawDate(double data);
  QSize sizeHint() const override;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  // A good date is shown in the program's form once the field is left.
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void PokazKalendarz();
};

}  // namespace drogowid
