#!/usr/bin/env bash
# Watching a kept game from the pause, on a virtual display with the keys
# sent by xdotool: the recording opens in a window of its own, Escape there
# comes back, and the player's paused game goes on; its recording, made
# across the watch, verifies with every check matching.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
cleanup() {
  kill "${game:-}" "${xvfb:-}" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
export TESSAROLL_DATA="$build" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
  SDL_AUDIODRIVER=dummy
kept="$work/data/tessaroll/recordings"
mkdir -p "$kept"
fail() {
  echo "FAIL: $*" >&2
  exit 1
}
# An old run to watch: the boot and the title, with a game begun.
cp "$(dirname "$0")/../web/scripts/started_game.txt" "$kept/2026-12-29T18-02-11.tsr"

Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
SDL_VIDEODRIVER=x11 timeout 120 "$build/tessaroll" --window --scale 1 --record "$work/run.tsr" \
  >/dev/null 2>"$work/err" &
game=$!
window=$(timeout 30 xdotool search --sync --name '^Tessaroll$' | head -1)
keys() { xdotool windowfocus --sync "$window" key --delay 150 "$@"; }
sleep 11                 # the boot, then the title
keys Return              # start
sleep 4
keys Escape              # in the stage intro: the pause waits for play
sleep 10
keys F1 Down Return Return # the menu, the kept games, Watch
watcher=$(timeout 30 xdotool search --sync --name '^Tessaroll: ' | head -1)
[ -n "$watcher" ] || fail "no window shows the recording: $(cat "$work/err")"
sleep 2
xdotool windowfocus --sync "$watcher" key Escape
for _ in $(seq 50); do
  xdotool search --name '^Tessaroll: ' >/dev/null 2>&1 || break
  sleep 0.1
done
! xdotool search --name '^Tessaroll: ' >/dev/null 2>&1 || fail "the watcher's window stays"
sleep 1
keys Escape Escape Return # back out of the screens, and the game resumes
sleep 2
kill -TERM "$game"
wait "$game" || true
# START: the title's start, the pause once play began, and the resume.
[ "$(grep -c ' press 8$' "$work/run.tsr")" -ge 3 ] || fail "the resume is not in the recording"
verdict=$(SDL_VIDEODRIVER=dummy "$build/tessaroll" --verify "$work/run.tsr") ||
  fail "the run watched across does not verify: $verdict"
echo "$verdict" | grep -q 'all .* checks match' || fail "verdict: $verdict"
