#!/usr/bin/env bash
# A person's session in the real program: three vertices, two paths typed into
# the length dialog, the spanning tree in lime, then refreshed back to black;
# the vertex numbers shown and taken away, and the tool bar's buttons by keys.
# usage: use_test.sh REBROVIK CLOSE_WINDOW
source "$(dirname "$0")/xvfb_lib.sh"
start_xvfb
start_app "$1"
window_origin

# New is down at start: place three vertices.
click 100 100
click 300 150
click 200 300
# Put: join 1-2 with 7 and 2-3 with 5.
click 100 16
click 100 100
click 300 150
answer_length 7
click 300 150
click 200 300
answer_length 5
# The tree button.
click 154 16
wait_pixel 200 125 "0,255,0" "path 1-2 in the tree"
wait_pixel 250 225 "0,255,0" "path 2-3 in the tree"
for c in "100 100" "300 150" "200 300"; do
  wait_pixel ${c% *} ${c#* } "166,202,240" "circle at $c"
done
# Refresh: the tree colouring goes.
click 208 16
wait_pixel 200 125 "0,0,0" "path 1-2 after refresh"
wait_pixel 250 225 "0,0,0" "path 2-3 after refresh"

# The vertex numbers by their key, and taken away again: the drawing area below
# the tool bar (whose clock ticks) comes back byte for byte.
key() {
  xdotool windowfocus --sync "$WID" key "$1"
  sleep 0.3
}
area() {
  screenshot "$WORK/area.png"
  convert "$WORK/area.png" -crop "${WW}x$((WH - 40))+${WX}+$((WY + 40))" +repage "rgb:$1"
}
area "$WORK/before.rgb"
key ctrl+shift+n
area "$WORK/numbered.rgb"
cmp -s "$WORK/before.rgb" "$WORK/numbered.rgb" && fail "Ctrl+Shift+N showed no numbers"
key ctrl+shift+n
area "$WORK/after.rgb"
cmp -s "$WORK/before.rgb" "$WORK/after.rgb" || fail "the picture changed once the numbers went"

# The tools by their keys: 3 deletes vertex 3, 1 places one, 4 joins 1 with
# the new one, 2 drags vertex 1; then Ctrl+B, F5 and Ctrl+Shift+Delete.
key 3
click 200 300
wait_pixel 200 300 "$(pixel "$WORK/last.png" $((WX + 500)) $((WY + 400)))" "vertex 3 deleted by key 3"
key 1
click 100 300
wait_pixel 100 300 "166,202,240" "a vertex placed after key 1"
key 4
click 100 100
click 100 300
answer_length 3
wait_pixel 100 200 "0,0,0" "a path put after key 4"
key 2
xdotool mousemove $((WX + 300)) $((WY + 150)) sleep 0.1 mousedown 1 sleep 0.1 \
  mousemove $((WX + 400)) $((WY + 200)) sleep 0.1 mousemove $((WX + 500)) $((WY + 250)) \
  sleep 0.1 mouseup 1
wait_pixel 500 250 "166,202,240" "vertex 2 dragged after key 2"
key ctrl+b
wait_pixel 100 200 "0,255,0" "the tree built by Ctrl+B"
key F5
wait_pixel 100 200 "0,0,0" "the tree's colour gone by F5"
key ctrl+shift+Delete
wait_pixel 100 300 "$(pixel "$WORK/last.png" $((WX + 600)) $((WY + 400)))" "the window cleared by Ctrl+Shift+Delete"

close_and_wait "$2"
echo "use test passed"
