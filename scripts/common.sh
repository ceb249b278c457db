# Shared by the run and test commands: installs what is missing, configures and builds.
# shellcheck shell=bash

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# Debian packages the program, its tests and benchmarks need (see the README).
RUN_PACKAGES=(g++ cmake ninja-build qt6-base-dev libexpat1-dev qt6-translations-l10n qt6-wayland
  fonts-dejavu-core fonts-urw-base35)
TEST_PACKAGES=(qt6-svg-dev libgtest-dev libbenchmark-dev libboost-graph-dev clang-14 libclang-rt-14-dev
  xvfb xauth xdotool x11-utils imagemagick weston libx11-dev libxext-dev libxtst-dev libxcb1-dev strace
  git build-essential dpkg-dev debhelper lintian desktop-file-utils appstream libxml2-utils
  autopkgtest shared-mime-info xdg-utils libfile-mimeinfo-perl man-db python3-networkx graphviz
  qemu-user)

install_missing() {
  local missing=() pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# configure_and_build DIR [cmake options...]
configure_and_build() {
  local dir="$1"
  shift
  cmake -S "$ROOT" -B "$dir" -G Ninja "$@"
  cmake --build "$dir" --parallel "$(nproc)"
}
