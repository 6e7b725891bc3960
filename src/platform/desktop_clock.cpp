// The desktop's clock and frame pacing, with the recording made of a game
// and the recording shown by --play. The frame number counts from 0 like the
// harness's.
#include "platform/desktop.h"
#include "platform/desktop_parts.h"
#include "platform/desktop_recording.h"
#include "platform/frame_wait.h"
#include "platform/platform.h"
#include "platform/screen_hash.h"
#include "platform/script_playback.h"
#include "present/sound.h"
#include "present/sprites.h"
#include "shell/frame_loop.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

uint32_t (*clock_now)() = nullptr; // a test's own clock, or null for the real one
int32_t frame_number = 0;
uint32_t real_frame_start = 0; // ms, the real clock when the frame's tick was taken

Recorder recorder;
bool recording = false;

// The recording shown, and where it stands.
bool playing = false;
std::vector<ScriptLine> playback;
ScriptCursor playback_cursor;
int32_t playback_last = -1;
bool playback_differs = false;

// The game's clock: the monotonic clock, which no change of the system time
// moves, counted from start-up.
int64_t monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

const int64_t clock_origin_ns = monotonic_ns();

uint32_t now_ms() {
    return clock_now ? clock_now() : ticks_at(monotonic_ns(), clock_origin_ns);
}

void sleep_until_ns(int64_t deadline) {
    const timespec until{static_cast<time_t>(deadline / 1000000000),
                         static_cast<long>(deadline % 1000000000)};
    // A signal cuts the sleep short; the deadline stays where it was.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

} // namespace

uint32_t platform_ticks() {
    real_frame_start = now_ms();
    return playing ? clock_at(playback_cursor.clock, frame_number) : real_frame_start;
}

// One sleep to the instant the tick passes the wait, on the clock the ticks
// come from: the next frame starts on time, with one wake-up and no core kept
// busy.
void platform_frame_wait(uint32_t start_tick, int32_t ms) {
    if (playing)
        start_tick = real_frame_start; // the game's tick is the recording's
    sleep_past(start_tick, ms, DeadlineClock{clock_origin_ns, monotonic_ns, sleep_until_ns});
}

bool desktop_playing() {
    return playing;
}

void desktop_record_button(int32_t button, bool pressed) {
    if (recording)
        record_button(recorder, frame_number, button, pressed);
}

bool desktop_start_recording(const std::string &path, std::string *problem) {
    recording = start_recording(recorder, path, now_ms(), problem);
    return recording;
}

void desktop_start_playback(const std::vector<ScriptLine> &script) {
    playing = true;
    playback = script;
    playback_last = script_last_frame(script);
}

void desktop_use_clock(uint32_t (*ticks)()) {
    clock_now = ticks;
}

void desktop_run_frame() {
    if (recording && frame_number == 0)
        record_start_volume(recorder, volume);
    // The recording's lines for this frame: its buttons join the queue, its
    // clock and volume take effect.
    FrameLines lines;
    if (playing)
        lines = apply_frame_lines(playback, playback_cursor, frame_number, desktop_buttons());
    run_frame();
    if (recording)
        record_frame_end(recorder, frame_number, loop.frame_start_tick, screen_hash(screen),
                         now_ms());
    if (lines.check && !playback_differs && screen_hash(screen) != lines.checked_hash) {
        playback_differs = true;
        std::fprintf(stderr, "tessaroll: the game differs from the recording from frame %d on\n",
                     frame_number);
    }
    if (playing && frame_number >= playback_last)
        exit_to_menu();
    ++frame_number;
}

void desktop_finish_recording() {
    if (recording)
        finish_recording(recorder, frame_number);
    recording = false;
}
