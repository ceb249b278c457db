#!/usr/bin/env bash
# From the button release that ends a vertex drag to the repainted picture on
# the screen: the real program under Xvfb, on the 99-vertex complete network
# (4,851 labelled paths) and on a two-vertex one, each with the labels on the
# clear brush (a length typed once) and on solid boxes (as opened). Four
# windows side by side, one per case, dragged in turn RUNS times each after one
# warm-up, so that load from elsewhere falls on all cases alike.
# usage: bench/move_frame.sh REBROVIK [RUNS]
# The helper is taken from the build's bench/ unless MOVE_FRAME names it.
source "$(dirname "$0")/../tests/app/xvfb_lib.sh"
export LC_ALL=C.UTF-8  # a decimal point, and window titles in Cyrillic
[ $# -ge 1 ] || fail "usage: $0 REBROVIK [RUNS]"
app="$1"
runs="${2:-41}"
helper="${MOVE_FRAME:-$(dirname "$app")/../bench/bench_move_frame}"
[ -x "$helper" ] || fail "no $helper: build bench/ with -DREBROVIK_BENCH=ON"

flags="$(grep -m1 '^flags' /proc/cpuinfo)"
simd=sse2
for level in avx avx2; do
  [[ " $flags " == *" $level "* ]] && simd="$level"
done
echo "processor: $(grep -m1 '^model name' /proc/cpuinfo | sed 's/.*: //'), $simd"

start_xvfb 1400x1000
# The complete network of the benchmarks, and vertices 1 and 2 of it
# alone; prints the length of path 1-2 and their centres. With this seed no
# other circle covers where vertex 1 is pressed.
python3 "$(dirname "$0")/complete_network.py" "$WORK/net99.rbv" "$WORK/net2.rbv" >"$WORK/layout"
read -r length x1 y1 x2 y2 <"$WORK/layout"

pids=()
stop_apps() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap 'stop_apps; cleanup' EXIT

# open_at FILE X Y: the program on FILE, its window moved to X, Y; sets WID
# and the window's origin.
open_at() {
  QT_QPA_PLATFORM=xcb "$app" "$1" >"$WORK/app.log" 2>&1 &
  pids+=($!)
  WID=""
  for _ in $(seq 100); do
    WID="$(xdotool search --all --onlyvisible --pid "${pids[-1]}" --name '^Ребровик$' 2>/dev/null | head -n1 || true)"
    [ -n "$WID" ] && break
    sleep 0.1
  done
  [ -n "$WID" ] || fail "no window named Ребровик appeared for $1"
  xdotool windowmove "$WID" "$2" "$3"
  for _ in $(seq 50); do
    window_origin
    [ "$WX,$WY" = "$2,$3" ] && return 0
    sleep 0.1
  done
  fail "the window stayed at $WX,$WY, not $2,$3"
}

key() { xdotool windowfocus --sync "$WID" key "$1"; }

# The length of path 1-2 typed again as it is: the network stays the same and
# the labels go onto the clear brush.
type_length_once() {
  key 4
  click "$x1" "$y1"
  click "$x2" "$y2"
  answer_length "$length"
}

cases=("complete clear" "two-vertex clear" "complete solid" "two-vertex solid")
targets=()
for i in 0 1 2 3; do
  read -r network labels <<<"${cases[i]}"
  file="$WORK/net2.rbv"
  [ "$network" = complete ] && file="$WORK/net99.rbv"
  column=$((i % 2)) row=$((i / 2))
  open_at "$file" $((column * 700)) $((row * 500))
  wait_pixel "$x1" "$y1" "166,202,240" "vertex 1 of $file"
  [ "$labels" = clear ] && type_length_once
  key 2
  targets+=("$WID:$x1:$y1")
done
sleep 0.5

# The helper gives up on a wait of its own after 10 s; this bounds a call into X that blocks.
timeout $(((runs + 1) * 4 * 40)) "$helper" $((runs + 1)) 6 "${targets[@]}" >"$WORK/drags" ||
  fail "the drags did not finish"

# stats INDEX COLUMN: "median q1 q3" in ms of that case's drags, warm-up left out.
stats() {
  awk -v i="$1" -v c="$2" '$1 == i && seen[i]++ {print $c / 1000}' "$WORK/drags" | sort -g |
    awk '{v[NR] = $1}
      function q(p,  h, l) { h = (NR - 1) * p + 1; l = int(h); return v[l] + (h - l) * (v[l + 1] - v[l]) }
      END {printf "%.2f %.2f %.2f\n", q(0.5), q(0.25), q(0.75)}'
}

echo "release to the repainted picture under Xvfb, $runs interleaved drags of vertex 1 by 6 px each way"
echo "| network | labels | median ms | quartiles ms | first change, median ms | one read, median ms |"
echo "|---|---|---|---|---|---|"
declare -A median
for i in 0 1 2 3; do
  read -r network labels <<<"${cases[i]}"
  read -r m q1 q3 < <(stats "$i" 2)
  read -r first _ _ < <(stats "$i" 3)
  read -r read_ms _ _ < <(stats "$i" 4)
  median[$network.$labels]="$m"
  echo "| $network ($([ "$network" = complete ] && echo "99 vertices, 4,851 paths" || echo "2 vertices, 1 path")) | $labels | $m | $q1 – $q3 | $first | $read_ms |"
done
for labels in clear solid; do
  awk -v a="${median[complete.$labels]}" -v b="${median[two-vertex.$labels]}" -v l="$labels" \
    'BEGIN {printf "complete / two-vertex, %s labels: %.1f\n", l, a / b}'
done
