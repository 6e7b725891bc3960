#!/usr/bin/env bash
# Random play under AddressSanitizer and UBSan for as long as asked: new
# seeds, one after another, each a script of FRAMES frames run through the
# replay harness. A run that fails (a sanitizer report, a crash, a status
# other than 0, an insane log) keeps its script, log and messages in
# fuzz-failures/. Prints the seeds, frames and faults at the end.
#
#   scripts/fuzz.sh [MINUTES] [FIRST_SEED] [FRAMES]
#
# MINUTES defaults to 10, FIRST_SEED to one taken from the clock, FRAMES to
# 10000. Replay a kept failure with: cd build-asan && ./tessaroll-replay FILE
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-10}
seed=${2:-$(date +%s)}
frames=${3:-10000}
build=${FUZZ_BUILD:-build-asan} # another folder keeps a long run apart from your builds
failures=$PWD/fuzz-failures

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTESSAROLL_SANITIZE=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target tessaroll-replay tessaroll-random-play assets >/dev/null

export ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tests/lsan.supp
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

end=$(($(date +%s) + minutes * 60))
seeds=0 total_frames=0 faults=0
first=$seed
cd "$build"
while [ "$(date +%s)" -lt "$end" ]; do
  ./tessaroll-random-play script "$seed" "$frames" >"$work/script.txt"
  status=0
  ./tessaroll-replay "$work/script.txt" >"$work/log.txt" 2>"$work/err.txt" || status=$?
  verdict=""
  if [ "$status" -ne 0 ]; then
    verdict="exit status $status"
  elif [ -s "$work/err.txt" ]; then
    verdict="messages on standard error"
  elif ! ./tessaroll-random-play check "$work/script.txt" "$work/log.txt" 2>"$work/check.txt"; then
    verdict="log: $(cat "$work/check.txt")"
  fi
  seeds=$((seeds + 1))
  total_frames=$((total_frames + $(grep -c '^[0-9]* state ' "$work/log.txt" || true)))
  if [ -n "$verdict" ]; then
    faults=$((faults + 1))
    mkdir -p "$failures"
    cp "$work/script.txt" "$failures/seed-$seed.txt"
    cp "$work/log.txt" "$failures/seed-$seed.log"
    cp "$work/err.txt" "$failures/seed-$seed.err"
    echo "seed $seed: $verdict (kept in $failures/seed-$seed.txt)" >&2
  fi
  seed=$((seed + 1))
done
echo "fuzz: seeds $first to $((seed - 1)): $seeds seeds, $total_frames frames, $faults faults"
[ "$faults" -eq 0 ]
