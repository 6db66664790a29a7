// The mail hand-off: the message goes to the desktop's mail program through xdg-email,
// started with an argument list (never a shell), so no text of the message can change
// what is run.

#include "store/Poczta.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>

#include "base/Dialogi.h"
#include "base/Kodowanie.h"
#include "base/Teksty.h"
#include "store/Konwersje.h"

extern char** environ;

namespace drogowid {
namespace {

NadawcaPoczty& Pulpitowy() {
  static NadawcaXdgEmail nadawca;
  return nadawca;
}

NadawcaPoczty* zainstalowany = nullptr;

// Lines split as the suite splits text: at CR LF, CR or LF; a final break ends the last
// line without starting an empty one.
std::vector<std::string> Linie(const std::string& tekst) {
  std::vector<std::string> linie;
  size_t i = 0;
  while (i < tekst.size()) {
    const size_t koniec = tekst.find_first_of("\r\n", i);
    if (koniec == std::string::npos) {
      linie.push_back(tekst.substr(i));
      break;
    }
    linie.push_back(tekst.substr(i, koniec - i));
    i = koniec + 1;
    if (tekst[koniec] == '\r' && i < tekst.size() && tekst[i] == '\n') ++i;
  }
  return linie;
}

std::string CzystaNazwa(const std::string& nazwa) {
  std::string wynik;
  for (char z : KonwertujPolskieLitery(kodowanie::Windows, kodowanie::NPL, nazwa)) {
    if (JestLitera(z) || JestCyfra(z) || z == ' ' || z == '-' || z == '.' || z == '_') wynik += z;
  }
  return wynik;
}

}  // namespace

NadawcaPoczty& Nadawca() {
  return zainstalowany ? *zainstalowany : Pulpitowy();
}

void UstawNadawcePoczty(NadawcaPoczty* nadawca) {
  zainstalowany = nadawca;
}

std::string OpisWynikuPoczty(int wynik) {
  switch (wynik) {
    case 0:
      return "MAPISendMail successfully sent the message.";
    case 1:
      return "The user canceled the process; no message was sent.";
    case 2:
      return "One or more unspecified errors occurred; no message was sent.";
    case 3:
      return "There was no default logon, and the user failed to log on successfully when the "
             "logon dialog box was displayed. No message was sent.";
    case 5:
      return "There was insufficient memory to proceed. No message was sent.";
    case 9:
      return "There were too many file attachments; no message was sent.";
    case 10:
      return "There were too many recipients; no message was sent.";
    case 11:
      return "The specified attachment was not found; no message was sent.";
    case 12:
      return "The specified attachment could not be open; no message was sent.";
    case 14:
      return "A recipient did not appear in the address list; no message was sent.";
    case 15:
      return "The type of a recipient was not MAPI_TO, MAPI_CC, or MAPI_BCC. No message was "
             "sent.";
    case 18:
      return "The text in the message was too large to sent; the message was not sent.";
    case 21:
      return "A recipient matched more than one of the recipient descriptor structures and "
             "MAPI_DIALOG was not set. No message was sent.";
    default:
      return cp("nieznany błąd MAPI");
  }
}

std::string TrescPoczty(const std::string& tekst, const std::string& tekst2) {
  std::string tresc;
  for (const auto& linia : Linie(tekst + "\r\n" + tekst2)) {
    tresc += linia.empty() ? std::string(" ") : linia;
    tresc += "\r\n";
  }
  return tresc;
}

namespace {

// The sender's result; a sender that throws counts as a failed hand-off (2).
int WyslijBezWyjatku(const WiadomoscPocztowa& w) {
  try {
    return Nadawca().Wyslij(w);
  } catch (const std::exception&) {
    return 2;
  }
}

}  // namespace

bool WyslijMail(const std::string& tekst, const std::string& tekst2, const std::string& temat,
                bool konwertujLitery, const std::string& adres, const std::string& nazwa) {
  WiadomoscPocztowa w;
  w.temat = temat;
  w.tresc = konwertujLitery
                ? TrescPoczty(KonwertujPolskieLitery(kodowanie::Windows, kodowanie::NPL, tekst),
                              KonwertujPolskieLitery(kodowanie::Windows, kodowanie::NPL, tekst2))
                : TrescPoczty(tekst, tekst2);
  w.nazwaNadawcy = "Studio QPD";
  w.adresNadawcy = AdresProducenta();
  w.nazwaOdbiorcy = CzystaNazwa(nazwa);
  w.adresOdbiorcy = adres;
  const int wynik = WyslijBezWyjatku(w);
  if (wynik == 0) return true;
  const std::string opis = "Simple Mapi\r\n" + Formatuj("%d: %s", wynik, OpisWynikuPoczty(wynik));
  Potwierdz(wynik == 1 ? KomunikatBrakuPoczty() + "\r\n\r\n" + opis : opis);
  return false;
}

std::string KomunikatBrakuPoczty() {
  return cp(
      "Wiadomość nie została wysłana: na tym komputerze nie ustawiono programu pocztowego.\r\n"
      "Program przekazuje wiadomości domyślnemu programowi pocztowemu pulpitu przez xdg-email "
      "(pakiet xdg-utils). Wybierz program pocztowy w ustawieniach pulpitu (Aplikacje "
      "domyślne – Poczta) albo poleceniem, na przykład:\r\n"
      "xdg-mime default thunderbird.desktop x-scheme-handler/mailto");
}

bool NapiszDo(const std::string& adres) {
  WiadomoscPocztowa w;
  w.adresOdbiorcy = adres;
  const int wynik = WyslijBezWyjatku(w);
  if (wynik == 0) return true;
  Potwierdz(wynik == 1 ? KomunikatBrakuPoczty()
                       : cp("Nie udało się otworzyć nowej wiadomości w programie pocztowym."));
  return false;
}

WynikProcesu UruchomProces(const std::vector<std::string>& argumenty) {
  WynikProcesu wynik;
  if (argumenty.empty()) return wynik;
  std::vector<char*> argv;
  for (const auto& a : argumenty) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return wynik;
  wynik.uruchomiony = true;
  int stan = 0;
  pid_t zwrocony = 0;
  do {
    zwrocony = waitpid(pid, &stan, 0);
  } while (zwrocony < 0 && errno == EINTR);
  if (zwrocony == pid && WIFEXITED(stan)) {
    wynik.zakonczony = true;
    wynik.kod = WEXITSTATUS(stan);
  }
  return wynik;
}

NadawcaXdgEmail::NadawcaXdgEmail(UruchamiaczProcesu uruchom) : uruchom_(std::move(uruchom)) {}

std::vector<std::string> NadawcaXdgEmail::Argumenty(const WiadomoscPocztowa& w) {
  std::vector<std::string> a = {"xdg-email", "--utf8"};
  // As an option value the address is always percent-encoded by xdg-email: it can be
  // taken neither for an option nor for a raw "mailto:" address with extra fields.
  if (!w.adresOdbiorcy.empty()) {
    a.push_back("--to");
    a.push_back(Cp1250NaUtf8(w.adresOdbiorcy));
  }
  // xdg-email refuses an option with an empty value.
  if (!w.temat.empty()) {
    a.push_back("--subject");
    a.push_back(Cp1250NaUtf8(w.temat));
  }
  if (!w.tresc.empty()) {
    // xdg-email writes every line break as CR LF itself; a CR of ours would be doubled.
    std::string tresc = w.tresc;
    ZamienTekst("\r\n", "\n", tresc);
    a.push_back("--body");
    a.push_back(Cp1250NaUtf8(tresc));
  }
  return a;
}

int NadawcaXdgEmail::Wyslij(const WiadomoscPocztowa& wiadomosc) {
  const WynikProcesu w = uruchom_(Argumenty(wiadomosc));
  // xdg-email: 0 done, 3 no mail program available, 4 the desktop's handler failed
  // (GNOME's answer when none is set); anything else failed.
  if (!w.uruchomiony || (w.zakonczony && (w.kod == 3 || w.kod == 4))) return 1;
  if (w.zakonczony && w.kod == 0) return 0;
  return 2;
}

}  // namespace drogowid
