#!/usr/bin/env bash
# Makes docs/screenshot.png: the real program under Xvfb, a network drawn with
# the mouse as a person would, and its minimum spanning tree.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
configure_and_build "$ROOT/build/release" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
source "$ROOT/tests/app/xvfb_lib.sh"
start_xvfb
start_app "$ROOT/build/release/ui/rebrovik"
window_origin

vertices=("90 110" "260 80" "430 120" "590 90" "150 280" "340 250" "520 300" "250 410" "450 420")
for v in "${vertices[@]}"; do click ${v% *} ${v#* }; done
centre() { echo "${vertices[$(($1 - 1))]}"; }
join() {  # a b length
  local a b
  a="$(centre "$1")"
  b="$(centre "$2")"
  click ${a% *} ${a#* }
  click ${b% *} ${b#* }
  answer_length "$3"
}
click 100 16  # the path tool
join 1 2 12
join 2 3 9
join 3 4 14
join 1 5 7
join 2 6 11
join 5 6 6
join 3 6 8
join 6 7 10
join 4 7 13
join 5 8 15
join 6 8 5
join 8 9 9
join 7 9 4
join 6 9 16
click 154 16  # the spanning tree
sleep 0.5
mkdir -p "$ROOT/docs"
import -window "$WID" "$ROOT/docs/screenshot.png"
echo "wrote docs/screenshot.png"
