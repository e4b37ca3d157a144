#!/usr/bin/env bash
# Builds the fuzz preset (clang, libFuzzer, AddressSanitizer + UBSan) and runs every fuzz target
# for a bounded time, starting from its seeds and the inputs of earlier findings.
#
# Inputs the run discovers stay in a temporary folder. An input that crashes, leaks, hangs or
# breaks a harness check is kept in build/fuzz/findings/ and fails the run: mend the fault, then
# move the input into fuzz/regressions/TARGET/, where the ordinary test suite replays it.
#
# Usage: scripts/fuzz.sh [SECONDS_PER_TARGET]   (default 60)
#   FUZZ_JOBS: targets run at once (default: the number of processors)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
jobs="${FUZZ_JOBS:-$(nproc)}"

scripts/build.sh fuzz
manifest=build/fuzz/fuzz/fuzz_targets.txt
findings=build/fuzz/findings
mkdir -p "$findings"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# run_target NAME PROGRAM DICTIONARY REGRESSIONS SEEDS...
run_target() {
  local name="$1" program="$2" dict="$3" regressions="$4"
  shift 4
  local args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
              -artifact_prefix="$findings/$name-")
  [ "$dict" = - ] || args+=(-dict="$dict")
  local folders=("$work/$name")
  mkdir -p "$work/$name"
  for folder in "$regressions" "$@"; do
    if [ -d "$folder" ]; then
      folders+=("$folder")
    fi
  done
  if "$program" "${args[@]}" "${folders[@]}" >"$work/$name.log" 2>&1; then
    echo 0 >"$work/$name.result"
  else
    echo $? >"$work/$name.result"
  fi
}

names=()
while read -r name program dict regressions seeds; do
  # shellcheck disable=SC2086  # the seed folders are a word list
  run_target "$name" "$program" "$dict" "$regressions" $seeds &
  names+=("$name")
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    wait -n || true
  done
done <"$manifest"
wait || true

failed=0
for name in "${names[@]}"; do
  log="$work/$name.log"
  executions="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
  coverage="$(grep -E '^#[0-9]+' "$log" | tail -n 1 | grep -oE 'cov: [0-9]+ ft: [0-9]+ corp: [0-9]+/[0-9]+[a-zA-Z]*' || true)"
  if [ "$(cat "$work/$name.result")" != 0 ] || [ -z "$executions" ]; then
    echo "=== fuzz $name: FINDING"
    tail -n 60 "$log"
    ls "$findings"/"$name"-* 2>/dev/null || true
    failed=1
  else
    echo "=== fuzz $name: ${executions} runs in ${seconds} s, ${coverage}"
  fi
done
exit "$failed"
