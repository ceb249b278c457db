#!/usr/bin/env bash
# At scale 2 the window keeps logical coordinates, draws natively at twice the
# pixels (lines, circles, tool-bar pictures), and a file saved there loads at
# the same places at scale 1.
# usage: hidpi_test.sh REBROVIK CLOSE_WINDOW
source "$(dirname "$0")/xvfb_lib.sh"
start_xvfb 1600x1200
net="$WORK/hidpi.rbv"

# --- scale 1: the tool bar as reference
start_app "$1"
window_origin
screenshot "$WORK/one.png"
convert "$WORK/one.png" -crop 28x28+$((WX + 2))+$((WY + 2)) +repage -filter point -resize 200% \
  "$WORK/new-upscaled.png"
close_and_wait "$2"

# --- scale 2: build and save a network
start_app "$1" QT_SCALE_FACTOR=2
window_origin
[ "$WW" = 1358 ] && [ "$WH" = 924 ] || fail "window at scale 2 is ${WW}x${WH}, not 1358x924"
s=2
click $((100 * s)) $((100 * s))
click $((300 * s)) $((150 * s))
click $((100 * s)) $((16 * s))  # Put
click $((100 * s)) $((100 * s))
click $((300 * s)) $((150 * s))
answer_length 7
wait_pixel $((200 * s)) $((125 * s)) "0,0,0" "the path at scale 2"
cp "$WORK/last.png" "$WORK/two.png"

# A 2-pixel line is 4 device pixels of solid black with clean edges: not upscaled.
column=$((WX + 200 * s))
mid=$((WY + 125 * s))
black=0
for dy in $(seq -4 4); do
  [ "$(pixel "$WORK/two.png" "$column" $((mid + dy)))" = "0,0,0" ] && black=$((black + 1))
done
[ "$black" -ge 3 ] && [ "$black" -le 5 ] || fail "the line is $black device pixels thick at scale 2"
[ "$(pixel "$WORK/two.png" $((WX + 100 * s)) $((WY + 100 * s)))" = "166,202,240" ] ||
  fail "the circle is not sky blue at scale 2"
# The circle's outline is drawn at device resolution: its black ring is thin.
ring=0
for dx in $(seq 0 20); do
  [ "$(pixel "$WORK/two.png" $((WX + 100 * s - 30 + dx)) $((WY + 100 * s)))" = "0,0,0" ] && ring=$((ring + 1))
done
[ "$ring" -ge 2 ] && [ "$ring" -le 5 ] || fail "circle outline is $ring device pixels wide at scale 2"
# The New button's picture is drawn at scale 2, not enlarged from scale 1.
convert "$WORK/two.png" -crop 56x56+$((WX + 4))+$((WY + 4)) +repage "$WORK/new-two.png"
diff_pixels="$(compare -metric AE "$WORK/new-two.png" "$WORK/new-upscaled.png" null: 2>&1 || true)"
echo "tool-bar picture: $diff_pixels of 3136 pixels differ from the enlarged scale-1 picture"
[ "${diff_pixels%% *}" -gt 100 ] 2>/dev/null || fail "tool-bar picture looks enlarged"

click $((262 * s)) $((16 * s))  # Save
answer_file_dialog "Сохранить как" "$net"
[ -f "$net" ] || fail "nothing was saved at scale 2"
expected=$'1 85 85\r\n2 285 135 1 7\r'
[ "$(cat "$net")" = "$expected" ] || fail "the file saved at scale 2 holds: $(od -c "$net" | head)"
close_and_wait "$2"

# --- scale 1: load it back
start_app "$1"
window_origin
click 290 16  # Load
answer_file_dialog "Открыть" "$net"
wait_pixel 100 100 "166,202,240" "vertex 1 at its place"
wait_pixel 300 150 "166,202,240" "vertex 2 at its place"
wait_pixel 200 125 "0,0,0" "the loaded path"
close_and_wait "$2"
echo "HiDPI test passed"
