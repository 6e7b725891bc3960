// The generator the web build puts in place of its C library's rand(): the
// same numbers as this machine's C library from every seed.
#include "platform/libc_random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>

#ifdef __GLIBC__

// Seeds as the warp holes take them (frame_start_tick: 26 ms a frame), and
// the edges: 0 (which counts as 1), and those past 2^31.
constexpr uint32_t SEEDS[] = {0u, 1u, 26u, 1212356u, 0x7fffffffu, 0x80000000u, 0xffffffffu};

TEST(LibcRandom, DrawsWhatTheCLibraryDrawsFromEverySeed) {
    for (const uint32_t seed : SEEDS) {
        std::srand(seed);
        libc_random_seed(seed);
        for (int32_t i = 0; i < 1000; ++i)
            ASSERT_EQ(libc_random_next(), std::rand()) << "seed " << seed << ", number " << i;
    }
}

#endif
