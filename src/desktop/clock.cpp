// The desktop's clock and frame pacing: the monotonic clock, which no change
// of the system time moves, counted from start-up (or a test's own clock),
// and one sleep to each frame's time.
#include "desktop/assists.h"
#include "desktop/desktop.h"
#include "desktop/parts.h"
#include "platform/frame_wait.h"
#include "platform/platform.h"

#include <cerrno>
#include <ctime>

namespace {

uint32_t (*clock_now)() = nullptr; // a test's own clock, or null for the real one
uint32_t real_frame_start = 0;     // ms, the real clock when the frame's tick was taken

int64_t monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

const int64_t clock_origin_ns = monotonic_ns();

void sleep_until_ns(int64_t deadline) {
    const timespec until{static_cast<time_t>(deadline / 1000000000),
                         static_cast<long>(deadline % 1000000000)};
    // A signal cuts the sleep short; the deadline stays where it was.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

} // namespace

uint32_t desktop_now_ms() {
    return clock_now ? clock_now() : ticks_at(monotonic_ns(), clock_origin_ns);
}

uint32_t desktop_frame_starts() {
    real_frame_start = desktop_now_ms();
    return real_frame_start;
}

uint32_t platform_ticks() {
    return desktop_game_tick(desktop_frame_starts());
}

// One sleep to the instant the tick passes the wait, on the clock the ticks
// come from: the next frame starts on time, with one wake-up and no core kept
// busy. A recording run unseen, or hurried, does not wait. A slower game
// waits longer; every frame is the same frame.
void platform_frame_wait(uint32_t start_tick, int32_t ms) {
    desktop_open_mixer(); // the first frame is shown
    desktop_decode_music();
    if (!desktop_frame_waits())
        return;
    if (desktop_playing())
        start_tick = real_frame_start; // the game's tick is the recording's
    ms = wait_at_speed(ms, assists_in_force().speed);
    sleep_past(start_tick, ms, DeadlineClock{clock_origin_ns, monotonic_ns, sleep_until_ns});
}

void desktop_use_clock(uint32_t (*ticks)()) {
    clock_now = ticks;
}
