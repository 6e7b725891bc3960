// The desktop's music: each file is decoded once, into the mixer's own
// format, and kept; the mixer plays it from memory as a wave. A title or
// stage loop heard again and again is then not decoded again and again,
// which was the larger part of the program's processor time on the title.
// The two loops take about 9 MB.
#include "platform/desktop_parts.h"
#include "platform/platform.h"

#include <SDL/SDL_mixer.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct DecodedMusic {
    std::string path;
    Mix_Chunk *samples; // in the mixer's format
};
// Never destroyed: a program that leaves without the hand-over (a test's
// exit, a fatal error) still holds the music it decoded, not a leak.
std::vector<DecodedMusic> &decoded_music = *new std::vector<DecodedMusic>;

// A wave file read from a decoded music without copying its samples: the
// 44-byte header made here, then the chunk's buffer.
constexpr int32_t WAVE_HEADER_BYTES = 44;

struct WaveReader {
    Uint8 header[WAVE_HEADER_BYTES];
    const Mix_Chunk *samples;
    long at; // bytes from the start of the file
};

void put_le(Uint8 *out, Uint32 value, int32_t bytes) {
    for (int32_t i = 0; i < bytes; ++i)
        out[i] = static_cast<Uint8>(value >> (8 * i));
}

void make_header(Uint8 *h, Uint32 data_bytes, int32_t rate, int32_t channels) {
    const int32_t block = channels * 2; // 16-bit samples
    std::memcpy(h, "RIFF", 4);
    put_le(h + 4, 36 + data_bytes, 4);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put_le(h + 16, 16, 4); // the format's length
    put_le(h + 20, 1, 2);  // plain samples
    put_le(h + 22, static_cast<Uint32>(channels), 2);
    put_le(h + 24, static_cast<Uint32>(rate), 4);
    put_le(h + 28, static_cast<Uint32>(rate * block), 4);
    put_le(h + 32, static_cast<Uint32>(block), 2);
    put_le(h + 34, 16, 2);
    std::memcpy(h + 36, "data", 4);
    put_le(h + 40, data_bytes, 4);
}

WaveReader &reader_of(SDL_RWops *rw) {
    return *static_cast<WaveReader *>(rw->hidden.unknown.data1);
}

long wave_size(const WaveReader &w) {
    return WAVE_HEADER_BYTES + static_cast<long>(w.samples->alen);
}

int wave_seek(SDL_RWops *rw, int offset, int whence) {
    WaveReader &w = reader_of(rw);
    const long from = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? w.at : wave_size(w);
    const long to = from + offset;
    if (to < 0 || to > wave_size(w))
        return -1;
    w.at = to;
    return static_cast<int>(to);
}

int wave_read(SDL_RWops *rw, void *out, int size, int count) {
    WaveReader &w = reader_of(rw);
    if (size <= 0 || count <= 0)
        return 0;
    const long wanted = std::min(static_cast<long>(size) * count, wave_size(w) - w.at);
    const long whole = wanted / size * size; // whole items only
    Uint8 *to = static_cast<Uint8 *>(out);
    for (long done = 0; done < whole;) {
        const bool in_header = w.at < WAVE_HEADER_BYTES;
        const Uint8 *from =
            in_header ? w.header + w.at : w.samples->abuf + (w.at - WAVE_HEADER_BYTES);
        const long left = in_header ? WAVE_HEADER_BYTES - w.at : wave_size(w) - w.at;
        const long n = std::min(left, whole - done);
        std::memcpy(to + done, from, static_cast<size_t>(n));
        done += n;
        w.at += n;
    }
    return static_cast<int>(whole / size);
}

int wave_write(SDL_RWops *, const void *, int, int) {
    return -1;
}

int wave_close(SDL_RWops *rw) {
    delete &reader_of(rw);
    SDL_FreeRW(rw);
    return 0;
}

SDL_RWops *open_wave(const Mix_Chunk *samples, int32_t rate, int32_t channels) {
    SDL_RWops *rw = SDL_AllocRW();
    if (!rw)
        return nullptr;
    WaveReader *w = new WaveReader{{}, samples, 0};
    make_header(w->header, samples->alen, rate, channels);
    rw->seek = wave_seek;
    rw->read = wave_read;
    rw->write = wave_write;
    rw->close = wave_close;
    rw->hidden.unknown.data1 = w;
    return rw;
}

// The decoded music of path, decoded now when it has not been; null when
// the mixer cannot decode it.
const Mix_Chunk *decoded(const char *path) {
    for (const DecodedMusic &m : decoded_music)
        if (m.path == path)
            return m.samples;
    Mix_Chunk *samples = Mix_LoadWAV(path);
    if (samples)
        decoded_music.push_back({path, samples});
    return samples;
}

} // namespace

Mix_Music *platform_load_music(const char *path) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Only 16-bit samples are kept; anything else streams from the file.
    if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS)
        return Mix_LoadMUS(path);
    const Mix_Chunk *samples = decoded(path);
    SDL_RWops *wave = samples ? open_wave(samples, rate, channels) : nullptr;
    return wave ? Mix_LoadMUSType_RW(wave, MUS_WAV, 1) : Mix_LoadMUS(path);
}

void desktop_free_music() {
    for (DecodedMusic &m : decoded_music)
        Mix_FreeChunk(m.samples);
    decoded_music.clear();
}
