// The replay harness's platform: no window, scripted buttons, a virtual clock
// and no waiting. What the game shows and plays goes to standard output.
#include "platform/platform.h"
#include "platform/replay.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <sstream>

namespace {

int32_t current_frame = -1;

// The clock reads 26 x F in frame F and must fit the game's 32-bit tick.
constexpr int64_t LAST_FRAME = UINT32_MAX / 26;

struct Queued {
    int32_t button;
    bool pressed;
};
std::deque<Queued> queued;

// A whole number of decimal digits, leading zeros allowed; anything above
// limit comes back as limit + 1.
bool parse_number(const std::string &word, int64_t limit, int64_t *value) {
    if (word.empty())
        return false;
    int64_t n = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            return false;
        n = std::min(n * 10 + (c - '0'), limit + 1);
    }
    *value = n;
    return true;
}

// The first characters of a script line as a message can show them: bytes
// outside printable ASCII as \xHH, a backslash doubled, and "..." when the
// line goes on.
std::string shown_line(const std::string &raw) {
    constexpr size_t SHOWN = 80;
    std::string out;
    for (size_t i = 0; i < raw.size() && i < SHOWN; ++i) {
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c > 0x7e) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (raw.size() > SHOWN)
        out += "...";
    return out;
}

} // namespace

bool parse_script(const std::string &text, std::vector<ScriptLine> *lines, std::string *error) {
    std::istringstream in(text);
    std::string raw;
    int32_t number = 0;
    int32_t last_frame = 0;
    lines->clear();
    while (std::getline(in, raw)) {
        ++number;
        std::string body = raw.substr(0, raw.find('#'));
        std::istringstream words(body);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        ScriptLine line{ScriptLine::END, 0, 0};
        int64_t frame = 0, button = 0;
        std::string fault;
        if (w.size() < 2 || !parse_number(w[0], LAST_FRAME, &frame))
            fault = "malformed";
        else if (frame > LAST_FRAME)
            fault = "frame past " + std::to_string(LAST_FRAME) + ", the last the clock can count";
        else if (frame < last_frame)
            fault = "malformed";
        else if (w[1] == "press" || w[1] == "release") {
            line.kind = w[1] == "press" ? ScriptLine::PRESS : ScriptLine::RELEASE;
            if (w.size() != 3 || !parse_number(w[2], 18, &button) || button > 18)
                fault = "malformed";
        } else if (w[1] == "shot" || w[1] == "end") {
            line.kind = w[1] == "shot" ? ScriptLine::SHOT : ScriptLine::END;
            if (w.size() != 2)
                fault = "malformed";
        } else {
            fault = "malformed";
        }
        if (!fault.empty()) {
            *error = "line " + std::to_string(number) + ": " + fault + ": " + shown_line(raw);
            return false;
        }
        line.frame = static_cast<int32_t>(frame);
        line.button = static_cast<int32_t>(button);
        last_frame = line.frame;
        lines->push_back(line);
    }
    return true;
}

namespace {

constexpr uint64_t FNV_BASIS = 0xcbf29ce484222325ull;
constexpr uint64_t FNV_PRIME = 0x100000001b3ull;

uint64_t hash_byte(uint64_t hash, uint32_t byte) {
    return (hash ^ byte) * FNV_PRIME;
}

// The game's screen: 32 bits a pixel, 8 bits a channel, read straight from
// the pixels.
uint64_t hash_8bit_channels(SDL_Surface *surface, uint64_t hash) {
    const SDL_PixelFormat &f = *surface->format;
    for (int y = 0; y < surface->h; ++y) {
        const Uint32 *row = reinterpret_cast<const Uint32 *>(
            static_cast<const Uint8 *>(surface->pixels) + y * surface->pitch);
        for (int x = 0; x < surface->w; ++x) {
            const Uint32 pixel = row[x];
            hash = hash_byte(hash, (pixel >> f.Rshift) & 0xff);
            hash = hash_byte(hash, (pixel >> f.Gshift) & 0xff);
            hash = hash_byte(hash, (pixel >> f.Bshift) & 0xff);
        }
    }
    return hash;
}

// Any other surface, through SDL's own reading of a pixel.
uint64_t hash_any_format(SDL_Surface *surface, uint64_t hash) {
    const int bpp = surface->format->BytesPerPixel;
    for (int y = 0; y < surface->h; ++y) {
        const Uint8 *row = static_cast<const Uint8 *>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            Uint32 pixel = 0;
            const Uint8 *p = row + x * bpp;
            if (bpp == 4)
                pixel = *reinterpret_cast<const Uint32 *>(p);
            else if (bpp == 2)
                pixel = *reinterpret_cast<const Uint16 *>(p);
            Uint8 rgb[3];
            SDL_GetRGB(pixel, surface->format, &rgb[0], &rgb[1], &rgb[2]);
            for (Uint8 channel : rgb)
                hash = hash_byte(hash, channel);
        }
    }
    return hash;
}

} // namespace

uint64_t screen_hash(SDL_Surface *surface) {
    if (!surface)
        return FNV_BASIS;
    const SDL_PixelFormat &f = *surface->format;
    const bool eight_bit_channels =
        f.BytesPerPixel == 4 && f.Rloss == 0 && f.Gloss == 0 && f.Bloss == 0;
    SDL_LockSurface(surface);
    const uint64_t hash = eight_bit_channels ? hash_8bit_channels(surface, FNV_BASIS)
                                             : hash_any_format(surface, FNV_BASIS);
    SDL_UnlockSurface(surface);
    return hash;
}

void replay_set_frame(int32_t frame) {
    current_frame = frame;
}

void replay_queue_button(int32_t button, bool pressed) {
    queued.push_back({button, pressed});
}

SDL_Surface *platform_open_screen() {
    return SDL_SetVideoMode(320, 240, 32, 0);
}

void platform_present(SDL_Surface *screen) {
    std::printf("%d screen %016" PRIx64 "\n", current_frame, screen_hash(screen));
}

// Throughout frame F the clock reads 26 x F.
uint32_t platform_ticks() {
    return current_frame < 0 ? 0 : static_cast<uint32_t>(current_frame) * 26u;
}

bool platform_next_button(int32_t *button, bool *pressed) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The dummy drivers deliver nothing of interest; the script does.
    }
    if (queued.empty())
        return false;
    *button = queued.front().button;
    *pressed = queued.front().pressed;
    queued.pop_front();
    return true;
}

void platform_frame_wait(uint32_t, int32_t) {}

void platform_hand_over() {
    std::fflush(stdout);
    std::exit(0);
}

void platform_log(const char *line) {
    std::printf("%d %s\n", current_frame, line);
}
