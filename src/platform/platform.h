// The edge between the game and the machine it runs on. Each program defines
// these in the folder of its own: the desktop (src/desktop: window.cpp,
// events.cpp, clock.cpp), the handheld (src/handheld/edge.cpp), the harness
// (src/replay/edge.cpp) and the browser (src/web/main.cpp); the build links
// the one it wants. Game logic only ever calls these.
#pragma once

#include <SDL/SDL.h>
#include <SDL/SDL_mixer.h>
#include <cstdint>

// Opens the 320 x 240, 32-bit software surface the game draws on, or returns
// NULL when no screen can be had.
SDL_Surface *platform_open_screen();

// Shows the frame the game has just drawn.
void platform_present(SDL_Surface *screen);

// Whether still pictures (the title, the side panel, the instruction pages)
// are drawn once on a surface of their own and copied to the screen each
// frame, and a frame's copies that repeat the frame shown are left out; the
// browser's pictures are plain memory too (src/web/browser_sdl.cpp). Tests
// turn it either way.
inline bool platform_keeps_still_layers = true;

// The millisecond clock that frame_start_tick is read from.
uint32_t platform_ticks();

// Takes the next pending controller event, if any: the button number
// (shell/buttons.h) and whether it was pressed or released. Other events are dealt with
// inside the platform layer.
bool platform_next_button(int32_t *button, bool *pressed);

// Waits until more than ms milliseconds have passed since start.
void platform_frame_wait(uint32_t start, int32_t ms);

// Opens a music file for the mixer, or returns NULL with the mixer's reason
// set. The desktop decodes each file once and plays it from memory; the
// others stream it from the file.
Mix_Music *platform_load_music(const char *path);

// Hands the machine back once the game has released everything. Does not
// return.
[[noreturn]] void platform_hand_over();

// One line of the replay log (sound and volume operations, the exit).
// Silent everywhere but in the replay harness.
void platform_log(const char *line);
