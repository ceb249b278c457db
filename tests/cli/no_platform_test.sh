#!/usr/bin/env bash
# Help, version, the tree report and a conversion between network formats
# run on no platform at all, whatever QT_QPA_PLATFORM names: strace sees them
# open no font, no font configuration or cache and no platform plugin. A
# conversion to a picture, which paints, opens both, so the trace sees them.
# Skipped (77) without strace.
# usage: no_platform_test.sh REBROVIK
set -euo pipefail
app="$1"
command -v strace >/dev/null || { echo "strace is not installed: skipped"; exit 77; }
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
# A sanitizer build's leak check cannot run under ptrace.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
# What painting opens: a face, fontconfig's configuration or cache, a platform.
painting='/usr/share/fonts/|/etc/fonts/|fontconfig/[^"]*cache|\.cache/fontconfig|/plugins/platforms/'

# traced NAME ARGS...: the program under strace on a platform that does not
# exist; the files it opened in $WORK/NAME.trace, its status in $rc.
traced() {
  local name="$1"
  shift
  rc=0
  QT_QPA_PLATFORM=no-such-platform timeout 60 strace -f -qq -e trace=openat -o "$WORK/$name.trace" \
    env -u DISPLAY -u WAYLAND_DISPLAY "$app" "$@" >"$WORK/$name.out" 2>"$WORK/$name.err" || rc=$?
  [ "$rc" -ne 124 ] || fail "$* did not finish within 60 s"
}

printf '1 85 85\r\n2 285 135 1 7\r\n3 185 285 1 9 2 5\r\n' >"$WORK/net.rbv"
traced convert --convert "$WORK/net.rbv" "$WORK/net.graphml"
[ "$rc" -eq 0 ] && grep -q '<graphml' "$WORK/net.graphml" || fail "--convert to GraphML gave $rc: $(cat "$WORK/convert.err")"

while IFS='|' read -r name args expected; do
  # shellcheck disable=SC2086
  traced "$name" ${args//@/$WORK}
  [ "$rc" -eq 0 ] || fail "$args exited $rc: $(cat "$WORK/$name.err")"
  grep -qF -- "$expected" "$WORK/$name.out" || fail "$args printed '$(head -c 200 "$WORK/$name.out")'"
  ! grep -E "$painting" "$WORK/$name.trace" | grep -v ENOENT >"$WORK/$name.opened" ||
    fail "$args opened what painting needs: $(head -n 3 "$WORK/$name.opened")"
done <<'CASES'
help|--help|--convert
version|--version|Ребровик 1.0.0
tree|--tree @/net.graphml|Длина дерева: 12
CASES
! grep -E "$painting" "$WORK/convert.trace" | grep -qv ENOENT || fail "--convert to GraphML opened what painting needs"

# A picture paints, with a face, on the platform without a display.
traced picture --convert "$WORK/net.graphml" "$WORK/net.png"
[ "$rc" -eq 0 ] && [ -s "$WORK/net.png" ] || fail "--convert to PNG gave $rc: $(cat "$WORK/picture.err")"
grep -E '/usr/share/fonts/' "$WORK/picture.trace" | grep -qv ENOENT || fail "the picture opened no font: the trace sees none"
grep -E '/plugins/platforms/[^"]*offscreen' "$WORK/picture.trace" | grep -qv ENOENT ||
  fail "the picture opened no platform plugin"
echo "no platform test passed"
