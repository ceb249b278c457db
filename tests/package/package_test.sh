#!/usr/bin/env bash
# The Debian package as a user gets it: built from a clean clone of HEAD,
# checked by lintian and the desktop validators, installed with apt, found
# through its file type, menu entry and manual page, started under Xvfb, and
# purged without leaving a file behind. Installs and removes the package on
# this machine, through sudo when not run as root.
# usage: package_test.sh CLOSE_WINDOW
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
source "$ROOT/tests/app/xvfb_lib.sh"
closer="$(realpath "$1")"
app_id=org.rebrovik.Rebrovik
type=application/x-rebrovik-network
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
apt_get=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)

installed() { dpkg-query -W -f='${Status}' rebrovik 2>/dev/null | grep -q 'install ok installed'; }
installed && fail "rebrovik is installed already; remove it first (apt-get remove --purge rebrovik)"

# A failed check must not leave the package on the machine.
we_installed=0
purge_on_exit() {
  if [ "$we_installed" = 1 ] && installed; then
    timeout 120 "${apt_get[@]}" remove --purge -y -qq rebrovik >/dev/null 2>&1 || true
  fi
  cleanup
}
trap purge_on_exit EXIT

# run LOG SECONDS COMMAND...: a bounded step whose output is shown only if it fails.
run() {
  local log="$WORK/$1" limit="$2"
  shift 2
  timeout "$limit" "$@" >"$log" 2>&1 || { tail -n 60 "$log" >&2; fail "$* failed or timed out (log above)"; }
}

# apt reads the local package as its own unprivileged user.
chmod 755 "$WORK"
git clone -q "$ROOT" "$WORK/src"
echo "building the package from $(git -C "$WORK/src" log -1 --format=%h)"
cd "$WORK/src"
run build.log 480 dpkg-buildpackage -us -uc -b -J"$(nproc)"
cd "$WORK"
grep -q '100% tests passed' "$WORK/build.log" || fail "the package build ran no tests"
arch="$(dpkg --print-architecture)"
deb="$(echo "$WORK"/rebrovik_*_"$arch".deb)"
changes="$(echo "$WORK"/rebrovik_*_"$arch".changes)"
[ -f "$deb" ] && [ -f "$changes" ] || fail "no .deb or .changes was made"
echo "built $(basename "$deb")"

# An override must say why it is there.
for overrides in "$WORK"/src/debian/*lintian-overrides; do
  [ -e "$overrides" ] || continue
  awk '/^[^#]/ && previous !~ /^#/ { bad = 1; print FILENAME ": " $0 } { previous = $0 } END { exit bad }' \
    "$overrides" >&2 || fail "a lintian override has no comment giving its reason"
done
# lintian exits 1 on errors, which the log shows; more means it did not finish.
rc=0
timeout 300 lintian --info "$deb" "$changes" >"$WORK/lintian.log" 2>&1 || rc=$?
if [ "$rc" -gt 1 ] || grep -qE '^[EW]: ' "$WORK/lintian.log"; then
  cat "$WORK/lintian.log" >&2
  fail "lintian reports errors or warnings, or did not finish (exit $rc)"
fi
echo "lintian: no errors, no warnings"

unpacked="$WORK/unpacked"
dpkg-deb -x "$deb" "$unpacked"
share="$unpacked/usr/share"
run desktop.log 30 desktop-file-validate "$share/applications/$app_id.desktop"
[ -s "$WORK/desktop.log" ] && { cat "$WORK/desktop.log" >&2; fail "desktop-file-validate complains"; }
run metainfo.log 60 appstreamcli validate --strict --no-net "$share/metainfo/$app_id.metainfo.xml"
# Debian ships no schema of shared-mime-info packages; the installed checks below
# show that the database takes the file.
run mime.log 30 xmllint --noout "$share/mime/packages/$app_id.xml"
echo "desktop entry, metainfo and MIME file are valid"

we_installed=1
run install.log 300 "${apt_get[@]}" install -y "./$(basename "$deb")"
installed || fail "apt-get did not install the package"
dpkg -L rebrovik >"$WORK/files"
echo "installed $(grep -c . "$WORK/files") paths"
# The install triggers of shared-mime-info and desktop-file-utils take the type in.
[ -e "/usr/share/mime/$type.xml" ] || fail "the MIME database did not take $type"
grep -qs "^$type=.*$app_id.desktop" /usr/share/applications/mimeinfo.cache ||
  fail "the desktop database does not name $app_id.desktop for $type"

# A clean home and no desktop: xdg-mime answers from the shared databases alone.
mkdir -p "$WORK/home"
xdg() { env -u XDG_CURRENT_DESKTOP -u XDG_DATA_HOME -u XDG_DATA_DIRS -u XDG_CONFIG_HOME \
  -u DESKTOP_SESSION -u KDE_FULL_SESSION HOME="$WORK/home" timeout 30 xdg-mime "$@"; }
printf '1 100 50\r\n2 250 80 1 7\r\n' >"$WORK/some.rbv"
got="$(xdg query filetype "$WORK/some.rbv")"
[ "$got" = "$type" ] || fail "xdg-mime gives '$got' as the type of some.rbv"
got="$(xdg query default "$type")"
[ "$got" = "$app_id.desktop" ] || fail "xdg-mime gives '$got' as the program for $type"
echo "some.rbv is $type, opened by $got"

LC_ALL=C.UTF-8 MANWIDTH=80 timeout 30 man --warnings -E UTF-8 rebrovik >"$WORK/man.txt" 2>"$WORK/man.err" ||
  fail "man rebrovik failed: $(cat "$WORK/man.err")"
[ -s "$WORK/man.err" ] && fail "man rebrovik warns: $(cat "$WORK/man.err")"
grep -q '^ *rebrovik - editor of weighted graphs' "$WORK/man.txt" || fail "man rebrovik shows no NAME line"
grep -q '^KEYBOARD SHORTCUTS' "$WORK/man.txt" || fail "man rebrovik lacks the shortcuts"
echo "man rebrovik: $(grep -c . "$WORK/man.txt") lines"

# Started as the menu entry starts it.
exec_line="$(sed -n 's/^Exec=//p' "/usr/share/applications/$app_id.desktop")"
[ "$exec_line" = "rebrovik %f" ] || fail "the menu entry runs '$exec_line'"
binary="$(command -v rebrovik)"
[ "$binary" = /usr/bin/rebrovik ] || fail "rebrovik is found at '$binary'"
start_xvfb
start_app "$binary" HOME="$WORK/home"
window_origin
[ "$WW" = 679 ] && [ "$WH" = 462 ] || fail "installed program's window is ${WW}x${WH}"
close_and_wait "$closer"
echo "the installed program showed its ${WW}x${WH} window and closed"

run remove.log 120 "${apt_get[@]}" remove --purge -y rebrovik
status="$(dpkg-query -W -f='${Status}' rebrovik 2>/dev/null || true)"
case "$status" in
  "" | *not-installed) ;;
  *) fail "after the purge the package is '$status'" ;;
esac
# Folders other packages own or fill may stay; nothing of ours may.
left=0
while IFS= read -r path; do
  [ "$path" = /. ] && continue
  [ -e "$path" ] || [ -L "$path" ] || continue
  if [ -d "$path" ] && ! [ -L "$path" ]; then
    dpkg-query -S "$path" >/dev/null 2>&1 && continue
    [ -n "$(ls -A "$path")" ] && continue
  fi
  echo "left behind: $path" >&2
  left=1
done <"$WORK/files"
[ "$left" = 0 ] || fail "the purged package left files behind"
[ -e "/usr/share/mime/$type.xml" ] && fail "the MIME database still knows $type"
grep -qs "$app_id.desktop" /usr/share/applications/mimeinfo.cache &&
  fail "the desktop database still names $app_id.desktop"
echo "package test passed"
