#!/usr/bin/env bash
# Runs a fuzz target for a while from its committed seeds, without adding to them, and reports how many
# inputs it ran. An input that fails is kept beside the build as crash-*, and shown here.
# Usage: run_fuzzer.sh FUZZER SEED_DIR SECONDS
set -uo pipefail
fuzzer=$1
seeds=$2
seconds=$3
found=$(mktemp -d) || exit 1
log=$(mktemp) || exit 1
trap 'rm -rf "$found" "$log"' EXIT

"$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
  -artifact_prefix="$(dirname "$fuzzer")/" "$found" "$seeds" >"$log" 2>&1
status=$?
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
echo "$(basename "$fuzzer"): ${runs:-no} runs in ${seconds} s, $(find "$found" -mindepth 1 -maxdepth 1 | wc -l) new inputs found"
if ((status != 0)); then
  grep -v '^#' "$log" | tail -n 40
  exit 1
fi
