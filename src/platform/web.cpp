// The browser: the page's canvas is the screen (the page scales it), the
// keyboard stands in for the handheld's buttons as on the desktop, and the
// page's animation callback runs the frames at the game's period. Leaving
// stops the loop and tells the page.
#include "platform/desktop_keys.h"
#include "platform/platform.h"
#include "present/sprites.h"
#include "shell/buttons.h"
#include "shell/frame_loop.h"

#include <emscripten.h>

#include <cstdlib>

namespace {

ButtonQueue pending;
HeldKeys held_keys;
FocusPause focus;

// The page losing the keyboard or being hidden counts as the window going
// away on the desktop.
void on_window(const SDL_WindowEvent &window) {
    const bool lost =
        window.event == SDL_WINDOWEVENT_FOCUS_LOST || window.event == SDL_WINDOWEVENT_HIDDEN;
    const bool gained =
        window.event == SDL_WINDOWEVENT_FOCUS_GAINED || window.event == SDL_WINDOWEVENT_SHOWN;
    if (lost)
        release_held_keys(held_keys, pending);
    if (lost || gained)
        focus_changed(focus, gained, game_view());
}

void drain_browser_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_KEYDOWN)
            press_key(held_keys, event.key.keysym.sym,
                      button_for_key(event.key.keysym.sym, game_view()), SDL_GetTicks(), pending);
        else if (event.type == SDL_KEYUP)
            release_key(held_keys, event.key.keysym.sym, pending);
        else if (event.type == SDL_WINDOWEVENT)
            on_window(event.window);
    }
    queue_focus_pause(focus, game_view(), pending);
    repeat_held_volume(held_keys, SDL_GetTicks(), pending);
}

// A game frame is due every FRAME_MS + 1 ms, counted from the frame before
// it was due, so that a display of 60 callbacks a second still gives the
// game's period on average. One frame per callback at most: none is ever
// run twice to catch up, and a page that falls behind (hidden, or on a slow
// machine) starts counting afresh.
uint32_t next_frame_due = 0;

void browser_frame() {
    const uint32_t now = SDL_GetTicks();
    if (static_cast<int32_t>(now - next_frame_due) < 0)
        return;
    const uint32_t period = FRAME_MS + 1;
    next_frame_due = now - next_frame_due >= period ? now + period : next_frame_due + period;
    run_frame();
}

} // namespace

SDL_Surface *platform_open_screen() {
    return SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32, SDL_SWSURFACE);
}

// The canvas is the screen: what the game drew is already on the page.
void platform_present(SDL_Surface *) {}

uint32_t platform_ticks() {
    return SDL_GetTicks();
}

bool platform_next_button(int32_t *button, bool *pressed) {
    if (pending.empty())
        drain_browser_events();
    return take_button(pending, button, pressed);
}

// The browser cannot be kept waiting: the frame callback does the pacing.
void platform_frame_wait(uint32_t, int32_t) {}

Mix_Music *platform_load_music(const char *path) {
    return Mix_LoadMUS(path);
}

void platform_hand_over() {
    emscripten_cancel_main_loop();
    EM_ASM({
        if (Module.onGameOver)
            Module.onGameOver();
    });
    std::exit(0);
}

void platform_log(const char *) {}

int main() {
    startup();
    emscripten_set_main_loop(browser_frame, 0, 0);
    return 0;
}
