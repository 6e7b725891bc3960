// The browser: the page's canvas is the screen (the page scales it), the
// keyboard and the page's touch pad stand in for the handheld's buttons, and
// the page's animation callback runs the frames at the game's period. The
// page starts a fresh copy of the program for every game; leaving stops the
// loop and tells the page, which lets go of the run.
#include "desktop/keys.h"
#include "desktop/mouse.h"
#include "desktop/settings.h"
#include "platform/platform.h"
#include "platform/script_playback.h"
#include "play/play_state.h"
#include "present/sound.h"
#include "present/sprites.h"
#include "shell/buttons.h"
#include "shell/frame_loop.h"
#include "shell/rules.h"
#include "web/editor_page.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

ButtonQueue pending;
HeldKeys held_keys;
FocusPause focus;
MouseSteering mouse;      // the mouse, or a finger dragged on the picture
int32_t kept_volume = -1; // the volume the page keeps for the next visit
bool first_frame_shown = false;
int32_t frame_number = 0; // counted from 0, like the harness's

// A recording the page shows, as the desktop's --play shows it.
bool playing = false;
Playback playback;
bool in_frame = false; // a frame of it runs: start-up and leaving are outside

// Over a recording shown, Space pauses it and Right held hurries it, as on
// the desktop.
bool watch_paused = false;
bool watch_hurried = false;
constexpr int32_t HURRIED_FRAMES = 8; // frames a display callback at most, hurried

// Browsers name some keys by numbers of their own: Chromium and Safari send
// 187 for the =/+ key and 189 for -, where Firefox sends 61 and 173 (which
// the browser's SDL already reads as = and -).
struct BrowserKey {
    int32_t browser;
    SDLKey key;
};
constexpr BrowserKey BROWSER_KEYS[] = {
    {187, SDLK_EQUALS},
    {189, SDLK_MINUS},
};

SDLKey game_key(SDLKey key) {
    for (const BrowserKey &k : BROWSER_KEYS)
        if (k.browser == static_cast<int32_t>(key))
            return k.key;
    return key;
}

// The touch pad's buttons by the names the page gives them.
struct PadButton {
    const char *name;
    int32_t button;
};
constexpr PadButton PAD_BUTTONS[] = {
    {"left", BUTTON_LEFT},   {"right", BUTTON_RIGHT},   {"b", BUTTON_B},
    {"start", BUTTON_START}, {"select", BUTTON_SELECT},
};

// The page losing the keyboard counts as the window going away on the
// desktop. The page being hidden is told by the page itself (web_hidden):
// a hidden page runs no frames to read its events in.
void on_window(const SDL_WindowEvent &window) {
    const bool lost = window.event == SDL_WINDOWEVENT_FOCUS_LOST;
    const bool gained = window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    if (lost)
        release_held_keys(held_keys, pending);
    if (lost || gained)
        focus_changed(focus, gained, game_view());
}

void on_key_down(SDLKey key) {
    if (key == SDLK_ESCAPE && page_editor_takes_escape())
        return;
    const int32_t button = button_for_key(key, game_view());
    if (playing) {
        // A recording plays on its own: Escape stops it, and only the volume
        // is the watcher's.
        if (key == SDLK_ESCAPE)
            exit_to_menu();
        if (key == SDLK_SPACE)
            watch_paused = !watch_paused;
        if (key == SDLK_RIGHT)
            watch_hurried = true;
        if (button != BUTTON_VOL_UP && button != BUTTON_VOL_DOWN)
            return;
    }
    if ((button == BUTTON_LEFT || button == BUTTON_RIGHT) && !held_keys.buttons.count(key))
        direction_key_pressed(mouse, pending);
    if (!held_keys.buttons.count(key))
        escape_pressed(focus, key, game_view()); // in the stage intro: pause once play runs
    press_key(held_keys, key, button, SDL_GetTicks(), pending);
}

void drain_browser_events() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_KEYDOWN) {
            on_key_down(game_key(event.key.keysym.sym));
        } else if (event.type == SDL_KEYUP) {
            if (event.key.keysym.sym == SDLK_RIGHT)
                watch_hurried = false;
            release_key(held_keys, game_key(event.key.keysym.sym), pending);
        } else if (event.type == SDL_WINDOWEVENT) {
            on_window(event.window);
        }
    }
    if (!playing)
        queue_focus_pause(focus, game_view(), pending);
    repeat_held_volume(held_keys, SDL_GetTicks(), pending);
}

// The volume the player chose, as the desktop keeps it: the player's own
// pause silences the game, but the level before it is the one kept.
int32_t volume_to_keep() {
    return std::max(0, player_volume());
}

// The page keeps the volume as soon as the player changes it: a page can be
// closed at any moment. A recording's volume is the recording's.
void keep_volume() {
    if (playing)
        return;
    const int32_t now = volume_to_keep();
    if (now == kept_volume)
        return;
    kept_volume = now;
    EM_ASM({ Module.keepVolume($0); }, now);
}

// The volume the page kept from an earlier visit, or the desktop's start.
int32_t remembered_volume() {
    const int32_t kept = EM_ASM_INT({ return Module.storedVolume(); });
    return kept >= 0 && kept <= 128 ? kept : DESKTOP_START_VOLUME;
}

// A game frame is due every FRAME_MS + 1 ms, counted from the frame before
// it was due, so that a display of 60 callbacks a second still gives the
// game's period on average. One frame per callback at most: none is ever
// run twice to catch up, and a page that falls behind (hidden, or on a slow
// machine) starts counting afresh.
uint32_t next_frame_due = 0;

// Whether the picture on the page is the screen whose hash the recording
// holds. The page hashes its canvas as the harness hashes the screen: read
// back into the program, the browser's canvas does not always give the
// pixels it shows unless it is read every frame.
bool shows(uint64_t hash, uint64_t *) {
    return EM_ASM_INT({ return Module.screenIs($0, $1); }, static_cast<uint32_t>(hash >> 32),
                      static_cast<uint32_t>(hash)) != 0;
}

void run_browser_frame() {
    if (!playing) {
        run_frame();
        keep_volume();
        ++frame_number;
        return;
    }
    const bool differed = playback.differs_at >= 0;
    in_frame = true;
    play_script_frame(playback, frame_number, pending, shows);
    in_frame = false;
    if (!differed && playback.differs_at >= 0)
        EM_ASM({ Module.onPlaybackDiffers($0); }, frame_number);
    if (playback_over(playback, frame_number))
        exit_to_menu();
    ++frame_number;
}

void browser_frame() {
    const uint32_t now = SDL_GetTicks();
    if (static_cast<int32_t>(now - next_frame_due) < 0)
        return;
    const uint32_t period = FRAME_MS + 1;
    next_frame_due = now - next_frame_due >= period ? now + period : next_frame_due + period;
    if (page_editor_frame())
        return;
    if (!playing) {
        // The pointer steers as the desktop's mouse does: with presses of
        // LEFT and RIGHT, taken before the frame's other buttons.
        drain_browser_events();
        steer_paddle(mouse, game_view(), pending);
        run_browser_frame();
        return;
    }
    drain_browser_events(); // Escape, Space and Right, even while paused
    if (watch_paused)
        return;
    const int32_t frames = watch_hurried ? HURRIED_FRAMES : 1;
    for (int32_t frame = 0; frame < frames && playing; ++frame)
        run_browser_frame();
}

std::string file_text(const char *path) {
    std::string text;
    std::FILE *file = std::fopen(path, "rb");
    if (!file)
        return text;
    char block[65536];
    for (size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;)
        text.append(block, got);
    std::fclose(file);
    return text;
}

// Reads a recording; "" when it can be shown, else what is wrong with it.
std::string read_recording(const char *path, std::vector<ScriptLine> *lines) {
    std::string problem;
    if (!parse_script(file_text(path), lines, &problem))
        return problem;
    if (script_last_frame(*lines) < 0)
        return "it names no frame";
    if (!rules_known(script_rules(*lines)))
        return newer_rules_text(script_rules(*lines));
    return "";
}

} // namespace

// The page's touch pad: a button's press (pressed 1) or release (0).
extern "C" EMSCRIPTEN_KEEPALIVE void web_pad_button(const char *name, int32_t pressed) {
    if (playing)
        return;
    for (const PadButton &pad : PAD_BUTTONS) {
        if (std::strcmp(pad.name, name) != 0)
            continue;
        if (pressed && (pad.button == BUTTON_LEFT || pad.button == BUTTON_RIGHT))
            direction_key_pressed(mouse, pending);
        queue_button(pending, pad.button, pressed != 0);
    }
}

// The page hidden: the browser runs no frames until it is shown again, so
// the pause the desktop makes when its window goes away is made now, with
// the frames that take the game to it (an item scene plays out first, as it
// does on the desktop while its window is away), and the game is found
// paused on return. START goes on, as on the desktop.
constexpr int32_t HIDDEN_PAUSE_FRAMES = 1000; // far longer than any item scene
extern "C" EMSCRIPTEN_KEEPALIVE void web_hidden() {
    release_held_keys(held_keys, pending);
    focus_changed(focus, false, game_view());
    if (playing)
        return;
    for (int32_t frame = 0; focus.pending && frame < HIDDEN_PAUSE_FRAMES; ++frame) {
        queue_focus_pause(focus, game_view(), pending);
        run_browser_frame();
    }
}

// The page shown again, which the desktop's window coming back is.
extern "C" EMSCRIPTEN_KEEPALIVE void web_shown() {
    focus_changed(focus, true, game_view());
}

// The frame the game is at (a recording's shown, or a game's), for the
// page's test.
extern "C" EMSCRIPTEN_KEEPALIVE int32_t web_frame_number() {
    return frame_number;
}

// The mouse, or a finger dragged on the picture, at x on the game's screen.
extern "C" EMSCRIPTEN_KEEPALIVE void web_pointer(int32_t x) {
    if (!playing)
        pointer_moved(mouse, x);
}

// A mouse button on the picture (SDL's numbers): the left is B, the right
// START, as on the desktop.
extern "C" EMSCRIPTEN_KEEPALIVE void web_mouse_button(int32_t mouse_button, int32_t pressed) {
    const int32_t button = button_for_mouse_button(static_cast<uint8_t>(mouse_button));
    if (!playing && button >= 0)
        queue_button(pending, button, pressed != 0);
}

// What is wrong with the recording in the file at path, or "" when the page
// can show it.
extern "C" EMSCRIPTEN_KEEPALIVE const char *web_recording_problem(const char *path) {
    static std::string problem;
    std::vector<ScriptLine> lines;
    problem = read_recording(path, &lines);
    return problem.c_str();
}

// The page ends this run to start another; it lets go of the run's
// listeners and sound itself.
extern "C" EMSCRIPTEN_KEEPALIVE void web_stop() {
    emscripten_cancel_main_loop();
}

SDL_Surface *platform_open_screen() {
    return SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32, SDL_SWSURFACE);
}

// The canvas is the screen: what the game drew is already on the page.
void platform_present(SDL_Surface *) {
    if (first_frame_shown)
        return;
    first_frame_shown = true;
    EM_ASM({ Module.onFirstFrame(); });
}

uint32_t platform_ticks() {
    return playing ? clock_at(playback.cursor.clock, frame_number) : SDL_GetTicks();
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
    EM_ASM({ Module.onGameOver($0, $1, $2); }, frame_number,
           playing && playback_over(playback, frame_number), score);
    std::exit(0);
}

// The sounds a recording shown checks.
void platform_log(const char *line) {
    if (playing)
        tally_log_line(playback.sounds, in_frame ? frame_number : -1, line);
}

// The page starts a game, or with "--play FILE" shows the recording in FILE
// (which it has checked).
int main(int argc, char **argv) {
    if (argc == 3 && std::strcmp(argv[1], "--play") == 0) {
        std::vector<ScriptLine> lines;
        playing = read_recording(argv[2], &lines).empty();
        if (playing) {
            playback = start_playback(std::move(lines));
            rules_version = playback.rules; // the page's own games play by the newest
        }
    }
    startup();
    EM_ASM({ Module.onAudio(SDL.audioContext); });
    // The game starts at the handheld's quiet level; the page starts where
    // the player left it, or at the desktop's level.
    kept_volume = remembered_volume();
    set_volume(kept_volume);
    emscripten_set_main_loop(browser_frame, 0, 0);
    return 0;
}
