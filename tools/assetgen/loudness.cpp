// Loudness measurement through libebur128.
#include "loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

// Interleaves the two channels, feeds them to a libebur128 meter in one call, then reads back the
// gated loudness and the louder channel's true peak.
Level measure_level(const Audio &a) {
    ebur128_state *st = ebur128_init(2, SAMPLE_RATE, EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
    if (!st) {
        std::fprintf(stderr, "loudness meter setup failed\n");
        std::exit(1);
    }
    std::vector<float> inter(2 * frames(a));
    for (size_t i = 0; i < frames(a); ++i) {
        inter[2 * i] = a.l[i];
        inter[2 * i + 1] = a.r[i];
    }
    ebur128_add_frames_float(st, inter.data(), frames(a));
    Level lv;
    double lufs = 0.0, tp_l = 0.0, tp_r = 0.0;
    // Silence measures as minus infinity, so lv keeps its -70 default.
    if (ebur128_loudness_global(st, &lufs) == EBUR128_SUCCESS && std::isfinite(lufs))
        lv.lufs = lufs;
    ebur128_true_peak(st, 0, &tp_l);
    ebur128_true_peak(st, 1, &tp_r);
    double tp = std::max(tp_l, tp_r);
    // Zero has no logarithm, so silence stays at -70; a peak of 0.5 gives about -6.02 dBTP.
    if (tp > 0.0)
        lv.true_peak = 20.0 * std::log10(tp);
    ebur128_destroy(&st);
    return lv;
}
