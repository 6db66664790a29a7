// The program as a process: its help agrees with its manual page, and SIGTERM / SIGHUP
// close it as its own close command does (the second-copy mark removed, exit 0).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/Srodowisko.h"
#include "support/StronaManuala.h"
#include "support/UruchomCli.h"

namespace drogowid {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string SciezkaProgramu() {
  const char* zmienna = std::getenv("DROGOWID_PROGRAM");
  return zmienna ? zmienna : DROGOWID_PROGRAM_PATH;
}

TEST(PomocProgramu, HelpAndManualPageAgreeOnTheHeadlessPrintouts) {
  const auto pomoc = test::UruchomPolecenie("'" + SciezkaProgramu() + "' --help");
  EXPECT_EQ(pomoc.kod, 0);
  auto zPomocy = test::LinieZPomocy(pomoc.wyjscie, "drogowid --pdf");
  auto zManuala = test::LinieSkladni("drogowid.1", "WYDRUK BEZ OKIEN");
  ASSERT_FALSE(zPomocy.empty());
  EXPECT_EQ(zManuala, zPomocy);
}

int Marki(const fs::path& folder) {
  int n = 0;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), koniec; !ec && it != koniec; it.increment(ec))
    n += it->path().extension() == ".lock";
  return n;
}

template <class Warunek>
bool Czekaj(Warunek warunek, std::chrono::milliseconds ile) {
  const auto koniec = std::chrono::steady_clock::now() + ile;
  while (std::chrono::steady_clock::now() < koniec) {
    if (warunek()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return warunek();
}

// First start (the welcome window open over the main window), then a start on the
// same data (only the main window): each signal closes the program normally.
TEST(ZamykanieSygnalem, TermAndHupCloseTheProgramAndRemoveItsMark) {
  test::FolderTestowy folder;
  const fs::path marki = folder / "config" / "QPD" / "kopie";
  for (const int sygnal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(sygnal);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      const std::string program = SciezkaProgramu();
      ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    const bool jest =
        Czekaj([&] { return Marki(marki) == 1; }, 30s) &&
        Czekaj([&] { return fs::exists(folder / "data" / "QPD" / "Drogowid" / "Samochody.dat"); },
               30s);
    if (jest) std::this_thread::sleep_for(1s);  // the main window comes up
    ::kill(pid, sygnal);
    int stan = 0;
    const bool zakonczony = Czekaj([&] { return ::waitpid(pid, &stan, WNOHANG) == pid; }, 30s);
    if (!zakonczony) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &stan, 0);
    }
    ASSERT_TRUE(jest);
    ASSERT_TRUE(zakonczony);
    ASSERT_TRUE(WIFEXITED(stan)) << "ended by signal " << WTERMSIG(stan);
    EXPECT_EQ(WEXITSTATUS(stan), 0);
    EXPECT_EQ(Marki(marki), 0);
  }
}

}  // namespace
}  // namespace drogowid
