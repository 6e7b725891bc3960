#!/usr/bin/env bash
# The stage editor in the desktop's window, on a virtual display (Xvfb, keys
# from xdotool): a new set painted and saved where it was named, a file that
# was not loaded replaced only when asked twice, a set saved into the stages
# folder when none is named, leaving with changes not saved asked twice, and
# a stage tried out and left with Escape.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
xvfb=
trap '[ -z "$xvfb" ] || kill "$xvfb"; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy TESSAROLL_DATA="$build"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" HOME="$work"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"

pid=
window=
# Opens the editor with these arguments and waits for its window.
open_editor() {
  timeout -k 5 60 "$build/tessaroll" --edit "$@" --scale 1 >/dev/null 2>>"$work/err" &
  pid=$!
  window=$(timeout 30 xdotool search --sync --name 'stage editor$' | head -1)
  sleep 0.5
}
keys() {
  xdotool windowfocus --sync "$window" key --delay 80 "$@"
  sleep 0.4
}
# The editor has left, with status 0.
left() {
  local status=0
  wait "$pid" || status=$?
  [ "$status" = 0 ] || fail "$1: the editor left with status $status"
}
running() {
  kill -0 "$pid" 2>/dev/null
}

# A new set where the file was named: steel painted in the top-left cell.
open_editor "$work/mine.tsst"
keys 4 space ctrl+s
[ -f "$work/mine.tsst" ] || fail "the set was not saved where it was named"
grep -q '^ 0  4 \. \. ' "$work/mine.tsst" || fail "the saved set lacks the steel painted"
keys Escape
left "a saved set"

# A file that is not a set is not loaded, and is replaced only the second
# time.
echo 'not a set' >"$work/other.tsst"
open_editor "$work/other.tsst"
keys ctrl+s
[ "$(cat "$work/other.tsst")" = 'not a set' ] || fail "a file not loaded was replaced unasked"
keys ctrl+s
head -1 "$work/other.tsst" | grep -qx 'tessaroll-stages 1' || fail "asked twice, the file was not replaced"
keys Escape
left "a file replaced"

# No file named: the stages folder. Changes not saved: Escape asks first. A
# stage tried out, and Escape back.
open_editor
keys ctrl+s
[ -f "$work/data/tessaroll/stages/new-set.tsst" ] || fail "no set saved in the stages folder"
keys Return
sleep 2
running || fail "the editor left during test play"
keys Escape space Escape
running || fail "Escape with changes not saved left at once"
keys Escape
left "leaving asked twice"
echo "editor window: saved, asked before replacing, tried out, left"
