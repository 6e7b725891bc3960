// Loudness as a listener hears it: integrated loudness (K-weighted and gated,
// in LUFS) and true peak (4x oversampled, in dBTP), through libebur128.
#pragma once

#include "synth.h"

// Every file is levelled to the same loudness, so music, jingles and effects
// sit together at one mixer volume, with the peaks kept under the ceiling.
constexpr float TARGET_LUFS = -12.0f;
constexpr float CEILING_DBTP = -1.0f;

struct Level {
    double lufs = -70.0;      // integrated loudness
    double true_peak = -70.0; // dBTP
};

Level measure_level(const Audio &a);
