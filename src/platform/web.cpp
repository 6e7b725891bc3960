// The browser: the page's canvas is the screen (the page scales it), the
// keyboard stands in for the handheld's buttons as on the desktop, and the
// page's animation callback runs the frames at the game's period. Leaving
// stops the loop and tells the page.
#include "platform/desktop_keys.h"
#include "platform/platform.h"
#include "play/play_state.h"
#include "present/sprites.h"
#include "shell/frame_loop.h"
#include "shell/input.h"

#include <emscripten.h>

#include <cstdlib>
#include <deque>
#include <map>

namespace {

struct ButtonEvent {
    int32_t button;
    bool pressed;
};

std::deque<ButtonEvent> pending;
std::map<SDLKey, int32_t> key_button; // the button each held key pressed
int32_t repeat_button = -1;           // VOL+ or VOL- while its key is held
uint32_t next_repeat_tick = 0;
FocusPause focus;

GameView game_view() {
    return GameView{loop.game_state, play.play_frozen, play.item_scene};
}

void push(int32_t button, bool pressed) {
    pending.push_back({button, pressed});
}

void release_held_keys() {
    for (const auto &held : key_button)
        push(held.second, false);
    key_button.clear();
    repeat_button = -1;
}

// A key's release lets go of the button its press chose, even when the game
// has moved on meanwhile (Escape pressed as START, released in the pause).
void on_key(SDLKey key, bool pressed) {
    const auto held = key_button.find(key);
    if (!pressed) {
        if (held == key_button.end())
            return;
        if (repeat_button == held->second)
            repeat_button = -1;
        push(held->second, false);
        key_button.erase(held);
        return;
    }
    if (held != key_button.end())
        return; // the browser's own key repeat
    const int32_t button = button_for_key(key, game_view());
    if (button < 0)
        return;
    key_button[key] = button;
    if (button == BUTTON_VOL_UP || button == BUTTON_VOL_DOWN) {
        repeat_button = button;
        next_repeat_tick = SDL_GetTicks() + REPEAT_DELAY_MS;
    }
    push(button, true);
}

// The page losing the keyboard or being hidden counts as the window going
// away on the desktop.
void on_window(const SDL_WindowEvent &window) {
    const bool lost =
        window.event == SDL_WINDOWEVENT_FOCUS_LOST || window.event == SDL_WINDOWEVENT_HIDDEN;
    const bool gained =
        window.event == SDL_WINDOWEVENT_FOCUS_GAINED || window.event == SDL_WINDOWEVENT_SHOWN;
    if (lost)
        release_held_keys();
    if (lost || gained)
        focus_changed(focus, gained, game_view());
}

void drain_browser_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_KEYDOWN || event.type == SDL_KEYUP)
            on_key(event.key.keysym.sym, event.type == SDL_KEYDOWN);
        else if (event.type == SDL_WINDOWEVENT)
            on_window(event.window);
    }
    if (focus_pause_due(focus, game_view())) {
        push(BUTTON_START, true);
        push(BUTTON_START, false);
    }
    if (repeat_button >= 0 && static_cast<int32_t>(SDL_GetTicks() - next_repeat_tick) >= 0) {
        push(repeat_button, true);
        next_repeat_tick += REPEAT_MS;
    }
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
    if (pending.empty())
        return false;
    *button = pending.front().button;
    *pressed = pending.front().pressed;
    pending.pop_front();
    return true;
}

// The browser cannot be kept waiting: the frame callback does the pacing.
void platform_frame_wait(uint32_t, int32_t) {}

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
