#!/usr/bin/env bash
# The network table on a real X server: Ctrl+T opens «Таблица сети» beside
# the window, holding the loaded network's vertices and paths; a length typed
# there by keyboard alone is in the next save, and Ctrl+Z in the table takes
# it back.
# usage: network_table_test.sh REBROVIK CLOSE_WINDOW
source "$(dirname "$0")/xvfb_lib.sh"
start_xvfb 1280x1024
app="$1"
closer="$2"

printf '1 85 85\r\n2 285 135 1 7\r\n3 185 285 2 5\r\n' >"$WORK/net.rbv"
start_app_on "$app" "$WORK/net.rbv"
wait_pixel 100 100 "166,202,240" "vertex 1 of net.rbv"

xdotool windowfocus --sync "$WID"
xdotool key ctrl+t
table="$(wait_for_window 'Таблица сети')"
[ -n "$table" ] || fail "Ctrl+T opened no window named Таблица сети"
info="$(xwininfo -id "$table")"
tx="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")"
ty="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
tw="$(sed -n 's/.*Width: *//p' <<<"$info")"
th="$(sed -n 's/.*Height: *//p' <<<"$info")"
# Beside: to the right, left, below or above, covering none of the window.
[ "$tx" -ge $((WX + WW)) ] || [ $((tx + tw)) -le "$WX" ] || [ "$ty" -ge $((WY + WH)) ] ||
  [ $((ty + th)) -le "$WY" ] || fail "the table at $tx,$ty ${tw}x$th covers the window"
sleep 0.5
screenshot "$WORK/table.png"
[ -n "${SCREENSHOTS:-}" ] && cp "$WORK/table.png" "$SCREENSHOTS/network_table.png"

# Tab to the paths, down to 2–3, right to its length, type, Enter.
xdotool windowfocus --sync "$table"
sleep 0.3
xdotool key Tab Down Right Right
sleep 0.2
xdotool type --delay 50 42
xdotool key Return
sleep 0.5
save_as "$WORK/edited.rbv"
grep -q '^3 185 285 2 42'$'\r''$' "$WORK/edited.rbv" ||
  fail "the length typed in the table is not in the save: $(od -c "$WORK/edited.rbv")"
echo "a length typed in the table is in the next save"

xdotool windowfocus --sync "$table"
sleep 0.3
xdotool key ctrl+z
sleep 0.5
save_as "$WORK/undone.rbv"
cmp -s "$WORK/net.rbv" "$WORK/undone.rbv" ||
  fail "Ctrl+Z in the table did not take the length back: $(od -c "$WORK/undone.rbv")"
echo "Ctrl+Z in the table takes it back"
close_and_wait "$closer"
echo "network table test passed"
