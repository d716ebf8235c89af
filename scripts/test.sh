#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the unit and GUI tests (GUI tests under
# a private Xvfb server), the interface guard, the consumer check against an installed prefix,
# the Debian packages (built, unpacked and checked), the unit tests again under
# AddressSanitizer/UBSan, and each fuzz target for a bounded time.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$(pwd)
"$top/scripts/deps.sh"
jobs=$(nproc)
fuzz_seconds=${SV_FUZZ_SECONDS:-60}
fuzz_runs=${SV_FUZZ_RUNS:-20000}

source "$top/scripts/xvfb.sh"
start_xvfb

echo "== build (RelWithDebInfo)"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSV_BENCH=ON -DCMAKE_INSTALL_PREFIX=/usr >/dev/null
cmake --build build -j"$jobs"
echo "== tests"
(cd build && ctest --output-on-failure -j"$jobs" --timeout 600)

echo "== interface guard (the C interface against abi/libsolidview.so.0.abi)"
"$top/scripts/check-abi.sh" build
echo "== consumer host built against an installed prefix (pkg-config and find_package)"
"$top/tests/consumer/ConsumerCheck.sh" build
echo "== Debian packages"
"$top/tests/packaging/PackageCheck.sh" build build/packages

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DSV_SANITIZE=ON -DSV_BENCH=OFF >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  LSAN_OPTIONS=suppressions="$top/tests/lsan.supp":print_suppressions=0 \
  ctest --output-on-failure -j"$jobs" -L sanitize --timeout 900)

echo "== fuzz targets (${fuzz_runs} runs, at most ${fuzz_seconds}s each)"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSV_FUZZ=ON \
  -DSV_TESTS=OFF -DSV_BENCH=OFF >/dev/null
fuzz_targets=$(cmake --build build-fuzz --target help | grep -o 'fuzz_[A-Za-z0-9_]*' | sort -u)
if [ -n "$fuzz_targets" ]; then
  cmake --build build-fuzz -j"$jobs" --target $fuzz_targets
fi
for f in $(find build-fuzz/tests -type f -name "fuzz_*" -perm -u+x | sort); do
  name=$(basename "$f")
  corpus=$(find "$top/tests" -type d -path "*/corpus/${name#fuzz_}" | head -n 1)
  work=$(mktemp -d)
  [ -n "$corpus" ] && cp -r "$corpus"/. "$work"/
  echo "-- $name"
  # A fixed seed and run count keep the run repeatable; the time bound keeps it short on a slow
  # machine. The seed corpus (with every input that once crashed) always runs first.
  "$f" -seed=1 -runs="$fuzz_runs" -max_total_time="$fuzz_seconds" -rss_limit_mb=2048 -timeout=10 \
    "$work" 2>&1 | tail -n 3
  rm -rf "$work"
done
echo "== all tests passed"
