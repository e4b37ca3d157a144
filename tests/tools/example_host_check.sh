#!/usr/bin/env bash
# Runs the example host against the fake device program, as the README shows, and fails when a
# connection or a configuration or transmit step does not succeed, or when no frame the fake
# device uploaded was received under its name in the example network.
# Usage: example_host_check.sh FAKE_DEVICE EXAMPLE_HOST LIBRARY
set -euo pipefail
fake_device="$1"
example_host="$2"
library="$3"

log="$(mktemp)"
"$fake_device" 60 >"$log" &
fake_pid=$!
trap 'kill "$fake_pid" 2>/dev/null || true; rm -f "$log"' EXIT

for _ in $(seq 200); do
  grep -q listening "$log" && break
  sleep 0.05
done
address="$(awk '/listening/ {print $5}' "$log")"
[ -n "$address" ] || { echo "the fake device did not start"; exit 1; }

output="$("$example_host" "$address" "$library")"
echo "$output"
# Receives may find nothing within their wait; every other step must return 0.
if echo "$output" | grep -v Receive | grep -q -- '-> [1-9]'; then
  echo "a step failed"
  exit 1
fi
if ! echo "$output" | grep -q 'received frame Heartbeat'; then
  echo "no frame was received by name"
  exit 1
fi
