#pragma once
// Test surroundings: a clock the test sets, and a fresh folder that DROGOWID_ROOT
// points to for the lifetime of the object, so nothing touches the real user's files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "base/Daty.h"

namespace drogowid::test {

class ZegarTestowy final : public Zegar {
 public:
  explicit ZegarTestowy(double teraz);
  ~ZegarTestowy() override;
  ZegarTestowy(const ZegarTestowy&) = delete;
  ZegarTestowy& operator=(const ZegarTestowy&) = delete;
  double Teraz() const override { return teraz_; }
  void Ustaw(double teraz) { teraz_ = teraz; }

 private:
  double teraz_;
};

class FolderTestowy {
 public:
  FolderTestowy();  // also sets DROGOWID_ROOT to the folder
  ~FolderTestowy();
  FolderTestowy(const FolderTestowy&) = delete;
  FolderTestowy& operator=(const FolderTestowy&) = delete;
  const std::filesystem::path& Sciezka() const { return sciezka_; }
  std::filesystem::path operator/(const std::string& nazwa) const { return sciezka_ / nazwa; }

 private:
  std::filesystem::path sciezka_;
  std::string poprzedni_;
  bool mialPoprzedni_ = false;
};

// Reads and writes whole files as bytes.
std::string CzytajPlik(const std::filesystem::path& sciezka);
void ZapiszPlik(const std::filesystem::path& sciezka, const std::string& bajty);

// Compares byte strings without printing megabytes: the first difference only.
::testing::AssertionResult RowneBajty(const std::string& a, const std::string& b);

}  // namespace drogowid::test
