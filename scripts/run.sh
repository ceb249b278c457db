#!/usr/bin/env bash
# Installs what is missing, builds the editor and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing "${RUN_PACKAGES[@]}"
configure_and_build "$ROOT/build/release" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
exec "$ROOT/build/release/ui/rebrovik" "$@"
