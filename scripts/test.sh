#!/usr/bin/env bash
# Builds everything and runs every test: the normal build (with the handheld
# program as a compile check) and a second build under AddressSanitizer and
# UndefinedBehaviorSanitizer, and the browser build with its tests in headless
# Chromium (TESSAROLL_WEB=0 leaves it out); with TESSAROLL_ARM=1 also the ARM
# check.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTESSAROLL_HANDHELD=ON -DTESSAROLL_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs")

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DTESSAROLL_SANITIZE=ON -DTESSAROLL_WERROR=ON >/dev/null
cmake --build build-asan -j"$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
   LSAN_OPTIONS=suppressions="$PWD/../tests/lsan.supp" ctest --output-on-failure -j"$jobs")

# The browser build and its tests in headless Chromium; TESSAROLL_WEB=0 leaves
# them out, for a machine without emscripten and Chromium.
if [ "${TESSAROLL_WEB:-1}" = 1 ]; then
  scripts/web.sh
  tests/web/web_replay.sh build build-web
  tests/web/web_page.sh build build-web
fi

# The harness and the handheld program built for 32-bit ARM in an emulated
# Debian root, their logs compared with the normal build's, only when asked
# for with TESSAROLL_ARM=1: the first run makes the root (about half an hour
# and 1 GB), later runs reuse it.
if [ "${TESSAROLL_ARM:-0}" = 1 ]; then
  scripts/arm-check.sh
fi
