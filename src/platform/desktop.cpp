// The desktop: a resizable window scaled to the screen, keys and a gamepad
// for the handheld's buttons, a frame wait that sleeps, and settings kept on
// leaving.
#include "platform/desktop.h"

#include "platform/desktop_keys.h"
#include "platform/frame_wait.h"
#include "platform/recording.h"
#include "platform/platform.h"
#include "platform/quit_signals.h"
#include "play/play_state.h"
#include "present/sound.h"
#include "present/sprites.h"
#include "shell/frame_loop.h"
#include "shell/buttons.h"

#include <SDL/SDL_image.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <ctime>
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

ButtonQueue pending;
HeldKeys held_keys;
uint32_t hat_dirs = 0, axis_dirs = 0, pad_dirs_sent = 0;
int16_t axis_x = 0, axis_y = 0;
FocusPause focus;

// Recording and playback. The frame number counts from 0 like the harness's.
uint32_t (*clock_now)() = nullptr; // a test's own clock, or null for the real one
int32_t frame_number = 0;
Recorder recorder;
bool recording = false;
bool playing = false;
std::vector<ScriptLine> playback; // the recording shown, and where it stands
size_t playback_next = 0;
int32_t playback_last = -1;
ScriptClock playback_clock;
uint32_t real_frame_start = 0; // ms, the real clock when the frame's tick was taken
bool playback_differs = false;

GameView game_view() {
    return GameView{loop.game_state, play.play_frozen, play.item_scene};
}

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

void toggle_fullscreen() {
    fullscreen = !fullscreen;
    fullscreen_toggled = true;
    open_window();
}

void print_open_failure() {
    const char *display = std::getenv("DISPLAY");
    std::fprintf(stderr, "SDL: %s (DISPLAY is %s)\n", open_failure.c_str(),
                 display && *display ? display : "not set");
}

// Pad directions come from the hat and the left stick together; a direction
// is pressed while either holds it.
void update_pad_directions() {
    const uint32_t now = hat_dirs | axis_dirs;
    for (int32_t b : {BUTTON_UP, BUTTON_LEFT, BUTTON_DOWN, BUTTON_RIGHT}) {
        const uint32_t bit = 1u << b;
        if ((now & bit) != (pad_dirs_sent & bit))
            queue_button(pending, b, (now & bit) != 0);
    }
    pad_dirs_sent = now;
}

void on_key(const SDL_KeyboardEvent &key, bool pressed) {
    const SDLKey sym = key.keysym.sym;
    const bool alt_enter =
        (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT);
    if (pressed && (sym == SDLK_F11 || alt_enter)) {
        toggle_fullscreen();
        return;
    }
    if (sym <= SDLK_FIRST || sym >= SDLK_LAST)
        return;
    if (playing && pressed && sym == SDLK_ESCAPE)
        exit_to_menu();
    if (!pressed) {
        release_key(held_keys, sym, pending);
        return;
    }
    const int32_t button = button_for_key(sym, game_view());
    // A recording plays on its own: only the volume is the watcher's.
    if (playing && button != BUTTON_VOL_UP && button != BUTTON_VOL_DOWN)
        return;
    press_key(held_keys, sym, button, SDL_GetTicks(), pending);
}

void on_resize(int32_t w, int32_t h) {
    if (fullscreen)
        return;
    window_w = std::max<int32_t>(w, SCREEN_WIDTH);
    window_h = std::max<int32_t>(h, SCREEN_HEIGHT);
    open_window();
}

void on_focus(const SDL_ActiveEvent &active) {
    if (!(active.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE)))
        return;
    if (!active.gain)
        release_held_keys(held_keys, pending);
    focus_changed(focus, active.gain != 0, game_view());
}

void drain_sdl_events() {
    // SIGTERM, SIGINT and SIGHUP leave as closing the window does.
    if (quit_signal())
        exit_to_menu();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            on_key(event.key, event.type == SDL_KEYDOWN);
            break;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP: {
            const int32_t button = button_for_pad_button(event.jbutton.button);
            if (event.jbutton.which == 0 && button >= 0 && !playing)
                queue_button(pending, button, event.type == SDL_JOYBUTTONDOWN);
            break;
        }
        case SDL_JOYHATMOTION:
            if (event.jhat.which == 0 && event.jhat.hat == 0 && !playing) {
                hat_dirs = directions_for_hat(event.jhat.value);
                update_pad_directions();
            }
            break;
        case SDL_JOYAXISMOTION:
            if (event.jaxis.which == 0 && event.jaxis.axis < 2 && !playing) {
                (event.jaxis.axis == 0 ? axis_x : axis_y) = event.jaxis.value;
                axis_dirs = directions_for_axes(axis_x, axis_y);
                update_pad_directions();
            }
            break;
        case SDL_ACTIVEEVENT:
            on_focus(event.active);
            break;
        case SDL_VIDEORESIZE:
            on_resize(event.resize.w, event.resize.h);
            break;
        case SDL_VIDEOEXPOSE:
            last_shown.clear();
            break;
        case SDL_QUIT:
            // Closing the window always leaves, whatever the game is doing.
            exit_to_menu();
        default:
            break;
        }
    }
    if (!playing)
        queue_focus_pause(focus, game_view(), pending);
    repeat_held_volume(held_keys, SDL_GetTicks(), pending);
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

// The lines of the frame about to run: its buttons join the queue, its clock
// and volume take effect. Returns whether the frame's screen is checked, and
// against what.
bool start_playback_frame(uint64_t *checked_hash) {
    bool check = false;
    for (; playback_next < playback.size() && playback[playback_next].frame == frame_number;
         ++playback_next) {
        const ScriptLine &line = playback[playback_next];
        if (line.kind == ScriptLine::PRESS || line.kind == ScriptLine::RELEASE) {
            queue_button(pending, line.button, line.kind == ScriptLine::PRESS);
        } else if (line.kind == ScriptLine::CLOCK) {
            playback_clock = ScriptClock{frame_number, static_cast<uint32_t>(line.value)};
        } else if (line.kind == ScriptLine::VOLUME) {
            volume = static_cast<int32_t>(line.value);
            apply_volume();
        } else if (line.kind == ScriptLine::CHECK) {
            check = true;
            *checked_hash = line.value;
        }
    }
    return check;
}

// The game's clock: the monotonic clock, which no change of the system time
// moves, counted from start-up.
int64_t monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

const int64_t clock_origin_ns = monotonic_ns();

uint32_t now_ms() {
    return clock_now ? clock_now() : ticks_at(monotonic_ns(), clock_origin_ns);
}

void sleep_until_ns(int64_t deadline) {
    const timespec until{static_cast<time_t>(deadline / 1000000000),
                         static_cast<long>(deadline % 1000000000)};
    // A signal cuts the sleep short; the deadline stays where it was.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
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

void desktop_prepare(const DesktopStart &desktop_start) {
    start = desktop_start;
    fullscreen = start.fullscreen;
    held_keys = HeldKeys{};
}

Settings desktop_settings_now() {
    Settings now = start.remembered;
    if (fullscreen_toggled)
        now.fullscreen = fullscreen;
    if (playing)
        return now; // the volume was the recording's
    const bool player_paused =
        loop.game_state == STATE_PLAY && play.play_frozen == 1 && play.item_scene == 0;
    now.volume = std::max(0, player_paused ? play.saved_volume : volume);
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

uint32_t platform_ticks() {
    real_frame_start = now_ms();
    return playing ? clock_at(playback_clock, frame_number) : real_frame_start;
}

bool platform_next_button(int32_t *button, bool *pressed) {
    if (pending.empty())
        drain_sdl_events();
    if (!take_button(pending, button, pressed))
        return false;
    if (recording)
        record_button(recorder, frame_number, *button, *pressed);
    return true;
}

// One sleep to the instant the tick passes the wait, on the clock the ticks
// come from: the next frame starts on time, with one wake-up and no core kept
// busy.
void platform_frame_wait(uint32_t start_tick, int32_t ms) {
    if (playing)
        start_tick = real_frame_start; // the game's tick is the recording's
    sleep_past(start_tick, ms, DeadlineClock{clock_origin_ns, monotonic_ns, sleep_until_ns});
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

bool desktop_start_recording(const std::string &path, std::string *problem) {
    recording = start_recording(recorder, path, now_ms(), problem);
    return recording;
}

void desktop_start_playback(const std::vector<ScriptLine> &script) {
    playing = true;
    playback = script;
    playback_last = script_last_frame(script);
}

void desktop_use_clock(uint32_t (*ticks)()) {
    clock_now = ticks;
}

void desktop_run_frame() {
    if (recording && frame_number == 0)
        record_start_volume(recorder, volume);
    uint64_t checked_hash = 0;
    const bool check = playing && start_playback_frame(&checked_hash);
    run_frame();
    if (recording)
        record_frame_end(recorder, frame_number, loop.frame_start_tick, screen_hash(screen),
                         now_ms());
    if (check && !playback_differs && screen_hash(screen) != checked_hash) {
        playback_differs = true;
        std::fprintf(stderr, "tessaroll: the game differs from the recording from frame %d on\n",
                     frame_number);
    }
    if (playing && frame_number >= playback_last)
        exit_to_menu();
    ++frame_number;
}

void desktop_finish_recording() {
    if (recording)
        finish_recording(recorder, frame_number);
    recording = false;
}
