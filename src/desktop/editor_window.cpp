// The stage editor in the desktop's window. The editor draws on a picture of
// its own, which is scaled into the window as the game's screen is; while a
// stage is tried out the game's own frames run in the window, unrecorded,
// and Escape (or the pad's Back) comes back to the editor.
#include "desktop/editor_window.h"

#include "desktop/files.h"
#include "desktop/keys.h"
#include "desktop/kept_recordings.h"
#include "desktop/parts.h"
#include "desktop/present.h"
#include "edit/editor_draw.h"
#include "edit/editor_input.h"
#include "edit/test_play.h"
#include "platform/platform.h"
#include "platform/quit_signals.h"
#include "shell/buttons.h"
#include "shell/frame_loop.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace {

struct Session {
    Editor editor;
    EditorControls controls;
    EditorPictures pictures;
    TestPlay test;
    SDL_Surface *picture = nullptr;            // the editor's own 320 x 240
    std::vector<Uint8> shown;                  // the picture as the window last showed it
    std::string path;                          // where the set is saved
    std::string folder;                        // the stages folder, for new sets
    bool owned = false;                        // the file at path is the one loaded or saved here
    EditorRequest asked = EditorRequest::NONE; // a request the player must give again
    uint32_t frame = 0;
    uint32_t hat = 0; // the pad's directions held, one bit per button
    bool leave = false;
};

bool exists(const std::string &path) {
    struct stat info;
    return stat(path.c_str(), &info) == 0;
}

// A path as the message line shows it: the home folder as "~".
std::string shown_path(const std::string &path) {
    const char *home = std::getenv("HOME");
    const std::string h = home && *home == '/' ? home : "";
    return !h.empty() && path.rfind(h + "/", 0) == 0 ? "~" + path.substr(h.size()) : path;
}

std::string base_name(const std::string &path) {
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == 0 || dot == std::string::npos ? name : name.substr(0, dot);
}

// A free name in the stages folder: new-set.tsst, new-set-2.tsst, ...
std::string free_name(const std::string &folder) {
    for (int32_t n = 1;; ++n) {
        const std::string path =
            folder + "/new-set" + (n == 1 ? "" : "-" + std::to_string(n)) + ".tsst";
        if (!exists(path))
            return path;
    }
}

StageSet fresh_set(const std::string &name) {
    const char *user = std::getenv("USER");
    std::string author = user && *user ? user : "me";
    StageSet set =
        new_stage_set(name.empty() ? "New set" : name.substr(0, 64), author.substr(0, 64));
    // A name or an author no set may hold (control bytes, blanks at an end)
    // is plain.
    if (!find_stage_set_fault(set).why.empty())
        set = new_stage_set("New set", "me");
    return set;
}

void start(Session &s, const std::string &file) {
    s.path = file.empty() ? free_name(s.folder) : file;
    StageSet set;
    std::string error;
    if (!file.empty() && exists(file)) {
        if (read_stage_set_file(file, set, error)) {
            edit_set(s.editor, set);
            s.owned = true;
            editor_say(s.editor, "editing " + shown_path(file));
            return;
        }
        edit_set(s.editor, fresh_set(base_name(file)));
        editor_say(s.editor, "not loaded: " + error, true);
        std::fprintf(stderr, "tessaroll: %s\n", error.c_str());
        return;
    }
    edit_set(s.editor, fresh_set(file.empty() ? "" : base_name(file)));
    editor_say(s.editor, "a new set, to be saved as " + shown_path(s.path) + " (F1: keys)");
}

// again: the player has just been asked, and asks once more.
void save(Session &s, bool again) {
    if (!check_before_saving(s.editor))
        return;
    if (!s.owned && exists(s.path) && !again) {
        editor_say(s.editor, shown_path(s.path) + " exists: Ctrl+S again replaces it", true);
        s.asked = EditorRequest::SAVE;
        return;
    }
    if (s.path.rfind(s.folder + "/", 0) == 0 && !make_private_folders(s.folder)) {
        editor_say(s.editor, "not saved: " + s.folder + ": " + std::strerror(errno), true);
        return;
    }
    const int failed = replace_file(s.path, write_stage_set(s.editor.set), ".tsst-", 0644, nullptr);
    if (failed != 0) {
        editor_say(s.editor, "not saved: " + s.path + ": " + std::strerror(failed), true);
        return;
    }
    s.owned = true;
    editor_saved(s.editor, shown_path(s.path));
}

// A request that drops changes not saved is given twice.
bool confirmed(Session &s, EditorRequest request, bool again, const char *how) {
    if (!s.editor.changed || again)
        return true;
    editor_say(s.editor, std::string("the set has changes not saved: ") + how, true);
    s.asked = request;
    return false;
}

void test_play(Session &s) {
    // A run being recorded would take the game's presses into its recording
    // without their frames: stages are tried out in a run of the editor's own.
    if (!desktop_whole_recording().empty()) {
        editor_say(s.editor, "this run is being recorded: try the stage with tessaroll --edit",
                   true);
        return;
    }
    const StageFault fault = find_stage_fault(shown_stage(s.editor));
    if (!fault.why.empty()) {
        editor_say(s.editor,
                   "stage " + std::to_string(s.editor.stage + 1) +
                       " cannot be played: " + fault.why,
                   true);
        return;
    }
    begin_test_play(s.test, s.editor.set, s.editor.stage);
    desktop_window_exposed(); // the game's frames are drawn whole again
}

// Any other input lets a question lapse.
void handle(Session &s, EditorRequest request) {
    const bool again = s.asked == request;
    s.asked = EditorRequest::NONE;
    switch (request) {
    case EditorRequest::NONE:
        break;
    case EditorRequest::SAVE:
        save(s, again);
        break;
    case EditorRequest::NEW_SET:
        if (confirmed(s, request, again, "Ctrl+N again drops them")) {
            edit_set(s.editor, fresh_set(""));
            s.path = free_name(s.folder);
            s.owned = false;
            editor_say(s.editor, "a new set, to be saved as " + shown_path(s.path));
        }
        break;
    case EditorRequest::TEST_PLAY:
        test_play(s);
        break;
    case EditorRequest::LEAVE:
        if (confirmed(s, request, again, "Escape again leaves without saving"))
            s.leave = true;
        break;
    }
}

// The point of the window under x, y on the editor's picture.
void picture_point(int32_t x, int32_t y, int32_t *px, int32_t *py) {
    Placement at{1, 0, 0};
    SDL_Surface *window = SDL_GetVideoSurface();
    if (window)
        window_placement(window, &at);
    *px = (x - at.left) / at.scale - (x < at.left);
    *py = (y - at.top) / at.scale - (y < at.top);
}

void on_pad_hat(Session &s, Uint8 value) {
    const uint32_t now = directions_for_hat(value);
    for (int32_t b : {BUTTON_UP, BUTTON_LEFT, BUTTON_DOWN, BUTTON_RIGHT})
        if ((now & (1u << b)) && !(s.hat & (1u << b)))
            handle(s, editor_pad_button(s.editor, s.controls, b));
    s.hat = now;
}

void editor_events(Session &s) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        int32_t x = 0, y = 0;
        switch (event.type) {
        case SDL_KEYDOWN: {
            const SDL_keysym &k = event.key.keysym;
            if (k.sym == SDLK_F11 ||
                ((k.sym == SDLK_RETURN || k.sym == SDLK_KP_ENTER) && (k.mod & KMOD_ALT))) {
                desktop_toggle_fullscreen();
                s.shown.clear();
            } else if (k.sym < SDLK_NUMLOCK || k.sym > SDLK_COMPOSE) {
                // Shift, Ctrl and the like alone let no question lapse.
                handle(s, editor_take_event(s.editor, s.controls, event, 0, 0));
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            picture_point(event.button.x, event.button.y, &x, &y);
            handle(s, editor_take_event(s.editor, s.controls, event, x, y));
            break;
        case SDL_MOUSEMOTION:
            picture_point(event.motion.x, event.motion.y, &x, &y);
            editor_take_event(s.editor, s.controls, event, x, y);
            break;
        case SDL_JOYBUTTONDOWN:
            if (event.jbutton.which == 0 && button_for_pad_button(event.jbutton.button) >= 0)
                handle(s, editor_pad_button(s.editor, s.controls,
                                            button_for_pad_button(event.jbutton.button)));
            break;
        case SDL_JOYHATMOTION:
            if (event.jhat.which == 0 && event.jhat.hat == 0)
                on_pad_hat(s, event.jhat.value);
            break;
        case SDL_VIDEORESIZE:
            desktop_window_resized(event.resize.w, event.resize.h);
            s.shown.clear();
            break;
        case SDL_VIDEOEXPOSE:
            s.shown.clear();
            break;
        case SDL_QUIT:
            handle(s, EditorRequest::LEAVE);
            break;
        default:
            break;
        }
    }
}

void show_editor(Session &s) {
    draw_editor(s.editor, s.controls, s.pictures, s.picture, s.frame++);
    SDL_Surface *window = SDL_GetVideoSurface();
    if (!window)
        return;
    SDL_Rect bands[MAX_PRESENT_BANDS];
    const int32_t count = present_into_window(s.picture, s.shown, window, bands);
    if (count > 0)
        SDL_UpdateRects(window, count, bands);
}

// What the player asks of the game tried out, among the events waiting:
// Escape or the pad's Back go back to the editor, closing the window leaves
// the editor too. The events are then let go of with the game.
enum class TestLeave { NO, TO_EDITOR, WINDOW_CLOSED };

TestLeave leaving_test_play() {
    SDL_PumpEvents();
    SDL_Event waiting[64];
    const int n = SDL_PeepEvents(waiting, 64, SDL_PEEKEVENT,
                                 SDL_EVENTMASK(SDL_KEYDOWN) | SDL_EVENTMASK(SDL_JOYBUTTONDOWN) |
                                     SDL_EVENTMASK(SDL_QUIT));
    TestLeave leave = TestLeave::NO;
    for (int i = 0; i < n; ++i) {
        const SDL_Event &e = waiting[i];
        if (e.type == SDL_QUIT)
            leave = TestLeave::WINDOW_CLOSED;
        else if (leave == TestLeave::NO &&
                 ((e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) ||
                  (e.type == SDL_JOYBUTTONDOWN &&
                   button_for_pad_button(e.jbutton.button) == BUTTON_SELECT)))
            leave = TestLeave::TO_EDITOR;
    }
    if (leave != TestLeave::NO) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
    }
    return leave;
}

void test_frame(Session &s) {
    const TestLeave leave = leaving_test_play();
    if (leave == TestLeave::NO) {
        desktop_steer();
        run_frame();
        if (!test_play_over(s.test))
            return;
    }
    end_test_play(s.test);
    s.shown.clear();
    SDL_ShowCursor(SDL_ENABLE);
    editor_say(s.editor, leave == TestLeave::NO ? "the game is over" : "back from the game");
    if (leave == TestLeave::WINDOW_CLOSED)
        handle(s, EditorRequest::LEAVE);
}

} // namespace

void desktop_edit_stages(const std::string &file, const std::string &stages_folder) {
    Session s;
    s.folder = stages_folder;
    s.picture = SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_WIDTH, SCREEN_HEIGHT, 32, 0x00ff0000,
                                     0x0000ff00, 0x000000ff, 0);
    if (!load_editor_pictures(s.pictures, s.picture))
        std::fprintf(stderr, "tessaroll: the editor's pictures could not all be loaded\n");
    start(s, file);
    if (!desktop_whole_recording().empty())
        editor_say(s.editor, "this run is recorded: Enter tries a stage only in tessaroll --edit");
    SDL_ShowCursor(SDL_ENABLE);
    // The game's caption comes back as the editor is left.
    char *title = nullptr, *icon = nullptr;
    SDL_WM_GetCaption(&title, &icon);
    const std::string caption = title ? title : "Tessaroll";
    desktop_set_caption("Tessaroll: stage editor");
    while (!s.leave && !quit_signal()) {
        const uint32_t begun = desktop_now_ms();
        if (s.test.on) {
            test_frame(s);
            platform_frame_wait(game_view().frame_start_tick, FRAME_MS);
            continue;
        }
        editor_events(s);
        if (!s.leave)
            show_editor(s);
        platform_frame_wait(begun, FRAME_MS);
    }
    end_test_play(s.test);
    free_editor_pictures(s.pictures);
    SDL_FreeSurface(s.picture);
    desktop_set_caption(caption);
    desktop_window_exposed();
}
