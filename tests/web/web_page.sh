#!/usr/bin/env bash
# The game page as a player meets it, in headless Chromium (page_test.js)
# and, where it is installed, Debian's Firefox ESR (firefox_test.js):
# recordings shown, keys, sound, volume, leaving and playing again, the
# messages of a page opened the wrong way, and the touch pad. The screens it
# waits for come from the native harness; the recording it shows is the
# desktop program's, played on a virtual X display with key presses.
# Usage: tests/web/web_page.sh NATIVE_BUILD WEB_BUILD
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
native=$(cd "$1" && pwd)
web=$(cd "$2" && pwd)
command -v chromium >/dev/null || { echo "web_page: needs Chromium (apt-get install chromium)" >&2; exit 1; }

for tool in Xvfb xdotool; do
    command -v $tool >/dev/null || { echo "web_page: needs $tool (scripts/deps.sh)" >&2; exit 1; }
done

work=$(mktemp -d)
server=""
display_server=""
cleanup() {
    [ -z "$server" ] || kill "$server" 2>/dev/null || true
    [ -z "$display_server" ] || kill "$display_server" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The title, and the first serve of a game started from it with the serve
# prompt shown: every screen the harness shows there, and nowhere else in
# the run (the boot's black screens are not the title's).
printf '400 press 8\n401 release 8\n860 end\n' >"$work/game"
stage_set="$(cd "$here/../../data/stages" && pwd)/first-evening.tsst"
# screens_of LOG JSON: the title's and the first serve's screens in a log.
screens_of() {
    awk '$2 == "screen" { screen[$1] = $3 }
         $2 == "state" { h = screen[$1]
                         if ($3 == 0) title[h] = 1
                         else if ($3 == 3 && $4 == 31) serve[h] = 1
                         else other[h] = 1 }
         function list(set,   h, out) {
             out = ""
             for (h in set) if (!(h in other)) out = out (out ? "," : "") "\"" h "\""
             return out }
         END { printf "{\"title\": [%s], \"serve\": [%s]}\n", list(title), list(serve) }' "$1" >"$2"
    grep -q '"title": \["' "$2" && grep -q '"serve": \["' "$2" ||
        { echo "web_page: the harness showed no title or serve: $(cat "$2")" >&2; exit 1; }
}
(cd "$native" && ./tessaroll-replay "$work/game") >"$work/game.log"
screens_of "$work/game.log" "$work/screens.json"
# The same on a stage set of its own, whose first serve differs.
(cd "$native" && ./tessaroll-replay --stages "$stage_set" "$work/game") >"$work/set-game.log"
screens_of "$work/set-game.log" "$work/set-screens.json"

# A game recorded by the desktop program: the title, a game started with
# Enter, the ball launched with Space, then the program ended as a closed
# window ends it. Whatever the keys met, the recording holds what was shown.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
display_server=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$work/display")
XDG_CONFIG_HOME="$work" SDL_AUDIODRIVER=dummy TESSAROLL_DATA="$native" \
    "$native/tessaroll" --record "$work/recorded.txt" >/dev/null 2>&1 &
game=$!
window=$(xdotool search --sync --name Tessaroll 2>/dev/null | head -1)
sleep 12
xdotool key --window "$window" Return 2>/dev/null
sleep 14
xdotool key --window "$window" space 2>/dev/null
sleep 4
kill -TERM "$game"
wait "$game" || true
grep -q ' end$' "$work/recorded.txt" || { echo "web_page: the desktop recorded no game" >&2; exit 1; }

# The page's folder as published, and beside it the page with its packed
# data missing.
site="$work/site"
mkdir -p "$site/without-data"
ln -s "$web"/page/* "$site/"
cp "$web/page/index.html" "$web/page/screens.js" "$web/page/index.js" "$web/page/index.wasm" "$site/without-data/"

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server --bind 127.0.0.1 --directory "$site" "$port" >"$work/server.log" 2>&1 &
server=$!
for _ in $(seq 50); do
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null && break
    sleep 0.2
done

status=0
node "$here/page_test.js" "http://127.0.0.1:$port/" "$work/screens.json" "$web/page" \
    "$work/recorded.txt" "$native" "$stage_set" "$work/set-screens.json" || status=1
# The same page in Debian's Firefox ESR, where it is installed (with
# PAGE_TEST_ONLY, when it names firefox).
if [ -n "${PAGE_TEST_ONLY:-}" ] && [[ ",$PAGE_TEST_ONLY," != *,firefox,* ]]; then
    :
elif command -v firefox-esr >/dev/null; then
    node "$here/firefox_test.js" "http://127.0.0.1:$port/" \
        "$work/screens.json" || status=1
else
    echo "web_page: firefox-esr is not installed (apt-get install firefox-esr): the Firefox run is left out"
fi
exit $status
