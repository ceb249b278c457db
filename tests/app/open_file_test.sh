#!/usr/bin/env bash
# `rebrovik FILE` starts with the network drawn; a file that cannot be read
# shows the error box over the window first, then leaves the window empty and
# in use.
# usage: open_file_test.sh REBROVIK CLOSE_WINDOW
source "$(dirname "$0")/xvfb_lib.sh"
start_xvfb
app="$1"
closer="$2"

# start_with FILE: the program with a file argument.
start_with() {
  env QT_QPA_PLATFORM=xcb "$app" "$1" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
}

# titled COUNT: prints the ids of the visible windows captioned Ребровик once
# there are COUNT of them, waiting up to 10 s; prints what there is otherwise.
titled() {
  local ids=""
  for _ in $(seq 100); do
    ids="$(xdotool search --onlyvisible --name '^Ребровик$' 2>/dev/null || true)"
    [ "$(wc -w <<<"$ids")" -eq "$1" ] && break
    sleep 0.1
  done
  echo "${ids//$'\n'/ }"
}

width_of() { xwininfo -id "$1" | sed -n 's/.*Width: *//p'; }

# --- a good file: its vertices and path are drawn from the start
printf '1 85 85\r\n2 285 135 1 7\r\n' >"$WORK/net.rbv"
start_with "$WORK/net.rbv"
WID="$(wait_for_window 'Ребровик')"
[ -n "$WID" ] || fail "no window named Ребровик appeared"
window_origin
[ "$WW" = 679 ] && [ "$WH" = 462 ] || fail "the window is ${WW}x${WH}"
wait_pixel 200 125 "0,0,0" "the path 1-2 of the file"
wait_pixel 100 100 "166,202,240" "vertex 1 of the file"
wait_pixel 300 150 "166,202,240" "vertex 2 of the file"
[ "$(wc -w <<<"$(titled 1)")" -eq 1 ] || fail "a good file showed a second window"
close_and_wait "$closer"

# --- a missing file: the error box over the window, then the empty window
start_with "$WORK/missing.rbv"
read -r -a ids <<<"$(titled 2)"
[ "${#ids[@]}" -eq 2 ] || fail "expected the window and the error box, found ${#ids[@]} windows"
main="${ids[0]}" box="${ids[1]}"
[ "$(width_of "$main")" = 679 ] || main="${ids[1]}" box="${ids[0]}"
[ "$(width_of "$main")" = 679 ] || fail "neither window is the main window"
owner="$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')"
[ -n "$owner" ] && [ $((owner)) -eq $((main)) ] || fail "the error box belongs to '$owner', not the window"
xprop -id "$box" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DIALOG || fail "the error box is no dialog"
# The box's words are not visible to X; its critical icon is: red pixels.
WID="$box"
window_origin
screenshot "$WORK/box.png"
red="$(convert "$WORK/box.png" -crop "${WW}x${WH}+${WX}+${WY}" +repage -fx 'r>0.7 && g<0.35 && b<0.35' \
  -format '%[fx:int(mean*w*h)]' info:)"
[ "$red" -ge 30 ] || fail "the box shows no error icon ($red red pixels)"
echo "error box ${WW}x${WH} over the window, $red red icon pixels"

xdotool windowfocus --sync "$box"
xdotool key Return
for _ in $(seq 100); do
  xwininfo -id "$box" 2>/dev/null | grep -q IsViewable || break
  sleep 0.1
done
xwininfo -id "$box" 2>/dev/null | grep -q IsViewable && fail "the error box stayed open after Return"

WID="$main"
window_origin
screenshot "$WORK/empty.png"
background="$(pixel "$WORK/empty.png" $((WX + 400)) $((WY + 300)))"
for p in "200 125" "100 100" "300 150"; do
  [ "$(pixel "$WORK/empty.png" $((WX + ${p% *})) $((WY + ${p#* })))" = "$background" ] ||
    fail "the window is not empty at $p"
done
click 300 300  # New is down: the window takes a vertex
wait_pixel 300 300 "166,202,240" "a vertex placed after the error"
close_and_wait "$closer"

# --- a name relative to the folder the program started in: Save offers that
# file in its own folder, and Да rewrites it there, not in the current folder
mkdir -p "$WORK/sub"
printf '1 85 85\r\n2 285 135 1 7\r\n' >"$WORK/sub/x.rbv"
(cd "$WORK" && exec env QT_QPA_PLATFORM=xcb "$app" sub/x.rbv >"$WORK/app.log" 2>&1) &
APP_PID=$!
WID="$(wait_for_window 'Ребровик')"
[ -n "$WID" ] || fail "no window named Ребровик appeared for sub/x.rbv"
window_origin
wait_pixel 100 100 "166,202,240" "vertex 1 of sub/x.rbv"
click 500 300
wait_pixel 500 300 "166,202,240" "a vertex placed on sub/x.rbv's network"
xdotool windowfocus --sync "$WID"
xdotool key ctrl+s
dialog="$(wait_for_window 'Сохранить как')"
[ -n "$dialog" ] || fail "Ctrl+S showed no save dialog"
sleep 0.5
xdotool windowfocus --sync "$dialog"
xdotool key Return
# The question whether to replace is captioned as the dialog; its default is Нет.
wait_for_windows 'Сохранить как' 2 ||
  fail "Enter on the offered name asked nothing: it is not the file that was opened"
xdotool key shift+Tab space  # Да
wait_gone 'Сохранить как'
for _ in $(seq 50); do
  [ "$(grep -c . "$WORK/sub/x.rbv")" -eq 3 ] && break
  sleep 0.1
done
[ "$(grep -c . "$WORK/sub/x.rbv")" -eq 3 ] || fail "sub/x.rbv was not rewritten: $(od -c "$WORK/sub/x.rbv")"
[ ! -e "$WORK/x.rbv" ] || fail "the save went to ./x.rbv"
close_and_wait "$closer"
echo "open file test passed"
