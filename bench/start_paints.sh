#!/usr/bin/env bash
# Paint passes of a start: the real program under Xvfb, started empty and
# with the 99-vertex complete network named on the command line, counted
# from its paint log a second after its window shows.
# usage: start_paints.sh REBROVIK
set -euo pipefail
source "$(dirname "$0")/../tests/app/xvfb_lib.sh"
app="$1"
start_xvfb
python3 "$(dirname "$0")/complete_network.py" "$WORK/net99.rbv"
passes() {  # FILE...: the paint passes of a start with these arguments
  QT_LOGGING_RULES="rebrovik.paint.debug=true" QT_QPA_PLATFORM=xcb "$app" "$@" >"$WORK/paint.log" 2>&1 &
  APP_PID=$!
  [ -n "$(wait_for_window 'Ребровик')" ] || fail "no window"
  sleep 1
  kill "$APP_PID"
  wait "$APP_PID" 2>/dev/null || true
  APP_PID=""
  echo "$(grep -c 'paint pass, whole' "$WORK/paint.log") whole, $(grep -c 'paint pass, a region' "$WORK/paint.log") region"
}
echo "empty start:           $(passes)"
echo "start with net99.rbv:  $(passes "$WORK/net99.rbv")"
