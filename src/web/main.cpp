// The browser: the page's canvas is the screen (the page scales it), the
// keyboard and the page's touch pad stand in for the handheld's buttons, and
// a timer wakes the page when a frame is due, at the game's period. The
// page starts a fresh copy of the program for every game; leaving stops the
// loop and tells the page, which lets go of the run. Every game played is
// recorded as the desktop records it, into a file the page keeps; the
// assists change only the frame's period, what the page draws over the
// picture and the presses the game is given.
#include "desktop/assists.h"
#include "desktop/keys.h"
#include "desktop/mouse.h"
#include "desktop/settings.h"
#include "platform/platform.h"
#include "platform/recorder.h"
#include "platform/script_playback.h"
#include "play/play_state.h"
#include "present/side_panel.h"
#include "present/sound.h"
#include "present/sprites.h"
#include "shell/buttons.h"
#include "shell/frame_loop.h"
#include "shell/rules.h"
#include "web/browser_sdl.h"
#include "web/editor_page.h"
#include "stage/stage_set.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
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

// The recording of the games played, which the page reads from RECORDING
// and keeps.
constexpr const char *RECORDING = "/game.txt";
Recorder recorder;
bool recording = false;
int32_t game_began = -1; // the frame the game running began in, or -1
int32_t games = 0;       // games begun in this run
Assists game_help;       // the most help the game running has had

// The assists' extras: the paddle following the ball, and the hit marks
// drawn over the picture at the page's scale for them.
OneButton one_button;
HitMarks hit_marks;
int32_t marks_scale = 1;
bool marks_stale = true;

// The stage set the page chose for the run, put in place once start-up has
// put the game's own stages there.
StageSet chosen_set;
bool set_chosen = false;

// A recording the page shows, as the desktop's --play shows it.
bool playing = false;
Playback playback;
bool in_frame = false; // a frame runs: start-up and leaving are outside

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
// a hidden page runs next to no frames to read its events in.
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
// it was due, so that the game's period holds on average whenever the page
// is woken. One frame per callback at most: none is ever run twice to catch
// up, and a page that falls behind (hidden, or on a slow machine) starts
// counting afresh.
uint32_t next_frame_due = 0;

// Whether the picture on the page is the screen whose hash the recording
// holds. The page hashes its canvas as the harness hashes the screen: read
// back into the program, the browser's canvas does not always give the
// pixels it shows unless it is read every frame.
bool shows(uint64_t hash, uint64_t *) {
    return EM_ASM_INT({ return Module.screenIs($0, $1); }, static_cast<uint32_t>(hash >> 32),
                      static_cast<uint32_t>(hash)) != 0;
}

// The hash of the picture on the page, as the harness hashes the screen.
uint64_t page_screen_hash() {
    const uint32_t high = EM_ASM_INT({ return Module.screenHashWord(0); });
    const uint32_t low = EM_ASM_INT({ return Module.screenHashWord(1); });
    return static_cast<uint64_t>(high) << 32 | low;
}

void start_page_recording() {
    RecordingHead head;
    head.version = TESSAROLL_VERSION;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char started[64];
    std::strftime(started, sizeof started, "%Y-%m-%d %H:%M:%S %z", &local);
    head.started_at = started;
    std::string problem;
    recording = start_recording(recorder, RECORDING, head, SDL_GetTicks(), &problem);
    if (!recording)
        return;
    record_start(recorder, rules_version, game_view().volume);
    for (const AssistLine &line : assist_lines(assists_in_force()))
        record_assist(recorder, 0, line.name, line.value);
    // The game's own stages need no line: a recording without one plays them.
    if (set_chosen) {
        record_comment(recorder, "the stage set " + chosen_set.name + " by " + chosen_set.author +
                                     " from here on");
        record_stages(recorder, 0, stage_set_link(chosen_set));
    }
}

// A game begins and ends as the desktop sees it: noted in the recording,
// and told to the page, which keeps its score.
void games_frame(int32_t state_before) {
    const GameView now = game_view();
    if (state_before == STATE_TITLE && now.game_state == STATE_STAGE_INTRO) {
        game_began = frame_number;
        game_help = assists_in_force();
        ++games;
        if (recording)
            record_comment(recorder, "game " + std::to_string(games) + " begins in frame " +
                                         std::to_string(frame_number));
    }
    if (state_before == STATE_GAME_END || now.game_state != STATE_GAME_END || game_began < 0)
        return;
    if (recording) {
        record_comment(recorder, "game " + std::to_string(games) + " ends in frame " +
                                     std::to_string(frame_number) + ": score " +
                                     std::to_string(now.score) + ", stage " +
                                     std::to_string(now.stage_index) + " reached");
        flush_recording(recorder, SDL_GetTicks());
    }
    EM_ASM({ Module.onGameEnds($0, $1, $2, UTF8ToString($3), UTF8ToString($4), UTF8ToString($5)); },
           now.score, now.stage_index, game_began, assists_list_name(game_help).c_str(),
           assists_in_words(game_help).c_str(), panel_score_text(now.score).c_str());
    game_began = -1;
}

// The hit marks over the picture, drawn by the page on a canvas of its own
// laid over the game's: the game's picture, and so its hash, is untouched.
// The page reads each rectangle as five words: x, y, w, h and white.
static_assert(sizeof(MarkRect) == 5 * sizeof(int32_t), "a mark's rectangle is five words");
void show_hit_marks() {
    const bool changed = update_hit_marks(hit_marks, play_view());
    if (!changed && !marks_stale)
        return;
    marks_stale = false;
    const std::vector<MarkRect> rects = hit_mark_rects(hit_marks, marks_scale);
    EM_ASM({ Module.drawMarks(HEAP32.subarray($0 >> 2, ($0 >> 2) + $1 * 5), $2); }, rects.data(),
           static_cast<int32_t>(rects.size()), marks_scale);
}

void run_browser_frame() {
    if (!playing) {
        if (frame_number == 0)
            start_page_recording();
        const int32_t state_before = game_view().game_state;
        in_frame = true;
        run_frame();
        in_frame = false;
        if (recording) {
            const GameView game = game_view();
            record_frame_end(recorder, frame_number, game.frame_start_tick, game.clock_draws,
                             page_screen_hash, SDL_GetTicks());
        }
        games_frame(state_before);
        if (assists_in_force().marks)
            show_hit_marks();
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

void run_due_frame() {
    const uint32_t now = SDL_GetTicks();
    if (static_cast<int32_t>(now - next_frame_due) < 0)
        return;
    const uint32_t period = wait_at_speed(FRAME_MS, playing ? 100 : assists_in_force().speed) + 1;
    next_frame_due = now - next_frame_due >= period ? now + period : next_frame_due + period;
    if (page_editor_frame())
        return;
    if (!playing) {
        // The pointer steers as the desktop's mouse does: with presses of
        // LEFT and RIGHT, taken before the frame's other buttons.
        drain_browser_events();
        if (assists_in_force().one_button)
            one_button_frame(one_button, play_view(), game_view(), pending);
        else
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

// The page is woken by a timer set for the next frame due, not at every
// refresh of the display: the display would call back 60 times a second
// for the game's 38 frames, and every callback costs the browser a round of
// its drawing pipeline. While the game stands in its pause, or a recording
// shown is paused, nothing on the picture moves: the timer wakes the page at
// a slower pace, which costs a fraction. Only the pause's frames are
// longer; START is taken within one of them.
constexpr int32_t RESTING_FRAME_MS = 80;

void wake_for_next_frame(uint32_t woken) {
    const bool paused = playing ? watch_paused : player_paused(game_view());
    const int32_t until_due = static_cast<int32_t>(next_frame_due - woken);
    emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT,
                                    paused ? RESTING_FRAME_MS : std::max(1, until_due));
}

void browser_frame() {
    const uint32_t woken = SDL_GetTicks();
    run_due_frame();
    wake_for_next_frame(woken);
}

// Reads a recording; "" when it can be shown, else what is wrong with it.
std::string read_recording(const char *path, std::vector<ScriptLine> *lines) {
    // Read a line at a time within the harness's bounds, as the harness
    // reads a script: the file's text is never held whole.
    ScriptReader reader;
    const bool read = read_script_file(path, false, reader);
    *lines = std::move(reader.lines);
    if (!read)
        return reader.error;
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

// The page hidden: the browser runs next to no frames until it is shown
// again (its timers wake a hidden page once a second at most), so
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

// The assists the player chose, in force from the next frame (before the
// program starts, from its first); the recording says from which frame.
extern "C" EMSCRIPTEN_KEEPALIVE void web_set_assists(int32_t speed, int32_t marks,
                                                     int32_t one_button_play) {
    const Assists before = assists_in_force();
    Assists now;
    for (const int32_t known : GAME_SPEEDS)
        if (known == speed)
            now.speed = speed;
    now.marks = marks != 0;
    now.one_button = one_button_play != 0;
    set_assists(now);
    marks_stale = true;
    if (game_began >= 0)
        game_help = most_help(game_help, now);
    if (!recording || playing)
        return;
    for (const AssistLine &line : assist_changes(before, now))
        record_assist(recorder, frame_number, line.name, line.value);
}

// The scale of the canvas the page draws the hit marks on.
extern "C" EMSCRIPTEN_KEEPALIVE void web_marks_scale(int32_t scale) {
    marks_scale = std::max(1, std::min(scale, 16));
    marks_stale = true;
}

// The page's own volume control: a press of the handheld's VOL+ or VOL-, as
// the keys give it, so the recording holds it.
extern "C" EMSCRIPTEN_KEEPALIVE void web_volume_step(int32_t up) {
    if (playing)
        return;
    const int32_t button = up ? BUTTON_VOL_UP : BUTTON_VOL_DOWN;
    queue_button(pending, button, true);
    queue_button(pending, button, false);
}

// The page's screens take the keyboard from the game, which pauses as when
// the page loses it; given back, START goes on.
extern "C" EMSCRIPTEN_KEEPALIVE void web_keyboard_away(int32_t away) {
    if (away)
        release_held_keys(held_keys, pending);
    focus_changed(focus, away == 0, game_view());
    // Opened in the stage intro or an item scene, a screen pauses play once
    // it runs, as Escape there does; closed before, it pauses nothing.
    if (away)
        escape_pressed(focus, SDLK_ESCAPE, game_view());
    else
        focus.escaped = false;
}

// Whether the game stands in its pause, for the page's test.
extern "C" EMSCRIPTEN_KEEPALIVE int32_t web_game_paused() {
    return player_paused(game_view());
}

// The lines of the recording so far written out, for the page to keep.
extern "C" EMSCRIPTEN_KEEPALIVE void web_flush_recording() {
    if (recording)
        flush_recording(recorder, SDL_GetTicks());
}

// A stage set to play instead of the game's own, from its file's text or a
// link's; before the program starts, for the whole run. "" when it is in place, else why it is
// refused (the game's own stages stay).
extern "C" EMSCRIPTEN_KEEPALIVE const char *web_stage_set(const char *text) {
    static std::string error;
    StageSet set;
    error.clear();
    if (!read_stage_set(text, set, error))
        return error.c_str();
    chosen_set = set;
    set_chosen = true;
    EM_ASM({ Module.onStageSet(UTF8ToString($0), UTF8ToString($1)); }, set.name.c_str(),
           set.author.c_str());
    return "";
}

// The link fragment ("stages1....") of a set the page plays, for sharing.
extern "C" EMSCRIPTEN_KEEPALIVE const char *web_stage_set_link(const char *text) {
    static std::string link;
    StageSet set;
    std::string error;
    link = read_stage_set(text, set, error) ? stage_set_link(set) : "";
    return link.c_str();
}

// The page ends this run to start another; it lets go of the run's
// listeners and sound itself.
extern "C" EMSCRIPTEN_KEEPALIVE void web_stop() {
    emscripten_cancel_main_loop();
}

SDL_Surface *platform_open_screen() {
    return SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, 32, SDL_SWSURFACE);
}

// The rows of the screen that changed go on the page's canvas.
void platform_present(SDL_Surface *screen) {
    browser_show_screen(screen);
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
    if (!take_button(pending, button, pressed))
        return false;
    if (recording)
        record_button(recorder, frame_number, *button, *pressed);
    return true;
}

// The browser cannot be kept waiting: the frame callback does the pacing.
void platform_frame_wait(uint32_t, int32_t) {}

Mix_Music *platform_load_music(const char *path) {
    return Mix_LoadMUS(path);
}

// The run's end in the recording's last comment, as the desktop writes it.
std::string run_summary() {
    std::string text = "the run ends after " + std::to_string(frame_number + 1) + " frames, ";
    const GameView now = game_view();
    if (game_began >= 0)
        return text + "in game " + std::to_string(games) + ", unfinished: score " +
               std::to_string(now.score) + ", stage " + std::to_string(now.stage_index) +
               " reached";
    return text + std::to_string(games) + (games == 1 ? " game" : " games");
}

void platform_hand_over() {
    emscripten_cancel_main_loop();
    if (recording)
        finish_recording(recorder, frame_number, page_screen_hash, run_summary());
    recording = false;
    EM_ASM({ Module.onGameOver($0, $1, $2, UTF8ToString($3)); }, frame_number,
           playing && playback_over(playback, frame_number), score,
           panel_score_text(score).c_str());
    std::exit(0);
}

// The sounds a recording shown checks.
void platform_log(const char *line) {
    if (playing)
        tally_log_line(playback.sounds, in_frame ? frame_number : -1, line);
    else if (recording)
        record_log_line(recorder, in_frame ? frame_number : -1, line);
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
    if (set_chosen)
        put_stage_set_in_place(chosen_set);
    EM_ASM({ Module.onAudio(SDL.audioContext); });
    // The game starts at the handheld's quiet level; the page starts where
    // the player left it, or at the desktop's level.
    kept_volume = remembered_volume();
    set_volume(kept_volume);
    emscripten_set_main_loop(browser_frame, 1000 / (FRAME_MS + 1), 0);
    return 0;
}
