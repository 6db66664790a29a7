#pragma once
// The message list window: a stop icon, a mark-up title and one list entry per line.

#include <QDialog>

#include <string>
#include <vector>

namespace drogowid {

class TeQpdMessageListBox : public QDialog {
  Q_OBJECT

 public:
  TeQpdMessageListBox(const std::string& podpis, const std::string& tytul,
                      const std::vector<std::string>& linie, QWidget* rodzic = nullptr);
  // True when closed with OK.
  bool Pokaz();
};

}  // namespace drogowid
