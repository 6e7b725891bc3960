#!/usr/bin/env bash
# Measures the browser page as measure_desktop.sh measures the desktop
# program: processor use of all of headless Chromium's processes, and of the
# page's renderer, idle on the title, in play and paused, in a 960 x 720 tab.
#
#   benchmarks/measure_page.sh [WEB_BUILD]
#
# WEB_BUILD defaults to build-web (scripts/web.sh makes it); SECONDS_MEASURED
# (default 20) is the length of each measure. Needs chromium, node and
# python3 (its http.server serves the page). On a machine others use, read
# the shares as ratios between runs made one after the other.
set -euo pipefail
cd "$(dirname "$0")/.."
site=$(realpath "${1:-build-web}")/page
[ -f "$site/index.html" ] || { echo "measure_page: no page in $site (scripts/web.sh)" >&2; exit 1; }
for tool in chromium node python3; do
  command -v "$tool" >/dev/null || { echo "measure_page: $tool is missing" >&2; exit 1; }
done
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port" >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
  sleep 0.1
done
NODE_PATH=${NODE_PATH:-/usr/share/nodejs} node benchmarks/measure_page.js "http://127.0.0.1:$port/" \
  "${SECONDS_MEASURED:-20}"
