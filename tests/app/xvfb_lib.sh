# Shared by the tests that run the real program in an X server.
# shellcheck shell=bash
set -euo pipefail

WORK="$(mktemp -d)"
# What the program keeps between runs stays in this run's folder.
export XDG_CONFIG_HOME="$WORK/config"
APP_PID=""
XVFB_PID=""
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [ -f "$WORK/app.log" ] && sed 's/^/  app: /' "$WORK/app.log" >&2
  [ -s "$WORK/xvfb.log" ] && sed 's/^/  xvfb: /' "$WORK/xvfb.log" >&2
  exit 1
}

# start_xvfb [WIDTHxHEIGHT]: an X server of our own on a free display.
start_xvfb() {
  local size="${1:-1024x768}"
  exec 3>"$WORK/display"
  # -noreset: by default the server resets when its last client leaves, and a
  # program started again at that moment finds no server to connect to.
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  for _ in $(seq 100); do
    [ -s "$WORK/display" ] && break
    sleep 0.05
  done
  [ -s "$WORK/display" ] || fail "Xvfb did not start"
  export DISPLAY=":$(head -n1 "$WORK/display")"
}

# wait_for_window TITLE: prints the id of a visible window whose title is
# exactly TITLE, waiting up to 10 s; prints nothing if none shows.
wait_for_window() {
  local id=""
  for _ in $(seq 100); do
    id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)"
    [ -n "$id" ] && break
    sleep 0.1
  done
  echo "$id"
}

# wait_for_windows TITLE COUNT: waits up to 10 s until at least COUNT visible
# windows have exactly that title; fails the call (status 1) if they never do.
wait_for_windows() {
  for _ in $(seq 100); do
    [ "$( (xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true) | wc -l)" -ge "$2" ] && return 0
    sleep 0.1
  done
  return 1
}

# wait_gone TITLE: waits up to 10 s until no visible window has that title.
wait_gone() {
  for _ in $(seq 100); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  fail "the window '$1' stayed open"
}

# answer_length DIGITS: types into the length dialog once it shows, and
# presses Enter.
answer_length() {
  [ -n "$(wait_for_window 'Ввод')" ] || fail "the length dialog did not show"
  xdotool type --delay 30 "$1"
  xdotool key Return
  wait_gone 'Ввод'
}

# answer_file_dialog TITLE PATH: types the path over whatever name the file
# dialog offers once it shows, and presses Enter. The dialog is given the
# keyboard first: with no window manager nothing else gives it.
answer_file_dialog() {
  local dialog
  dialog="$(wait_for_window "$1")"
  [ -n "$dialog" ] || fail "no file dialog '$1' showed"
  sleep 0.5
  xdotool windowfocus --sync "$dialog"
  xdotool key ctrl+a
  xdotool type --delay 20 "$2"
  xdotool key Return
  wait_gone "$1"
  sleep 0.3
}

# start_app_on BINARY FILE: the program opening FILE, as `rebrovik FILE`
# is run; sets WID and the window's origin.
start_app_on() {
  env QT_QPA_PLATFORM=xcb "$1" "$2" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  WID="$(wait_for_window 'Ребровик')"
  [ -n "$WID" ] || fail "no window named Ребровик appeared"
  window_origin
}

# save_as FILE: saves through Ctrl+S in the window WID names, into a new
# file, and waits until it is written.
save_as() {
  xdotool windowfocus --sync "$WID"
  xdotool key ctrl+s
  answer_file_dialog 'Сохранить как' "$1"
  for _ in $(seq 50); do
    [ -s "$1" ] && break
    sleep 0.1
  done
  [ -s "$1" ] || fail "nothing was saved to $1"
}

# start_app BINARY [ENV=VALUE...]: the program on the xcb platform; sets WID.
start_app() {
  local binary="$1"
  shift
  env QT_QPA_PLATFORM=xcb "$@" "$binary" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  WID="$(wait_for_window 'Ребровик')"
  [ -n "$WID" ] || fail "no window named Ребровик appeared"
  sleep 0.5  # let the first paint land
}

# The window's client origin on the screen.
window_origin() {
  local info
  info="$(xwininfo -id "$WID")"
  WX="$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")"
  WY="$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")"
  WW="$(sed -n 's/.*Width: *//p' <<<"$info")"
  WH="$(sed -n 's/.*Height: *//p' <<<"$info")"
}

screenshot() { import -window root "$1"; }

# pixel FILE X Y: "r,g,b" of a screen pixel.
pixel() {
  convert "$1" -format '%[fx:int(255*p{'"$2,$3"'}.r)],%[fx:int(255*p{'"$2,$3"'}.g)],%[fx:int(255*p{'"$2,$3"'}.b)]' info:
}

# wait_pixel X Y COLOUR WHAT: a client pixel of the main window takes that
# colour within 5 s, seen on fresh screenshots; the last one stays in $WORK/last.png.
wait_pixel() {
  local got=""
  for _ in $(seq 25); do
    screenshot "$WORK/last.png"
    got="$(pixel "$WORK/last.png" $((WX + $1)) $((WY + $2)))"
    [ "$got" = "$3" ] && return 0
    sleep 0.2
  done
  fail "$4: pixel at $1,$2 is $got, not $3"
}

# click X Y [BUTTON]: at client coordinates of the main window.
click() {
  xdotool mousemove $((WX + $1)) $((WY + $2))
  sleep 0.1
  xdotool click "${3:-1}"
  sleep 0.15
}

# ends_cleanly WHAT: the program exits with 0 within 5 s of WHAT.
ends_cleanly() {
  for _ in $(seq 50); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end on $1"
  local rc=0
  wait "$APP_PID" || rc=$?
  APP_PID=""
  [ "$rc" -eq 0 ] || fail "the program exited with $rc on $1"
}

# close_and_wait CLOSER: a close request, then the program must exit with 0.
close_and_wait() {
  "$1" "$WID"
  ends_cleanly "a close request"
}
