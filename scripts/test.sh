#!/usr/bin/env bash
# The CI command: builds (if needed) and runs the whole test suite in the optimised build, the
# AddressSanitizer/UBSan build and the ThreadSanitizer build (there without the slow tests, which
# wait out real device time-outs), runs every fuzz target for a bounded time (scripts/fuzz.sh),
# then the benchmarks' short runs. Extra arguments go to ctest (for example -LE slow);
# FUZZ_SECONDS sets the time of each fuzz target (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="$(nproc)"
[ "$jobs" -ge 4 ] || jobs=4  # device tests mostly wait on the network, not the CPU

stage() {
  local name="$1" start="$SECONDS"
  shift
  echo "=== $name ==="
  "$@"
  echo "=== $name: $((SECONDS - start)) s ==="
}

for preset in default asan tsan; do
  stage "$preset build" scripts/build.sh "$preset"
  if [ "$preset" = tsan ]; then
    stage "$preset tests" ctest --preset "$preset" -j "$jobs" -LE slow "$@"
  else
    stage "$preset tests" ctest --preset "$preset" -j "$jobs" "$@"
  fi
done
stage "fuzz" scripts/fuzz.sh "${FUZZ_SECONDS:-60}"
# The timing programs' short runs: a few seconds, figures printed, never judged (a run fails only
# when what it times does not work).
stage "benchmarks, short runs" sh -c \
  'build/default/bench/database_open_bench --short && build/default/bench/upload_drain_bench --quick'
