#!/usr/bin/env bash
# The desktop program showing a recording, without a display: it plays to the
# recording's end and leaves with status 0; a screen that differs from a check
# line is reported with its frame; a malformed recording is refused with
# status 2 before any window opens, naming its line.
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
echo "ok"
