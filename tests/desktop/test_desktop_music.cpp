// The desktop's music kept decoded: the wave it reads is the file's music as
// the mixer itself decodes it, whenever the reads come; what it cannot keep
// is refused, for the mixer to stream.
#include "desktop/parts.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <vector>

namespace {

class DesktopMusic : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024), 0) << Mix_GetError();
    }
    void TearDown() override {
        Mix_CloseAudio();
        desktop_free_music();
        SDL_Quit();
    }
};

// The whole file a wave gives, read in pieces of `piece` bytes.
std::vector<Uint8> read_all(SDL_RWops *wave, int piece) {
    std::vector<Uint8> bytes;
    std::vector<Uint8> buffer(static_cast<size_t>(piece));
    for (int n; (n = SDL_RWread(wave, buffer.data(), 1, piece)) > 0;)
        bytes.insert(bytes.end(), buffer.begin(), buffer.begin() + n);
    return bytes;
}

Uint32 le32(const Uint8 *p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<Uint32>(p[3]) << 24;
}

} // namespace

TEST_F(DesktopMusic, WaveIsTheMusicTheMixerDecodes) {
    for (const char *path : {"Quorvex/Bgm.ogg", "Quorvex/Bgm_L.ogg"}) {
        Mix_Chunk *mixer_own = Mix_LoadWAV(path);
        ASSERT_NE(mixer_own, nullptr) << path << ": " << Mix_GetError();
        // Read at once, while the decoding has barely begun, in pieces that
        // straddle the header's end; then again once it is all decoded.
        for (const int piece : {4093, 1 << 20}) {
            SDL_RWops *wave = desktop_open_decoded_music(path);
            ASSERT_NE(wave, nullptr) << path;
            const std::vector<Uint8> file = read_all(wave, piece);
            SDL_RWclose(wave);
            ASSERT_EQ(file.size(), 44 + mixer_own->alen) << path;
            EXPECT_EQ(std::memcmp(file.data(), "RIFF", 4), 0);
            EXPECT_EQ(le32(&file[4]), 36 + mixer_own->alen);
            EXPECT_EQ(std::memcmp(file.data() + 8, "WAVEfmt ", 8), 0);
            EXPECT_EQ(le32(&file[24]), 22050u);          // the rate
            EXPECT_EQ(file[22] | file[23] << 8, 2);      // the channels
            EXPECT_EQ(le32(&file[40]), mixer_own->alen); // the samples' bytes
            EXPECT_TRUE(std::equal(file.begin() + 44, file.end(), mixer_own->abuf))
                << path << ", in pieces of " << piece;
        }
        Mix_FreeChunk(mixer_own);
    }
}

TEST_F(DesktopMusic, MixerPlaysTheWaveAndWhatCannotBeKeptIsRefused) {
    Mix_Music *kept =
        Mix_LoadMUSType_RW(desktop_open_decoded_music("Quorvex/Bgm_L.ogg"), MUS_WAV, 1);
    ASSERT_NE(kept, nullptr) << Mix_GetError();
    EXPECT_EQ(Mix_PlayMusic(kept, -1), 0) << Mix_GetError();
    SDL_Delay(100);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    Mix_HaltMusic();
    Mix_FreeMusic(kept);

    // A file that is not Ogg Vorbis, and no file at all.
    const char *other = "desktop_music_test.txt";
    FILE *out = std::fopen(other, "wb");
    ASSERT_NE(out, nullptr);
    std::fputs("no music here\n", out);
    std::fclose(out);
    EXPECT_EQ(desktop_open_decoded_music(other), nullptr);
    std::remove(other);
    EXPECT_EQ(desktop_open_decoded_music("Quorvex/no-such-music.ogg"), nullptr);

    // Without an open mixer nothing is decoded.
    Mix_CloseAudio();
    EXPECT_EQ(desktop_open_decoded_music("Quorvex/Bgm.ogg"), nullptr);
}

TEST_F(DesktopMusic, MusicStillPlayingOutlivesTheNextOne) {
    Mix_Chunk *mixer_own = Mix_LoadWAV("Quorvex/Bgm.ogg");
    ASSERT_NE(mixer_own, nullptr) << Mix_GetError();
    SDL_RWops *fading = desktop_open_decoded_music("Quorvex/Bgm.ogg");
    SDL_RWops *next = desktop_open_decoded_music("Quorvex/Bgm_L.ogg");
    ASSERT_NE(fading, nullptr);
    ASSERT_NE(next, nullptr);
    const std::vector<Uint8> file = read_all(fading, 1 << 16);
    ASSERT_EQ(file.size(), 44 + mixer_own->alen);
    EXPECT_TRUE(std::equal(file.begin() + 44, file.end(), mixer_own->abuf));
    SDL_RWclose(fading);
    SDL_RWclose(next);
    Mix_FreeChunk(mixer_own);
}

// A read that reaches the wave's end takes only the whole items left, as a
// file's read does: the bytes of a part item stay for the next read.
TEST_F(DesktopMusic, AReadAtTheEndTakesOnlyWholeItems) {
    SDL_RWops *wave = desktop_open_decoded_music("Quorvex/Bgm.ogg");
    ASSERT_NE(wave, nullptr);
    const std::vector<Uint8> file = read_all(wave, 1 << 20);
    const int end = static_cast<int>(file.size());
    ASSERT_EQ(SDL_RWseek(wave, end - 10, RW_SEEK_SET), end - 10);
    Uint8 items[20] = {};
    EXPECT_EQ(SDL_RWread(wave, items, 4, 5), 2);
    EXPECT_EQ(SDL_RWtell(wave), end - 2);
    EXPECT_TRUE(std::equal(items, items + 8, file.end() - 10));
    Uint8 rest[4] = {};
    EXPECT_EQ(SDL_RWread(wave, rest, 1, 4), 2);
    EXPECT_TRUE(std::equal(rest, rest + 2, file.end() - 2));
    EXPECT_EQ(SDL_RWread(wave, rest, 1, 4), 0);
    SDL_RWclose(wave);
}
