#!/usr/bin/env bash
# A fuzz run of bounded length from the seed corpus; prints the coverage and
# executions it reached, and fails when the coverage stays below the least a
# search that sees the code reaches.
# usage: bounded_run.sh FUZZER SECONDS MIN_COVERAGE CORPUS...
set -euo pipefail
fuzzer="$1" seconds="$2" least="$3"
shift 3
# A folder of its own, so that targets run side by side keep their finds apart.
work="work-$(basename "$fuzzer")"
mkdir -p "$work"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
ASAN_OPTIONS=detect_leaks=1 "$fuzzer" -max_total_time="$seconds" -timeout=10 \
  -print_final_stats=1 "$work" "$@" >"$log" 2>&1 || status=$?
grep -E 'DONE|stat::' "$log" || true
[ "$status" -eq 0 ] || { tail -n 60 "$log"; echo "the fuzzer failed with $status"; exit 1; }
coverage="$(grep -Eo 'cov: [0-9]+' "$log" | tail -n1 | grep -Eo '[0-9]+')"
runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
echo "coverage: ${coverage:-none} points, ${runs:-?} executions in ${seconds} s"
[ -n "$coverage" ] && [ "$coverage" -ge "$least" ] ||
  { echo "coverage below $least: the search does not see the code"; exit 1; }
