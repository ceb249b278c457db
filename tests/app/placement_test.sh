#!/usr/bin/env bash
# The window stays on the screen: at scale 1.5 on a 1024 x 768 screen the
# whole window is on it and the far corner of the drawing area takes a click;
# on a 1280 x 1024 screen it stands at its designed place, and Ctrl+Q ends
# the program.
# usage: placement_test.sh REBROVIK CLOSE_WINDOW
source "$(dirname "$0")/xvfb_lib.sh"

# --- 1024 x 768 at scale 1.5
start_xvfb 1024x768
start_app "$1" QT_SCALE_FACTOR=1.5
window_origin
echo "at scale 1.5: ${WW}x${WH} at $WX,$WY"
[ "$WW" -ge 1018 ] && [ "$WH" -ge 693 ] || fail "the window is only ${WW}x${WH}"
[ "$WX" -ge 0 ] && [ "$WY" -ge 0 ] && [ $((WX + WW)) -le 1024 ] && [ $((WY + WH)) -le 768 ] ||
  fail "the window ${WW}x${WH} at $WX,$WY reaches past the 1024x768 screen"
# New is down: a vertex at the drawing area's far corner, 8 logical pixels in.
x=$(((679 - 8) * 3 / 2))
y=$(((462 - 8) * 3 / 2))
click "$x" "$y"
wait_pixel "$x" "$y" "166,202,240" "a vertex placed in the far corner"
close_and_wait "$2"
kill "$XVFB_PID" 2>/dev/null || true
XVFB_PID=""

# --- 1280 x 1024 at scale 1
start_xvfb 1280x1024
start_app "$1"
window_origin
[ "$WX" = 202 ] && [ "$WY" = 131 ] || fail "window at $WX,$WY, not at its designed 202,131"
[ "$WW" = 679 ] && [ "$WH" = 462 ] || fail "client area is ${WW}x${WH}"
# The keyboard focus, as a window manager gives it on a click.
xdotool windowfocus --sync "$WID"
sleep 0.2
xdotool key ctrl+q
ends_cleanly "Ctrl+Q"
echo "placement test passed"
