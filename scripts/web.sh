#!/usr/bin/env bash
# Builds the game for the browser into build-web/: page/, the page's files
# and only they (the folder to publish), and replay.html (the replay harness
# in the browser, for the tests). Uses Debian's emscripten; the pictures and sounds are those the
# native build's generator makes in build/Quorvex, the favicon its icon.
set -euo pipefail
cd "$(dirname "$0")/.."
if ! command -v emcmake >/dev/null; then
    echo "The web build needs Debian's emscripten (and chromium for its test). As root, run:" >&2
    echo "  apt-get install -y emscripten chromium" >&2
    exit 1
fi
# TESSAROLL_JOBS limits the build's parallel jobs (emscripten's own
# compiler processes among them); every core by default.
jobs=${TESSAROLL_JOBS:-$(nproc)}
export EMCC_CORES=$jobs
cmake -S . -B build >/dev/null
cmake --build build -j"$jobs" --target assets icons
# Debian's emscripten finds its JavaScript modules through NODE_PATH, and
# runs fastest on the system's own Python.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
[ -x /usr/bin/python3 ] && export EMSDK_PYTHON=${EMSDK_PYTHON:-/usr/bin/python3}
emcmake cmake -S web -B build-web -DTESSAROLL_ASSET_DIR="$PWD/build/Quorvex" \
    -DTESSAROLL_ICON="$PWD/build/icons/tessaroll-32.png" \
    -DTESSAROLL_APP_ICON="$PWD/build/icons/tessaroll-256.png" >/dev/null
cmake --build build-web -j"$jobs"
echo "The page is build-web/page/; serve that folder with any static server, for example:"
echo "  python3 -m http.server --directory build-web/page 8000   (then open http://localhost:8000/)"
