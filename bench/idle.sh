#!/usr/bin/env bash
# Idle cost of the real program under Xvfb against the 1 ms-timer reference,
# measured one after the other in the same X server: wake-ups per second
# (event-loop waits that timed out, by strace), context switches of the
# main thread and CPU time over SECONDS seconds.
# usage: bench/idle.sh REBROVIK IDLE_REFERENCE [SECONDS]
source "$(dirname "$0")/../tests/app/xvfb_lib.sh"
seconds="${3:-10}"
start_xvfb

measure() {  # name binary window-name
  env QT_QPA_PLATFORM=xcb "$2" >"$WORK/$1.log" 2>&1 &
  local pid=$!
  [ -n "$(wait_for_window "$3")" ] || fail "$1 showed no window"
  sleep 1
  local tick cs0 cs1 cpu0 cpu1
  tick="$(getconf CLK_TCK)"
  cs0=$(awk '/ctxt_switches/ {s += $2} END {print s}' "/proc/$pid/status")
  cpu0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$seconds"
  cs1=$(awk '/ctxt_switches/ {s += $2} END {print s}' "/proc/$pid/status")
  cpu1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  # Timer wake-ups: waits of the event loop that ended by running out, counted
  # afterwards so that tracing does not weigh on the CPU figure.
  local timeouts
  timeouts=$(timeout "$seconds" strace -p "$pid" -e trace=poll,ppoll 2>&1 | grep -c 'Timeout' || true)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v n="$1" -v cs=$((cs1 - cs0)) -v cpu=$((cpu1 - cpu0)) -v t="$tick" -v s="$seconds" \
    -v w="$timeouts" 'BEGIN {printf "| %-22s | %12.1f | %12.1f | %10.1f | %9.3f %% |\n", n, w / s, cs / s,
      cpu * 1000 / t, 100 * cpu / t / s}'
}

echo "idle for ${seconds} s under Xvfb"
echo "| program                | timer wake-ups / s | context switches / s | CPU ms | CPU share |"
echo "|---|---|---|---|---|"
measure rebrovik "$1" 'Ребровик'
measure "1 ms timer reference" "$2" 'reference'
