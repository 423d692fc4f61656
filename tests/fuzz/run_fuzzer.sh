#!/usr/bin/env bash
# Runs the fuzz target for RUNS executions (-1: no limit) or SECONDS (0: no
# limit), whichever ends first, and fails on any finding. The test run counts
# executions, not seconds, so that a slow or busy machine searches as far.
#   run_fuzzer.sh FUZZER SEEDS WORKDIR RUNS SECONDS
set -euo pipefail
fuzzer=$1 seeds=$2 work=$3 runs=$4 seconds=$5
mkdir -p "$work/corpus" "$work/findings"
log="$work/fuzz.log"
"$fuzzer" -runs="$runs" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$work/findings/" \
  "$work/corpus" "$seeds" >"$log" 2>&1 || { tail -n 40 "$log"; exit 1; }
# libFuzzer ends with "Done N runs in S second(s)".
echo "fuzzer: $(sed -n 's/^Done \([0-9]* runs in [0-9]* second\).*/\1s/p' "$log" | tail -n 1), no finding"
