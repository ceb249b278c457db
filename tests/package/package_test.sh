#!/usr/bin/env bash
# The Debian package as Debian checks it: built from a clean clone of HEAD,
# checked by lintian and the desktop validators, its relations and its
# AppStream entry read. Then, only where this machine may be changed (CI set,
# or REBROVIK_PACKAGE_TEST=1), its autopkgtest on this machine with the null
# runner, which installs the package, starts it under xvfb-run and purges it.
# usage: package_test.sh
ROOT="$(cd "$(dirname "$0")/../.." && pwd)"
source "$ROOT/tests/app/xvfb_lib.sh"
app_id="$(sed -n 's/^set(REBROVIK_APP_ID \(.*\))$/\1/p' "$ROOT/CMakeLists.txt")"

# run LOG SECONDS COMMAND...: a bounded step whose output is shown only if it fails.
run() {
  local log="$WORK/$1" limit="$2"
  shift 2
  timeout "$limit" "$@" >"$log" 2>&1 || { tail -n 60 "$log" >&2; fail "$* failed or timed out (log above)"; }
}

git clone -q "$ROOT" "$WORK/src"
echo "building the package from $(git -C "$WORK/src" log -1 --format=%h)"
cd "$WORK/src"
# The plain run has had the long random user already.
run build.log 480 env REBROVIK_RANDOM_ACTIONS=1500 dpkg-buildpackage -us -uc -b -J"$(nproc)"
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

# Without the platform plugins Qt opens no window; without Qt's translations
# the stock dialogs speak English; without the Wayland plugin the program
# runs there only through XWayland.
relation() { dpkg-deb -f "$deb" "$1" | tr ',' '\n' | sed 's/^ *//; s/ .*//'; }
relation Depends | grep -x qt6-qpa-plugins >/dev/null || fail "Depends lacks qt6-qpa-plugins: $(dpkg-deb -f "$deb" Depends)"
for recommended in qt6-translations-l10n qt6-wayland; do
  relation Recommends | grep -x "$recommended" >/dev/null ||
    fail "Recommends lacks $recommended: $(dpkg-deb -f "$deb" Recommends)"
done
echo "Depends: $(dpkg-deb -f "$deb" Depends)"
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"

unpacked="$WORK/unpacked"
dpkg-deb -x "$deb" "$unpacked"
share="$unpacked/usr/share"
run desktop.log 30 desktop-file-validate "$share/applications/$app_id.desktop"
[ -s "$WORK/desktop.log" ] && { cat "$WORK/desktop.log" >&2; fail "desktop-file-validate complains"; }
metainfo="$share/metainfo/$app_id.metainfo.xml"
# The reverse-DNS id keeps the capitals of the desktop file's name, which the
# pedantic check notes; anything else it says is a fault.
run metainfo.log 60 appstreamcli validate --pedantic --no-net "$metainfo"
others="$(grep -E '^[EWIP]: ' "$WORK/metainfo.log" | grep -v ': cid-contains-uppercase-letter ' || true)"
if [ -n "$others" ]; then
  cat "$WORK/metainfo.log" >&2
  fail "appstreamcli has more to say than the id's capitals"
fi
# Debian ships no schema of shared-mime-info packages; the autopkgtest shows
# that the database takes the file.
run mime.log 30 xmllint --noout "$share/mime/packages/$app_id.xml"
echo "desktop entry, metainfo and MIME file are valid"

# The metainfo tells what the package holds and which release it is.
meta() { xmllint --xpath "$1" "$metainfo"; }
binary="$(meta 'string(/component/provides/binary)')"
[ -x "$unpacked/usr/bin/$binary" ] || fail "the metainfo provides '$binary', which the package lacks"
mime_types="$(xmllint --xpath '//*[local-name()="mime-type"]/@type' "$share/mime/packages/$app_id.xml" |
  sed 's/.*type="\(.*\)"/\1/')"
provided="$(meta '/component/provides/mediatype/text()')"
[ "$provided" = "$mime_types" ] || fail "the metainfo provides '$provided', the package's types are '$mime_types'"
[ -n "$(meta 'string(/component/developer_name)')" ] || fail "the metainfo names no developer"
[ "$(meta 'string(/component/content_rating/@type)')" = oars-1.1 ] || fail "the metainfo has no content rating"
version="$(dpkg-parsechangelog -l "$WORK/src/debian/changelog" -S Version)"
date="$(date -u -d "$(dpkg-parsechangelog -l "$WORK/src/debian/changelog" -S Date)" +%F)"
release="$(meta 'string(/component/releases/release[1]/@version)') $(meta 'string(/component/releases/release[1]/@date)')"
[ "$release" = "${version%-*} $date" ] ||
  fail "the metainfo's latest release is '$release', debian/changelog's '${version%-*} $date'"
[ -s "$share/icons/hicolor/scalable/apps/$app_id.svg" ] || fail "the package has no scalable icon"
echo "metainfo: provides $binary and $provided, release $release as in debian/changelog"

if [ -z "${CI:-}" ] && [ "${REBROVIK_PACKAGE_TEST:-0}" != 1 ]; then
  echo "autopkgtest left out: it installs and purges the package on this machine (CI or REBROVIK_PACKAGE_TEST=1 runs it)"
  echo "package test passed"
  exit 0
fi

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
installed() { dpkg-query -W -f='${Status}' rebrovik 2>/dev/null | grep -q 'install ok installed'; }
# A run that fails before its purge must not leave the package it installed.
installed && was_installed=1 || was_installed=0
purge_on_exit() {
  if [ "$was_installed" = 0 ] && installed; then
    timeout 120 "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -qq rebrovik \
      >/dev/null 2>&1 || true
  fi
  cleanup
}
trap purge_on_exit EXIT

# The tests come from the unbuilt source; the package under test is the one built.
mkdir "$WORK/tree"
git -C "$WORK/src" archive HEAD | tar -x -C "$WORK/tree"
chmod -R a+rX "$WORK"
# The purge test removes the package under test; on this machine that is the point.
rc=0
timeout 900 "${sudo[@]}" autopkgtest --ignore-restrictions=breaks-testbed \
  --output-dir "$WORK/autopkgtest" "$deb" "$WORK/tree" -- null >"$WORK/autopkgtest.log" 2>&1 || rc=$?
summary="$(cat "$WORK/autopkgtest/summary" 2>/dev/null || true)"
if [ "$rc" -ne 0 ]; then
  tail -n 80 "$WORK/autopkgtest.log" >&2
  fail "autopkgtest exited with $rc${summary:+; summary:
$summary}"
fi
echo "autopkgtest (null runner):"
sed 's/^/  /' <<<"$summary"
grep -qE '^installed +PASS' <<<"$summary" && grep -qE '^purge +PASS' <<<"$summary" ||
  fail "autopkgtest did not pass both tests"
installed && fail "rebrovik is still installed after the autopkgtest"
echo "package test passed"
