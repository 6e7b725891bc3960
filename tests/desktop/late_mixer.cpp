// The desktop's mixer loaded late: what the game asks and loads before the
// first frame's wait is what the mixer holds once it opens, under the
// handles the game was given.
#include "desktop/parts.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

TEST(LateMixer, WhatWasAskedBeforeItOpenedHoldsOnceItOpens) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();

    // Before the first frame's wait: nothing loaded, nothing plays.
    EXPECT_EQ(Mix_LoadWAV("Quorvex/Se_Bell.ogg"), nullptr); // the audio is not asked for yet
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024), 0);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_EQ(Mix_QuerySpec(&rate, &format, &channels), 1);
    EXPECT_EQ(rate, 22050);
    EXPECT_EQ(format, AUDIO_S16LSB);
    EXPECT_EQ(channels, 2);
    EXPECT_EQ(Mix_VolumeMusic(40), MIX_MAX_VOLUME);
    Mix_Volume(-1, 30);
    Mix_Chunk *bell = Mix_LoadWAV("Quorvex/Se_Bell.ogg");
    ASSERT_NE(bell, nullptr);
    Mix_Chunk *dropped = Mix_LoadWAV("Quorvex/Se_Cl.ogg");
    ASSERT_NE(dropped, nullptr);
    Mix_FreeChunk(dropped);
    Mix_Music *music = Mix_LoadMUS("Quorvex/Bgm_b.ogg");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(Mix_Playing(1), 0);
    EXPECT_EQ(Mix_GetChunk(1), nullptr);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    desktop_pause_audio(true);
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_STOPPED);

    // The first frame's wait: the audio opens as asked, paused as asked.
    desktop_open_mixer();
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PAUSED);
    EXPECT_EQ(Mix_VolumeMusic(-1), 40);
    EXPECT_EQ(Mix_Volume(1, -1), 30);
    EXPECT_EQ(Mix_PlayChannelTimed(1, bell, 0, -1), 1);
    EXPECT_EQ(Mix_GetChunk(1), bell);
    EXPECT_EQ(Mix_Playing(1), 1);
    EXPECT_EQ(Mix_PlayMusic(music, -1), 0) << Mix_GetError();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    desktop_pause_audio(false);
    EXPECT_EQ(SDL_GetAudioStatus(), SDL_AUDIO_PLAYING);

    // Loaded after it opened: the mixer's own.
    Mix_Chunk *click = Mix_LoadWAV("Quorvex/Se_Cl.ogg");
    ASSERT_NE(click, nullptr) << Mix_GetError();
    EXPECT_GT(click->alen, 0u);
    EXPECT_EQ(Mix_PlayChannelTimed(0, click, 0, -1), 0);
    EXPECT_EQ(Mix_GetChunk(0), click);

    Mix_HaltMusic();
    Mix_FreeMusic(music);
    Mix_FreeChunk(bell);
    Mix_FreeChunk(click);
    Mix_CloseAudio();
    SDL_Quit();
}
