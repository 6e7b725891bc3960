// Sound: replaced chunks are released only once no channel plays them.
#include "present/sound.h"

#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>

class SoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_Init(SDL_INIT_AUDIO);
        open_mixer();
    }
    void TearDown() override {
        close_mixer();
        SDL_Quit();
    }
};

TEST_F(SoundTest, AJingleKeepsPlayingWhileEffectsReplaceIt) {
    play_sound("Quorvex/Bgm_c.ogg", CHANNEL_JINGLES);
    Mix_Chunk *jingle = current_sound;
    ASSERT_NE(jingle, nullptr) << "run from the build folder, beside Quorvex";
    for (int i = 0; i < 3; ++i)
        play_sound("Quorvex/Se_s.ogg", CHANNEL_EFFECTS);
    // The jingle still plays on its channel, so it has not been freed.
    EXPECT_TRUE(Mix_Playing(CHANNEL_JINGLES));
    EXPECT_EQ(Mix_GetChunk(CHANNEL_JINGLES), jingle);
    EXPECT_GE(retired_sound_count(), 1);

    Mix_HaltChannel(-1);
    play_sound("Quorvex/Se_s.ogg", CHANNEL_EFFECTS);
    // Everything silent was released; only the chunk just replaced waits.
    EXPECT_EQ(retired_sound_count(), 1);
}

TEST_F(SoundTest, AMissingFileLeavesTheGameSilent) {
    play_sound("Quorvex/no-such-sound.ogg", CHANNEL_EFFECTS);
    EXPECT_EQ(current_sound, nullptr);
    EXPECT_FALSE(Mix_Playing(CHANNEL_EFFECTS));
    load_music("Quorvex/no-such-music.ogg");
    EXPECT_EQ(current_music, nullptr);
    play_music(); // does nothing, and must not crash
}

// A music fading out while the audio is paused (the unheard part of a
// recording shown) is let go of at once when the next one comes, and when
// the mixer closes: the fade never advances, and the mixer would wait on it
// for ever. The wait is tried on a thread of its own, which playing the
// audio again sets free should it wait.
TEST_F(SoundTest, AFadingMusicIsLetGoOfWhileTheAudioIsPaused) {
    const struct {
        const char *what;
        bool close_instead;
    } cases[] = {{"the next music", false}, {"the mixer closing", true}};
    for (const auto &c : cases) {
        start_music("Quorvex/Bgm_L.ogg");
        ASSERT_NE(current_music, nullptr) << "run from the build folder, beside Quorvex";
        fade_out_music(1000, true);
        SDL_PauseAudio(1);
        std::atomic<bool> done{false};
        std::thread next([&] {
            if (c.close_instead)
                close_mixer();
            else
                start_music("Quorvex/Bgm_L.ogg");
            done = true;
        });
        for (int tries = 0; tries < 1000 && !done; ++tries)
            usleep(10000);
        const bool waited = !done;
        SDL_PauseAudio(0);
        next.join();
        EXPECT_FALSE(waited) << c.what << " waited on the fade";
        if (c.close_instead)
            open_mixer(); // for the fixture to close
        halt_music();
    }
}

// No audio device: said once, as the game playing silent, and not blamed on
// the first sound that cannot load.
TEST(SoundWithoutAudio, TheGameSaysItPlaysSilent) {
    const char *before = std::getenv("SDL_AUDIODRIVER");
    const std::string driver = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    open_mixer();
    play_sound("Quorvex/Se_Bell.ogg", CHANNEL_EFFECTS);
    start_music("Quorvex/Bgm.ogg");
    close_mixer();
    const std::string told = testing::internal::GetCapturedStderr();
    SDL_Quit();
    if (before)
        setenv("SDL_AUDIODRIVER", driver.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_EQ(told.find("Tessaroll: no sound: "), 0u) << told;
    EXPECT_NE(told.find("; the game plays silent\n"), std::string::npos) << told;
    EXPECT_EQ(told.find("Se_Bell"), std::string::npos) << told;
    EXPECT_EQ(told.find("Bgm"), std::string::npos) << told;
}
