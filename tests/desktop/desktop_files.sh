#!/usr/bin/env bash
# The desktop program's files beside the game, without a display: a
# recording whose reader goes away does not end the game; a FIFO as the
# recording or as the settings file is never waited on for ever; without a
# folder for the settings the player is told once; a volume changed while the
# recording's reader is gone is kept, through a symlinked settings file.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
xvfb=
trap '[ -z "$xvfb" ] || kill "$xvfb"; rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" TESSAROLL_DATA="$build"
mkdir -p "$work/config/tessaroll"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the game for two seconds, then asks it to leave as closing the window
# does; prints its exit status.
run_and_stop() {
  "$build/tessaroll" "$@" >/dev/null 2>>"$work/err" &
  local pid=$!
  sleep 2
  kill -TERM "$pid"
  local status=0
  wait "$pid" || status=$?
  echo "$status"
}

# A reader that stops after 100 bytes and one that never reads: the game
# plays on and leaves as asked, not killed by SIGPIPE; the recording it could
# not finish makes its status 1.
: >"$work/err"
status=$(run_and_stop --record >(head -c 100 >/dev/null))
[ "$status" = 1 ] || fail "recording into a pipe whose reader left ended with $status"
status=$(run_and_stop --record >(exec true))
[ "$status" = 1 ] || fail "recording into a pipe nobody reads ended with $status"

# The player lowers the volume twice and leaves with Escape while the
# recording's reader is gone; the settings file links into the player's
# dotfiles. On a virtual display, with the keys sent by xdotool.
mkdir "$work/dotfiles"
printf 'volume=64\nkey.left=a\n' >"$work/dotfiles/settings"
ln -s ../../dotfiles/settings "$work/config/tessaroll/settings"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
SDL_VIDEODRIVER=x11 timeout 60 "$build/tessaroll" --record >(head -c 100 >/dev/null) \
  >/dev/null 2>"$work/err" &
game=$!
window=$(timeout 30 xdotool search --sync --name '^Tessaroll$' | head -1)
sleep 3
xdotool windowfocus --sync "$window" key minus sleep 0.3 key minus sleep 0.3 key Escape
status=0
wait "$game" || status=$?
[ "$status" = 1 ] || fail "the game whose recording's reader left ended with $status"
[ -L "$work/config/tessaroll/settings" ] || fail "the settings link was replaced"
[ "$(cat "$work/dotfiles/settings")" = "$(printf 'volume=60\nkey.left=a')" ] ||
  fail "the volume was not kept through the link: $(cat "$work/dotfiles/settings") $(cat "$work/err")"
rm "$work/config/tessaroll/settings"

# A FIFO that no program reads is refused at once; one that a program reads
# gets the whole game.
mkfifo "$work/record"
status=0
timeout 20 "$build/tessaroll" --record "$work/record" 2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "recording into a FIFO nobody reads ended with $status"
grep -qF "cannot record into $work/record: a FIFO that no program reads" "$work/err" ||
  fail "the FIFO nobody reads was not named: $(cat "$work/err")"
cat "$work/record" >"$work/recorded" &
reader=$!
status=$(run_and_stop --record "$work/record")
wait "$reader"
[ "$status" = 0 ] || fail "recording into a FIFO that is read ended with $status"
grep -q " end$" "$work/recorded" || fail "the FIFO's reader did not get the end: $(tail -2 "$work/recorded")"

# A FIFO as the settings file: reported, the defaults used, and left a FIFO.
printf '30 end\n' >"$work/short"
mkfifo "$work/config/tessaroll/settings"
timeout 20 "$build/tessaroll" --play "$work/short" 2>"$work/err" || fail "a FIFO for settings ended with $?"
grep -q "settings: not a regular file; using the defaults" "$work/err" ||
  fail "the FIFO for settings was not reported: $(cat "$work/err")"
[ -p "$work/config/tessaroll/settings" ] || fail "the FIFO for settings was replaced"

# No folder for the settings: said once.
env -u HOME -u XDG_CONFIG_HOME "$build/tessaroll" --play "$work/short" 2>"$work/err" ||
  fail "a game without a home ended with $?"
[ "$(grep -c "neither XDG_CONFIG_HOME nor HOME" "$work/err")" = 1 ] ||
  fail "no home for the settings was not said once: $(cat "$work/err")"
echo "ok"
