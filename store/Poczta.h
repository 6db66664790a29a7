#pragma once
// Mail goes to the desktop's mail program: the program never sends mail itself. The
// sender is installed once at start-up; tests install a fake that records the message.

#include <functional>
#include <string>
#include <vector>

namespace drogowid {

// One plain-text message, Windows-1250.
struct WiadomoscPocztowa {
  std::string temat;
  std::string tresc;
  std::string nazwaNadawcy;
  std::string adresNadawcy;
  std::string nazwaOdbiorcy;
  std::string adresOdbiorcy;
};

// Result numbers of a hand-off: 0 success, 1 no mail program is set up (or none could be
// started),
// 2 any other failure (and the other numbers of OpisWynikuPoczty).
class NadawcaPoczty {
 public:
  virtual ~NadawcaPoczty() = default;
  virtual int Wyslij(const WiadomoscPocztowa& wiadomosc) = 0;
};

// The installed sender; until one is installed, the desktop's one (xdg-email).
NadawcaPoczty& Nadawca();
// Installs a sender (not owned); nullptr restores the desktop's one.
void UstawNadawcePoczty(NadawcaPoczty* nadawca);

// The text of a result number ("nieznany błąd MAPI" for unknown ones).
std::string OpisWynikuPoczty(int wynik);

// Sends one message: `tekst` then `tekst2` as the body; `konwertujLitery` turns the Polish
// letters of the body into plain ones. A failure is reported to the user here ("Simple
// Mapi") and gives false.
bool WyslijMail(const std::string& tekst, const std::string& tekst2, const std::string& temat,
                bool konwertujLitery, const std::string& adres, const std::string& nazwa);

// What the user reads when no mail program took the message, and how to set one up.
std::string KomunikatBrakuPoczty();
// Opens a new message to `adres` in the mail program (the party editor's e-mail button);
// a failure is reported to the user here and gives false.
bool NapiszDo(const std::string& adres);

// The body as WyslijMail builds it: every line followed by CR LF, empty lines as " ".
std::string TrescPoczty(const std::string& tekst, const std::string& tekst2);

// ---- The desktop sender ----

struct WynikProcesu {
  bool uruchomiony = false;  // the program could be started
  bool zakonczony = false;   // it exited normally (not by a signal)
  int kod = 0;               // its exit code
};
// Starts a program with an argument list (never through a shell) and waits for it.
using UruchamiaczProcesu = std::function<WynikProcesu(const std::vector<std::string>&)>;
WynikProcesu UruchomProces(const std::vector<std::string>& argumenty);

class NadawcaXdgEmail final : public NadawcaPoczty {
 public:
  explicit NadawcaXdgEmail(UruchamiaczProcesu uruchom = UruchomProces);
  int Wyslij(const WiadomoscPocztowa& wiadomosc) override;
  // The argument list handed to xdg-email (UTF-8).
  static std::vector<std::string> Argumenty(const WiadomoscPocztowa& wiadomosc);

 private:
  UruchamiaczProcesu uruchom_;
};

}  // namespace drogowid
