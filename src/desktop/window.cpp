// The desktop's window: opened to fit the desktop, scaled from the game's
// screen by whole numbers, fullscreen on request; the music played from
// memory; and what is kept on leaving.
#include "desktop/assists.h"
#include "desktop/desktop.h"
#include "desktop/parts.h"
#include "desktop/present.h"
#include "desktop/screens.h"
#include "desktop/x11.h"
#include "platform/platform.h"
#include "platform/quit_signals.h"
#include "platform/screen_hash.h"
#include "present/sprites.h"
#include "shell/game_view.h"

#include <SDL/SDL_image.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The window's pictures, beside the program's data: the one SDL gives the
// window, and the sizes docks and task bars choose from.
const char *const WINDOW_ICON = "icons/tessaroll-64.png";
const char *const DOCK_ICONS[] = {"icons/tessaroll-16.png", "icons/tessaroll-32.png",
                                  "icons/tessaroll-48.png", "icons/tessaroll-64.png"};
constexpr int32_t UNKNOWN_DESKTOP_SCALE = 2;

DesktopStart start;
SDL_Surface *window = nullptr;
int32_t desktop_w = 0, desktop_h = 0; // 0 when the desktop size is unknown
int32_t window_w = 0, window_h = 0;   // px, the window's size when not fullscreen
bool fullscreen = false;
bool fullscreen_toggled = false; // by the player, during this run
bool frame_known = false;        // where the window stood before fullscreen
int32_t frame_x = 0, frame_y = 0;
std::string open_failure;      // SDL's reason when no window could be opened
std::vector<Uint8> last_shown; // the screen as last presented, empty when the window is new
HitMarks hit_marks;            // drawn over the picture when the marks are on
bool window_new = false;       // last_shown is emptied at the next present: all is drawn anew
// The screen's size and pixel format as last presented.
struct ShownForm {
    int32_t w = 0, h = 0, pitch = 0;
    Uint32 rmask = 0, gmask = 0, bmask = 0;
} shown_form;

// The largest scale whose window, with room for the desktop's panels and the
// window's title bar, fits the desktop.
int32_t largest_fitting_scale() {
    const int32_t by_width = desktop_w * 9 / 10 / SCREEN_WIDTH;
    const int32_t by_height = desktop_h * 9 / 10 / SCREEN_HEIGHT;
    return std::max(1, std::min(by_width, by_height));
}

// The scale asked for, unless the desktop is too small for it.
int32_t fitting_scale() {
    const bool desktop_known = desktop_w > 0 && desktop_h > 0;
    if (start.scale > 0 && (!desktop_known || start.scale <= largest_fitting_scale()))
        return start.scale;
    if (!desktop_known)
        return UNKNOWN_DESKTOP_SCALE;
    const int32_t fits = largest_fitting_scale();
    if (start.scale > 0)
        std::fprintf(stderr,
                     "tessaroll: a window at scale %d does not fit the %dx%d desktop; "
                     "opening at scale %d\n",
                     start.scale, desktop_w, desktop_h, fits);
    return fits;
}

void open_window() {
    window_new = true;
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

void set_window_icon() {
    SDL_Surface *icon = IMG_Load(WINDOW_ICON);
    if (!icon)
        return; // a plain window is no reason to stop
    SDL_WM_SetIcon(icon, nullptr);
    SDL_FreeSurface(icon);
}

// SDL 1.2 gives X only the old-style icon, which docks ignore; they read
// _NET_WM_ICON.
void set_dock_icons() {
    std::vector<SDL_Surface *> icons;
    for (const char *path : DOCK_ICONS)
        if (SDL_Surface *icon = IMG_Load(path))
            icons.push_back(icon);
    set_window_icons(icons);
    for (SDL_Surface *icon : icons)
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

// Leaving fullscreen puts the window back where it stood, at the size it had.
void desktop_toggle_fullscreen() {
    if (!fullscreen)
        frame_known = window_frame_position(&frame_x, &frame_y);
    fullscreen = !fullscreen;
    fullscreen_toggled = true;
    open_window();
    if (!fullscreen && frame_known)
        move_window_frame(frame_x, frame_y);
}

// Another window took the keyboard: a fullscreen game steps aside, minimised,
// and leaves the desktop as it was; the player brings it back fullscreen.
void desktop_window_focus_lost() {
    if (fullscreen && window)
        minimise_window();
}

void desktop_window_resized(int32_t w, int32_t h) {
    if (fullscreen)
        return;
    window_w = std::max<int32_t>(w, SCREEN_WIDTH);
    window_h = std::max<int32_t>(h, SCREEN_HEIGHT);
    open_window();
}

void desktop_window_exposed() {
    window_new = true;
}

void desktop_set_window_scale(int32_t scale) {
    start.scale = scale;
    if (fullscreen || !window)
        return;
    window_w = SCREEN_WIDTH * fitting_scale();
    window_h = SCREEN_HEIGHT * fitting_scale();
    open_window();
}

// The game screen's pixel under a window pixel, along x or y.
static int32_t screen_at(int32_t window_at, bool along_x) {
    Placement at{};
    if (!window || !window_placement(window, &at))
        return window_at;
    const int32_t from_edge = window_at - (along_x ? at.left : at.top);
    return from_edge >= 0 ? from_edge / at.scale : (from_edge - at.scale + 1) / at.scale;
}

int32_t desktop_screen_x(int32_t window_x) {
    return screen_at(window_x, true);
}

int32_t desktop_screen_y(int32_t window_y) {
    return screen_at(window_y, false);
}

void desktop_prepare(const DesktopStart &desktop_start) {
    start = desktop_start;
    fullscreen = start.fullscreen;
}

const DesktopStart &desktop_start() {
    return start;
}

bool desktop_fullscreen_toggled(bool *now) {
    *now = fullscreen;
    return fullscreen_toggled;
}

namespace {

// What leaving keeps: the recording finished, and what the player changed
// of the settings. The exit status for the recording.
int keep_on_leaving() {
    const int status = desktop_finish_recording();
    desktop_finish_playback();
    desktop_keep_settings();
    return status;
}

} // namespace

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
    set_dock_icons();
    leave_when_display_lost(keep_on_leaving);
    SDL_JoystickEventState(SDL_ENABLE);
    desktop_start_controls(start.remembered);
    return SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_WIDTH, SCREEN_HEIGHT, 32, 0x00ff0000,
                                0x0000ff00, 0x000000ff, 0);
}

void platform_present(SDL_Surface *screen) {
    if (!window || !screen || desktop_unseen())
        return;
    // The marks, drawn after the screen's hash: marks that changed redraw
    // the whole window, others are drawn again over the rows that changed.
    const bool marks = assists_in_force().marks;
    const bool marks_changed = marks && update_hit_marks(hit_marks, play_view());
    // A frame that left the screen and the marks as they were shown sends
    // nothing.
    static uint32_t shown_changes = 0;
    if (!last_shown.empty() && screen_changes == shown_changes && !marks_changed &&
        !screens_will_change(game_view()))
        return;
    shown_changes = screen_changes;
    // Most frames of the boot and the title repeat the one before, and a
    // frame of play changes a tenth of the rows: only what changed is sent.
    SDL_Rect bands[MAX_PRESENT_BANDS];
    if (window_new || marks_changed)
        last_shown.clear();
    window_new = false;
    shown_form = {screen->w,
                  screen->h,
                  screen->pitch,
                  screen->format->Rmask,
                  screen->format->Gmask,
                  screen->format->Bmask};
    const int32_t count = present_into_window(screen, last_shown, window, bands);
    if (count > 0 && marks)
        draw_hit_marks(hit_marks, window);
    if (count > 0)
        SDL_UpdateRects(window, count, bands);
}

Mix_Music *platform_load_music(const char *path) {
    // What cannot be kept decoded streams from the file.
    SDL_RWops *wave = desktop_open_decoded_music(path);
    return wave ? Mix_LoadMUSType_RW(wave, MUS_WAV, 1) : Mix_LoadMUS(path);
}

// No menu program to return to on a desktop: keep what the player changed,
// then end.
void platform_hand_over() {
    desktop_free_music();
    const int verdict = desktop_verify_verdict();
    if (verdict >= 0)
        std::exit(verdict);
    std::exit(keep_on_leaving());
}

// The screen itself is let go as the game leaves; the window's copy stays.
uint64_t desktop_shown_screen_hash() {
    if (last_shown.size() !=
        static_cast<size_t>(shown_form.pitch) * static_cast<size_t>(shown_form.h))
        return 0; // no frame presented
    SDL_Surface *shown = SDL_CreateRGBSurfaceFrom(last_shown.data(), shown_form.w, shown_form.h, 32,
                                                  shown_form.pitch, shown_form.rmask,
                                                  shown_form.gmask, shown_form.bmask, 0);
    const uint64_t hash = screen_hash(shown);
    SDL_FreeSurface(shown);
    return hash;
}

void desktop_set_caption(const std::string &caption) {
    SDL_WM_SetCaption(caption.c_str(), nullptr);
}

void platform_log(const char *line) {
    desktop_log_line(line);
}
