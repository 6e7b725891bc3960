// The C library's pseudo-random generator as the desktop's and the
// handheld's C library (glibc) has it, for platforms whose own C library
// draws other numbers from the same seed: the warp holes' exits depend on
// them, and a replay must come out the same everywhere.
#pragma once

#include <cstdint>

// srand(seed): a seed of 0 counts as 1.
void libc_random_seed(uint32_t seed);

// rand(): the next number, 0 to 2^31 - 1.
int32_t libc_random_next();
