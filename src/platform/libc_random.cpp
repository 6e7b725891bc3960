// glibc's default generator (TYPE_3): an additive feedback generator over
// 34 words seeded by a multiplicative congruential one, with its first 310
// numbers thrown away; each number is the newest word without its lowest bit.
#include "platform/libc_random.h"

namespace {

constexpr int32_t DEGREE = 31; // r[i] = r[i - 31] + r[i - 3]
constexpr int32_t SEPARATION = 3;
constexpr int32_t DISCARDED = 310;

uint32_t words[DEGREE];
int32_t front = SEPARATION; // the word r[i - 3], as an index into words
int32_t rear = 0;           // the word r[i - 31]
bool seeded = false;

} // namespace

void libc_random_seed(uint32_t seed) {
    int32_t word = seed == 0 ? 1 : static_cast<int32_t>(seed);
    words[0] = static_cast<uint32_t>(word);
    for (int32_t i = 1; i < DEGREE; ++i) {
        // 16807 * word mod (2^31 - 1) without overflow (Schrage's method).
        const int32_t hi = word / 127773;
        const int32_t lo = word % 127773;
        word = 16807 * lo - 2836 * hi;
        if (word < 0)
            word += 2147483647;
        words[i] = static_cast<uint32_t>(word);
    }
    front = SEPARATION;
    rear = 0;
    seeded = true;
    for (int32_t i = 0; i < DISCARDED; ++i)
        libc_random_next();
}

// Without a seed, as after srand(1).
int32_t libc_random_next() {
    if (!seeded)
        libc_random_seed(1);
    words[front] += words[rear];
    const int32_t result = static_cast<int32_t>(words[front] >> 1);
    front = (front + 1) % DEGREE;
    rear = (rear + 1) % DEGREE;
    return result;
}
