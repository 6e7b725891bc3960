#!/usr/bin/env bash
# Measures the desktop program in a window three times the screen's size on a
# virtual X display of its own: the time from exec to the first presented
# frame, processor use idle on the title, in play and showing the bot's game
# with --play, each beside the X server's own, wake-ups and the periods of
# frames in play, and peak memory; then, for each peer program named, its
# processor use and the X server's beside it, left idle where it starts.
#
#   benchmarks/measure_desktop.sh [PROGRAM [DATA_FOLDER]]
#
# PROGRAM defaults to build/tessaroll, DATA_FOLDER (the folder holding
# Quorvex/) to the program's own folder. DISPLAY_NUMBER (default 77),
# SECONDS_MEASURED (default 20) and STARTS (default 5) change the run;
# RECORDING (default tests/web/scripts/bot_into_stage5.txt) is the game
# shown; PEERS is a list of peer commands, separated by ';' (for example
# PEERS="lbreakout2; gnome-breakout"), run the same way when installed;
# CPU_ONLY=1 leaves out the frame periods and the starts. INSTRUCTIONS=1
# measures instead the instructions of the frames under callgrind, which,
# unlike a share of a core on a machine others use, repeat from run to run:
# the title left idle for 1,670 frames after the boot, and the first 2,000
# frames of the recording (for the bot's game its boot, title, the first
# stage's intro and 1,280 frames of play). Only the frames' own work counts
# (desktop_run_frame: events, the step, the drawing and the present; not the
# audio thread, nor start-up), and the pictures' one-time decoding is left
# out; KEEP=PREFIX keeps callgrind's files as PREFIX.title.out and
# PREFIX.play.out. That needs valgrind.
# Needs Xvfb (xvfb), xdotool, strace, python3 and a C compiler (for
# benchmarks/first_frame_clock.c, which takes the processor time to the
# first frame). On a machine others use,
# read the processor shares as ratios between runs made one after the other.
set -euo pipefail
PATH="$PATH:/usr/games" # where Debian puts the peers
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/tessaroll}")
data=$(realpath "${2:-$(dirname "$program")}")
display=":${DISPLAY_NUMBER:-77}"
seconds=${SECONDS_MEASURED:-20}
starts=${STARTS:-5}
recording=$(realpath "${RECORDING:-tests/web/scripts/bot_into_stage5.txt}")

for tool in Xvfb xdotool strace python3 cc; do
  command -v "$tool" >/dev/null || { echo "measure_desktop: $tool is missing" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid=
game_pid=
finish() {
  [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap finish EXIT

Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null &
xvfb_pid=$!
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done

# The game as a player starts it, with settings of its own and no sound card.
run_game() {
  env DISPLAY="$display" HOME="$work" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" \
    TESSAROLL_DATA="$data" \
    SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$@" >/dev/null &
  game_pid=$!
}
# Under strace the game is strace's child, and strace leaves once it does.
stop_game() {
  local traced
  traced=$(pgrep -P "$game_pid" || true)
  kill ${traced:-$game_pid} 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=
}
# A key held for a tenth of a second, as a player presses it. The window's
# title shows the best score on the title screen once a game has ended.
press() {
  local window
  window=$(DISPLAY="$display" xdotool search --name '^Tessaroll' | head -1)
  DISPLAY="$display" xdotool windowfocus --sync "$window" keydown "$1"
  sleep 0.1
  DISPLAY="$display" xdotool keyup "$1"
}
# START on the title, then the serve (B) every two seconds, so the ball is
# in play whenever it can be.
start_playing() {
  press Return
  sleep 9
  (while kill -0 "$game_pid" 2>/dev/null; do press space; sleep 2; done) >/dev/null 2>&1 &
}
# Processor time of a whole process (all threads), in clock ticks: the
# game's by default.
cpu_ticks() {
  awk '{ print $14 + $15 }' "/proc/${1:-$game_pid}/stat"
}
# Sleeps the main thread was woken from.
wakeups() {
  awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$game_pid/task/$game_pid/status"
}
# Share of one core, the X server's share and wake-ups over the next
# $seconds.
measure_window() {
  local t0 c0 w0 x0 t1 c1 w1 x1
  t0=$(date +%s.%N); c0=$(cpu_ticks); w0=$(wakeups); x0=$(cpu_ticks "$xvfb_pid")
  sleep "$seconds"
  t1=$(date +%s.%N); c1=$(cpu_ticks); w1=$(wakeups); x1=$(cpu_ticks "$xvfb_pid")
  python3 -c "import os,sys; t=float(sys.argv[2])-float(sys.argv[1]); tck=os.sysconf('SC_CLK_TCK'); \
print('%.2f%% of a core (X server %.2f%%), %.2f wake-ups a 26 ms frame' % (100*(int(sys.argv[4])-int(sys.argv[3]))/tck/t, \
100*(int(sys.argv[8])-int(sys.argv[7]))/tck/t, (int(sys.argv[6])-int(sys.argv[5]))/(t/0.026)))" \
    "$t0" "$t1" "$c0" "$c1" "$w0" "$w1" "$x0" "$x1"
}

# Instructions a frame, of the frames' own work.
count_instructions() {
  run_game valgrind -q --tool=callgrind --toggle-collect='desktop_run_frame*' \
    --callgrind-out-file="$work/$1.out" "$program" --scale 3 --play "$work/$1.txt"
  wait "$game_pid" 2>/dev/null || true
  local all decoding
  all=$(awk '/^(summary|totals):/ { print $2; exit }' "$work/$1.out")
  decoding=$(callgrind_annotate --inclusive=yes "$work/$1.out" 2>/dev/null |
    awk '/decode_next_picture\(\)/ && !seen { gsub(",", "", $1); print $1; seen = 1 }')
  echo "$2: $(((all - ${decoding:-0}) / 2000)) instructions a frame"
  [ -z "${KEEP:-}" ] || cp "$work/$1.out" "$KEEP.$1.out"
}
if [ "${INSTRUCTIONS:-0}" = 1 ]; then
  echo "2000 end" >"$work/title.txt"
  awk '/^[0-9]/ && $1 < 2000' "$recording" >"$work/play.txt"
  echo "2000 end" >>"$work/play.txt"
  count_instructions title "title idle (boot, then the title)"
  count_instructions play "the recording's first 2,000 frames"
  exit 0
fi

# Processor use on the title (the boot takes 330 frames) and in play (the
# first stage's intro takes 290 frames after START), and peak memory.
run_game "$program" --scale 3
sleep 11
echo "idle on the title:  $(measure_window)"
start_playing
echo "in play:            $(measure_window)"
echo "peak memory:        $(awk '/^VmHWM/ { print $2, $3 }' "/proc/$game_pid/status")"
stop_game

# The bot's game shown with --play, from its title on: the boot takes 330
# frames, the first stage starts 290 frames after START.
run_game "$program" --scale 3 --play "$recording"
sleep 20
echo "showing a game:     $(measure_window)"
echo "peak memory:        $(awk '/^VmHWM/ { print $2, $3 }' "/proc/$game_pid/status")"
stop_game

# Peers, as they start, on the same display.
IFS=';' read -ra peers <<<"${PEERS:-}"
for peer in "${peers[@]}"; do
  peer=$(echo "$peer" | xargs)
  [ -n "$peer" ] || continue
  if ! command -v "${peer%% *}" >/dev/null; then
    echo "peer $peer: not installed"
    continue
  fi
  # shellcheck disable=SC2086 # the peer's command and its options
  run_game $peer
  sleep 11
  echo "peer $peer, idle: $(measure_window)"
  stop_game
done

[ "${CPU_ONLY:-0}" = 1 ] && exit 0

# Frame periods in play: each frame wait ends in the sleep that starts the
# next frame. A sleep of a millisecond or more, or one to a deadline, begins
# a frame's wait; the end of the last sleep before the next such one is the
# start of a frame.
run_game strace -ttt -T -e trace=clock_nanosleep,nanosleep -o "$work/sleeps" "$program" --scale 3
sleep 11
start_playing
mark=$(wc -l <"$work/sleeps")
sleep "$seconds"
stop_game
python3 - "$work/sleeps" "$mark" <<'EOF'
import re, statistics, sys
lines = open(sys.argv[1]).read().splitlines()[int(sys.argv[2]):]
starts, sleeps, waits = [], 0, []
for line in lines:
    m = re.match(r'([\d.]+) (clock_nanosleep|nanosleep)\((.*)\) += \S+.*<([\d.]+)>$', line)
    if not m:
        continue
    begin, args, took = float(m.group(1)), m.group(3), float(m.group(4))
    ns = re.search(r'tv_sec=(\d+), tv_nsec=(\d+)', args)
    long_sleep = 'TIMER_ABSTIME' in args or (ns and int(ns.group(1)) * 1e9 + int(ns.group(2)) >= 1e6)
    if long_sleep:
        waits.append([])
    if waits:
        waits[-1].append(begin + took)
    sleeps += 1
frame_starts = [w[-1] for w in waits]
periods = sorted((b - a) * 1000 for a, b in zip(frame_starts, frame_starts[1:]))
if not periods:
    sys.exit('no frames seen')
n = len(periods)
print('frames in play:     %d, %.2f sleeps a frame' % (n, sleeps / len(waits)))
print('frame period, ms:   median %.2f  p99 %.2f  max %.2f' % (
    statistics.median(periods), periods[min(n - 1, int(n * 0.99))], periods[-1]))
print('share of frames:    under 26.5 ms %.1f%%, 26.5 to 28 ms %.1f%%, 28 ms or more %.1f%%' % (
    100 * sum(p < 26.5 for p in periods) / n, 100 * sum(26.5 <= p < 28 for p in periods) / n,
    100 * sum(p >= 28 for p in periods) / n))
EOF

# Time from exec to the first frame: the first frame's wait follows its
# presentation at once.
for _ in $(seq "$starts"); do
  run_game strace -ttt -e trace=execve,clock_nanosleep,nanosleep -o "$work/start" "$program" --scale 3
  for _ in $(seq 40); do
    grep -q nanosleep "$work/start" 2>/dev/null && break
    sleep 0.1
  done
  stop_game
  awk '/execve\(/ && !exec { exec = $1 } /nanosleep\(/ { printf "%.1f\n", ($1 - exec) * 1000; exit }' "$work/start"
done | sort -n | awk '{ v[NR] = $1 } END { printf "first frame:        median %s ms after exec (of %d starts: %s to %s)\n", v[int((NR + 1) / 2)], NR, v[1], v[NR] }'

# Processor time from exec to the first frame sent to the window, all
# threads and what runs before main included, for the game and each peer.
cc -O2 -shared -fPIC -o "$work/first_frame_clock.so" benchmarks/first_frame_clock.c -ldl
first_frame_cpu() {
  # A set-group-id program (as Debian installs some games) ignores
  # LD_PRELOAD: a copy of it without the bit runs instead.
  local path
  path=$(command -v "$1")
  if [ -g "$path" ]; then
    cp "$path" "$work/$(basename "$path")"
    set -- "$work/$(basename "$path")" "${@:2}"
  fi
  for _ in $(seq "$starts"); do
    rm -f "$work/first_frame"
    FIRST_FRAME_CLOCK="$work/first_frame" LD_PRELOAD="$work/first_frame_clock.so" run_game "$@"
    for _ in $(seq 60); do
      [ -s "$work/first_frame" ] && break
      sleep 0.1
    done
    stop_game
    cat "$work/first_frame" 2>/dev/null || true
  done | sort -n | awk '{ v[NR] = $1 } END { printf "median %s processor ms from exec (of %d starts: %s to %s)\n", v[int((NR + 1) / 2)], NR, v[1], v[NR] }'
}
echo "first frame:        $(first_frame_cpu "$program" --scale 3)"
for peer in "${peers[@]}"; do
  peer=$(echo "$peer" | xargs)
  [ -n "$peer" ] && command -v "${peer%% *}" >/dev/null || continue
  # shellcheck disable=SC2086 # the peer's command and its options
  echo "peer $peer, first frame: $(first_frame_cpu $peer)"
done
