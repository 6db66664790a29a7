#pragma once
// The main window: the title strip with today's date, the logo box, the entry list and
// the start-up option. It holds no data; every entry opens a window of another part of
// the program through the action that part connected (startup/Wejscia.h); until then
// the entry is disabled.

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QMenu;

namespace drogowid {

class TqpdClickableLabel;

class TeMain : public QWidget {
  Q_OBJECT

 public:
  // The control names of the entries and pop-up items, in order.
  static const std::vector<std::string>& NazwyWejsc();

  explicit TeMain(QWidget* rodzic = nullptr);
  ~TeMain() override;

  QMenu* PopupMenu1() const { return popupMenu1_; }
  // Runs an entry's action as a click would (errors go to the caller).
  void Uruchom(const std::string& nazwa);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void FormShow();

  QLabel* lbData_;
  QCheckBox* cbStartPokaz_;
  QMenu* popupMenu1_;
  bool pokazany_ = false;
};

// The About window.
void PokazOProgramie();

}  // namespace drogowid
