#!/usr/bin/env bash
# The real program on Qt's Wayland platform under a headless weston: its
# window is found on the compositor's screenshot by what it shows (a Wayland
# client does not choose its place), with the tool bar's pictures over an
# empty drawing area of the window colour, and its clock ticks.
# usage: wayland_test.sh REBROVIK
source "$(dirname "$0")/weston_lib.sh"
here="$(dirname "$0")"
start_weston

env QT_QPA_PLATFORM=wayland "$1" >"$WORK/app.log" 2>&1 &
APP_PID=$!

# The window, once it has painted; the first shots may come before it maps.
found=""
for _ in $(seq 40); do
  kill -0 "$APP_PID" 2>/dev/null || fail "the program exited at start"
  screenshot "$WORK/first.png"
  if found="$("$here/wayland_picture.py" window "$WORK/first.png" 2>"$WORK/found.log")"; then
    break
  fi
  found=""
  sleep 0.25
done
[ -n "$found" ] || fail "the window is not on the screen: $(cat "$WORK/found.log")"
cat "$WORK/found.log"
read -r left top <<<"$found"
cp "$WORK/first.png" "$WORK/pictures/main_window.png"

# The clock shows the next second on a later shot, and nothing else in the
# tool bar moves meanwhile.
ticked=""
for _ in $(seq 20); do
  sleep 0.25
  screenshot "$WORK/later.png"
  rc=0
  "$here/wayland_picture.py" clock "$WORK/first.png" "$WORK/later.png" "$left" "$top" || rc=$?
  case "$rc" in
    0) ticked=1 && break ;;
    1) ;;
    *) fail "the window changed while only the clock should" ;;
  esac
done
[ -n "$ticked" ] || fail "the clock did not change within 5 s"
kill -0 "$APP_PID" 2>/dev/null || fail "the program ended"
echo "the clock ticked"

# Asked to end, it ends cleanly on Wayland too.
kill -TERM "$APP_PID"
rc=0
for _ in $(seq 50); do
  kill -0 "$APP_PID" 2>/dev/null || break
  sleep 0.1
done
kill -0 "$APP_PID" 2>/dev/null && fail "the program did not end on SIGTERM"
wait "$APP_PID" || rc=$?
APP_PID=""
[ "$rc" -eq 0 ] || fail "the program exited with $rc on SIGTERM"
echo "wayland test passed"
