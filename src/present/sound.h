// Music and sound effects. Every mixer call of the game goes through these
// functions, one function per kind of operation.
#pragma once

#include <SDL/SDL_mixer.h>
#include <cstdint>

extern Mix_Music *current_music; // music in use, or null
extern Mix_Chunk *current_sound; // chunk loaded last, or null
extern int32_t volume;           // music and every channel, 0 to 128 on the mixer's scale

constexpr int32_t START_VOLUME = 6;

constexpr int32_t CHANNEL_EFFECTS = 0; // each effect cuts off the one before
constexpr int32_t CHANNEL_JINGLES = 1;

// Opens the mixer: 22050 Hz, signed 16-bit, stereo, 1024-frame buffer.
void open_mixer();

// Sets the music volume and every channel's volume to volume. A negative
// value is ignored by the mixer, which keeps its last level.
void apply_volume();

// Loads a sound file into current_sound without playing it.
void load_sound(const char *path);

// Loads a sound file into current_sound and plays it once on channel.
void play_sound(const char *path, int32_t channel);

// Plays the chunk already in current_sound once on the effects channel.
void play_loaded_sound();

// Loads a music file into current_music (not started).
void load_music(const char *path);

// Starts current_music from its beginning, looping for ever.
void play_music();

// Loads a music file and starts it.
void start_music(const char *path);

// Fades the music out over ms. With drop, current_music lets go of the
// music; it is released once the fade is over.
void fade_out_music(int32_t ms, bool drop);

void halt_music();

// Shutdown: frees the chunk and the music in use and closes the mixer.
void close_mixer();

// How many replaced chunks still wait for their channel to fall silent.
int32_t retired_sound_count();
