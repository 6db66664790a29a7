#!/usr/bin/env bash
# Builds everything and runs every test: CTest (core and offscreen widget tests),
# then a short libFuzzer run over the data file reader.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

jobs=$(nproc)
scripts/format.sh --check
scripts/sprawdz_pietra.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDROGOWID_WERROR=ON
cmake --build build -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs" | tee build/ctest.log

# The fuzzers get their own clang build; each runs for a bounded time.
fuzz_seconds=${DROGOWID_FUZZ_SECONDS:-60}
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DDROGOWID_UI=OFF -DDROGOWID_TESTS=OFF -DDROGOWID_BENCH=OFF \
  -DDROGOWID_FUZZ=ON -DDROGOWID_SANITIZE=address,undefined,fuzzer-no-link
cmake --build build-fuzz -j "$jobs"
for f in build-fuzz/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  corpus="fuzz/corpus/${name#fuzz_}"
  mkdir -p "build-fuzz/corpus-$name"
  echo "Fuzzing $name for ${fuzz_seconds}s"
  "$f" -max_total_time="$fuzz_seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    "build-fuzz/corpus-$name" $( [ -d "$corpus" ] && echo "$corpus" )
done

# The Debian package: built from a clean tree and installed into a fresh chroot. Slow
# (a full release build and a chroot download), so only when asked.
if [ "${DROGOWID_TEST_PACKAGE:-0}" = 1 ]; then
  scripts/package.sh build-pakiet
  scripts/test_pakietu.sh "$(ls build-pakiet/drogowid_*.deb | tail -n 1)"
fi

# The test summary again, as the last line of the run.
grep -E 'tests passed, [0-9]+ tests failed' build/ctest.log | tail -n 1
