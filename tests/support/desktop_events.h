// What a player does at the desktop, as the SDL events the desktop's event
// path takes, and the fake clock the desktop reads in its tests.
#pragma once

#include "desktop/desktop.h"

#include <SDL/SDL.h>
#include <cstdint>
#include <cstdlib>
#include <string>

// A key pressed (down) or released.
inline void push_key(SDLKey key, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.key.keysym.sym = key;
    SDL_PushEvent(&event);
}

// A key pressed and released.
inline void push_key(SDLKey key) {
    push_key(key, true);
    push_key(key, false);
}

// The clock the desktop reads (desktop_use_clock(fake_clock)), in ms.
inline uint32_t fake_now = 5000;
inline uint32_t fake_clock() {
    return fake_now;
}

// The desktop on SDL's dummy drivers and the fake clock, its run to be
// recorded into path once it starts.
inline void plan_recorded_desktop(const std::string &path) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    desktop_use_clock(fake_clock);
    RecordingPlan plan;
    plan.path = path;
    plan.head = RecordingHead{"test", "2026-12-31 17:40:00 +0000"};
    desktop_plan_recording(plan);
}
