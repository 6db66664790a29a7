#pragma once
// What a list held when a window opened, so that the window's "Anuluj" can put it back:
// the entries are kept as the bytes the list file would hold.

#include <string>

namespace drogowid {

class tQpdList;

class StanListy {
 public:
  explicit StanListy(tQpdList& lista);
  bool Zmieniona() const;
  // The entries back as they were (new objects); false when nothing had changed.
  bool Przywroc();

 private:
  tQpdList* lista_;
  std::string bajty_;
};

}  // namespace drogowid
