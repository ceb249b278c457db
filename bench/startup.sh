#!/usr/bin/env bash
# Start-up cost of the real program beside a minimal Qt Widgets window (one
# plain 679 x 462 QWidget), both started in turn in the same Xvfb, RUNS times
# each, interleaved, after one warm-up of each: resident memory (VmRSS) one
# second after the first painted frame, when the program is idle, and the
# time from exec to that frame. The frame's time comes from first_frame_shim,
# preloaded into both programs, which changes neither.
# usage: bench/startup.sh REBROVIK MINIMAL_WINDOW [RUNS]
# The shim is taken from beside MINIMAL_WINDOW unless FIRST_FRAME_SHIM names it.
source "$(dirname "$0")/../tests/app/xvfb_lib.sh"
export LC_ALL=C  # EPOCHREALTIME with a decimal point
[ $# -ge 2 ] || fail "usage: $0 REBROVIK MINIMAL_WINDOW [RUNS]"
runs="${3:-15}"
shim="$(realpath "${FIRST_FRAME_SHIM:-$(dirname "$2")/first_frame_shim.so}")"
[ -f "$shim" ] || fail "no $shim: build bench/ with -DREBROVIK_BENCH=ON"
start_xvfb
export XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# one_run NAME BINARY: prints "VmRSS-KiB microseconds-to-first-frame".
one_run() {
  local frame="$WORK/frame" exec_time="$WORK/exec"
  rm -f "$frame" "$exec_time"
  (
    export QT_QPA_PLATFORM=xcb LD_PRELOAD="$shim" REBROVIK_FIRST_FRAME_FILE="$frame"
    printf '%s\n' "${EPOCHREALTIME/./}" >"$exec_time"
    exec "$2"
  ) >"$WORK/$1.log" 2>&1 &
  APP_PID=$!
  local waited=0
  until [ -s "$frame" ]; do
    kill -0 "$APP_PID" 2>/dev/null || fail "$1 exited before its first frame: $(cat "$WORK/$1.log")"
    [ "$waited" -lt 1000 ] || fail "$1 put no frame on the screen within 10 s (no MIT-SHM?)"
    sleep 0.01
    waited=$((waited + 1))
  done
  sleep 1
  local rss
  rss="$(awk '/^VmRSS:/ {print $2}' "/proc/$APP_PID/status")"
  kill "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
  echo "$rss $(($(cat "$frame") - $(cat "$exec_time")))"
}

median() { sort -n | awk '{v[NR] = $1} END {print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

one_run rebrovik "$1" >/dev/null
one_run minimal "$2" >/dev/null
: >"$WORK/rebrovik.runs"
: >"$WORK/minimal.runs"
for _ in $(seq "$runs"); do
  one_run rebrovik "$1" >>"$WORK/rebrovik.runs"
  one_run minimal "$2" >>"$WORK/minimal.runs"
done

rss_ours="$(cut -d' ' -f1 "$WORK/rebrovik.runs" | median)"
rss_ref="$(cut -d' ' -f1 "$WORK/minimal.runs" | median)"
frame_ours="$(cut -d' ' -f2 "$WORK/rebrovik.runs" | median)"
frame_ref="$(cut -d' ' -f2 "$WORK/minimal.runs" | median)"
echo "start-up under Xvfb, medians of $runs interleaved runs"
echo "| figure | Ребровик | minimal window | ratio |"
echo "|---|---|---|---|"
awk -v a="$rss_ours" -v b="$rss_ref" \
  'BEGIN {printf "| resident memory 1 s after the first frame | %.1f MiB | %.1f MiB | %.2f |\n", a / 1024, b / 1024, a / b}'
awk -v a="$frame_ours" -v b="$frame_ref" \
  'BEGIN {printf "| exec to the first painted frame | %.1f ms | %.1f ms | %.2f |\n", a / 1000, b / 1000, a / b}'
