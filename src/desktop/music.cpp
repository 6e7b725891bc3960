// The desktop's music: a file is decoded into memory in the mixer's own
// format, and the mixer plays it from there as a wave. A title or stage loop
// heard again and again is then not decoded again and again, which was the
// larger part of the program's processor time on the title. Only one music
// is kept (about 5 MB): the one the mixer holds, or held last, which a stage
// loaded again at every intro finds still decoded.
//
// The decoding runs on a thread of its own: the frame that loads the music
// does not wait for it. The wave's length is known from the start, and a
// read of samples not decoded yet waits for them (the decoder runs hundreds
// of times faster than the music plays). It starts once the first frame is
// shown, or sooner when a read needs samples, so the program's start-up is
// not shared with it, and it keeps only a few seconds ahead of the reads: a
// music is decoded as far as it is heard, once, and a music left early was
// not decoded whole for nothing. The samples' memory is touched only as
// they come.
#include "desktop/parts.h"

#include <SDL/SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

struct FreeBytes {
    void operator()(Uint8 *bytes) const { std::free(bytes); }
};

struct DecodedMusic {
    std::string path;
    int32_t rate = 0, channels = 0;
    std::unique_ptr<Uint8[], FreeBytes> samples; // 16-bit, the machine's byte order, zeroed
    size_t sample_bytes = 0;
    std::atomic<size_t> ready{0};  // bytes of samples decoded so far
    std::atomic<size_t> wanted{0}; // the furthest byte a read has reached
    std::mutex lock;
    std::condition_variable progress;    // more samples decoded
    std::condition_variable more_wanted; // a read came near the decoded end
    bool finished = false;               // under lock: no more samples will come
    bool stop = false;                   // under lock: nobody reads it any more
    int32_t readers = 0;                 // wave files open on it
    OggVorbis_File file;
    std::thread decoder;
};
// Never destroyed: a program that leaves without the hand-over (a test's
// exit, a fatal error) still holds the music it decoded, not a leak.
std::vector<std::unique_ptr<DecodedMusic>> &decoded_music =
    *new std::vector<std::unique_ptr<DecodedMusic>>;

// Whether decoding may start (see desktop_decode_music). Never destroyed: a
// program that leaves before its first frame is shown leaves decoders
// waiting on them, and destroying a signal waited on never returns.
std::mutex &start_lock = *new std::mutex;
std::condition_variable &start_signal = *new std::condition_variable;
std::atomic<bool> may_decode{false};

void let_decoding_start() {
    if (may_decode.load())
        return;
    std::lock_guard<std::mutex> hold(start_lock);
    may_decode = true;
    start_signal.notify_all();
}

// How far the decoder keeps ahead of the reads: it wakes when a read comes
// within LOW_WATER bytes of the decoded end and decodes until it is
// HIGH_WATER bytes ahead, about once a second of music.
constexpr size_t LOW_WATER = 22050 * 4;      // a second of 16-bit stereo
constexpr size_t HIGH_WATER = 3 * LOW_WATER; // three

void decode(DecodedMusic *m) {
    {
        std::unique_lock<std::mutex> hold(start_lock);
        start_signal.wait(hold, [] { return may_decode.load(); });
    }
    const int big_endian = SDL_BYTEORDER == SDL_BIG_ENDIAN;
    size_t at = 0;
    while (at < m->sample_bytes) {
        if (at >= m->wanted.load(std::memory_order_acquire) + HIGH_WATER) {
            std::unique_lock<std::mutex> hold(m->lock);
            m->more_wanted.wait(hold, [&] {
                return m->stop || at < m->wanted.load(std::memory_order_acquire) + LOW_WATER;
            });
            if (m->stop)
                break; // the rest stays silent, unheard
        }
        int section = 0;
        const long n = ov_read(&m->file, reinterpret_cast<char *>(m->samples.get() + at),
                               static_cast<int>(std::min<size_t>(m->sample_bytes - at, 65536)),
                               big_endian, 2, 1, &section);
        if (n == OV_HOLE)
            continue; // a gap in the stream: decoding goes on after it
        if (n <= 0)
            break; // the end, or damage: the rest stays silent
        at += static_cast<size_t>(n);
        std::lock_guard<std::mutex> hold(m->lock);
        m->ready.store(at, std::memory_order_release);
        m->progress.notify_all();
    }
    ov_clear(&m->file);
    std::lock_guard<std::mutex> hold(m->lock);
    m->finished = true;
    m->progress.notify_all();
}

// Waits until the samples before byte `end` are decoded, or no more will be;
// the decoder is woken when the reads come near its end.
void wait_for(DecodedMusic &m, size_t end) {
    if (end > m.wanted.load(std::memory_order_relaxed)) {
        m.wanted.store(end, std::memory_order_release);
        if (m.ready.load(std::memory_order_acquire) < end + LOW_WATER) {
            std::lock_guard<std::mutex> hold(m.lock);
            m.more_wanted.notify_one();
        }
    }
    if (m.ready.load(std::memory_order_acquire) >= end)
        return;
    let_decoding_start();
    std::unique_lock<std::mutex> hold(m.lock);
    m.progress.wait(hold,
                    [&] { return m.finished || m.ready.load(std::memory_order_acquire) >= end; });
}

// Stops the decoder of a music nobody reads and waits for it.
void stop_decoding(DecodedMusic &m) {
    {
        std::lock_guard<std::mutex> hold(m.lock);
        m.stop = true;
        m.more_wanted.notify_one();
    }
    let_decoding_start();
    if (m.decoder.joinable())
        m.decoder.join();
}

// Starts decoding path, when it is an Ogg Vorbis file at the mixer's rate
// and channels whose length is known; null otherwise.
DecodedMusic *start_decoding(const char *path, int32_t rate, int32_t channels) {
    auto m = std::make_unique<DecodedMusic>();
    if (ov_fopen(path, &m->file) != 0)
        return nullptr;
    const vorbis_info *info = ov_info(&m->file, -1);
    const ogg_int64_t frames = ov_pcm_total(&m->file, -1);
    if (!info || info->rate != rate || info->channels != channels || frames <= 0 ||
        frames > (1 << 26)) {
        ov_clear(&m->file);
        return nullptr;
    }
    m->path = path;
    m->rate = rate;
    m->channels = channels;
    m->sample_bytes = static_cast<size_t>(frames) * static_cast<size_t>(channels) * 2;
    // Fresh zeroed pages from calloc, which a music cut short leaves silent.
    m->samples.reset(static_cast<Uint8 *>(std::calloc(m->sample_bytes, 1)));
    if (!m->samples) {
        ov_clear(&m->file);
        return nullptr;
    }
    DecodedMusic *started = m.get();
    m->decoder = std::thread(decode, started);
    decoded_music.push_back(std::move(m));
    return started;
}

// A wave file read from a decoded music without copying its samples: the
// 44-byte header made here, then the music's samples.
constexpr int32_t WAVE_HEADER_BYTES = 44;

struct WaveReader {
    Uint8 header[WAVE_HEADER_BYTES];
    DecodedMusic *music;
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
    return WAVE_HEADER_BYTES + static_cast<long>(w.music->sample_bytes);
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
    wait_for(*w.music, static_cast<size_t>(std::max(0L, w.at + whole - WAVE_HEADER_BYTES)));
    Uint8 *to = static_cast<Uint8 *>(out);
    for (long done = 0; done < whole;) {
        const bool in_header = w.at < WAVE_HEADER_BYTES;
        const Uint8 *from =
            in_header ? w.header + w.at : w.music->samples.get() + (w.at - WAVE_HEADER_BYTES);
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
    --reader_of(rw).music->readers;
    delete &reader_of(rw);
    SDL_FreeRW(rw);
    return 0;
}

SDL_RWops *open_wave(DecodedMusic *music) {
    SDL_RWops *rw = SDL_AllocRW();
    if (!rw)
        return nullptr;
    WaveReader *w = new WaveReader{{}, music, 0};
    ++music->readers;
    make_header(w->header, static_cast<Uint32>(music->sample_bytes), music->rate, music->channels);
    rw->seek = wave_seek;
    rw->read = wave_read;
    rw->write = wave_write;
    rw->close = wave_close;
    rw->hidden.unknown.data1 = w;
    return rw;
}

// Lets go of every decoded music no wave file is open on.
void forget_unread_music() {
    auto unread = [](const std::unique_ptr<DecodedMusic> &m) {
        if (m->readers > 0)
            return false;
        stop_decoding(*m);
        return true;
    };
    decoded_music.erase(std::remove_if(decoded_music.begin(), decoded_music.end(), unread),
                        decoded_music.end());
}

} // namespace

SDL_RWops *desktop_open_decoded_music(const char *path) {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // Only 16-bit samples are kept.
    if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS)
        return nullptr;
    for (const std::unique_ptr<DecodedMusic> &m : decoded_music)
        if (m->path == path)
            return open_wave(m.get());
    forget_unread_music();
    DecodedMusic *music = start_decoding(path, rate, channels);
    return music ? open_wave(music) : nullptr;
}

void desktop_decode_music() {
    let_decoding_start();
}

void desktop_free_music() {
    for (std::unique_ptr<DecodedMusic> &m : decoded_music)
        stop_decoding(*m);
    decoded_music.clear();
}
