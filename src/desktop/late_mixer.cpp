// The desktop's mixer, loaded once the first frame is shown. The mixer
// library brings some forty more libraries with it (its synthesiser's sound
// servers, toolkits and codecs), which took a third of the processor time
// from exec to the first frame, and opening it decoded the boot's bell
// before anything was drawn. The game's first frames make no sound: until
// the first frame's wait the mixer's functions here take what the game asks
// (the audio's format, the volumes, the music and sounds it loads) and keep
// it; then the library is loaded, the audio opened as asked and what was
// loaded loaded for real, long before the boot's bell rings. A sound
// played before that opens the mixer at once.
//
// A music or sound loaded before the mixer opened keeps the handle the game
// was given: the calls here put the mixer's own in its place. Should the
// mixer not open, the game plays silent with the handles it has.
#include "desktop/parts.h"

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

enum class MixerStage { WAITING, OPEN, SILENT };
MixerStage stage = MixerStage::WAITING;
void *library = nullptr;

// What the game asked before the mixer opened.
struct AskedAudio {
    bool open = false;
    int frequency = 0, channels = 0, chunk_size = 0;
    Uint16 format = 0;
    int music_volume = MIX_MAX_VOLUME, channel_volume = MIX_MAX_VOLUME;
    bool paused = false;
} asked;

// A sound or music loaded before the mixer opened: the handle the game
// holds, the file it was loaded from until then, and the mixer's own after.
struct LateChunk {
    Mix_Chunk *handle;
    SDL_RWops *file;
    Mix_Chunk *mixer_own;
};
struct LateMusic {
    SDL_RWops *file; // null for a music loaded by its path
    Mix_MusicType type;
    char path[256];
    Mix_Music *mixer_own;
};
// Never destroyed: a program that leaves without the hand-over (a test's
// exit, a fatal error) still holds the sounds it loaded, not a leak.
std::vector<LateChunk> &late_chunks = *new std::vector<LateChunk>;
std::vector<LateMusic *> &late_musics = *new std::vector<LateMusic *>;

void *mixer_symbol(const char *name) {
    return library ? dlsym(library, name) : nullptr;
}

// The mixer library's own function of the same name and type.
#define MIXER_OWN(function) reinterpret_cast<decltype(&function)>(mixer_symbol(#function))

LateChunk *late_chunk(const Mix_Chunk *handle) {
    for (LateChunk &c : late_chunks)
        if (c.handle == handle)
            return &c;
    return nullptr;
}

LateMusic *late_music(const Mix_Music *handle) {
    for (LateMusic *m : late_musics)
        if (reinterpret_cast<const Mix_Music *>(m) == handle)
            return m;
    return nullptr;
}

Mix_Chunk *mixer_chunk(Mix_Chunk *handle) {
    const LateChunk *c = late_chunk(handle);
    return c ? c->mixer_own : handle;
}

Mix_Music *mixer_music(Mix_Music *handle) {
    const LateMusic *m = late_music(handle);
    return m ? m->mixer_own : handle;
}

void load_late_handles() {
    for (LateChunk &c : late_chunks) {
        c.mixer_own = MIXER_OWN(Mix_LoadWAV_RW)(c.file, 1);
        c.file = nullptr;
        if (!c.mixer_own)
            std::fprintf(stderr, "Tessaroll: cannot load a sound: %s\n", SDL_GetError());
    }
    for (LateMusic *m : late_musics) {
        m->mixer_own = m->file ? MIXER_OWN(Mix_LoadMUSType_RW)(m->file, m->type, 1)
                               : MIXER_OWN(Mix_LoadMUS)(m->path);
        m->file = nullptr;
        if (!m->mixer_own)
            std::fprintf(stderr, "Tessaroll: cannot load music %s: %s\n", m->path, SDL_GetError());
    }
}

void close_late_files() {
    for (LateChunk &c : late_chunks)
        if (c.file)
            SDL_RWclose(c.file);
    for (LateMusic *m : late_musics)
        if (m->file)
            SDL_RWclose(m->file);
    for (LateChunk &c : late_chunks)
        c.file = nullptr;
    for (LateMusic *m : late_musics)
        m->file = nullptr;
}

void open_now() {
    if (stage != MixerStage::WAITING)
        return;
    library = dlopen("libSDL_mixer-1.2.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        stage = MixerStage::SILENT;
        if (asked.open)
            std::fprintf(stderr, "Tessaroll: no sound: %s; the game plays silent\n", dlerror());
        close_late_files();
        return;
    }
    if (!asked.open) {
        stage = MixerStage::OPEN;
        return;
    }
    if (MIXER_OWN(Mix_OpenAudio)(asked.frequency, asked.format, asked.channels, asked.chunk_size) !=
        0) {
        stage = MixerStage::SILENT;
        std::fprintf(stderr, "Tessaroll: no sound: %s; the game plays silent\n", SDL_GetError());
        close_late_files();
        return;
    }
    stage = MixerStage::OPEN;
    if (asked.paused)
        SDL_PauseAudio(1);
    MIXER_OWN(Mix_VolumeMusic)(asked.music_volume);
    MIXER_OWN(Mix_Volume)(-1, asked.channel_volume);
    load_late_handles();
}

bool open() {
    return stage == MixerStage::OPEN;
}

} // namespace

void desktop_open_mixer() {
    open_now();
}

void desktop_pause_audio(bool paused) {
    asked.paused = paused;
    if (open())
        SDL_PauseAudio(paused ? 1 : 0);
}

extern "C" {

int Mix_OpenAudio(int frequency, Uint16 format, int channels, int chunk_size) {
    if (stage == MixerStage::WAITING) {
        asked.open = true;
        asked.frequency = frequency;
        asked.format = format;
        asked.channels = channels;
        asked.chunk_size = chunk_size;
        return 0;
    }
    return open() ? MIXER_OWN(Mix_OpenAudio)(frequency, format, channels, chunk_size) : -1;
}

void Mix_CloseAudio() {
    if (open())
        MIXER_OWN(Mix_CloseAudio)();
    else
        close_late_files();
    asked.open = false;
}

int Mix_QuerySpec(int *frequency, Uint16 *format, int *channels) {
    if (open())
        return MIXER_OWN(Mix_QuerySpec)(frequency, format, channels);
    if (stage == MixerStage::SILENT || !asked.open)
        return 0;
    *frequency = asked.frequency;
    *format = asked.format;
    *channels = asked.channels;
    return 1;
}

int Mix_VolumeMusic(int volume) {
    if (open())
        return MIXER_OWN(Mix_VolumeMusic)(volume);
    const int before = asked.music_volume;
    if (volume >= 0)
        asked.music_volume = std::min(volume, MIX_MAX_VOLUME);
    return before;
}

int Mix_Volume(int channel, int volume) {
    if (open())
        return MIXER_OWN(Mix_Volume)(channel, volume);
    const int before = asked.channel_volume;
    if (channel == -1 && volume >= 0)
        asked.channel_volume = std::min(volume, MIX_MAX_VOLUME);
    return before;
}

Mix_Chunk *Mix_LoadWAV_RW(SDL_RWops *file, int freesrc) {
    if (open())
        return MIXER_OWN(Mix_LoadWAV_RW)(file, freesrc);
    if (!file || !asked.open) {
        if (file && freesrc)
            SDL_RWclose(file);
        SDL_SetError("Audio device hasn't been opened");
        return nullptr;
    }
    // The game's files are always given up to the mixer (freesrc); while
    // it plays silent the sound is one that never plays.
    Mix_Chunk *handle = new Mix_Chunk{};
    late_chunks.push_back({handle, stage == MixerStage::WAITING ? file : nullptr, nullptr});
    if (stage == MixerStage::SILENT)
        SDL_RWclose(file);
    return handle;
}

void Mix_FreeChunk(Mix_Chunk *chunk) {
    const auto late = std::find_if(late_chunks.begin(), late_chunks.end(),
                                   [&](const LateChunk &c) { return c.handle == chunk; });
    if (late == late_chunks.end()) {
        if (open())
            MIXER_OWN(Mix_FreeChunk)(chunk);
        return;
    }
    if (late->file)
        SDL_RWclose(late->file);
    if (late->mixer_own)
        MIXER_OWN(Mix_FreeChunk)(late->mixer_own);
    delete late->handle;
    late_chunks.erase(late);
}

int Mix_PlayChannelTimed(int channel, Mix_Chunk *chunk, int loops, int ticks) {
    open_now();
    Mix_Chunk *own = mixer_chunk(chunk);
    if (!open() || !own)
        return -1;
    return MIXER_OWN(Mix_PlayChannelTimed)(channel, own, loops, ticks);
}

int Mix_Playing(int channel) {
    return open() ? MIXER_OWN(Mix_Playing)(channel) : 0;
}

Mix_Chunk *Mix_GetChunk(int channel) {
    Mix_Chunk *own = open() ? MIXER_OWN(Mix_GetChunk)(channel) : nullptr;
    for (const LateChunk &c : late_chunks)
        if (own && c.mixer_own == own)
            return c.handle;
    return own;
}

// A music loaded before the mixer opened, or while it plays silent (then
// one that never plays).
Mix_Music *late_music_handle(SDL_RWops *file, Mix_MusicType type, const char *path) {
    LateMusic *m = new LateMusic{file, type, {}, nullptr};
    std::snprintf(m->path, sizeof m->path, "%s", path);
    if (stage == MixerStage::SILENT && file) {
        SDL_RWclose(file);
        m->file = nullptr;
    }
    late_musics.push_back(m);
    return reinterpret_cast<Mix_Music *>(m);
}

// The desktop's musics are always given up to the mixer (freesrc).
Mix_Music *Mix_LoadMUSType_RW(SDL_RWops *file, Mix_MusicType type, int freesrc) {
    if (open())
        return MIXER_OWN(Mix_LoadMUSType_RW)(file, type, freesrc);
    return file ? late_music_handle(file, type, "") : nullptr;
}

Mix_Music *Mix_LoadMUS(const char *path) {
    if (open())
        return MIXER_OWN(Mix_LoadMUS)(path);
    return late_music_handle(nullptr, MUS_NONE, path);
}

void Mix_FreeMusic(Mix_Music *music) {
    LateMusic *late = late_music(music);
    if (!late) {
        if (open() && music)
            MIXER_OWN(Mix_FreeMusic)(music);
        return;
    }
    if (late->file)
        SDL_RWclose(late->file);
    if (late->mixer_own)
        MIXER_OWN(Mix_FreeMusic)(late->mixer_own);
    late_musics.erase(std::find(late_musics.begin(), late_musics.end(), late));
    delete late;
}

int Mix_PlayMusic(Mix_Music *music, int loops) {
    open_now();
    Mix_Music *own = mixer_music(music);
    if (!open() || !own)
        return -1;
    return MIXER_OWN(Mix_PlayMusic)(own, loops);
}

int Mix_HaltMusic() {
    return open() ? MIXER_OWN(Mix_HaltMusic)() : 0;
}

int Mix_FadeOutMusic(int ms) {
    return open() ? MIXER_OWN(Mix_FadeOutMusic)(ms) : 0;
}

int Mix_PlayingMusic() {
    return open() ? MIXER_OWN(Mix_PlayingMusic)() : 0;
}

} // extern "C"
