#pragma once
// The typing history of the look-up edits and combo boxes: the accepted texts of one
// section of a profile file (the windows use "qpd.history" in the configuration folder,
// sections such as "Przejazd-SkadDokad"), newest first, at most `maksimum` of them.
//
// In the file each entry has a slot key "0", "1", ... and the value "<number>|<text>",
// the number growing with every use; so adding a text rewrites one slot, not the list.
// Texts are Windows-1250.

#include <string>
#include <vector>

namespace drogowid {

class HistoriaWpisow {
 public:
  HistoriaWpisow(std::string plik, std::string sekcja, int maksimum);

  // "qpd.history" in the configuration folder.
  static std::string PlikDomyslny();

  const std::string& Sekcja() const { return sekcja_; }
  // Newest first.
  const std::vector<std::string>& Wpisy() const { return wpisy_; }

  // Reads the section again (another window may have added to it).
  void Wczytaj();
  // An accepted text goes to the top: an empty one is ignored, one already there
  // (ignoring letter case) moves up, the oldest beyond the maximum is forgotten. False
  // when the file could not be written (the list in memory is still updated).
  bool Dodaj(const std::string& tekst);

 private:
  struct Wpis {
    long long numer = 0;
    int slot = 0;
    std::string tekst;
  };
  std::vector<Wpis> CzytajWpisy() const;

  std::string plik_;
  std::string sekcja_;
  int maksimum_;
  std::vector<std::string> wpisy_;
};

}  // namespace drogowid
