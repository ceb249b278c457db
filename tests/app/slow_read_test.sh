#!/usr/bin/env bash
# A file on a slow disk, made so by strace holding every read of it for 5 s:
# while it is read the window goes on, its clock ticks and a progress window
# shows; Ctrl+Q and the close box end the program within a second; Cancel
# leaves the network byte for byte as it was.
# usage: slow_read_test.sh REBROVIK CLOSE_WINDOW
source "$(dirname "$0")/xvfb_lib.sh"
start_xvfb
app="$1"
closer="$2"

# 99 vertices, each joined to every one before it.
awk 'BEGIN {
  for (i = 1; i <= 99; i++) {
    line = i " " (20 + (i * 53) % 620) " " (40 + (i * 37) % 400)
    for (j = 1; j < i; j++) line = line " " j " " (1 + (i * j) % 997)
    printf "%s\r\n", line
  }
}' >"$WORK/slow.rbv"
printf '1 85 85\r\n2 285 135 1 7\r\n3 185 285 2 5\r\n' >"$WORK/mine.rbv"

# start_slow ARG...: the program under strace with the slow file's reads held.
# A sanitizer build leaves its leak check out: it cannot run under ptrace.
start_slow() {
  strace -f -qq -o "$WORK/strace.log" -P "$WORK/slow.rbv" -e trace=read \
    -e inject=read:delay_enter=5000000 env QT_QPA_PLATFORM=xcb \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$app" "$@" >"$WORK/app.log" 2>&1 &
  APP_PID=$!
  WID="$(wait_for_window 'Ребровик')"
  [ -n "$WID" ] || fail "no window named Ребровик appeared"
  window_origin
}

# held: the read of the slow file has not passed its end yet (its last read,
# the one that finds no more bytes, has not returned).
held() { ! grep -q '= 0 (DELAYED)$' "$WORK/strace.log"; }

# progress_shows: the progress window shows while the read is held; sets PID.
progress_shows() {
  PID="$(wait_for_window 'Чтение файла')"
  [ -n "$PID" ] || fail "no progress window showed while the file was read"
  held || fail "the read was over before the progress was checked"
}

# clock_ticks: the clock's face differs between two looks 1.3 s apart.
clock_ticks() {
  local face="66x28+$((WX + 609))+$((WY + 2))"
  screenshot "$WORK/t1.png"
  sleep 1.3
  screenshot "$WORK/t2.png"
  convert "$WORK/t1.png" -crop "$face" +repage "$WORK/c1.png"
  convert "$WORK/t2.png" -crop "$face" +repage "$WORK/c2.png"
  local differ
  differ="$(compare -metric AE "$WORK/c1.png" "$WORK/c2.png" null: 2>&1 || true)"
  [ "$differ" != 0 ] || fail "the clock stood still while the file was read"
  held || fail "the read was over before the clock was checked"
}

# running PID: the process is there and is not a zombie.
running() { [ -e "/proc/$1" ] && [ "$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null)" != Z ]; }

# ends_within_a_second COMMAND...: after the command the program (strace's
# child) is gone within 1 s, and strace passes on its status 0.
ends_within_a_second() {
  local child
  child="$(pgrep -P "$APP_PID" | head -n1)"
  [ -n "$child" ] || fail "the program under strace is not running"
  "$@"
  for _ in $(seq 20); do
    running "$child" || break
    sleep 0.05
  done
  ! running "$child" || fail "the program did not end within a second of $*"
  local rc=0
  wait "$APP_PID" || rc=$?
  APP_PID=""
  [ "$rc" -eq 0 ] || fail "the program exited with $rc on $*"
  echo "ended within a second of $* while the read waited"
}

quit_key() {
  xdotool windowfocus --sync "$1"
  xdotool key ctrl+q
}

# --- a name at start: the window goes on while it is read; Ctrl+Q, in the
# window and in the progress window, and the close box end the program.
start_slow "$WORK/slow.rbv"
progress_shows
clock_ticks
ends_within_a_second quit_key "$WID"

start_slow "$WORK/slow.rbv"
progress_shows
ends_within_a_second quit_key "$PID"

start_slow "$WORK/slow.rbv"
progress_shows
ends_within_a_second "$closer" "$WID"

# --- Open while a network is shown, then Cancel (Escape in the progress
# window): the network saved afterwards is the file it came from.
start_slow "$WORK/mine.rbv"
wait_pixel 100 100 "166,202,240" "vertex 1 of the first file"
xdotool windowfocus --sync "$WID"
xdotool key ctrl+o
answer_file_dialog "Открыть" "$WORK/slow.rbv"
progress_shows
clock_ticks
screenshot "$WORK/progress.png"
xdotool windowfocus --sync "$PID"
xdotool key Escape
wait_gone 'Чтение файла'
held || fail "the read was over before Cancel was pressed"
save_as "$WORK/after.rbv"
cmp "$WORK/mine.rbv" "$WORK/after.rbv" || fail "the network after Cancel is not the one before"
# The cancelled read ends in its own time and changes nothing.
for _ in $(seq 150); do
  grep -q '= 0 (DELAYED)$' "$WORK/strace.log" && break
  sleep 0.1
done
grep -q '= 0 (DELAYED)$' "$WORK/strace.log" || fail "the held read never ended"
sleep 0.5
wait_pixel 100 100 "166,202,240" "vertex 1 after the cancelled read ended"
[ -z "$(xdotool search --onlyvisible --name '^Чтение файла$' 2>/dev/null || true)" ] ||
  fail "the progress came back"
close_and_wait "$closer"
echo "slow read test passed"
