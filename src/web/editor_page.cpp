// The stage editor on the page. Its keys and mouse come from the browser's
// SDL; the page keeps Ctrl shortcuts and function keys, so "/" shows the
// keys, C copies and P pastes, and the page's own button saves the set as a
// file.
#include "web/editor_page.h"

#include "edit/editor_draw.h"
#include "edit/editor_input.h"
#include "edit/test_play.h"
#include "present/sprites.h"
#include "shell/frame_loop.h"

#include <emscripten.h>

#include <string>

namespace {

struct PageEditor {
    bool open = false;
    Editor editor;
    EditorControls controls;
    EditorPictures pictures;
    TestPlay test;
    bool escape = false; // pressed during test play
    bool asked = false;  // to leave with changes not kept: Escape again leaves
    uint32_t frame = 0;
    std::string text; // the set's text as last handed to the page
};
PageEditor page;

// The set's text for the page to keep, once the set passes the check.
bool set_text(std::string *text) {
    if (!check_before_saving(page.editor))
        return false;
    *text = write_stage_set(page.editor.set);
    editor_saved(page.editor, "the page's download");
    return true;
}

void handle(EditorRequest request) {
    const bool again = page.asked;
    page.asked = false;
    switch (request) {
    case EditorRequest::NONE:
        break;
    case EditorRequest::SAVE: // the page keeps Ctrl+S: its own button saves
        editor_say(page.editor, "the page's \"Save the set\" button saves it");
        break;
    case EditorRequest::NEW_SET:
        edit_set(page.editor, new_stage_set("New set", "me"));
        editor_say(page.editor, "a new set");
        break;
    case EditorRequest::TEST_PLAY: {
        const StageFault fault = find_stage_fault(shown_stage(page.editor));
        if (!fault.why.empty()) {
            editor_say(page.editor, "this stage cannot be played: " + fault.why, true);
            break;
        }
        begin_test_play(page.test, page.editor.set, page.editor.stage);
        page.escape = false;
        break;
    }
    case EditorRequest::LEAVE:
        if (page.editor.changed && !again) {
            editor_say(page.editor, "the set has changes not saved: Escape again leaves", true);
            page.asked = true;
            break;
        }
        page.open = false;
        free_editor_pictures(page.pictures);
        EM_ASM({
            if (Module.onEditorClosed)
                Module.onEditorClosed();
        });
        break;
    }
}

} // namespace

bool page_editor_frame() {
    if (!page.open)
        return false;
    if (page.test.on) {
        if (!page.escape && !test_play_over(page.test))
            return false;
        end_test_play(page.test);
        editor_say(page.editor, page.escape ? "back from the game" : "the game is over");
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
    }
    SDL_Event event;
    while (page.open && SDL_PollEvent(&event)) {
        const int32_t x = event.type == SDL_MOUSEMOTION ? event.motion.x : event.button.x;
        const int32_t y = event.type == SDL_MOUSEMOTION ? event.motion.y : event.button.y;
        const EditorRequest request = editor_take_event(page.editor, page.controls, event, x, y);
        // Only a press lets a question lapse.
        if (event.type == SDL_KEYDOWN || event.type == SDL_MOUSEBUTTONDOWN)
            handle(request);
    }
    if (page.open && !page.test.on) {
        draw_editor(page.editor, page.controls, page.pictures, screen, page.frame++);
        ++screen_changes; // the canvas no longer shows the game's last frame
    }
    return true;
}

bool page_editor_takes_escape() {
    if (!page.open || !page.test.on)
        return false;
    page.escape = true;
    return true;
}

// Opens the editor on the set in text (a set file's text or a link), or on
// a new set when text is empty. A set the page cannot read is refused,
// named in the editor's message line, and a new set is opened instead.
extern "C" EMSCRIPTEN_KEEPALIVE void web_edit_stages(const char *text) {
    StageSet set = new_stage_set("New set", "me");
    std::string error;
    const bool given = text && *text;
    const bool read = given && read_stage_set(text, set, error);
    edit_set(page.editor, set);
    if (given && !read)
        editor_say(page.editor, "not read: " + error, true);
    else
        editor_say(page.editor, read ? "editing " + set.name : "a new set (/: the keys)");
    load_editor_pictures(page.pictures, screen);
    page.controls = EditorControls{};
    page.controls.browser = true;
    page.open = true;
}

// The set's file text, once it passes the check; "" when it is refused (the
// editor's message line says why).
extern "C" EMSCRIPTEN_KEEPALIVE const char *web_editor_set_text() {
    if (!page.open || !set_text(&page.text))
        page.text.clear();
    return page.text.c_str();
}
