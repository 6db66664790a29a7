#pragma once
// Who a process is, in a form that survives it: host, boot, process id and the process's
// start time. A pid alone is reused after a restart or after enough processes; with the
// boot and the start time a record names one process only, so a mark left by a process
// that is gone can be told from the mark of one that runs.

#include <cstdint>
#include <optional>
#include <string>

namespace drogowid {

struct TozsamoscProcesu {
  std::string host;
  std::string boot;  // /proc/sys/kernel/random/boot_id
  long pid = 0;
  uint64_t start = 0;  // clock ticks after boot (/proc/<pid>/stat, field 22)

  // "host=...\nboot=...\npid=...\nstart=...\n"
  std::string Tekst() const;
  // From the lines of Tekst (others are skipped); nothing when a field is missing.
  static std::optional<TozsamoscProcesu> ZTekstu(const std::string& tekst);
};

TozsamoscProcesu TenProces();
// The start time of a running process, nothing when it does not run.
std::optional<uint64_t> StartProcesu(long pid);

enum class StanProcesu { Dziala, Zakonczony, Nieznany };
// Dziala or Zakonczony on this host; Nieznany for a process of another host.
StanProcesu SprawdzProces(const TozsamoscProcesu& t);

}  // namespace drogowid
