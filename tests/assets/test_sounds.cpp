// The sounds of the asset folder: Ogg Vorbis at the mixer's own format
// (22050 Hz stereo), loud, and of the lengths each role needs.
#include "asset_files.h"

#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>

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
    float peak = 0;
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
        for (int c = 0; c < d.channels; ++c)
            for (long i = 0; i < n; ++i)
                d.peak = std::max(d.peak, std::fabs(pcm[c][i]));
        total += n;
    }
    ov_clear(&vf);
    d.seconds = d.rate ? static_cast<double>(total) / d.rate : 0.0;
    d.ok = true;
    return d;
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

// The game plays at a low mixer volume, so every file is mastered near full
// scale: the decoded peak sits at about -1 dBFS (between -1.4 and -0.45 dBFS),
// loud but with room before clipping.
TEST(AssetSounds, AreLoudButNotClipped) {
    for (const SoundNeed &need : SOUNDS) {
        Decoded d = decode(asset_path(need.file));
        ASSERT_TRUE(d.ok) << need.file;
        EXPECT_GT(d.peak, 0.85f) << need.file << " is too quiet";
        EXPECT_LT(d.peak, 0.95f) << need.file << " is too close to full scale";
    }
}
