#!/usr/bin/env bash
# The tree's growth stepped through in the report on a real X server: Ctrl+I
# and three presses of Down show three picks in lime, the fourth step's
# candidates and its pick in their colours and the tree's circles filled;
# the report stands beside the window; Escape gives back the window's
# picture pixel for pixel. Kruskal's method chosen in the report shows its
# steps: the pieces of the forest in their colours, passed-over paths grey.
# REBROVIK_SHOTS, when set, names a folder to keep Kruskal's screenshots in.
# usage: tree_steps_test.sh REBROVIK CLOSE_WINDOW
source "$(dirname "$0")/xvfb_lib.sh"
start_xvfb 1280x1024

# Six vertices, ties at the first and the fourth step: the picks are 1-2,
# 2-5, 5-4, 2-3, 3-6.
printf '1 80 100\r\n2 280 80 1 4\r\n3 480 120 2 5\r\n4 120 300 1 4\r\n5 320 280 2 3 3 5 4 2\r\n6 520 320 3 2 5 7\r\n' >"$WORK/ties.rbv"
start_app_on "$1" "$WORK/ties.rbv"

# near FILE X Y HEX: a pixel within one of the client point has the colour.
near() {
  local block
  block="$(convert "$1" -crop 3x3+$((WX + $2 - 1))+$((WY + $3 - 1)) +repage txt:-)"
  grep -qi "#$4" <<<"$block"
}
# A point a third of the way along each path, in the paint order.
points=("220 102" "420 121" "120 240" "320 220" "394 236" "260 302" "520 260" "460 321")
centres=("95 115" "295 95" "495 135" "135 315" "335 295" "535 335")
# expect FILE POINTS COLOURS...: at each of the named list's points, its colour.
expect() {
  local file="$1" i=0
  local -n at="$2"
  shift 2
  for want in "$@"; do
    local p="${at[$i]}"
    near "$file" ${p% *} ${p#* } "$want" || fail "$((i + 1)) of $2 at $p is not #$want"
    i=$((i + 1))
  done
}
L=00FF00 B=000000 C=009E73 P=D55E00 T=F0E442 S=A6CAF0

click 154 16  # the tree
wait_pixel 220 102 "0,255,0" "path 1-2 in the tree"
sleep 0.3
screenshot "$WORK/tree.png"
expect "$WORK/tree.png" points $L $L $B $L $B $L $L $B

xdotool key ctrl+i
RID="$(wait_for_window 'Сведения о дереве')"
[ -n "$RID" ] || fail "the tree report did not open"
for _ in 1 2 3; do
  xdotool key Down
  sleep 0.2
done
sleep 0.3
screenshot "$WORK/step3.png"
# 1-2, 2-5, 5-4 taken; 2-3 and 5-3 tie at 5 and 2-3 is taken; 5-6 also compared.
expect "$WORK/step3.png" points $L $P $B $L $C $L $B $C
expect "$WORK/step3.png" centres $T $T $S $T $T $S

report="$(xwininfo -id "$RID")"
RX="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$report")"
RY="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$report")"
[ "$RX" -ge $((WX + WW)) ] || fail "the report at $RX,$RY lies over the window"

# Kruskal's method, chosen with the mouse: at the start every vertex is its
# own piece in its own colour; after three steps 3-6, 4-5 and 2-5 are taken,
# 1-2 is examined next, and the pieces are {1}, {2,4,5} and {3,6}.
xdotool mousemove $((RX + 135)) $((RY + 20))
sleep 0.1
xdotool click 1
sleep 0.4
screenshot "$WORK/kruskal0.png"
expect "$WORK/kruskal0.png" centres 0072B2 EEDD88 CC79A7 009E73 FFAABB AAAA00
for _ in 1 2 3; do
  xdotool key Down
  sleep 0.2
done
sleep 0.3
screenshot "$WORK/kruskal3.png"
expect "$WORK/kruskal3.png" points $P $B $B $L $B $L $L $B
expect "$WORK/kruskal3.png" centres 0072B2 EEDD88 CC79A7 EEDD88 EEDD88 CC79A7
xdotool key End
sleep 0.4
screenshot "$WORK/kruskal8.png"
# 1-4, 3-5 and 5-6 passed over, grey; one piece, and the tree is Prim's.
G=969696
expect "$WORK/kruskal8.png" points $L $L $G $L $G $L $L $G
expect "$WORK/kruskal8.png" centres 0072B2 0072B2 0072B2 0072B2 0072B2 0072B2
[ -z "${REBROVIK_SHOTS:-}" ] || cp "$WORK"/kruskal*.png "$REBROVIK_SHOTS"

xdotool key Escape
wait_gone 'Сведения о дереве'
# The pointer back on the tree button, which it lit when the tree was shot.
xdotool mousemove $((WX + 150)) $((WY + 16))
sleep 0.1
xdotool mousemove $((WX + 154)) $((WY + 16))
sleep 0.3
screenshot "$WORK/after.png"
# The whole window but the clock, which may have ticked.
crop() { convert "$1" -crop "$2" +repage "$3"; }
for part in "${WW}x$((WH - 34))+$WX+$((WY + 34))" "600x34+$WX+$WY"; do
  crop "$WORK/tree.png" "$part" "$WORK/a.png"
  crop "$WORK/after.png" "$part" "$WORK/b.png"
  differ="$(compare -metric AE "$WORK/a.png" "$WORK/b.png" null: 2>&1 || true)"
  [ "$differ" = 0 ] || fail "$differ pixels of $part differ from the tree before the report"
done

close_and_wait "$2"
echo "tree steps test passed"
