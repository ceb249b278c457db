# Shared by the tests that run on a Wayland compositor of their own: a
# headless weston in a fresh runtime folder, and its screenshots.
# shellcheck shell=bash
set -euo pipefail

# What CTest counts as skipped (SKIP_RETURN_CODE); only a missing weston skips.
readonly SKIP=77
if ! command -v weston >/dev/null; then
  echo "SKIP: no weston on this machine" >&2
  exit "$SKIP"
fi

# Under the sanitizers: Mesa's EGL unloads the drivers whose allocations it
# keeps, and only a full unwind still names it for the leak suppressions.
[ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"

WORK="$(mktemp -d)"
APP_PID=""
WESTON_PID=""
# weston runs in a process group of its own, with the shell and keyboard
# clients it starts; the whole group goes at the end.
stop_weston() {
  [ -n "$WESTON_PID" ] || return 0
  kill -TERM -- "-$WESTON_PID" 2>/dev/null || true
  for _ in $(seq 50); do
    kill -0 -- "-$WESTON_PID" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL -- "-$WESTON_PID" 2>/dev/null || true
  wait "$WESTON_PID" 2>/dev/null || true
  WESTON_PID=""
}
cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null || true
  stop_weston
  if [ -n "${REBROVIK_WAYLAND_PICTURES:-}" ] && [ -d "$WORK/pictures" ]; then
    mkdir -p "$REBROVIK_WAYLAND_PICTURES"
    cp "$WORK"/pictures/*.png "$REBROVIK_WAYLAND_PICTURES"/ 2>/dev/null || true
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT
mkdir "$WORK/pictures"

fail() {
  echo "FAIL: $*" >&2
  [ -f "$WORK/app.log" ] && sed 's/^/  app: /' "$WORK/app.log" >&2
  [ -f "$WORK/weston.log" ] && tail -n 15 "$WORK/weston.log" | sed 's/^/  weston: /' >&2
  exit 1
}

# start_weston: a headless weston of 1024 x 768 on a socket in a runtime
# folder of its own (mode 0700, as the protocol wants); exports
# XDG_RUNTIME_DIR and WAYLAND_DISPLAY. --debug lets weston-screenshooter in.
start_weston() {
  export XDG_RUNTIME_DIR="$WORK/runtime"
  mkdir -m 0700 "$XDG_RUNTIME_DIR"
  export WAYLAND_DISPLAY="rebrovik-$$"
  setsid weston --backend=headless-backend.so --use-pixman --debug --socket="$WAYLAND_DISPLAY" \
    --width=1024 --height=768 --idle-time=0 >"$WORK/weston.log" 2>&1 &
  WESTON_PID=$!
  local up=""
  for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && up=1 && break
    kill -0 "$WESTON_PID" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$up" ] || fail "weston did not open its socket within 10 s"
  # The shell fades the desktop in from black; a window on a fading screen
  # changes colour from shot to shot.
  screenshot "$WORK/desktop.png"
  for _ in $(seq 40); do
    sleep 0.25
    screenshot "$WORK/desktop.next.png"
    cmp -s "$WORK/desktop.png" "$WORK/desktop.next.png" && return 0
    mv "$WORK/desktop.next.png" "$WORK/desktop.png"
  done
  fail "weston's desktop did not settle within 10 s"
}

# screenshot FILE: the whole output as weston shows it. The screenshooter
# names its file by the second, so each shot is taken in a folder of its own.
screenshot() {
  local dir
  dir="$(mktemp -d "$WORK/shot.XXXXXX")"
  (cd "$dir" && timeout 10 weston-screenshooter) >"$dir/log" 2>&1 ||
    fail "weston-screenshooter failed: $(cat "$dir/log")"
  local shot=("$dir"/wayland-screenshot-*.png)
  [ -f "${shot[0]}" ] || fail "weston-screenshooter wrote no picture"
  mv "${shot[0]}" "$1"
  rm -rf "$dir"
}
