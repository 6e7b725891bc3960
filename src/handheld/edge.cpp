// The handheld: its own screen, the built-in controls as joystick 0, a busy
// frame wait, and the hand-over to the menu program. SIGTERM, SIGINT and
// SIGHUP end the game between frames.
#include "platform/frame_wait.h"
#include "platform/platform.h"
#include "platform/quit_signals.h"
#include "shell/frame_loop.h"

#include <cstdlib>
#include <unistd.h>

SDL_Surface *platform_open_screen() {
    // SDL_Init has put its own handlers in place by now, which would only
    // turn a signal into a quit event that nothing here reads.
    catch_quit_signals();
    return SDL_SetVideoMode(320, 240, 32, 0);
}

void platform_present(SDL_Surface *screen) {
    SDL_Flip(screen);
}

uint32_t platform_ticks() {
    return SDL_GetTicks();
}

bool platform_next_button(int32_t *button, bool *pressed) {
    if (quit_signal())
        exit_to_menu();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_JOYBUTTONDOWN || event.type == SDL_JOYBUTTONUP) {
            *button = event.jbutton.button;
            *pressed = event.type == SDL_JOYBUTTONDOWN;
            return true;
        }
    }
    return false;
}

void platform_frame_wait(uint32_t start, int32_t ms) {
    wait_past(start, ms, SDL_GetTicks);
}

Mix_Music *platform_load_music(const char *path) {
    return Mix_LoadMUS(path);
}

void platform_hand_over() {
    // Whoever sent a signal (the system shutting down, a developer at the
    // serial console) wants the game gone, not the menu back.
    if (quit_signal()) {
        SDL_Quit();
        std::exit(0);
    }
    if (chdir("/usr/gp2x") != 0) {
        // The menu may still start from elsewhere: go on either way.
    }
    execl("/usr/gp2x/gp2xmenu", "/usr/gp2x/gp2xmenu", static_cast<char *>(nullptr));
    // Everything is released already; there is nothing to go back to.
    std::exit(1);
}

void platform_log(const char *) {}
