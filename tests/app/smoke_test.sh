#!/usr/bin/env bash
# The real program starts on X, shows its window and tool bar, and exits 0 on a close request.
# usage: smoke_test.sh REBROVIK CLOSE_WINDOW
source "$(dirname "$0")/xvfb_lib.sh"
start_xvfb
start_app "$1"

[ "$(xdotool getwindowname "$WID")" = "Ребровик" ] || fail "caption is '$(xdotool getwindowname "$WID")'"
window_origin
[ "$WW" = 679 ] && [ "$WH" = 462 ] || fail "client area is ${WW}x${WH}"
[ "$WX" = 202 ] && [ "$WY" = 131 ] || fail "window at $WX,$WY"

# The tool bar shows pictures: the New button's middle is not plain window
# colour, while the drawing area below is. Polled, since the first paint may lag.
distinct=0
for _ in $(seq 25); do
  screenshot "$WORK/shot.png"
  background="$(pixel "$WORK/shot.png" $((WX + 400)) $((WY + 300)))"
  distinct=0
  for dx in 8 10 12 14 16 18 20; do
    for dy in 10 14 18 22; do
      [ "$(pixel "$WORK/shot.png" $((WX + dx)) $((WY + dy)))" != "$background" ] && distinct=$((distinct + 1))
    done
  done
  [ "$distinct" -ge 5 ] && break
  sleep 0.2
done
[ "$distinct" -ge 5 ] || fail "the tool bar's first button shows no picture"
echo "drawing area $background, $distinct picture pixels on the first button"

close_and_wait "$2"
echo "smoke test passed"
