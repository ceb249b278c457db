#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP end the real program cleanly with status 0, also
# while one of its modal dialogs is open, the error box of a file named at
# start included.
# usage: signals_test.sh REBROVIK CLOSE_WINDOW
source "$(dirname "$0")/xvfb_lib.sh"
start_xvfb
app="$1"

# ends_on SIGNAL WHAT: the program exits with 0 within 5 s of the signal.
ends_on() {
  kill -s "$1" "$APP_PID"
  ends_cleanly "SIG$1 $2"
  echo "$2: ended on $1"
}

start_app "$app"
ends_on TERM "idle"

start_app "$app"
window_origin
click 200 200
click 400 200
click 100 16  # the path tool
click 200 200
click 400 200
[ -n "$(wait_for_window 'Ввод')" ] || fail "the length dialog did not show"
ends_on INT "in the length dialog"

start_app "$app"
window_origin
xdotool windowfocus --sync "$WID"
xdotool key ctrl+o
[ -n "$(wait_for_window 'Открыть')" ] || fail "the open dialog did not show"
ends_on HUP "in the open dialog"
# A file named at start that cannot be read: its error box shows over the
# window, and a signal then ends the program all the same.
env QT_QPA_PLATFORM=xcb "$app" "$WORK/missing.rbv" >"$WORK/app.log" 2>&1 &
APP_PID=$!
wait_for_windows 'Ребровик' 2 || fail "the start's error box did not show"
ends_on TERM "in the start's error box"
echo "signals test passed"
