// The desktop's window: opened to fit the desktop, scaled from the game's
// screen by whole numbers, fullscreen on request; and the settings kept on
// leaving.
#include "platform/desktop.h"
#include "platform/desktop_parts.h"
#include "platform/platform.h"
#include "platform/quit_signals.h"
#include "play/play_state.h"
#include "present/sprites.h"

#include <SDL/SDL_image.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The window picture, beside the program's data.
const char *const WINDOW_ICON = "icons/tessaroll-64.png";
constexpr int32_t UNKNOWN_DESKTOP_SCALE = 2;

DesktopStart start;
SDL_Surface *window = nullptr;
int32_t desktop_w = 0, desktop_h = 0; // 0 when the desktop size is unknown
int32_t window_w = 0, window_h = 0;   // px, the window's size when not fullscreen
bool fullscreen = false;
bool fullscreen_toggled = false; // by the player, during this run
std::string open_failure;        // SDL's reason when no window could be opened
std::vector<Uint8> last_shown;   // the screen as last presented, to skip unchanged frames

int32_t fitting_scale() {
    if (start.scale > 0)
        return start.scale;
    if (desktop_w <= 0 || desktop_h <= 0)
        return UNKNOWN_DESKTOP_SCALE;
    const int32_t by_width = desktop_w * 9 / 10 / SCREEN_WIDTH;
    const int32_t by_height = desktop_h * 9 / 10 / SCREEN_HEIGHT;
    return std::max(1, std::min(by_width, by_height));
}

void open_window() {
    last_shown.clear();
    window = nullptr;
    if (fullscreen && desktop_w > 0 && desktop_h > 0)
        window = SDL_SetVideoMode(desktop_w, desktop_h, 32, SDL_SWSURFACE | SDL_FULLSCREEN);
    if (!window)
        window = SDL_SetVideoMode(window_w, window_h, 32, SDL_SWSURFACE | SDL_RESIZABLE);
}

void print_open_failure() {
    const char *display = std::getenv("DISPLAY");
    std::fprintf(stderr, "SDL: %s (DISPLAY is %s)\n", open_failure.c_str(),
                 display && *display ? display : "not set");
}

// Nearest-neighbour scaling of the screen into the window by the largest
// whole number that fits, centred on black. Each source row is widened once
// and copied to the rows below it.
void scale_into_window(SDL_Surface *screen) {
    if (window->w < SCREEN_WIDTH || window->h < SCREEN_HEIGHT)
        return;
    const int32_t scale = std::min(window->w / SCREEN_WIDTH, window->h / SCREEN_HEIGHT);
    const int32_t left = (window->w - SCREEN_WIDTH * scale) / 2;
    const int32_t top = (window->h - SCREEN_HEIGHT * scale) / 2;
    if (left > 0 || top > 0)
        SDL_FillRect(window, nullptr, SDL_MapRGB(window->format, 0, 0, 0));
    if (window->format->BytesPerPixel != 4)
        return; // desktops below 32 bits per pixel are not supported
    const bool same_format = window->format->Rmask == screen->format->Rmask &&
                             window->format->Gmask == screen->format->Gmask &&
                             window->format->Bmask == screen->format->Bmask;
    if (SDL_MUSTLOCK(window))
        SDL_LockSurface(window);
    const size_t row_bytes = static_cast<size_t>(SCREEN_WIDTH * scale) * 4;
    for (int32_t y = 0; y < SCREEN_HEIGHT; ++y) {
        const Uint32 *src = reinterpret_cast<const Uint32 *>(
            static_cast<const Uint8 *>(screen->pixels) + y * screen->pitch);
        Uint8 *first =
            static_cast<Uint8 *>(window->pixels) + (top + y * scale) * window->pitch + left * 4;
        Uint32 *out = reinterpret_cast<Uint32 *>(first);
        if (same_format) {
            for (int32_t x = 0; x < SCREEN_WIDTH; ++x)
                for (int32_t dx = 0; dx < scale; ++dx)
                    *out++ = src[x];
        } else {
            for (int32_t x = 0; x < SCREEN_WIDTH; ++x) {
                Uint8 r, g, b;
                SDL_GetRGB(src[x], screen->format, &r, &g, &b);
                const Uint32 pixel = SDL_MapRGB(window->format, r, g, b);
                for (int32_t dx = 0; dx < scale; ++dx)
                    *out++ = pixel;
            }
        }
        for (int32_t dy = 1; dy < scale; ++dy)
            std::memcpy(first + dy * window->pitch, first, row_bytes);
    }
    if (SDL_MUSTLOCK(window))
        SDL_UnlockSurface(window);
}

void set_window_icon() {
    SDL_Surface *icon = IMG_Load(WINDOW_ICON);
    if (!icon)
        return; // a plain window is no reason to stop
    SDL_WM_SetIcon(icon, nullptr);
    SDL_FreeSurface(icon);
}

// Start-up asks for every subsystem at once and SDL stops at the first that
// fails: a desktop without sound would also lose the gamepad. Ask again for
// what is missing, one at a time.
void init_missing_subsystems() {
    for (Uint32 subsystem : {SDL_INIT_VIDEO, SDL_INIT_JOYSTICK})
        if (!SDL_WasInit(subsystem))
            SDL_InitSubSystem(subsystem);
}

} // namespace

void desktop_toggle_fullscreen() {
    fullscreen = !fullscreen;
    fullscreen_toggled = true;
    open_window();
}

void desktop_window_resized(int32_t w, int32_t h) {
    if (fullscreen)
        return;
    window_w = std::max<int32_t>(w, SCREEN_WIDTH);
    window_h = std::max<int32_t>(h, SCREEN_HEIGHT);
    open_window();
}

void desktop_window_exposed() {
    last_shown.clear();
}

void desktop_prepare(const DesktopStart &desktop_start) {
    start = desktop_start;
    fullscreen = start.fullscreen;
}

Settings desktop_settings_now() {
    Settings now = start.remembered;
    if (fullscreen_toggled)
        now.fullscreen = fullscreen;
    if (desktop_playing())
        return now; // the volume was the recording's
    now.volume = std::max(0, player_volume());
    return now;
}

SDL_Surface *platform_open_screen() {
    // SDL's timer thread wakes every millisecond to serve timer callbacks;
    // the game sets none and reads the clock directly, so the desktop stops
    // that thread rather than pay for a thousand wake-ups a second.
    SDL_QuitSubSystem(SDL_INIT_TIMER);
    init_missing_subsystems();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        // The game prints its own line and leaves; SDL's reason follows it.
        open_failure = SDL_GetError();
        std::atexit(print_open_failure);
        return nullptr;
    }
    catch_quit_signals();
    const SDL_VideoInfo *info = SDL_GetVideoInfo();
    if (info) {
        desktop_w = info->current_w;
        desktop_h = info->current_h;
    }
    const int32_t scale = fitting_scale();
    window_w = SCREEN_WIDTH * scale;
    window_h = SCREEN_HEIGHT * scale;
    set_window_icon();
    // Only the first window is centred: later ones (a resize, leaving
    // fullscreen) stay where the player put them.
    setenv("SDL_VIDEO_CENTERED", "1", 0);
    open_window();
    unsetenv("SDL_VIDEO_CENTERED");
    if (!window) {
        open_failure = SDL_GetError();
        std::atexit(print_open_failure);
        return nullptr;
    }
    SDL_JoystickEventState(SDL_ENABLE);
    return SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_WIDTH, SCREEN_HEIGHT, 32, 0x00ff0000,
                                0x0000ff00, 0x000000ff, 0);
}

void platform_present(SDL_Surface *screen) {
    if (!window || !screen)
        return;
    // Most frames of the boot and the title repeat the one before: leave the
    // window as it is then.
    const size_t bytes = static_cast<size_t>(screen->pitch) * SCREEN_HEIGHT;
    const Uint8 *pixels = static_cast<const Uint8 *>(screen->pixels);
    if (last_shown.size() == bytes && std::memcmp(last_shown.data(), pixels, bytes) == 0)
        return;
    last_shown.assign(pixels, pixels + bytes);
    scale_into_window(screen);
    SDL_Flip(window);
}

// No menu program to return to on a desktop: keep what the player changed,
// then end.
void platform_hand_over() {
    desktop_finish_recording();
    const Settings now = desktop_settings_now();
    if (!start.settings_path.empty() && now != start.remembered) {
        const std::string problem = write_settings(start.settings_path, now);
        if (!problem.empty())
            std::fprintf(stderr, "tessaroll: settings not kept: %s\n", problem.c_str());
    }
    std::exit(0);
}

void platform_log(const char *) {}
