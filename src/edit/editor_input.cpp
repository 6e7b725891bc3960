// The stage editor's keys, mouse and pad.
#include "edit/editor_input.h"

#include "edit/editor_draw.h"
#include "shell/buttons.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

// Turns each key, mouse event and pad button into a change of the Editor or a request handed back
// to the caller. SDL events enter through editor_take_event, which passes them to the key and
// mouse functions; pad buttons have their own entry, and all of them meet in the same brush,
// cursor and hole helpers. EditorControls carries what must outlast one event: the drag, the open
// keys' page and the text being typed. While text is typed, every key goes to type_key. A painting
// press opens a stroke, moves paint along it, and the release or a choice of brush ends it.
constexpr int32_t HOLE_STEP = 4; // px a hole cursor moves by an arrow, 1 with Shift

// Ends the stroke before the tool changes, so that one stroke does not span two brushes. The hole
// tool has no value of its own, so value is ignored for it and the last block and item stay as
// they were.
void choose_brush(Editor &editor, int32_t tool, int32_t value) {
    end_stroke(editor);
    editor.tool = tool;
    if (tool == TOOL_BLOCK)
        editor.block = value;
    else if (tool == TOOL_ITEM)
        editor.item = value;
}

// The brushes in palette order; X and Tab step through them.
void step_brush(Editor &editor, int32_t by) {
    // Stays 0 when no palette entry matches the editor's tool and value, so stepping then counts
    // from the first brush.
    int32_t now = 0;
    for (int32_t k = 0; k < PALETTE_BRUSHES; ++k) {
        const PaletteBrush b = palette_brush(k);
        if (b.tool == editor.tool &&
            (b.tool == TOOL_HOLE || b.value == (b.tool == TOOL_BLOCK ? editor.block : editor.item)))
            now = k;
    }
    // Adding PALETTE_BRUSHES keeps the left side of % from going negative: from brush 0 a step of
    // -1 gives (0 - 1 + 13) % 13 = 12, the last, and from 12 a step of 1 gives 26 % 13 = 0.
    const PaletteBrush next = palette_brush((now + by + PALETTE_BRUSHES) % PALETTE_BRUSHES);
    choose_brush(editor, next.tool, next.value);
}

// Space or the pad's B paints at the cursor; in the hole tool it places a
// hole there, or takes away the hole under it. Delete or A erases.
void act_at_cursor(Editor &editor, bool erase) {
    if (editor.tool == TOOL_HOLE) {
        // hole_x and hole_y are the hole cursor's top left corner, so the test is made at its
        // middle.
        const int32_t k = hole_at(shown_stage(editor), editor.hole_x + HOLE_SIZE / 2,
                                  editor.hole_y + HOLE_SIZE / 2);
        if (k >= 0)
            remove_hole(editor, k);
        else if (!erase)
            place_hole(editor, editor.hole_x, editor.hole_y);
        return;
    }
    // Outside the hole tool the cursor is a cell of the grid, and erase is handed on to
    // paint_cell.
    paint_cell(editor, editor.cursor, erase);
}

// The last argument of editor_say is true for a refusal, here when there was no step to take.
void say_step(Editor &editor, bool done, const char *what) {
    editor_say(editor, done ? what : "nothing to do again", !done);
}

// A hole placed with its middle under the pointer.
void hole_at_pointer(Editor &editor, int32_t x, int32_t y, bool erase) {
    // The hole under the pointer goes with either button; only a press that is not an erase, on a
    // free spot, places one. place_hole takes the top left corner, hence the half size taken off,
    // and the message appears only when it accepts the place.
    const int32_t k = hole_at(shown_stage(editor), x, y);
    if (k >= 0)
        remove_hole(editor, k);
    else if (!erase && place_hole(editor, x - HOLE_SIZE / 2, y - HOLE_SIZE / 2))
        editor_say(editor, "warp hole placed");
}

// Paints every cell on the way from where the drag was last seen to x, y: a
// fast pointer leaves no gaps.
void paint_at_pointer(Editor &editor, EditorControls &controls, int32_t x, int32_t y) {
    const int32_t dx = x - controls.drag_x, dy = y - controls.drag_y;
    // One step per pixel of the longer axis, so neither coordinate jumps by more than 1. From
    // 10,10 to 16,13 there are 6 steps: 11,10 then 12,11 and so on to 16,13. The minimum of 1 lets
    // a press without movement paint its own cell and keeps the division from being by zero.
    const int32_t steps = std::max({std::abs(dx), std::abs(dy), 1});
    for (int32_t k = 1; k <= steps; ++k) {
        const int32_t cell =
            cell_at(controls.drag_x + dx * k / steps, controls.drag_y + dy * k / steps);
        // A point off the grid is passed over without ending the drag, so painting resumes when
        // the pointer comes back.
        if (cell < 0)
            continue;
        editor.cursor = cell;
        paint_cell(editor, cell, controls.drag == SDL_BUTTON_RIGHT);
    }
    // Kept even when the pointer is off the grid: the next move draws its line from here.
    controls.drag_x = x;
    controls.drag_y = y;
}

// The character a key types, as the keyboard's own US layout has it (the set
// file holds any UTF-8; typed here, letters, digits and the common marks).
char typed_char(SDLKey key, bool shift) {
    // Returns 0 for a key that types nothing, which type_key takes as no character.
    if (key >= SDLK_a && key <= SDLK_z)
        return static_cast<char>(shift ? 'A' + (key - SDLK_a) : 'a' + (key - SDLK_a));
    if (key >= SDLK_0 && key <= SDLK_9 && !shift)
        return static_cast<char>('0' + (key - SDLK_0));
    switch (key) {
    case SDLK_SPACE:
        return ' ';
    case SDLK_MINUS:
        return shift ? '_' : '-';
    case SDLK_PERIOD:
        return '.';
    case SDLK_COMMA:
        return ',';
    case SDLK_QUOTE:
        return '\'';
    // Reached only with Shift, as the plain digits have returned above; the other shifted digits
    // type nothing.
    case SDLK_1:
        return '!';
    default:
        return 0;
    }
}

// A key while the name or the author is typed: Enter keeps the text (not
// empty, at most what a set holds), Escape lets it go.
void type_key(Editor &editor, EditorControls &controls, SDLKey key, bool shift) {
    // A reference into the set itself: assigning to it below changes the set, while until then the
    // typing touches only controls.typed.
    std::string &label =
        controls.typing == EditorControls::NAME ? editor.set.name : editor.set.author;
    const char *what = controls.typing == EditorControls::NAME ? "name" : "author";
    if (key == SDLK_ESCAPE) {
        controls.typing = EditorControls::NOT_TYPING;
        editor_say(editor, std::string("the ") + what + " stays " + label);
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        // Spaces at both ends are cut: "  My set " has start 2 and end 7, so 6 characters are
        // kept. Text of spaces alone counts as empty, and typing goes on after the message.
        const size_t start = controls.typed.find_first_not_of(' ');
        const size_t end = controls.typed.find_last_not_of(' ');
        if (start == std::string::npos) {
            editor_say(editor, std::string("a set's ") + what + " is not empty", true);
            return;
        }
        label = controls.typed.substr(start, end - start + 1);
        editor.changed = true;
        controls.typing = EditorControls::NOT_TYPING;
        editor_say(editor, std::string("the set's ") + what + ": " + label);
    } else if (key == SDLK_BACKSPACE) {
        if (!controls.typed.empty())
            controls.typed.pop_back();
    } else if (const char c = typed_char(key, shift)) {
        // Checked before the character is added, and each typed character is one byte, so typing
        // cannot take the text past the limit.
        if (controls.typed.size() < STAGE_SET_NAME_BYTES)
            controls.typed += c;
    }
}

} // namespace

EditorRequest editor_key(Editor &editor, EditorControls &controls, SDLKey key, SDLMod mod) {
    const bool ctrl = (mod & KMOD_CTRL) != 0, shift = (mod & KMOD_SHIFT) != 0;
    // Comes before all else, so letters, Escape and Enter serve the text and trigger no command,
    // even with Ctrl held.
    if (controls.typing != EditorControls::NOT_TYPING) {
        type_key(editor, controls, key, shift);
        return EditorRequest::NONE;
    }
    const int32_t step = editor.tool == TOOL_HOLE ? (shift ? 1 : HOLE_STEP) : 1;
    // The three keys left out deal with the page themselves. Were it closed here first, F1 and "/"
    // would open it again and Escape would go on to ask to leave.
    if (controls.help && key != SDLK_F1 && key != SDLK_SLASH && key != SDLK_ESCAPE)
        controls.help = false; // any key closes the keys' page, and does what it does
    switch (key) {
    case SDLK_F1:
    case SDLK_SLASH: // where a browser keeps F1: the key of "?"
        controls.help = !controls.help;
        return EditorRequest::NONE;
    case SDLK_ESCAPE:
        if (controls.help) {
            controls.help = false;
            return EditorRequest::NONE;
        }
        return EditorRequest::LEAVE;
    case SDLK_LEFT:
        move_cursor(editor, -step, 0);
        return EditorRequest::NONE;
    case SDLK_RIGHT:
        move_cursor(editor, step, 0);
        return EditorRequest::NONE;
    case SDLK_UP:
        move_cursor(editor, 0, -step);
        return EditorRequest::NONE;
    case SDLK_DOWN:
        move_cursor(editor, 0, step);
        return EditorRequest::NONE;
    case SDLK_SPACE:
        act_at_cursor(editor, false);
        return EditorRequest::NONE;
    case SDLK_DELETE:
    case SDLK_BACKSPACE:
        act_at_cursor(editor, true);
        return EditorRequest::NONE;
    case SDLK_PAGEUP:
        show_stage(editor, editor.stage - 1);
        return EditorRequest::NONE;
    case SDLK_PAGEDOWN:
        show_stage(editor, editor.stage + 1);
        return EditorRequest::NONE;
    case SDLK_TAB:
        step_brush(editor, shift ? -1 : 1);
        return EditorRequest::NONE;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
    case SDLK_F5:
        return EditorRequest::TEST_PLAY;
    case SDLK_PERIOD:
        // Item 0 has its own key because the letters further down choose only kinds above 0.
        choose_brush(editor, TOOL_ITEM, 0);
        return EditorRequest::NONE;
    default:
        break;
    }
    // With Ctrl held a digit falls through to the letter test and does nothing.
    if (key >= SDLK_0 && key <= SDLK_4 && !ctrl) {
        choose_brush(editor, TOOL_BLOCK, key - SDLK_0);
        return EditorRequest::NONE;
    }
    if (key < SDLK_a || key > SDLK_z)
        return EditorRequest::NONE;
    const char letter = static_cast<char>(std::toupper(static_cast<int>(key)));
    // Every case in here returns, so a letter with Ctrl never reaches the item brushes below.
    if (ctrl) {
        switch (letter) {
        case 'S':
            return EditorRequest::SAVE;
        case 'N':
            return EditorRequest::NEW_SET;
        case 'Z':
            say_step(editor, undo_step(editor), "undone");
            return EditorRequest::NONE;
        case 'Y':
            say_step(editor, redo_step(editor), "done again");
            return EditorRequest::NONE;
        case 'C':
            copy_stage(editor);
            editor_say(editor, "stage " + std::to_string(editor.stage + 1) +
                                   " copied: Ctrl+V pastes it over another");
            return EditorRequest::NONE;
        case 'V':
            if (paste_stage(editor))
                editor_say(editor, "pasted over stage " + std::to_string(editor.stage + 1));
            else
                editor_say(editor, "no stage copied yet: Ctrl+C copies one", true);
            return EditorRequest::NONE;
        default:
            return EditorRequest::NONE;
        }
    }
    // Item letters are tried before the plain-letter commands: a letter that names an item chooses
    // it, and a command on the same letter would not be reached.
    const int32_t kind = item_kind_of_char(letter);
    if (kind > 0) {
        choose_brush(editor, TOOL_ITEM, kind);
    } else if (letter == 'Z') {
        say_step(editor, undo_step(editor), "undone");
    } else if (letter == 'Y') {
        say_step(editor, redo_step(editor), "done again");
    } else if (letter == 'C') {
        // Runs the Ctrl+C case above, so both keys share one path; the Ctrl branch always returns,
        // so this goes one level deep.
        return editor_key(editor, controls, key, KMOD_LCTRL);
    } else if (letter == 'P') {
        return editor_key(editor, controls, SDLK_v, KMOD_LCTRL);
    } else if (letter == 'N' || letter == 'A') {
        controls.typing = letter == 'N' ? EditorControls::NAME : EditorControls::AUTHOR;
        // Starts from the present text, so that it can be amended. From the next key on,
        // editor_key hands everything to type_key.
        controls.typed = letter == 'N' ? editor.set.name : editor.set.author;
        editor_say(editor, std::string("type the set's ") + (letter == 'N' ? "name" : "author") +
                               ", then Enter (Escape: as it was)");
    } else if (letter == 'H') {
        choose_brush(editor, TOOL_HOLE, 0);
    } else if (letter == 'O') {
        toggle_holes(editor);
        // Read after the toggle, so the message tells the new state.
        editor_say(editor, shown_stage(editor).warp_holes_on ? "warp holes on" : "warp holes off");
    }
    return EditorRequest::NONE;
}

EditorRequest editor_mouse_press(Editor &editor, EditorControls &controls, int32_t button,
                                 int32_t x, int32_t y) {
    // SDL 1.2 reports the wheel as button presses too; those stop here.
    if (button != SDL_BUTTON_LEFT && button != SDL_BUTTON_RIGHT)
        return EditorRequest::NONE;
    controls.help = false;
    // Tested before the bounds below, since the swatches lie in the side area that those bounds
    // turn away. Either button chooses a brush.
    const int32_t k = palette_brush_at(x, y);
    if (k >= 0) {
        choose_brush(editor, palette_brush(k).tool, palette_brush(k).value);
        return EditorRequest::NONE;
    }
    if (x >= EDITOR_SIDE_X || y >= EDITOR_MESSAGE_Y)
        return EditorRequest::NONE;
    // A hole is placed or removed once per press: no drag or stroke begins.
    if (editor.tool == TOOL_HOLE) {
        hole_at_pointer(editor, x, y, button == SDL_BUTTON_RIGHT);
        return EditorRequest::NONE;
    }
    // The drag must be set before paint_at_pointer, which reads the button to tell painting from
    // erasing. Starting it at x, y itself makes the distance 0, so the press paints just the cell
    // under it.
    controls.drag = button;
    controls.drag_x = x;
    controls.drag_y = y;
    begin_stroke(editor);
    paint_at_pointer(editor, controls, x, y);
    return EditorRequest::NONE;
}

void editor_mouse_move(Editor &editor, EditorControls &controls, int32_t x, int32_t y) {
    if (controls.drag != 0)
        paint_at_pointer(editor, controls, x, y);
}

void editor_mouse_release(Editor &editor, EditorControls &controls) {
    // Presses on the palette or with the hole tool start no drag, so their release has no stroke
    // to end. Which button was released is not asked.
    if (controls.drag != 0)
        end_stroke(editor);
    controls.drag = 0;
}

EditorRequest editor_take_event(Editor &editor, EditorControls &controls, const SDL_Event &event,
                                int32_t x, int32_t y) {
    switch (event.type) {
    case SDL_KEYDOWN:
        return editor_key(editor, controls, event.key.keysym.sym,
                          static_cast<SDLMod>(event.key.keysym.mod));
    case SDL_MOUSEBUTTONDOWN:
        return editor_mouse_press(editor, controls, event.button.button, x, y);
    case SDL_MOUSEMOTION:
        editor_mouse_move(editor, controls, x, y);
        break;
    case SDL_MOUSEBUTTONUP:
        editor_mouse_release(editor, controls);
        break;
    default:
        break;
    }
    return EditorRequest::NONE;
}

// The pad has no Shift, so a hole cursor moves by HOLE_STEP here. A button that closes the keys'
// page still does its own work.
EditorRequest editor_pad_button(Editor &editor, EditorControls &controls, int32_t button) {
    controls.help = false;
    const int32_t step = editor.tool == TOOL_HOLE ? HOLE_STEP : 1;
    switch (button) {
    case BUTTON_LEFT:
        move_cursor(editor, -step, 0);
        break;
    case BUTTON_RIGHT:
        move_cursor(editor, step, 0);
        break;
    case BUTTON_UP:
        move_cursor(editor, 0, -step);
        break;
    case BUTTON_DOWN:
        move_cursor(editor, 0, step);
        break;
    case BUTTON_B:
        act_at_cursor(editor, false);
        break;
    case BUTTON_A:
        act_at_cursor(editor, true);
        break;
    case BUTTON_X:
        step_brush(editor, 1);
        break;
    case BUTTON_Y:
        step_brush(editor, -1);
        break;
    case BUTTON_L:
        show_stage(editor, editor.stage - 1);
        break;
    case BUTTON_R:
        show_stage(editor, editor.stage + 1);
        break;
    case BUTTON_START:
        return EditorRequest::TEST_PLAY;
    case BUTTON_SELECT:
        return EditorRequest::LEAVE;
    default:
        break;
    }
    return EditorRequest::NONE;
}
