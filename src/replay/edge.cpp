// The replay harness's platform: no window, scripted buttons, a virtual clock
// and no waiting. What the game shows and plays goes to standard output.
#include "platform/button_queue.h"
#include "platform/platform.h"
#include "replay/replay.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {

int32_t current_frame = -1;
Playback *followed = nullptr;
uint64_t presented_hash = 0;
ButtonQueue queued;

} // namespace

void replay_set_frame(int32_t frame) {
    current_frame = frame;
}

void replay_follow(Playback &playback) {
    followed = &playback;
}

uint64_t replay_screen_hash() {
    return presented_hash;
}

void replay_queue_button(int32_t button, bool pressed) {
    queue_button(queued, button, pressed);
}

ButtonQueue &replay_buttons() {
    return queued;
}

SDL_Surface *platform_open_screen() {
    return SDL_SetVideoMode(320, 240, 32, 0);
}

void platform_present(SDL_Surface *screen) {
    presented_hash = screen_hash(screen);
    std::printf("%d screen %016" PRIx64 "\n", current_frame, presented_hash);
}

// Throughout frame F the clock reads 26 x F, unless the script moved it.
uint32_t platform_ticks() {
    if (current_frame < 0)
        return 0;
    return clock_at(followed ? followed->cursor.clock : ScriptClock{}, current_frame);
}

bool platform_next_button(int32_t *button, bool *pressed) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // The dummy drivers deliver nothing of interest; the script does.
    }
    return take_button(queued, button, pressed);
}

void platform_frame_wait(uint32_t, int32_t) {}

Mix_Music *platform_load_music(const char *path) {
    return Mix_LoadMUS(path);
}

void platform_hand_over() {
    std::fflush(stdout);
    const std::string fault = followed ? leaving_fault(*followed, current_frame) : "";
    if (!fault.empty()) {
        std::fprintf(stderr, "tessaroll-replay: %s\n", fault.c_str());
        std::exit(PLAYBACK_MISMATCH);
    }
    std::exit(0);
}

void platform_log(const char *line) {
    std::printf("%d %s\n", current_frame, line);
    if (followed)
        tally_log_line(followed->sounds, current_frame, line);
}
