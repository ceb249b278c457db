#!/usr/bin/env bash
# A person's session in the real program: three vertices, two paths typed into
# the length dialog, the spanning tree in lime, then refreshed back to black.
# usage: use_test.sh REBROVIK CLOSE_WINDOW
source "$(dirname "$0")/xvfb_lib.sh"
start_xvfb
start_app "$1"
window_origin

expect_pixel() {  # file x y colour what
  local got
  got="$(pixel "$1" $((WX + $2)) $((WY + $3)))"
  [ "$got" = "$4" ] || fail "$5: pixel at $2,$3 is $got, not $4"
}

type_length() {
  [ -n "$(wait_for_window 'Ввод')" ] || fail "the length dialog did not show"
  xdotool type --delay 50 "$1"
  xdotool key Return
  sleep 0.3
}

# New is down at start: place three vertices.
click 100 100
click 300 150
click 200 300
# Put: join 1-2 with 7 and 2-3 with 5.
click 100 16
click 100 100
click 300 150
type_length 7
click 300 150
click 200 300
type_length 5
# The tree button.
click 154 16
sleep 0.3
screenshot "$WORK/tree.png"
lime="0,255,0"
sky="166,202,240"
expect_pixel "$WORK/tree.png" 200 125 "$lime" "path 1-2 in the tree"
expect_pixel "$WORK/tree.png" 250 225 "$lime" "path 2-3 in the tree"
for c in "100 100" "300 150" "200 300"; do
  expect_pixel "$WORK/tree.png" ${c% *} ${c#* } "$sky" "circle at $c"
done
# Refresh: the tree colouring goes.
click 208 16
sleep 0.3
screenshot "$WORK/refreshed.png"
expect_pixel "$WORK/refreshed.png" 200 125 "0,0,0" "path 1-2 after refresh"
expect_pixel "$WORK/refreshed.png" 250 225 "0,0,0" "path 2-3 after refresh"
[ -n "${SHOT:-}" ] && cp "$WORK/tree.png" "$SHOT"

close_and_wait "$2"
echo "use test passed"
