#!/usr/bin/env bash
# Builds (if needed) and runs the whole test suite: the optimised build, then the
# AddressSanitizer/UBSan build; then the benchmarks' short runs. Extra arguments go to ctest (for
# example -LE slow).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
[ "$jobs" -ge 4 ] || jobs=4  # device tests mostly wait on the network, not the CPU
for preset in default asan; do
  echo "=== $preset build ==="
  scripts/build.sh "$preset"
  echo "=== $preset tests ==="
  ctest --preset "$preset" -j "$jobs" "$@"
done
# The timing programs' short runs: a few seconds, figures printed, never judged (a run fails only
# when what it times does not work).
echo "=== benchmarks, short runs ==="
build/default/bench/database_open_bench --short
build/default/bench/upload_drain_bench --quick
