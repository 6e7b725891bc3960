#!/usr/bin/env bash
# The desktop program's recordings, without a display: every run kept in the
# data folder, the old ones removed, --record never replacing a file,
# --verify on good, tampered, cut and malformed recordings, a kept recording
# with its comments through the harness, the best scores (a damaged file set
# aside) and --play-best.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TESSAROLL_DATA="$build" \
  XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
game="$build/tessaroll"
kept="$work/data/tessaroll/recordings"
scores="$work/data/tessaroll/scores"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The game until it has run for half a second, then SIGTERM (as closing the
# window). Its window and its mixer are open once SDL's audio thread runs
# beside the game's own; the first frame follows at once.
run_a_while() {
  local status=0 tries=0
  "$game" "$@" >/dev/null 2>"$work/err" &
  local pid=$!
  while [ "$(awk '/^Threads:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0)" -lt 2 ]; do
    tries=$((tries + 1))
    [ "$tries" -lt 600 ] || break
    sleep 0.05
  done
  sleep 0.5
  kill -TERM "$pid"
  wait "$pid" || status=$?
  return "$status"
}

# Every run kept, named by its start time; 22 older runs, one the best
# scores name and one a helped game's list names: the newest 20 stay, with
# the named ones.
mkdir -p "$kept"
for i in $(seq -w 10 31); do
  echo "0 end" >"$kept/2020-01-01T10-00-$i.tsr"
done
echo "0 end" >"$kept/my-notes.tsr"
printf '500 3 2020-01-01T10:05:00 0 2020-01-01T10-00-10.tsr\n' >"$scores"
printf '400 2 2020-01-01T10:06:00 0 2020-01-01T10-00-12.tsr\n' >"$scores-speed70-marks"
run_a_while || fail "a run ended with $?"
new=$(ls "$kept" | grep -v '^2020' | grep -v my-notes || true)
[[ "$new" =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}-[0-9]{2}-[0-9]{2}\.tsr$ ]] ||
  fail "the run was kept as '$new'"
[ "$(ls "$kept" | wc -l)" = 23 ] || fail "kept: $(ls "$kept" | tr '\n' ' ')"
[ -e "$kept/2020-01-01T10-00-10.tsr" ] || fail "the best game's recording was removed"
[ -e "$kept/2020-01-01T10-00-12.tsr" ] || fail "the helped list's game's recording was removed"
rm "$scores-speed70-marks"
[ ! -e "$kept/2020-01-01T10-00-11.tsr" ] || fail "an old run was kept"
[ -e "$kept/2020-01-01T10-00-13.tsr" ] || fail "a run of the newest 20 was removed"
[ -e "$kept/my-notes.tsr" ] || fail "a file of the player's was removed"
recording="$kept/$new"
head -1 "$recording" | grep -q 'tessaroll --verify FILE' || fail "the head: $(head -1 "$recording")"
grep -q '^# version ' "$recording" || fail "no version"
grep -q '^# the run ends after [0-9]* frames, no game played$' "$recording" ||
  fail "no closing comment: $(tail -2 "$recording")"

# keep_recordings=0 records nothing and removes nothing.
mkdir -p "$work/config/tessaroll"
echo "keep_recordings=0" >"$work/config/tessaroll/settings"
before=$(ls "$kept" | wc -l)
run_a_while || fail "a run without recording ended with $?"
[ "$(ls "$kept" | wc -l)" = "$before" ] || fail "keep_recordings=0 recorded or removed"
rm "$work/config/tessaroll/settings"

# The kept recording through the harness, comments and all, and --verify.
(cd "$build" && ./tessaroll-replay "$recording" >/dev/null 2>"$work/err") ||
  fail "the harness refused the recording: $(cat "$work/err")"
out=$("$game" --verify "$recording") || fail "--verify on a good recording ended with $?"
[[ "$out" =~ ^"$recording: "[0-9]+" frames by rules 2, all "[0-9]+" checks match"$ ]] || fail "--verify said '$out'"

verify_status() {
  local status=0
  "$game" --verify "$1" >"$work/out" 2>"$work/err" || status=$?
  echo "$status"
}
sed -E '0,/^[0-9]+ check /s/^([0-9]+) check ./\1 check f/' "$recording" >"$work/tampered"
cmp -s "$recording" "$work/tampered" && fail "nothing was tampered with"
[ "$(verify_status "$work/tampered")" = 3 ] || fail "a tampered recording: $(cat "$work/out")"
grep -q "^$work/tampered: frame [0-9]* shows screen [0-9a-f]*, the recording checks f" "$work/out" ||
  fail "the differing frame was not named: $(cat "$work/out")"
grep -v ' end$' "$recording" >"$work/cut"
[ "$(verify_status "$work/cut")" = 4 ] || fail "a cut recording: $(cat "$work/out")"
grep -q "without its end line" "$work/out" || fail "a cut recording: $(cat "$work/out")"
(cd "$build" && ./tessaroll-replay "$work/cut" >/dev/null 2>"$work/err") || fail "harness on a cut file"
grep -q "without an end line" "$work/err" || fail "the harness took a cut file for whole"
line=$(grep -n ' volume ' "$recording" | cut -d: -f1)
sed "${line}s/volume/volum/" "$recording" >"$work/malformed"
[ "$(verify_status "$work/malformed")" = 2 ] || fail "a malformed recording: $(cat "$work/err")"
grep -q "line $line: " "$work/err" || fail "the bad line was not named: $(cat "$work/err")"

# A run with help names it: its recording's assist lines, which --verify
# reports; and --scores with the same help prints that help's own list.
run_a_while --record "$work/helped.tsr" --speed 55 --one-button || fail "a helped run ended with $?"
grep -qx '0 assist speed 55' "$work/helped.tsr" || fail "no speed line: $(head -8 "$work/helped.tsr")"
grep -qx '0 assist one_button 1' "$work/helped.tsr" || fail "no one-button line"
grep -q ' assist marks' "$work/helped.tsr" && fail "marks named though not in force"
out=$("$game" --verify "$work/helped.tsr") || fail "--verify on a helped recording ended with $?"
[[ "$out" == *" checks match, played at 55% speed, with one-button play" ]] ||
  fail "--verify said '$out'"
# The marks put on from frame 5, as the options do in the pause: --verify
# names the change at its frame, every check still matching.
awk '!done && $1 ~ /^[0-9]+$/ && $1 > 5 { print "5 assist marks 1"; done = 1 } { print }' \
  "$work/helped.tsr" >"$work/changed.tsr"
out=$("$game" --verify "$work/changed.tsr") || fail "--verify on a changed recording ended with $?"
[[ "$out" == *" checks match, played at 55% speed, with one-button play; from frame 5 at 55%"\
" speed, with the hit marks, with one-button play" ]] || fail "--verify said '$out'"
printf '700 2 2020-01-01T10:06:00 0 -\n' >"$scores-speed55"
out=$("$game" --scores --speed 55)
[[ "$out" == *700* && "$out" != *500* ]] || fail "the 55% list: $out"
[[ "$("$game" --scores)" != *700* ]] || fail "the normal list shows a helped game"
rm "$scores-speed55"

# --record: an existing file is refused and left as it was; a new one is
# made once the game runs; a device that fails is reported once.
echo "a game I keep" >"$work/mine.tsr"
status=0
"$game" --record "$work/mine.tsr" 2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "--record on an existing file ended with $status"
grep -q "$work/mine.tsr" "$work/err" || fail "the file was not named: $(cat "$work/err")"
[ "$(cat "$work/mine.tsr")" = "a game I keep" ] || fail "an existing file was changed"
status=0
"$game" --record "$work/no-folder/game.tsr" 2>"$work/err" || status=$?
[ "$status" = 1 ] || fail "--record into a missing folder ended with $status"
run_a_while --record "$work/new.tsr" || fail "--record ended with $?"
"$game" --verify "$work/new.tsr" >/dev/null || fail "--record's file does not verify"
mkfifo "$work/pipe"
status=0
run_a_while --record "$work/pipe" || status=$?
[ "$status" = 1 ] || fail "--record into a pipe nobody reads ended with $status"
grep -q "cannot record into $work/pipe: a FIFO that no program reads" "$work/err" || fail "the pipe: $(cat "$work/err")"
cat "$work/pipe" >"$work/piped.tsr" &
run_a_while --record "$work/pipe" || fail "--record into a pipe ended with $?"
wait
"$game" --verify "$work/piped.tsr" >/dev/null || fail "the recording through a pipe does not verify"
status=0
run_a_while --record /dev/full || status=$?
[ "$status" = 1 ] || fail "--record /dev/full ended with $status"
[ "$(grep -c 'No space left on device' "$work/err")" = 1 ] ||
  fail "the write error was not reported once: $(cat "$work/err")"

# --scores, a damaged table set aside by the game, --play-best.
table=$("$game" --scores)
grep -q "^ 1 \{16\}0005000      3  2020-01-01 10:05  2020-01-01T10-00-10.tsr$" <<<"$table" ||
  fail "--scores: $table"
echo "not a table" >"$scores"
status=0
"$game" --scores 2>"$work/err" || status=$?
[ "$status" = 1 ] && grep -q "line 1" "$work/err" || fail "--scores on a damaged file: $status"
run_a_while || fail "a run with a damaged table ended with $?"
grep -q "kept as $scores.damaged-" "$work/err" || fail "the damaged table was not told: $(cat "$work/err")"
[ "$(cat "$scores".damaged-*)" = "not a table" ] || fail "the damaged table was not kept"

# The best game: a recording whose game begins in frame 1000, shown from
# there; the 1000 frames before run unseen at full speed (at the game's own
# pace they would take 26 seconds).
printf '# a game of newer rules\n0 rules 3\n0 volume 64\n120 end\n' >"$work/newer"
[ "$(verify_status "$work/newer")" = 5 ] || fail "a recording of newer rules: $(cat "$work/err")"
grep -q "^tessaroll: $work/newer: recorded by rules 3, newer than this program's: it plays rules 1 to 2" \
  "$work/err" || fail "newer rules were not named: $(cat "$work/err")"
printf '120 end\n' >"$work/boot"
hash=$(cd "$build" && ./tessaroll-replay "$work/boot" | awk '$1 == 120 && $2 == "screen" { print $3 }')
cat >"$kept/2020-01-01T10-00-10.tsr" <<EOF
# a short best game
0 volume 64
120 check $hash
1000 press 8
1001 release 8
1060 end
EOF
printf '900 2 2020-01-01T10:05:00 1000 2020-01-01T10-00-10.tsr\n' >"$scores"
start=$(date +%s%N)
"$game" --play-best >/dev/null 2>"$work/err" || fail "--play-best ended with $?"
took=$((($(date +%s%N) - start) / 1000000))
[ "$took" -lt 15000 ] || fail "--play-best took $took ms"
! grep -q differs "$work/err" || fail "--play-best: $(cat "$work/err")"
status=0
"$game" --play-best 2 2>"$work/err" || status=$?
[ "$status" = 1 ] && grep -q "no game 2" "$work/err" || fail "--play-best 2 of 1: $status"
# The second game of a run: the first game's music fades out in the part run
# unheard, and the next music must not wait on that fade (it never ends while
# the audio is paused). SIGTERM during the game shown ends it at once.
cat >"$kept/2020-01-01T10-00-10.tsr" <<EOF
400 press 8
401 release 8
760 press 13
761 release 13
900 press 8
901 release 8
910 press 9
911 release 9
1600 press 8
1601 release 8
1960 press 13
1961 release 13
2100 press 8
2101 release 8
2110 press 9
2111 release 9
2800 end
EOF
printf '900 2 2020-01-01T10:05:00 1688 2020-01-01T10-00-10.tsr\n' >"$scores"
"$game" --play-best >/dev/null 2>"$work/err" &
shown=$!
sleep 3
kill -TERM "$shown"
for _ in $(seq 50); do kill -0 "$shown" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$shown" 2>/dev/null; then
  kill -KILL "$shown"
  fail "--play-best of a second game did not end on SIGTERM"
fi
status=0
wait "$shown" || status=$?
[ "$status" = 0 ] || fail "--play-best of a second game stopped with $status: $(cat "$work/err")"

# Games that cannot be watched: a kept recording deleted since, and one
# recorded elsewhere (--record into a pipe), even where the file is there.
cp "$kept/2020-01-01T10-00-10.tsr" "$work/elsewhere.tsr"
printf '%s\n' '900 2 2020-01-01T10:05:00 0 2020-01-01T09-00-00.tsr' \
  '800 2 2020-01-01T10:06:00 0 /dev/fd/63' "700 2 2020-01-01T10:07:00 0 $work/elsewhere.tsr" \
  '600 2 2020-01-01T10:08:00 0 2020-01-01T10-00-10.tsr' >"$scores"
table=$("$game" --scores)
[ "$(grep -c '(not kept)$' <<<"$table")" = 3 ] && grep -q '^ 4 \{16\}0006000 .* 2020-01-01T10-00-10.tsr$' <<<"$table" ||
  fail "--scores of games not kept: $table"
for rank in 1 2 3; do
  status=0
  "$game" --play-best "$rank" >/dev/null 2>"$work/err" || status=$?
  [ "$status" = 1 ] && grep -q "game $rank of the best scores cannot be watched" "$work/err" ||
    fail "--play-best $rank of a game not kept: $status $(cat "$work/err")"
done
grep -q "outside the recordings folder" "$work/err" || fail "--play-best 3: $(cat "$work/err")"
echo "ok"
