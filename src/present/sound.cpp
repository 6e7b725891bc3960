// Music and sound effects through the mixer.
//
// A chunk that current_sound lets go of may still be playing (a jingle on
// channel 1 goes on under the effects), and freeing it would cut it off; so
// replaced chunks wait in a small list until their channel has fallen silent
// or moved on to another chunk. A dropped music waits likewise until the next
// music load, by which time its fade is long over while the audio plays.
#include "present/sound.h"

#include "platform/platform.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

Mix_Music *current_music = nullptr;
Mix_Chunk *current_sound = nullptr;
int32_t volume = START_VOLUME;

namespace {

struct RetiredChunk {
    Mix_Chunk *chunk;
    int32_t channel; // the channel it was last started on, or -1 when never played
};

// Each channel plays one chunk at a time, so after a release pass at most one
// chunk per channel still waits here, plus the one just replaced.
constexpr int32_t MAX_RETIRED = 8;
RetiredChunk retired_chunks[MAX_RETIRED];
int32_t retired_count = 0;
int32_t current_sound_channel = -1;
Mix_Music *retired_music = nullptr;

void log_line(const char *format, ...) __attribute__((format(printf, 1, 2)));

void log_line(const char *format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    platform_log(line);
}

bool channel_still_plays(const RetiredChunk &r) {
    return r.channel >= 0 && Mix_Playing(r.channel) && Mix_GetChunk(r.channel) == r.chunk;
}

// Frees every replaced chunk that no channel plays any more.
void release_silent_chunks() {
    int32_t kept = 0;
    for (int32_t i = 0; i < retired_count; ++i) {
        if (channel_still_plays(retired_chunks[i]))
            retired_chunks[kept++] = retired_chunks[i];
        else
            Mix_FreeChunk(retired_chunks[i].chunk);
    }
    retired_count = kept;
}

// The mixer lets go of a music fading out only once its fade is over, and a
// fade moves only while the audio plays: with the audio paused (the unheard
// part of a recording shown) it would wait for ever. So the music is halted
// before it is freed: by the next music or the mixer closing, a fade is over
// or unheard, and no old music plays on past either anyway.
void free_musics() {
    Mix_HaltMusic();
    Mix_FreeMusic(retired_music);
    retired_music = nullptr;
    Mix_FreeMusic(current_music);
    current_music = nullptr;
}

void retire_current_sound() {
    if (current_sound && retired_count == MAX_RETIRED) {
        // Cannot happen with two channels; should it, the oldest goes.
        Mix_FreeChunk(retired_chunks[0].chunk);
        for (int32_t i = 1; i < retired_count; ++i)
            retired_chunks[i - 1] = retired_chunks[i];
        --retired_count;
    }
    if (current_sound)
        retired_chunks[retired_count++] = {current_sound, current_sound_channel};
    current_sound = nullptr;
    current_sound_channel = -1;
}

// A sound or music that cannot be loaded is told once on standard error; the
// game goes on without it. The paths are the game's own constants.
constexpr int32_t MAX_REPORTED = 16;
const char *reported_paths[MAX_REPORTED];
int32_t reported_count = 0;

bool mixer_open = false;

void report_load_failure(const char *kind, const char *path, const char *reason) {
    if (!mixer_open)
        return; // nothing loads without the audio, which was said once
    for (int32_t i = 0; i < reported_count; ++i)
        if (std::strcmp(reported_paths[i], path) == 0)
            return;
    if (reported_count < MAX_REPORTED)
        reported_paths[reported_count++] = path;
    std::fprintf(stderr, "Tessaroll: cannot load %s %s: %s\n", kind, path, reason);
}

void load_chunk(const char *path) {
    release_silent_chunks();
    retire_current_sound();
    SDL_RWops *file = SDL_RWFromFile(path, "rb");
    current_sound = file ? Mix_LoadWAV_RW(file, 1) : nullptr;
    if (!current_sound)
        report_load_failure("sound", path, Mix_GetError());
}

void play_chunk(int32_t channel) {
    if (current_sound)
        current_sound_channel = channel;
    Mix_PlayChannelTimed(channel, current_sound, 0, -1);
}

} // namespace

void open_mixer() {
    mixer_open = Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) == 0;
    if (!mixer_open)
        std::fprintf(stderr, "Tessaroll: no sound: %s; the game plays silent\n", Mix_GetError());
    apply_volume();
}

void apply_volume() {
    log_line("volume %d", volume);
    if (!mixer_open)
        return; // the mixer's channels are not there to set
    Mix_VolumeMusic(volume);
    Mix_Volume(-1, volume);
}

void load_sound(const char *path) {
    log_line("sound-load %s", path);
    load_chunk(path);
}

void play_sound(const char *path, int32_t channel) {
    log_line("sound %s %d", path, channel);
    load_chunk(path);
    play_chunk(channel);
}

void play_loaded_sound() {
    log_line("sound-replay %d", CHANNEL_EFFECTS);
    play_chunk(CHANNEL_EFFECTS);
}

void load_music(const char *path) {
    log_line("music-load %s", path);
    free_musics();
    current_music = platform_load_music(path);
    if (!current_music)
        report_load_failure("music", path, Mix_GetError());
}

void play_music() {
    log_line("music-play");
    Mix_PlayMusic(current_music, -1);
}

void start_music(const char *path) {
    load_music(path);
    play_music();
}

void fade_out_music(int32_t ms, bool drop) {
    log_line("music-fade %d", ms);
    Mix_FadeOutMusic(ms);
    if (drop && current_music) {
        Mix_FreeMusic(retired_music);
        retired_music = current_music;
        current_music = nullptr;
    }
}

void halt_music() {
    log_line("music-halt");
    Mix_HaltMusic();
}

void close_mixer() {
    Mix_FreeChunk(current_sound);
    current_sound = nullptr;
    free_musics();
    for (int32_t i = 0; i < retired_count; ++i)
        Mix_FreeChunk(retired_chunks[i].chunk);
    retired_count = 0;
    Mix_CloseAudio();
    mixer_open = false;
}

int32_t retired_sound_count() {
    return retired_count;
}
