#!/usr/bin/env bash
# The command line works without a window and without a display, whatever
# DISPLAY and QT_QPA_PLATFORM say: help, version, conversions between the
# table's formats, the tree report, and each failure with status 1, the
# window's message on standard error and no output file. Output that cannot
# be written, Qt's options that would swallow ours and links planted in a
# shared folder are failures too.
# usage: command_line_test.sh REBROVIK
set -euo pipefail
app="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# run ENV... -- ARGS...: the program with no display at all, or with one that
# does not exist; its output in $WORK/out and $WORK/err, its status in $rc.
run() {
  rc=0
  timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY "$@" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt" || rc=$?
  [ "$rc" -ne 124 ] || fail "$* did not finish within 30 s"
}

# run_to OUT ENV... -- ARGS...: the same with standard output on OUT, or
# closed when OUT is "closed"; the system's words in English.
run_to() {
  local out="$1"
  shift
  rc=0
  if [ "$out" = closed ]; then
    LC_ALL=C.UTF-8 timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY "$@" >&- 2>"$WORK/stderr.txt" || rc=$?
  else
    LC_ALL=C.UTF-8 timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY "$@" >"$out" 2>"$WORK/stderr.txt" || rc=$?
  fi
  [ "$rc" -ne 124 ] || fail "$* did not finish within 30 s"
}
usage='Использование: rebrovik [FILE] | rebrovik --convert IN OUT | rebrovik --tree IN [--method prim|kruskal]; подробнее: rebrovik --help'

printf '1 85 85\r\n2 285 135 1 7\r\n3 185 285 1 9 2 5\r\n' >"$WORK/net.rbv"
printf '1 10 10\r\n2 300 10\r\n' >"$WORK/apart.rbv"

for environment in "-u QT_QPA_PLATFORM" "QT_QPA_PLATFORM=xcb DISPLAY=:97" "QT_QPA_PLATFORM=wayland"; do
  # shellcheck disable=SC2086
  set -- $environment
  echo "== $environment"
  run "$@" "$app" --help
  [ "$rc" -eq 0 ] || fail "--help exited $rc: $(cat "$WORK/stderr.txt")"
  for option in --help --version --convert --tree --method; do
    grep -q -- "$option" "$WORK/stdout.txt" || fail "--help does not name $option"
  done
  run "$@" "$app" --version
  [ "$rc" -eq 0 ] && [ "$(cat "$WORK/stdout.txt")" = "Ребровик 1.0.0" ] || fail "--version printed '$(cat "$WORK/stdout.txt")' ($rc)"

  run "$@" "$app" --tree "$WORK/net.rbv"
  [ "$rc" -eq 0 ] || fail "--tree exited $rc: $(cat "$WORK/stderr.txt")"
  [ "$(tail -n1 "$WORK/stdout.txt" | grep -Eo '[0-9]+$')" = 12 ] || fail "the tree's total is not 12: $(cat "$WORK/stdout.txt")"
  [ "$(sed -n 2p "$WORK/stdout.txt")" = "$(printf '1\t1–2\t7\t7')" ] || fail "the first pick: $(sed -n 2p "$WORK/stdout.txt")"
  cp "$WORK/stdout.txt" "$WORK/prim.txt"
  run "$@" "$app" --tree "$WORK/net.rbv" --method prim
  [ "$rc" -eq 0 ] && cmp -s "$WORK/stdout.txt" "$WORK/prim.txt" || fail "--method prim is not the plain report ($rc)"
  run "$@" "$app" --tree "$WORK/net.rbv" --method kruskal
  [ "$rc" -eq 0 ] && [ "$(cat "$WORK/stdout.txt")" = "$(printf 'Шаг\tПуть\tДлина\tРешение\tКусок\tСумма\n1\t2–3\t5\tвзят\t2\t5\n2\t1–2\t7\tвзят\t1\t12\n3\t1–3\t9\tпропущен\t1\t12\nДлина дерева: 12')" ] || fail "--method kruskal gave $rc: $(cat "$WORK/stdout.txt")"
  for wrong in "--tree $WORK/net.rbv --method boruvka" "--tree $WORK/net.rbv --method=Kruskal" "--method kruskal $WORK/net.rbv"; do
    # shellcheck disable=SC2086
    run "$@" "$app" $wrong
    [ "$rc" -eq 1 ] && [ ! -s "$WORK/stdout.txt" ] && [ "$(cat "$WORK/stderr.txt")" = "$usage" ] || fail "$wrong gave $rc: $(cat "$WORK/stderr.txt")"
  done
  for method in "" "--method kruskal"; do
    # shellcheck disable=SC2086
    run "$@" "$app" --tree "$WORK/apart.rbv" $method
    [ "$rc" -eq 1 ] && [ ! -s "$WORK/stdout.txt" ] || fail "a network without a tree gave $rc ($method)"
    [ "$(cat "$WORK/stderr.txt")" = "В данном графе нельзя построить остовное дерево!" ] || fail "stderr: $(cat "$WORK/stderr.txt")"
  done

  rm -f "$WORK"/copy.* 
  run "$@" "$app" --convert "$WORK/net.rbv" "$WORK/copy.rbv"
  [ "$rc" -eq 0 ] && cmp -s "$WORK/net.rbv" "$WORK/copy.rbv" || fail "rbv to rbv is not the same bytes ($rc)"
  run "$@" "$app" --convert "$WORK/net.rbv" "$WORK/copy.png"
  [ "$rc" -eq 0 ] && [ "$(head -c 8 "$WORK/copy.png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] ||
    fail "no PNG written ($rc)"
  run "$@" "$app" --convert "$WORK/net.rbv" "$WORK/copy.svg"
  [ "$rc" -eq 0 ] && [ "$(grep -Eo 'M-?[0-9]+ -?[0-9]+L' "$WORK/copy.svg" | wc -l)" -eq 3 ] ||
    fail "the SVG has not 3 lines ($rc)"

  # Failures: the window's message, status 1, nothing written.
  while IFS='|' read -r in out message; do
    rm -f "$WORK/$out"
    run "$@" "$app" --convert "$WORK/$in" "$WORK/$out"
    [ "$rc" -eq 1 ] || fail "$in to $out exited $rc"
    [ "$(cat "$WORK/stderr.txt")" = "${message//@/$WORK}" ] || fail "$in to $out said '$(cat "$WORK/stderr.txt")'"
    [ ! -e "$WORK/$out" ] || fail "$in to $out left $out"
    [ "$(ls "$WORK" | grep -c "^${out%.*}")" -eq 0 ] || fail "$in to $out left a temporary file"
  done <<'CASES'
missing.rbv|out.rbv|Cannot open file @/missing.rbv.
net.rbv|out.xyz|Файл @/out.xyz: формат с таким расширением не записывается.
net.rbv|nofolder/out.rbv|I/O error 2.
copy.png|out.rbv|Файл @/copy.png: формат с таким расширением только записывается, не читается.
CASES
  printf '1 10 x\r\n' >"$WORK/bad.rbv"
  run "$@" "$app" --convert "$WORK/bad.rbv" "$WORK/out.png"
  [ "$rc" -eq 1 ] && [ "$(cat "$WORK/stderr.txt")" = "'x' is not a valid integer value." ] && [ ! -e "$WORK/out.png" ] ||
    fail "a bad file gave $rc: $(cat "$WORK/stderr.txt")"

  run "$@" "$app" --convert "$WORK/net.rbv"
  [ "$rc" -eq 1 ] && grep -q "rebrovik --help" "$WORK/stderr.txt" || fail "--convert with one file gave $rc"
  run "$@" "$app" --bogus
  [ "$rc" -eq 1 ] && [ -s "$WORK/stderr.txt" ] || fail "an unknown option gave $rc"

  # What is printed and cannot be written is an error, the final flush's too.
  for printing in --help --version "--tree $WORK/net.rbv"; do
    for out in /dev/full closed; do
      # shellcheck disable=SC2086
      run_to "$out" "$@" "$app" $printing
      reason="No space left on device"
      [ "$out" = /dev/full ] || reason="Bad file descriptor"
      [ "$rc" -eq 1 ] && [ "$(cat "$WORK/stderr.txt")" = "Не удалось записать в стандартный вывод: $reason" ] ||
        fail "$printing on $out gave $rc: $(cat "$WORK/stderr.txt")"
    done
  done

  # A Qt option that takes a value, with none or with an option as its value,
  # would take ours or abort: the usage, before any window or platform.
  while read -r args; do
    # shellcheck disable=SC2086
    run "$@" "$app" ${args//@/$WORK}
    [ "$rc" -eq 1 ] && [ "$(cat "$WORK/stderr.txt")" = "$usage" ] && [ ! -s "$WORK/stdout.txt" ] ||
      fail "$args gave $rc: $(cat "$WORK/stderr.txt")"
  done <<'CASES'
-qwindowtitle --tree @/net.rbv
-platform --tree @/net.rbv
--platformtheme --version
-style -x @/net.rbv
@/net.rbv -display
-- @/net.rbv -qwindowicon
CASES
  # Without a window the platform is always the one without a display.
  for args in "-platform offscreen --version" "-platform xcb --version" "-style fusion --version" \
    "-style=fusion --version" "-reverse --version" "--version -- -"; do
    # shellcheck disable=SC2086
    run "$@" "$app" $args
    [ "$rc" -eq 0 ] && [ "$(cat "$WORK/stdout.txt")" = "Ребровик 1.0.0" ] || fail "$args gave $rc: $(cat "$WORK/stderr.txt")"
  done
  run "$@" "$app" $'--\033[2Jbogus'
  [ "$rc" -eq 1 ] && ! grep -q $'\033' "$WORK/stderr.txt" && grep -qF '\x1B[2Jbogus' "$WORK/stderr.txt" ||
    fail "an unknown option reached standard error raw ($rc): $(od -c "$WORK/stderr.txt" | head -n 2)"
  run "$@" "$app" --tree -- "$WORK/net.rbv"
  [ "$rc" -eq 0 ] && [ "$(tail -n1 "$WORK/stdout.txt" | grep -Eo '[0-9]+$')" = 12 ] || fail "--tree -- FILE gave $rc"
done

# The window without a display: one line of the program's own, status 1, no
# abort, whether no display is named, the one named does not answer, or the
# platform named does not start.
for environment in "-u QT_QPA_PLATFORM" "-u QT_QPA_PLATFORM DISPLAY=:97" "QT_QPA_PLATFORM=no-such-platform"; do
  # shellcheck disable=SC2086
  run $environment XDG_RUNTIME_DIR="$WORK" "$app"
  [ "$rc" -eq 1 ] && [ "$(wc -l <"$WORK/stderr.txt")" -eq 1 ] && grep -q '^rebrovik: окн' "$WORK/stderr.txt" ||
    fail "the window without a display ($environment) gave $rc: $(cat "$WORK/stderr.txt")"
done

# Names are bytes: each names its own file, and a message shows the bytes that
# are not text, and every control character of a file, as escapes.
cp "$WORK/net.rbv" "$WORK/"$'bad\xff\xfe.rbv'
run "$app" --convert "$WORK/"$'bad\xff\xfe.rbv' "$WORK/"$'\xff.rbv'
[ "$rc" -eq 0 ] || fail "a name with bytes that are not text exited $rc: $(cat "$WORK/stderr.txt")"
run "$app" --convert "$WORK/"$'bad\xff\xfe.rbv' "$WORK/"$'\xfe.rbv'
[ "$rc" -eq 0 ] && cmp -s "$WORK/net.rbv" "$WORK/"$'\xff.rbv' && cmp -s "$WORK/net.rbv" "$WORK/"$'\xfe.rbv' ||
  fail "the two names did not get a file each ($rc)"
[ ! -e "$WORK/"$'\xef\xbf\xbd.rbv' ] || fail "a name was written as its replacement character"
run "$app" --tree "$WORK/"$'gone\xff\x1b[2J.rbv'
[ "$rc" -eq 1 ] && [ "$(cat "$WORK/stderr.txt")" = "Cannot open file $WORK/gone\\xFF\\x1B[2J.rbv." ] ||
  fail "a missing name with bytes that are not text said '$(cat "$WORK/stderr.txt")' ($rc)"
printf 'graph [\n node [ id 1 ]\n node [ id 2 ]\n edge [ source 1 target 2 weight "\033]0;owned\007\033[2J" ]\n]\n' >"$WORK/title.gml"
run "$app" --convert "$WORK/title.gml" "$WORK/title.rbv"
[ "$rc" -eq 1 ] && ! grep -q $'\033' "$WORK/stderr.txt" && grep -qF '\x1B]0;owned\x07\x1B[2J' "$WORK/stderr.txt" ||
  fail "a control character reached standard error raw: $(od -c "$WORK/stderr.txt" | head -n 3)"

# A link another user planted in a shared sticky folder is not followed by
# root, dangling or not: nothing is written where it points. Root's own is.
if [ "$(id -u)" -eq 0 ]; then
  mkdir -m 1777 "$WORK/shared"
  mkdir -m 700 "$WORK/private"
  for to in kept.gml made.gml; do
    printf 'root only\n' >"$WORK/private/kept.gml"
    rm -f "$WORK/private/made.gml"
    ln -s "$WORK/private/$to" "$WORK/shared/out.gml"
    chown -h nobody "$WORK/shared/out.gml"
    run "$app" --convert "$WORK/net.rbv" "$WORK/shared/out.gml"
    [ "$rc" -eq 1 ] && [ "$(cat "$WORK/stderr.txt")" = "File access denied." ] || fail "nobody's link to $to gave $rc: $(cat "$WORK/stderr.txt")"
    [ "$(cat "$WORK/private/kept.gml")" = "root only" ] && [ ! -e "$WORK/private/made.gml" ] &&
      [ "$(ls -A "$WORK/shared")" = out.gml ] || fail "nobody's link to $to was written through"
    chown -h root "$WORK/shared/out.gml"
    run "$app" --convert "$WORK/net.rbv" "$WORK/shared/out.gml"
    [ "$rc" -eq 0 ] && grep -q '^graph' "$WORK/private/$to" || fail "root's link to $to gave $rc"
    rm "$WORK/shared/out.gml"
  done
else
  echo "skipped the planted link: only root may make a link of another user's"
fi
echo "command line test passed"
