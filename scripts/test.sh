#!/usr/bin/env bash
# Installs what is missing, builds from scratch and runs every test: once with
# warnings as errors, once under AddressSanitizer and UndefinedBehaviorSanitizer,
# then the fuzz target and the Debian package. The package is installed and
# purged on this machine only with CI set or REBROVIK_PACKAGE_TEST=1.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
install_missing "${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

# step TITLE: announces a step, and how long the one before it took.
step_title="" step_start=0
step() {
  [ -n "$step_title" ] && echo "== $step_title: $((SECONDS - step_start)) s"
  step_title="$1"
  step_start=$SECONDS
  [ -n "$1" ] && echo "== $1"
  return 0
}

jobs="$(nproc)"
rm -rf "$ROOT/build/test" "$ROOT/build/asan"

step "build with warnings as errors"
configure_and_build "$ROOT/build/test" -DREBROVIK_WERROR=ON -DREBROVIK_BENCH=ON
step "tests"
ctest --no-tests=error --test-dir "$ROOT/build/test" --output-on-failure -j "$jobs"

step "build with sanitizers"
configure_and_build "$ROOT/build/asan" -DCMAKE_BUILD_TYPE=Debug -DREBROVIK_WERROR=ON \
  -DREBROVIK_SANITIZE=ON
step "tests with sanitizers"
# The plain run above takes the long random user; here a shorter one keeps the
# whole run short, since the sanitizers slow it twentyfold.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp" \
  REBROVIK_RANDOM_ACTIONS=1500 \
  ctest --no-tests=error --test-dir "$ROOT/build/asan" --output-on-failure -j "$jobs"

step "fuzz: the seed corpus, then a bounded run (ASan, UBSan)"
rm -rf "$ROOT/build/fuzz"
CC=clang-14 CXX=clang++-14 configure_and_build "$ROOT/build/fuzz" -DREBROVIK_GUI=OFF \
  -DBUILD_TESTING=OFF -DREBROVIK_FUZZ=ON -DREBROVIK_SANITIZE=ON \
  -DREBROVIK_FUZZ_SECONDS="${REBROVIK_FUZZ_SECONDS:-30}"
# Verbose, so that each bounded run's coverage and executions show in the log.
ctest --no-tests=error --test-dir "$ROOT/build/fuzz" --output-on-failure -V

step "Debian package"
bash "$ROOT/tests/package/package_test.sh"
step ""
echo "== all steps: $SECONDS s"
