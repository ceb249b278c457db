#!/usr/bin/env bash
# Peak heap of the real program's window start under Xvfb, by heaptrack:
# started empty, and with the complete 99-vertex network named on the
# command line as GraphML and as a network file, each left to settle and
# closed by Ctrl+Q; then --convert of the GraphML file, for reference.
# Ratios are against the empty start.
# usage: import_heap.sh REBROVIK [SETTLE_SECONDS]
set -euo pipefail
source "$(dirname "$0")/../tests/app/xvfb_lib.sh"
app="$(realpath "$1")"
settle="${2:-2}"
command -v heaptrack >/dev/null || fail "heaptrack is not installed"
start_xvfb

python3 "$(dirname "$0")/complete_network.py" "$WORK/k99.rbv"
"$app" --convert "$WORK/k99.rbv" "$WORK/k99.graphml"

# The peak heap heaptrack_print reports, in bytes.
peak_of() {
  heaptrack_print -f "$1" 2>/dev/null | awk '
    /^peak heap memory consumption:/ {
      v = $5; u = v; sub(/[0-9.]+/, "", u); sub(/[A-Za-z]+$/, "", v)
      m = u == "K" ? 1e3 : u == "M" ? 1e6 : u == "G" ? 1e9 : 1
      printf "%d\n", v * m
    }'
}

# window_peak NAME [FILE]: the window's start on FILE, or empty.
window_peak() {
  env QT_QPA_PLATFORM=xcb heaptrack -o "$WORK/heap_$1" "$app" "${@:2}" >"$WORK/$1.log" 2>&1 &
  APP_PID=$!
  local wid
  wid="$(wait_for_window 'Ребровик')"
  [ -n "$wid" ] || fail "$1: no window"
  sleep "$settle"
  xdotool windowfocus --sync "$wid" key ctrl+q
  # heaptrack writes its data once the program has ended.
  for _ in $(seq 300); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$APP_PID" 2>/dev/null && fail "$1: the window did not close"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
  peak_of "$(ls "$WORK/heap_$1".*)"
}

empty="$(window_peak empty)"
graphml="$(window_peak graphml "$WORK/k99.graphml")"
rbv="$(window_peak rbv "$WORK/k99.rbv")"
heaptrack -o "$WORK/heap_convert" "$app" --convert "$WORK/k99.graphml" "$WORK/out.rbv" >/dev/null 2>&1
cmp -s "$WORK/k99.rbv" "$WORK/out.rbv" || fail "--convert did not give the network back"
convert="$(peak_of "$(ls "$WORK"/heap_convert.*)")"

echo "processor: $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')"
echo "k99.graphml: $(stat -c %s "$WORK/k99.graphml") bytes, k99.rbv: $(stat -c %s "$WORK/k99.rbv") bytes"
echo "| start | peak heap | against empty |"
echo "|---|---|---|"
row() { awk -v n="$1" -v p="$2" -v e="$empty" 'BEGIN {printf "| %-26s | %7.2f MB | %5.2f x |\n", n, p / 1e6, p / e}'; }
row "window, empty" "$empty"
row "window, k99.graphml" "$graphml"
row "window, k99.rbv" "$rbv"
row "--convert k99.graphml .rbv" "$convert"
