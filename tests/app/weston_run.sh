#!/usr/bin/env bash
# Runs a test program on Qt's Wayland platform inside a headless weston of its
# own; its screenshots stay in REBROVIK_WAYLAND_PICTURES when that is set.
# usage: weston_run.sh PROGRAM [ARGUMENTS...]
source "$(dirname "$0")/weston_lib.sh"
start_weston
rc=0
env REBROVIK_TEST_PLATFORM=wayland REBROVIK_PICTURES="$WORK/pictures" "$@" || rc=$?
exit "$rc"
