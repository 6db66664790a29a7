#include "support/Srodowisko.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace drogowid::test {

ZegarTestowy::ZegarTestowy(double teraz) : teraz_(teraz) {
  UstawZegar(this);
}
ZegarTestowy::~ZegarTestowy() {
  UstawZegar(nullptr);
}

FolderTestowy::FolderTestowy() {
  std::string wzor = (std::filesystem::temp_directory_path() / "drogowid-test-XXXXXX").string();
  if (!mkdtemp(wzor.data())) throw std::runtime_error("mkdtemp failed");
  sciezka_ = wzor;
  if (const char* p = std::getenv("DROGOWID_ROOT")) {
    poprzedni_ = p;
    mialPoprzedni_ = true;
  }
  setenv("DROGOWID_ROOT", sciezka_.c_str(), 1);
}

FolderTestowy::~FolderTestowy() {
  if (mialPoprzedni_)
    setenv("DROGOWID_ROOT", poprzedni_.c_str(), 1);
  else
    unsetenv("DROGOWID_ROOT");
  std::error_code ec;
  std::filesystem::remove_all(sciezka_, ec);
}

std::string CzytajPlik(const std::filesystem::path& sciezka) {
  std::ifstream in(sciezka, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + sciezka.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void ZapiszPlik(const std::filesystem::path& sciezka, const std::string& bajty) {
  std::ofstream out(sciezka, std::ios::binary | std::ios::trunc);
  out.write(bajty.data(), static_cast<std::streamsize>(bajty.size()));
  if (!out) throw std::runtime_error("cannot write " + sciezka.string());
}

::testing::AssertionResult RowneBajty(const std::string& a, const std::string& b) {
  if (a == b) return ::testing::AssertionSuccess();
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return ::testing::AssertionFailure()
         << "sizes " << a.size() << " and " << b.size() << ", first difference at " << i;
}

}  // namespace drogowid::test
