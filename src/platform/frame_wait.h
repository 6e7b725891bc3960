// The frame waits: the handheld's, which watches the millisecond clock until
// the wait is over, and the desktop's, which sleeps once to the instant it is.
#pragma once

#include <cstdint>

// Returns at the first reading of ticks (ms) more than ms after start; a
// negative ms returns at once.
void wait_past(uint32_t start, int32_t ms, uint32_t (*ticks)());

// A clock counted in nanoseconds whose millisecond ticks are the whole
// milliseconds since origin_ns.
struct DeadlineClock {
    int64_t origin_ns;
    int64_t (*now_ns)();
    void (*sleep_until_ns)(int64_t deadline); // returns at deadline or later
};

// The clock's millisecond tick at ns, wrapping as a 32-bit count does.
uint32_t ticks_at(int64_t ns, int64_t origin_ns);

// The instant the tick first reads more than ms after start, when the clock
// now reads now_ns; now_ns itself once that tick has come.
int64_t wait_deadline(uint32_t start, int32_t ms, int64_t now_ns, int64_t origin_ns);

// The same wait as wait_past with one sleep to its deadline; a negative ms
// or a wait already over returns without sleeping.
void sleep_past(uint32_t start, int32_t ms, const DeadlineClock &clock);
