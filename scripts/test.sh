#!/usr/bin/env bash
# Builds (if needed) and runs the whole test suite: the optimised build, then the
# AddressSanitizer/UBSan build; then a short run of the upload drain bench (figures only).
# Extra arguments go to ctest (for example -LE slow).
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
bench=build/default/bench/upload_drain_bench
if [ -x "$bench" ]; then
  echo "=== upload drain bench (short run; figures only) ==="
  "$bench" --quick
fi
