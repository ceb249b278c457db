#!/usr/bin/env bash
# The Debian package: built by CPack, unpacked into a scratch root, its desktop
# entry and metainfo valid, and the installed program starts and shows its window.
# usage: package_test.sh BUILD_DIR CLOSE_WINDOW
source "$(dirname "$0")/xvfb_lib.sh"
build="$1"

cpack -G DEB -B "$WORK/pkg" --config "$build/CPackConfig.cmake" >"$WORK/cpack.log" 2>&1 ||
  { cat "$WORK/cpack.log" >&2; fail "cpack failed"; }
deb="$(ls "$WORK"/pkg/*.deb)"
[ -f "$deb" ] || fail "no package was made"
echo "package: $(basename "$deb")"
depends="$(dpkg-deb -f "$deb" Depends)"
grep -q 'libqt6widgets6' <<<"$depends" || fail "the package does not depend on Qt Widgets: $depends"

root="$WORK/root"
dpkg -x "$deb" "$root"
for f in usr/bin/rebrovik usr/share/applications/org.rebrovik.Rebrovik.desktop \
  usr/share/metainfo/org.rebrovik.Rebrovik.metainfo.xml \
  usr/share/icons/hicolor/48x48/apps/org.rebrovik.Rebrovik.png \
  usr/share/icons/hicolor/256x256/apps/org.rebrovik.Rebrovik.png; do
  [ -e "$root/$f" ] || fail "the package lacks /$f"
done
desktop-file-validate "$root/usr/share/applications/org.rebrovik.Rebrovik.desktop" ||
  fail "desktop entry is not valid"
grep -qx 'Name=Ребровик' "$root/usr/share/applications/org.rebrovik.Rebrovik.desktop" ||
  fail "desktop entry has the wrong name"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.rebrovik.Rebrovik.metainfo.xml" ||
  fail "metainfo is not valid"

start_xvfb
start_app "$root/usr/bin/rebrovik"
window_origin
[ "$WW" = 679 ] && [ "$WH" = 462 ] || fail "installed program's window is ${WW}x${WH}"
close_and_wait "$2"
echo "package test passed"
