// The sounds of the asset folder: Ogg Vorbis at the mixer's own format
// (22050 Hz stereo), of the lengths each role needs, and levelled as a
// listener hears them: centred, equally loud, peaks under the ceiling.
#include "asset_files.h"

#include <ebur128.h>
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

struct SoundNeed {
    const char *file;
    double min_s, max_s;
};

const SoundNeed SOUNDS[] = {
    {"Bgm.ogg", 30.0, 60.0},  {"Bgm_L.ogg", 30.0, 60.0},  {"Bgm_c.ogg", 2.0, 5.0},
    {"Bgm_b.ogg", 2.0, 5.0},  {"Se_Bell.ogg", 0.05, 1.0}, {"Se_s.ogg", 0.05, 1.0},
    {"Se_Cl.ogg", 0.05, 1.0}, {"Se_Op.ogg", 0.05, 1.0},   {"Se_Ou.ogg", 0.05, 1.0},
};

struct Decoded {
    bool ok = false;
    long rate = 0;
    int channels = 0;
    double seconds = 0;
    std::vector<float> pcm; // interleaved left, right
};

Decoded decode(const std::string &path) {
    Decoded d;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0)
        return d;
    vorbis_info *vi = ov_info(&vf, -1);
    d.rate = vi->rate;
    d.channels = vi->channels;
    long total = 0;
    for (;;) {
        float **pcm = nullptr;
        int section = 0;
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n <= 0)
            break;
        for (long i = 0; i < n; ++i)
            for (int c = 0; c < d.channels; ++c)
                d.pcm.push_back(pcm[c][i]);
        total += n;
    }
    ov_clear(&vf);
    d.seconds = d.rate ? static_cast<double>(total) / d.rate : 0.0;
    d.ok = true;
    return d;
}

// Integrated loudness (LUFS) and true peak (dBTP, 4x oversampled) of a
// decoded stereo file, measured as broadcast meters do.
struct Loudness {
    double lufs = -HUGE_VAL, true_peak_db = -HUGE_VAL;
};

Loudness measure(const Decoded &d) {
    Loudness out;
    ebur128_state *st = ebur128_init(2, static_cast<unsigned long>(d.rate),
                                     EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK);
    if (!st)
        return out;
    ebur128_add_frames_float(st, d.pcm.data(), d.pcm.size() / 2);
    ebur128_loudness_global(st, &out.lufs);
    double l = 0, r = 0;
    ebur128_true_peak(st, 0, &l);
    ebur128_true_peak(st, 1, &r);
    out.true_peak_db = 20.0 * std::log10(std::max({l, r, 1e-9}));
    ebur128_destroy(&st);
    return out;
}

} // namespace

TEST(AssetSounds, AreVorbisAtTheMixerFormatAndRightLength) {
    for (const SoundNeed &need : SOUNDS) {
        Decoded d = decode(asset_path(need.file));
        ASSERT_TRUE(d.ok) << need.file << " is missing or not Ogg Vorbis";
        EXPECT_EQ(d.rate, 22050) << need.file;
        EXPECT_EQ(d.channels, 2) << need.file;
        EXPECT_GE(d.seconds, need.min_s) << need.file;
        EXPECT_LE(d.seconds, need.max_s) << need.file;
    }
}

// No file carries an offset: each channel's mean is within 0.005 of zero.
TEST(AssetSounds, AreCentred) {
    for (const SoundNeed &need : SOUNDS) {
        Decoded d = decode(asset_path(need.file));
        ASSERT_TRUE(d.ok && d.channels == 2) << need.file;
        for (int c = 0; c < 2; ++c) {
            double sum = 0;
            for (size_t i = c; i < d.pcm.size(); i += 2)
                sum += d.pcm[i];
            EXPECT_LT(std::fabs(sum / (d.pcm.size() / 2)), 0.005) << need.file << " channel " << c;
        }
    }
}

// The game plays at a low mixer volume, so every file is loud, and all are
// equally loud, so neither an effect nor the music jumps out: each sits
// within 1.5 LU of -12 LUFS, with its true peak at or under -1 dBTP.
TEST(AssetSounds, AreLevelledByLoudnessUnderTheCeiling) {
    double quietest = HUGE_VAL, loudest = -HUGE_VAL;
    for (const SoundNeed &need : SOUNDS) {
        Decoded d = decode(asset_path(need.file));
        ASSERT_TRUE(d.ok && d.channels == 2) << need.file;
        Loudness lv = measure(d);
        EXPECT_GE(lv.lufs, -13.5) << need.file << " is too quiet";
        EXPECT_LE(lv.lufs, -10.5) << need.file << " is too loud";
        EXPECT_LE(lv.true_peak_db, -1.0) << need.file << " peaks over -1 dBTP";
        quietest = std::min(quietest, lv.lufs);
        loudest = std::max(loudest, lv.lufs);
    }
    EXPECT_LE(loudest - quietest, 3.0) << "loudness spread";
}

// The music loops: the first sample is near silence in both channels, so
// starting the music does not click, and the last sample leads into the
// first without a step.
TEST(AssetSounds, MusicLoopsStartQuietAndJoinCleanly) {
    for (const char *file : {"Bgm.ogg", "Bgm_L.ogg"}) {
        Decoded d = decode(asset_path(file));
        ASSERT_TRUE(d.ok && d.channels == 2 && d.pcm.size() >= 4) << file;
        size_t last = d.pcm.size() - 2;
        for (int c = 0; c < 2; ++c) {
            EXPECT_LT(std::fabs(d.pcm[c]), 0.02) << file << " channel " << c << " first sample";
            EXPECT_LT(std::fabs(d.pcm[c] - d.pcm[last + c]), 0.03)
                << file << " channel " << c << " seam";
        }
    }
}
