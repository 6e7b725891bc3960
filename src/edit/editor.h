// The stage editor: a stage set being edited, the stage shown, the cursor
// and the brush, painting, warp holes, undo and redo, a stage copied, and the
// check a set passes before it is saved. Plain data and free functions; the
// drawing is editor_draw, the keys, mouse and pad editor_input, and each
// program's window its own.
#pragma once

#include "present/sheet_rects.h"
#include "stage/stage_set.h"

#include <cstdint>
#include <string>
#include <vector>

// What the brush paints: a block, an item hidden in a cell, or warp holes.
enum : int32_t {
    TOOL_BLOCK = 0,
    TOOL_ITEM = 1,
    TOOL_HOLE = 2,
};

// A stage as it was before a change, to go back to.
struct EditorStep {
    int32_t stage; // 0 to 8
    StageLayout layout;
};

constexpr size_t EDITOR_UNDO_STEPS = 500; // the oldest steps are let go beyond this

constexpr int32_t HOLE_SIZE = HOLE_OPEN.w; // px, a warp hole's picture, square

struct Editor {
    StageSet set;
    int32_t stage = 0;  // the stage shown, 0 to 8
    int32_t cursor = 0; // the cell under the cursor, 0 to 169
    // The hole cursor: the top-left corner of the hole it would place, px.
    int32_t hole_x = 110, hole_y = 170;
    int32_t tool = TOOL_BLOCK;
    int32_t block = 1; // the block brush: 0 (none) to 4 (steel)
    int32_t item = 1;  // the item brush: where it stands in ITEM_CHARS, 0 (none) to 8
    std::vector<EditorStep> undo, redo;
    bool stroke = false;      // a drag is painting: it is one step
    bool stroke_kept = false; // and the stage before it is already kept
    StageLayout copied{};     // the stage copied, pasted over another
    bool has_copy = false;
    bool changed = false;       // since the set was loaded or saved
    std::string message;        // the last thing the editor said
    bool message_warns = false; // a refusal or a warning, not news
    StageSetFault fault;        // what the last check refused, shown on its stage
};

// A new set: nine stages of three rows of one-hit blocks to build on.
StageSet new_stage_set(const std::string &name, const std::string &author);

// Starts editing set (new, or just loaded); undo, redo and the copy go.
void edit_set(Editor &editor, const StageSet &set);

StageLayout &shown_stage(Editor &editor);
const StageLayout &shown_stage(const Editor &editor);

// Says something in the editor's message line.
void editor_say(Editor &editor, const std::string &text, bool warns = false);

// A stroke of painting: every change between its begin and end is one step
// to undo. A change outside a stroke is a step of its own.
void begin_stroke(Editor &editor);
void end_stroke(Editor &editor);

// Paints the brush into cell (0 to 169) of the shown stage, or erases the
// tool's layer there (the block, or the hidden item). Nothing for the hole
// tool. False when the cell already held it.
bool paint_cell(Editor &editor, int32_t cell, bool erase);

// A warp hole with its corner at x, y on the shown stage (px): placed where
// the rules let a hole stand, at most five; the holes are then on. False,
// saying why, when it cannot stand there.
bool place_hole(Editor &editor, int32_t x, int32_t y);

// The hole whose picture covers the point x, y (px), or -1.
int32_t hole_at(const StageLayout &stage, int32_t x, int32_t y);

// Takes away hole k (0 to 4); the later ones move up a slot, and the holes
// are off once none is left.
void remove_hole(Editor &editor, int32_t k);

// Turns the shown stage's warp holes on or off; off takes the holes away.
void toggle_holes(Editor &editor);

// Goes back one step, or forward again; false when there is none.
bool undo_step(Editor &editor);
bool redo_step(Editor &editor);

// Copies the shown stage; pastes the copy over the shown stage (a step).
void copy_stage(Editor &editor);
bool paste_stage(Editor &editor);

// Shows another stage, by steps (wrapping round the nine).
void show_stage(Editor &editor, int32_t stage);

// Moves the cursor by cells (the block and item tools) or the hole cursor by
// px (the hole tool), staying on the field.
void move_cursor(Editor &editor, int32_t dx, int32_t dy);

// What the game will show and count on a stage.
struct StageCounts {
    int32_t blocks = 0;     // breakable blocks
    int32_t hits = 0;       // hits in all: the blocks counter when the stage begins
    int32_t steel = 0;      // indestructible blocks
    int32_t items = 0;      // hidden items
    int32_t never_free = 0; // hidden items no block sets free
    int32_t holes = 0;      // warp holes
};
StageCounts count_stage(const StageLayout &stage);

// The check before a set is saved: false, with the stage and the reason said
// and the shown stage that stage, when the set cannot be played as the rules
// stand.
bool check_before_saving(Editor &editor);

// The set has been saved (where: the file, or "the page"): it says so, and
// points out the hidden items that no block sets free, a warning rather
// than a refusal.
void editor_saved(Editor &editor, const std::string &where);

// The hidden items of the set that no block sets free, as "stage 2: 6,
// stage 5: 18", or "" when every item can come out.
std::string items_never_free(const StageSet &set);
