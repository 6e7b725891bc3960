// Waiting out the rest of a frame.
#include "platform/frame_wait.h"

void wait_past(uint32_t start, int32_t ms, const WaitClock &clock) {
    if (ms < 0)
        return;
    const uint32_t limit = static_cast<uint32_t>(ms);
    for (;;) {
        const uint32_t elapsed = clock.ticks() - start;
        // The wait ends only once strictly more than ms have gone by, so a
        // 25 ms wait lasts until the 26th millisecond.
        if (elapsed > limit)
            return;
        const uint32_t left = limit + 1 - elapsed;
        if (clock.sleep && left > clock.spin_ms)
            clock.sleep(left - clock.spin_ms);
        else if (clock.nap)
            clock.nap();
    }
}
