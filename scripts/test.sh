#!/usr/bin/env bash
# Installs what is missing, builds from scratch and runs every test: once with
# warnings as errors, once under AddressSanitizer and UndefinedBehaviorSanitizer,
# then the fuzz target and the Debian package.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

jobs="$(nproc)"
rm -rf "$ROOT/build/test" "$ROOT/build/asan"

echo "== build with warnings as errors"
configure_and_build "$ROOT/build/test" -DREBROVIK_WERROR=ON -DREBROVIK_BENCH=ON
echo "== tests"
ctest --no-tests=error --test-dir "$ROOT/build/test" --output-on-failure -j "$jobs"

echo "== build with sanitizers"
configure_and_build "$ROOT/build/asan" -DCMAKE_BUILD_TYPE=Debug -DREBROVIK_WERROR=ON \
  -DREBROVIK_SANITIZE=ON
echo "== tests with sanitizers"
# The plain run above takes the long random user; here a shorter one keeps the
# whole run short, since the sanitizers slow it twentyfold.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp" \
  REBROVIK_RANDOM_ACTIONS=1500 \
  ctest --no-tests=error --test-dir "$ROOT/build/asan" --output-on-failure -j "$jobs"

echo "== fuzz: the seed corpus, then a bounded run (ASan, UBSan)"
rm -rf "$ROOT/build/fuzz"
CC=clang-14 CXX=clang++-14 configure_and_build "$ROOT/build/fuzz" -DREBROVIK_GUI=OFF \
  -DBUILD_TESTING=OFF -DREBROVIK_FUZZ=ON -DREBROVIK_SANITIZE=ON \
  -DREBROVIK_FUZZ_SECONDS="${REBROVIK_FUZZ_SECONDS:-30}"
ctest --no-tests=error --test-dir "$ROOT/build/fuzz" --output-on-failure

echo "== Debian package"
bash "$ROOT/tests/package/package_test.sh" "$ROOT/build/test/tests/app/close_window"
