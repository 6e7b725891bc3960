// The frame wait shared by every platform: returns at the first clock reading
// more than ms after start; a negative ms returns at once.
#pragma once

#include <cstdint>

struct WaitClock {
    uint32_t (*ticks)();        // current time, ms
    void (*sleep)(uint32_t ms); // may be null: then the wait only spins
    uint32_t spin_ms;           // how much of the end of the wait is spun, not slept
    void (*nap)(); // may be null: a pause far shorter than a millisecond, between readings
                   // while spinning
};

void wait_past(uint32_t start, int32_t ms, const WaitClock &clock);
