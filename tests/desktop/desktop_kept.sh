#!/usr/bin/env bash
# Nothing of the player's lost, through the desktop program without a
# display: the old recordings removed never include one a damaged best-scores
# table names, nor any when the settings cannot say how many to keep; a bad
# settings line costs that line only; odd files as the table (a FIFO, a
# device, a folder) are told at once, never waited on; the table's names stay
# in the recordings folder, and no file's text is shown for a recording.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TESSAROLL_DATA="$build" \
  XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
game="$build/tessaroll"
kept="$work/data/tessaroll/recordings"
scores="$work/data/tessaroll/scores"
settings="$work/config/tessaroll/settings"
mkdir -p "$kept" "$work/config/tessaroll"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The game for a second, then SIGTERM (as closing the window); at most 20
# seconds in all, so that a wait for ever fails rather than hangs.
run_a_while() {
  local status=0
  timeout -k 5 20 "$game" "$@" >/dev/null 2>"$work/err" &
  local pid=$!
  sleep 1
  kill -TERM "$pid" 2>/dev/null || true
  wait "$pid" || status=$?
  return "$status"
}

# N old runs in the folder, the first of them the best game's.
old_runs() {
  rm -rf "$kept" && mkdir -p "$kept"
  for i in $(seq 1 "$1"); do
    echo "0 end" >"$kept/2020-01-01T10-$(printf '%02d-%02d' $((i / 60)) $((i % 60))).tsr"
  done
}
best="2020-01-01T10-00-01.tsr"

# The rotation: what the settings and the table say, and how many of 30 old
# runs (the first the best game's) are there after a run.
while IFS='|' read -r what settings_text table_text left told; do
  old_runs 30
  rm -f "$settings" "$scores" "$scores".damaged-*
  [ "$settings_text" = none ] || printf "$settings_text" >"$settings"
  [ "$table_text" = none ] || printf "$table_text" >"$scores"
  run_a_while || fail "$what: the run ended with $?"
  [ "$(ls "$kept" | wc -l)" = "$left" ] || fail "$what: $(ls "$kept" | wc -l) kept, not $left"
  [ -e "$kept/$best" ] || fail "$what: the best game's recording was removed"
  [ -z "$told" ] || grep -qF -- "$told" "$work/err" || fail "$what: not told '$told': $(cat "$work/err")"
done <<CASES
a sound table names the best game|keep_recordings=5\n|900 2 2020-01-01T10:05:00 0 $best\n|6|
a damaged table names it still|keep_recordings=5\n|900 2 2020-01-01T10:05:00 0 $best\nnot a score\n|6|a new table begins
an unreadable table: none removed|keep_recordings=5\n|$(printf '#%.0s' $(seq 70000))|31|old recordings not removed
a bad line costs that line only|keep_recordings=100\nfullscreen=2\n|none|31|'2' is not a value of fullscreen on line 2, ignored
a bad keep_recordings: none removed|keep_recordings=lots\n|none|31|old recordings are not removed this run
CASES

# A settings file that cannot be read: the defaults, and no run removed.
for what in fifo huge; do
  old_runs 30
  rm -f "$settings" "$scores"
  if [ "$what" = fifo ]; then mkfifo "$settings"; else head -c 70000 /dev/zero | tr '\0' '#' >"$settings"; fi
  run_a_while || fail "settings $what: the run ended with $?"
  [ "$(ls "$kept" | wc -l)" = 31 ] || fail "settings $what: $(ls "$kept" | wc -l) kept"
  grep -qF "old recordings are not removed this run" "$work/err" || fail "settings $what: $(cat "$work/err")"
done
rm -f "$settings"

# Odd files as the table: told at once by --scores, --play-best and a game.
mkfifo "$work/fifo"
mkdir "$work/folder"
for target in "$work/fifo" /dev/zero "$work/folder"; do
  rm -f "$scores"
  ln -s "$target" "$scores"
  for option in --scores --play-best; do
    status=0
    timeout -k 5 10 "$game" "$option" >/dev/null 2>"$work/err" || status=$?
    [ "$status" = 1 ] || fail "$option with $target as the table ended with $status"
    grep -qF "scores: not a regular file" "$work/err" || fail "$option, $target: $(cat "$work/err")"
  done
  run_a_while || fail "a game with $target as the table ended with $?"
  grep -qF "no score is kept while" "$work/err" || fail "a game, $target: $(cat "$work/err")"
  [ -L "$scores" ] || fail "the link to $target was replaced"
done
rm -f "$scores"

# The table's names: none out of the recordings folder, no control byte, and
# what a file holds is not shown when it is not a recording.
printf 'root:x:0:0:secret\n' >"$work/outside.tsr"
cp "$work/outside.tsr" "$kept/not-a-recording.tsr"
while IFS='|' read -r what name told; do
  printf '900 2 2020-01-01T10:05:00 0 %b\n' "$name" >"$scores"
  status=0
  timeout -k 5 10 "$game" --play-best >/dev/null 2>"$work/err" || status=$?
  [ "$status" != 0 ] || fail "$what: --play-best showed it"
  [ -z "$told" ] || grep -qF -- "$told" "$work/err" || fail "$what: not told '$told': $(cat "$work/err")"
  ! grep -q "secret" "$work/err" || fail "$what: the file's text was shown"
  ! grep -q $'\e' "$work/err" || fail "$what: a control byte reached the terminal"
done <<CASES
out of the folder|../../../outside.tsr|line 1 is not a score of the table
a control byte|\\e[2Jgame.tsr|line 1 is not a score of the table
a whole path, not watched|$work/outside.tsr|outside the recordings folder
a kept file, not a recording|not-a-recording.tsr|not-a-recording.tsr is not a recording (line 1)
CASES
rm -f "$kept/not-a-recording.tsr"
status=0
"$game" --record "$work/two
lines.tsr" 2>"$work/err" || status=$?
[ "$status" = 1 ] && grep -qF "control character" "$work/err" || fail "--record with a newline: $status"
# Something in the way of the new recording's name (a folder, a FIFO, a link
# to /dev/null): the run takes the next name, as it does past a file.
for kind in folder fifo null; do
  old_runs 3
  rm -f "$settings" "$scores"
  now=$(date +%s)
  for s in 0 1 2 3; do
    name="$kept/$(date -d "@$((now + s))" +%Y-%m-%dT%H-%M-%S).tsr"
    case $kind in
      folder) mkdir "$name" ;;
      fifo) mkfifo "$name" ;;
      null) ln -s /dev/null "$name" ;;
    esac
  done
  run_a_while || fail "$kind in the way: the run ended with $?"
  made=$(find "$kept" -name '*-2.tsr' -type f)
  [ -n "$made" ] && grep -q ' end$' "$made" || fail "$kind in the way: not recorded: $(ls "$kept") $(cat "$work/err")"
  [ "$(ls "$kept" | wc -l)" = 8 ] || fail "$kind in the way: $(ls "$kept")"
done
echo "ok"
