#!/usr/bin/env bash
# Runs the fuzz target for SECONDS and fails on any finding, or when it made
# fewer than MIN_RUNS executions (then it did not really search).
#   run_fuzzer.sh FUZZER SEEDS WORKDIR SECONDS MIN_RUNS
set -euo pipefail
fuzzer=$1 seeds=$2 work=$3 seconds=$4 min_runs=$5
mkdir -p "$work/corpus" "$work/findings"
log="$work/fuzz.log"
"$fuzzer" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/findings/" \
  "$work/corpus" "$seeds" >"$log" 2>&1 || { tail -n 40 "$log"; exit 1; }
runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
echo "fuzzer: ${runs:-0} executions in ${seconds} s, no finding"
[ "${runs:-0}" -ge "$min_runs" ] || { echo "fuzzer: fewer than $min_runs executions"; exit 1; }
