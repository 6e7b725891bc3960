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
# The display lost: the X server ends, or the window is destroyed from
# outside. The game says so and leaves with status 1, its recording finished
# (the end line) and the volume the player set kept.
for loss in server window; do
  rm -f "$work/config/tessaroll/settings"
  printf 'volume=64\n' >"$work/config/tessaroll/settings"
  : >"$work/shown"
  Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$work/shown" 2>/dev/null &
  lost=$!
  for _ in $(seq 100); do [ -s "$work/shown" ] && break; sleep 0.1; done
  rm -f "$work/lost.tsr"
  DISPLAY=":$(cat "$work/shown")" SDL_VIDEODRIVER=x11 timeout -k 5 60 "$build/tessaroll" \
    --record "$work/lost.tsr" >/dev/null 2>"$work/err" &
  game=$!
  window=$(DISPLAY=":$(cat "$work/shown")" timeout 30 xdotool search --sync --name '^Tessaroll$' | head -1)
  sleep 2
  DISPLAY=":$(cat "$work/shown")" xdotool windowfocus --sync "$window" key minus sleep 0.3 key minus
  sleep 0.5
  if [ "$loss" = server ]; then
    kill "$lost"
  else
    DISPLAY=":$(cat "$work/shown")" xdotool windowkill "$window"
  fi
  status=0
  wait "$game" || status=$?
  kill "$lost" 2>/dev/null || true
  wait "$lost" 2>/dev/null || true
  [ "$status" = 1 ] || fail "the display lost ($loss) ended with $status: $(cat "$work/err")"
  grep -qF "the display is gone" "$work/err" || fail "the display lost ($loss) was not told: $(cat "$work/err")"
  grep -q " end$" "$work/lost.tsr" || fail "the display lost ($loss): no end line: $(tail -2 "$work/lost.tsr")"
  [ "$(cat "$work/config/tessaroll/settings")" = "volume=60" ] ||
    fail "the display lost ($loss): the volume was not kept: $(cat "$work/config/tessaroll/settings")"
done
rm "$work/config/tessaroll/settings"
echo "ok"
