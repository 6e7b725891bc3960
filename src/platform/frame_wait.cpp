// Waiting out the rest of a frame.
#include "platform/frame_wait.h"

namespace {
constexpr int64_t NS_PER_MS = 1000000;
}

void wait_past(uint32_t start, int32_t ms, uint32_t (*ticks)()) {
    if (ms < 0)
        return;
    // The wait ends only once strictly more than ms have gone by, so a 25 ms
    // wait lasts until the 26th millisecond.
    while (ticks() - start <= static_cast<uint32_t>(ms)) {
    }
}

uint32_t ticks_at(int64_t ns, int64_t origin_ns) {
    return static_cast<uint32_t>((ns - origin_ns) / NS_PER_MS);
}

int64_t wait_deadline(uint32_t start, int32_t ms, int64_t now_ns, int64_t origin_ns) {
    const uint32_t elapsed = ticks_at(now_ns, origin_ns) - start;
    if (ms < 0 || elapsed > static_cast<uint32_t>(ms))
        return now_ns;
    // From the start of the tick now running, the ticks still to come.
    const int64_t tick_began = now_ns - (now_ns - origin_ns) % NS_PER_MS;
    return tick_began + (static_cast<int64_t>(ms) + 1 - elapsed) * NS_PER_MS;
}

void sleep_past(uint32_t start, int32_t ms, const DeadlineClock &clock) {
    const int64_t now = clock.now_ns();
    const int64_t deadline = wait_deadline(start, ms, now, clock.origin_ns);
    if (deadline > now)
        clock.sleep_until_ns(deadline);
}
