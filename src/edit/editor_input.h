// The stage editor's keys, mouse and pad, the same on every program: each
// changes the editor at once, or asks the program for what only it can do
// (save, play the stage, leave).
#pragma once

#include "edit/editor.h"

#include <SDL/SDL.h>
#include <cstdint>
#include <string>

// What the program is asked to do after an input.
enum class EditorRequest {
    NONE,
    SAVE,      // check the set and keep it (a file, or the page's download)
    NEW_SET,   // start a new set (the program may ask first)
    TEST_PLAY, // a game from the stage shown, with the set as it stands
    LEAVE,     // leave the editor (the program may ask first)
};

// What the editor's inputs keep between events: the mouse button painting
// (0 none, 1 paints, 3 erases) and where, and whether the keys' page is
// open.
struct EditorControls {
    int32_t drag = 0;
    int32_t drag_x = 0, drag_y = 0; // px, where the drag was last seen
    bool help = false;
    // A browser keeps F1 and Ctrl's shortcuts: "/" shows the keys, C and P
    // copy and paste, and the page's button saves. The keys shown say so.
    bool browser = false;
    // The set's name (N) or author (A) being typed, and the text so far.
    enum { NOT_TYPING, NAME, AUTHOR } typing = NOT_TYPING;
    std::string typed;
};

// A key pressed, with the modifier keys held.
EditorRequest editor_key(Editor &editor, EditorControls &controls, SDLKey key, SDLMod mod);

// The mouse at x, y of the editor's picture (px): a button pressed (SDL's
// numbers: 1 left, 3 right), moved with it held, or released.
EditorRequest editor_mouse_press(Editor &editor, EditorControls &controls, int32_t button,
                                 int32_t x, int32_t y);
void editor_mouse_move(Editor &editor, EditorControls &controls, int32_t x, int32_t y);
void editor_mouse_release(Editor &editor, EditorControls &controls);

// An event from SDL's queue: a key pressed, or the mouse, its point given as
// x, y of the editor's picture (where the program shows the picture is its
// own). Any other event does nothing.
EditorRequest editor_take_event(Editor &editor, EditorControls &controls, const SDL_Event &event,
                                int32_t x, int32_t y);

// A handheld button pressed on the pad (shell/buttons.h): the d-pad moves, B
// paints, A erases, X and Y choose the brush, L and R the stage, START plays
// the stage, SELECT leaves.
EditorRequest editor_pad_button(Editor &editor, EditorControls &controls, int32_t button);
