#pragma once
// What the benchmarks share: a ratio's median with its spread over the paired runs, the
// machine's load when a run starts and ends (a busy machine shows as a wide spread and a
// high load), and the baseline of writing bytes with fsync.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace drogowid::bench {

inline double Mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// "2.41 (2.30–2.55)": the median of the paired runs, then their lowest and highest.
inline std::string MedianaZRozrzutem(const std::vector<double>& v, int miejsc = 2) {
  if (v.empty()) return "-";
  const auto [min, max] = std::minmax_element(v.begin(), v.end());
  char b[96];
  std::snprintf(b, sizeof b, "%.*f (%.*f–%.*f)", miejsc, Mediana(v), miejsc, *min, miejsc, *max);
  return b;
}

// The three load averages of /proc/loadavg.
inline std::string Obciazenie() {
  std::ifstream f("/proc/loadavg");
  std::string a, b, c;
  f >> a >> b >> c;
  return a + " " + b + " " + c;
}

// The number of paired runs: DROGOWID_BENCH_POWTORZENIA, at least 1 (default 5).
inline int Powtorzen() {
  const char* p = std::getenv("DROGOWID_BENCH_POWTORZENIA");
  return std::max(1, p ? std::atoi(p) : 5);
}

inline double Sekundy(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  const std::chrono::duration<double> czas = std::chrono::steady_clock::now() - start;
  return czas.count();
}

inline void ZapiszISynchronizuj(const std::filesystem::path& p, const std::string& bajty) {
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) std::abort();
  size_t zapisano = 0;
  while (zapisano < bajty.size()) {
    const ssize_t n = ::write(fd, bajty.data() + zapisano, bajty.size() - zapisano);
    if (n <= 0) std::abort();
    zapisano += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) std::abort();
  ::close(fd);
}

}  // namespace drogowid::bench
