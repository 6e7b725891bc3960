#!/usr/bin/env bash
# Runs replay scripts through the harness page of the web build in headless
# Chromium and requires each log to be byte-identical to the native
# harness's. Usage: tests/web/web_replay.sh NATIVE_BUILD WEB_BUILD [SCRIPT...]
# (every tests/web/scripts/*.txt when no script is named).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
native=$(cd "$1" && pwd)
web=$(cd "$2" && pwd)
shift 2
scripts=("$@")
[ ${#scripts[@]} -gt 0 ] || scripts=("$here"/scripts/*.txt)
browser=$(command -v chromium || command -v chromium-browser || true)
[ -n "$browser" ] || { echo "web_replay: needs Chromium (apt-get install chromium)" >&2; exit 1; }

work=$(mktemp -d)
server=""
cleanup() {
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The page loads its files over HTTP; any static server does.
mkdir -p "$web/replay-scripts"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$web" "$port" >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.2
done

# Only the log's own lines: those that begin with a frame number.
log_lines() { grep -E '^-?[0-9]+ ' || true; }

failed=0
for script in "${scripts[@]}"; do
    name=$(basename "$script" .txt)
    script=$(cd "$(dirname "$script")" && pwd)/$(basename "$script")
    cp "$script" "$web/replay-scripts/$name.txt"
    (cd "$native" && ./tessaroll-replay "$script") | log_lines >"$work/$name.native"
    rm -rf "$work/profile"
    start=$(date +%s%N)
    "$browser" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --user-data-dir="$work/profile" --virtual-time-budget=600000 \
        --dump-dom "http://127.0.0.1:$port/replay.html?script=replay-scripts/$name.txt" \
        >"$work/$name.html" 2>"$work/$name.chromium"
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    status=$(sed -n 's:.*<p id="status">\(.*\)</p>.*:\1:p' "$work/$name.html")
    sed -n '/<pre id="log">/,/<\/pre>/p' "$work/$name.html" |
        sed -e 's:.*<pre id="log">::' -e 's:</pre>.*::' | log_lines >"$work/$name.web"
    frames=$(grep -c ' screen ' "$work/$name.native" || true)
    if [ "$status" = "exit 0" ] && cmp -s "$work/$name.native" "$work/$name.web"; then
        printf '%-20s %6s frames  identical  (%d ms in the browser)\n' "$name" "$frames" "$ms"
    else
        failed=1
        differing=$(diff "$work/$name.native" "$work/$name.web" | grep -c '^<' || true)
        printf '%-20s %6s frames  DIFFERENT  (page status: %s; %s lines differ, the first:)\n' \
            "$name" "$frames" "${status:-none}" "$differing"
        diff "$work/$name.native" "$work/$name.web" | head -6 || true
    fi
done
exit $failed
