#!/usr/bin/env bash
# A person's session in the real program: three vertices, two paths typed into
# the length dialog, the spanning tree in lime, then refreshed back to black.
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

close_and_wait "$2"
echo "use test passed"
