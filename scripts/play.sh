#!/usr/bin/env bash
# Builds everything on a fresh machine and starts the game (options are passed
# on to it, for example --fullscreen).
set -euo pipefail
cd "$(dirname "$0")/.."
# The browser build's packages are not needed to play.
TESSAROLL_WEB=${TESSAROLL_WEB:-0} scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
exec build/tessaroll "$@"
