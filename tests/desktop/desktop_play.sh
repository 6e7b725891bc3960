#!/usr/bin/env bash
# The desktop program showing a recording, without a display: it plays to the
# recording's end and leaves with status 0; a screen that differs from a check
# line is reported with its frame; a malformed recording is refused with
# status 2 before any window opens, naming its line; a recording whose game
# leaves before its last checked frame is reported, the player stopping one is
# not; what cannot be a recording is refused without waiting, with little
# memory.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work" XDG_DATA_HOME="$work" \
  TESSAROLL_DATA="$build"

# The boot's screens at frames 60 and 120, from the harness's log.
printf '120 end\n' >"$work/boot"
screen_at() {
  (cd "$build" && ./tessaroll-replay "$work/boot") | awk -v f="$1" '$1 == f && $2 == "screen" { print $3 }'
}
hash60=$(screen_at 60)
hash=$(screen_at 120)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

printf '60 check %s\n120 check %s\n120 end\n' "$hash60" "$hash" >"$work/good"
"$build/tessaroll" --play "$work/good" 2>"$work/err" || fail "a good recording ended with $?"
! grep -q differs "$work/err" || fail "a good recording was reported: $(cat "$work/err")"

printf '120 check %016x\n120 end\n' $((0x$hash ^ 1)) >"$work/other"
"$build/tessaroll" --play "$work/other" 2>"$work/err" || fail "a differing recording ended with $?"
grep -q "differs from the recording from frame 120" "$work/err" ||
  fail "a differing screen was not reported: $(cat "$work/err")"

printf '10 press 2\n20 presss 2\n120 end\n' >"$work/bad"
status=0
"$build/tessaroll" --play "$work/bad" 2>"$work/err" || status=$?
[ "$status" = 2 ] || fail "a malformed recording ended with $status"
grep -q "line 2" "$work/err" || fail "the bad line was not named: $(cat "$work/err")"

# SELECT in frame 70 leaves the boot, before the check of frame 120.
printf '60 check %s\n70 press 9\n120 check %s\n120 end\n' "$hash60" "$hash" >"$work/leaves"
"$build/tessaroll" --play "$work/leaves" 2>"$work/err" || fail "a recording that leaves ended with $?"
grep -q "differs from the recording: it left in frame 70, before checked frame 120" "$work/err" ||
  fail "leaving before the last checked frame was not reported: $(cat "$work/err")"
[ "$(grep -c differs "$work/err")" = 1 ] || fail "reported more than once: $(cat "$work/err")"

# The player stops a long recording (SIGTERM leaves as closing the window
# does): nothing differs.
printf '60 check %s\n100000 check 0123456789abcdef\n100000 end\n' "$hash60" >"$work/long"
"$build/tessaroll" --play "$work/long" 2>"$work/err" &
sleep 2
kill -TERM $!
status=0
wait $! || status=$?
[ "$status" = 0 ] || fail "a stopped recording ended with $status"
! grep -q differs "$work/err" || fail "the player's stop was reported: $(cat "$work/err")"

# --verify stopped by SIGTERM: no verdict either way, not a mismatch.
printf '60 check %s\n10000000 end\n' "$hash60" >"$work/longer"
"$build/tessaroll" --verify "$work/longer" >"$work/out" 2>"$work/err" &
sleep 1
kill -TERM $!
status=0
wait $! || status=$?
[ "$status" = 1 ] || fail "a stopped --verify ended with $status: $(cat "$work/out")"
grep -q "^$work/longer: stopped in frame [0-9]* of 10000000 before the end, so not verified$" \
  "$work/out" || fail "a stopped --verify said: $(cat "$work/out")"

# Files that cannot be a recording, and endless ones; never waiting, and in
# a bounded address space (not under AddressSanitizer, which reserves more).
mkfifo "$work/fifo"
# (ldd's whole output is read first: grep -q leaving early would end ldd with
# SIGPIPE, which pipefail turns into a failure.)
limit=
[[ "$(ldd "$build/tessaroll")" == *libasan* ]] || limit="ulimit -v 1048576;"
while IFS='@' read -r recording message; do
  status=0
  bash -c "$limit timeout 120 '$build/tessaroll' --play $recording" 2>"$work/err" || status=$?
  [ "$status" = 2 ] || fail "--play $recording ended with $status: $(cat "$work/err")"
  grep -qF "$message" "$work/err" || fail "--play $recording said: $(cat "$work/err")"
done <<EOF
/dev/zero@cannot read /dev/zero: a device, not a script
$work/fifo@cannot read $work/fifo: a FIFO that no program writes into
$work@cannot read $work: Is a directory
<(yes '0 shot')@: line 4000001: more than 4000000 commands, the most a script holds: 0 shot
<(yes '# more')@: line 1000001: more than 1000000 comment or blank lines, the most a script holds
<(printf '1 end\n5 press '; yes 7 | tr -d '\n')@: line 2: longer than 4096 bytes: 5 press 7777
EOF
echo "ok"
