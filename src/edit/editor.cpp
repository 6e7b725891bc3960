// The stage editor's changes to the set: painting, warp holes, steps undone
// and done again, a stage copied, the counts and the check before saving.
#include "edit/editor.h"

#include <algorithm>

// Edits the stages held in an Editor, keeping whole copies of a stage so that a change can be
// taken back. A change to the shown stage first passes its own checks, then calls keep_step, and
// writes only after that, so that the step holds the stage as it was. Undo and redo share
// swap_step, which trades the stage as it stands for the kept one. The fault stored by
// check_before_saving stays until a change, an undo or redo, another check or a newly opened set
// replaces it.
StageSet new_stage_set(const std::string &name, const std::string &author) {
    StageSet set;
    set.name = name;
    set.author = author;
    for (StageLayout &stage : set.stages) {
        stage = StageLayout{};
        // Rows 2, 3 and 4, counted from 0: cells are numbered along a row, BLOCK_COLUMNS to each.
        for (int32_t i = 2 * BLOCK_COLUMNS; i < 5 * BLOCK_COLUMNS; ++i)
            stage.block_layout[i] = 1;
    }
    return set;
}

void edit_set(Editor &editor, const StageSet &set) {
    editor.set = set;
    editor.stage = 0;
    editor.undo.clear();
    editor.redo.clear();
    editor.stroke = editor.stroke_kept = false;
    editor.has_copy = false;
    editor.changed = false;
    editor.fault = {};
}

StageLayout &shown_stage(Editor &editor) {
    return editor.set.stages[editor.stage];
}

const StageLayout &shown_stage(const Editor &editor) {
    return editor.set.stages[editor.stage];
}

void editor_say(Editor &editor, const std::string &text, bool warns) {
    editor.message = text;
    editor.message_warns = warns;
}

// Keeps the shown stage as it is, to go back to, before a change: once per
// stroke. What was undone can no longer be done again.
static void keep_step(Editor &editor) {
    // Later changes of a stroke are covered by the copy made at its first one.
    if (editor.stroke && editor.stroke_kept)
        return;
    // Outside a stroke this stays false, so the next change is kept as a step too.
    editor.stroke_kept = editor.stroke;
    editor.undo.push_back({editor.stage, shown_stage(editor)});
    // The 501st step pushes out the oldest.
    if (editor.undo.size() > EDITOR_UNDO_STEPS)
        editor.undo.erase(editor.undo.begin());
    editor.redo.clear();
    editor.changed = true;
    editor.fault = {};
}

void begin_stroke(Editor &editor) {
    editor.stroke = true;
    editor.stroke_kept = false;
}

void end_stroke(Editor &editor) {
    editor.stroke = editor.stroke_kept = false;
}

bool paint_cell(Editor &editor, int32_t cell, bool erase) {
    if (cell < 0 || cell >= BLOCK_CELLS || editor.tool == TOOL_HOLE)
        return false;
    StageLayout &stage = shown_stage(editor);
    int32_t &value = editor.tool == TOOL_BLOCK ? stage.block_layout[cell] : stage.item_layout[cell];
    const int32_t paint = erase                       ? 0
                          : editor.tool == TOOL_BLOCK ? editor.block
                                                      : ITEM_CHAR_CODES[editor.item];
    // Tested before keep_step, so that dragging over a cell already painted adds no step and does
    // not clear redo.
    if (value == paint)
        return false;
    keep_step(editor);
    value = paint;
    return true;
}

// Slots fill from 0 without gaps, and a corner of 0, 0 marks an empty one. Counting stops at the
// first empty slot, so the result is also the slot the next hole takes.
static int32_t holes_on_stage(const StageLayout &stage) {
    int32_t n = 0;
    while (n < WARP_SLOTS && (stage.warp_hole_x[n] != 0 || stage.warp_hole_y[n] != 0))
        ++n;
    return n;
}

bool place_hole(Editor &editor, int32_t x, int32_t y) {
    StageLayout &stage = shown_stage(editor);
    const int32_t n = holes_on_stage(stage);
    if (n == WARP_SLOTS) {
        editor_say(editor, "five warp holes already: a stage holds no more", true);
        return false;
    }
    // The rules are tried on a copy: a refusal leaves the stage, undo and redo untouched.
    StageLayout tried = stage;
    tried.warp_hole_x[n] = x;
    tried.warp_hole_y[n] = y;
    const StageFault fault = warp_hole_fault(tried, n);
    if (!fault.why.empty()) {
        editor_say(editor, "no hole there: " + fault.why, true);
        return false;
    }
    keep_step(editor);
    stage = tried;
    stage.warp_holes_on = 1;
    return true;
}

int32_t hole_at(const StageLayout &stage, int32_t x, int32_t y) {
    // From the last slot down, since draw_holes paints later slots over earlier ones: where two
    // overlap, the one on top is found.
    for (int32_t k = holes_on_stage(stage) - 1; k >= 0; --k)
        if (x >= stage.warp_hole_x[k] && x < stage.warp_hole_x[k] + HOLE_SIZE &&
            y >= stage.warp_hole_y[k] && y < stage.warp_hole_y[k] + HOLE_SIZE)
            return k;
    return -1;
}

void remove_hole(Editor &editor, int32_t k) {
    StageLayout &stage = shown_stage(editor);
    const int32_t n = holes_on_stage(stage);
    if (k < 0 || k >= n)
        return;
    keep_step(editor);
    // Closes the gap that holes_on_stage would stop at. With three holes and k = 1, slot 2 moves
    // to slot 1 and the empty slot 3 to slot 2.
    for (int32_t j = k; j + 1 < WARP_SLOTS; ++j) {
        stage.warp_hole_x[j] = stage.warp_hole_x[j + 1];
        stage.warp_hole_y[j] = stage.warp_hole_y[j + 1];
    }
    stage.warp_hole_x[WARP_SLOTS - 1] = stage.warp_hole_y[WARP_SLOTS - 1] = 0;
    // n was counted before the removal, so 1 means that none is left.
    if (n == 1)
        stage.warp_holes_on = 0;
}

void toggle_holes(Editor &editor) {
    keep_step(editor);
    StageLayout &stage = shown_stage(editor);
    stage.warp_holes_on = !stage.warp_holes_on;
    if (!stage.warp_holes_on)
        for (int32_t k = 0; k < WARP_SLOTS; ++k)
            stage.warp_hole_x[k] = stage.warp_hole_y[k] = 0;
}

// Takes the newest step of from, puts the stage it names back as it was and
// keeps the stage as it is now in to.
static bool swap_step(Editor &editor, std::vector<EditorStep> &from, std::vector<EditorStep> &to) {
    if (from.empty())
        return false;
    // A stroke left open would count as kept, and painting after the undo would go without a step.
    end_stroke(editor);
    EditorStep step = from.back();
    from.pop_back();
    // The stage must be switched first: shown_stage then gives the one the step belongs to, even
    // when another was on show.
    editor.stage = step.stage;
    // A step only moves from one list to the other, so both together never outgrow
    // EDITOR_UNDO_STEPS.
    to.push_back({step.stage, shown_stage(editor)});
    shown_stage(editor) = step.layout;
    editor.changed = true;
    editor.fault = {};
    return true;
}

bool undo_step(Editor &editor) {
    return swap_step(editor, editor.undo, editor.redo);
}

bool redo_step(Editor &editor) {
    return swap_step(editor, editor.redo, editor.undo);
}

void copy_stage(Editor &editor) {
    editor.copied = shown_stage(editor);
    editor.has_copy = true;
}

bool paste_stage(Editor &editor) {
    if (!editor.has_copy)
        return false;
    keep_step(editor);
    shown_stage(editor) = editor.copied;
    return true;
}

void show_stage(Editor &editor, int32_t stage) {
    // A stroke keeps one stage only; carried over to another, its painting there could not be
    // undone.
    end_stroke(editor);
    // The remainder of a negative number is negative in C++, hence the second one: with nine
    // stages, -1 gives 8, and 9 gives 0.
    editor.stage = ((stage % STAGE_COUNT) + STAGE_COUNT) % STAGE_COUNT;
}

void move_cursor(Editor &editor, int32_t dx, int32_t dy) {
    if (editor.tool == TOOL_HOLE) {
        editor.hole_x = std::clamp(editor.hole_x + dx, WARP_HOLE_X_MIN, WARP_HOLE_X_MAX);
        editor.hole_y = std::clamp(editor.hole_y + dy, WARP_HOLE_Y_MIN, WARP_HOLE_Y_MAX);
        return;
    }
    // Column and row are held separately, so that a move past the end of a row stops there and
    // does not run on into the next row.
    const int32_t column = std::clamp(editor.cursor % BLOCK_COLUMNS + dx, 0, BLOCK_COLUMNS - 1);
    const int32_t row = std::clamp(editor.cursor / BLOCK_COLUMNS + dy, 0, BLOCK_ROWS - 1);
    editor.cursor = BLOCK_COLUMNS * row + column;
}

StageCounts count_stage(const StageLayout &stage) {
    StageCounts counts;
    for (int32_t i = 0; i < BLOCK_CELLS; ++i) {
        const int32_t block = stage.block_layout[i];
        if (breakable_block(block)) {
            ++counts.blocks;
            // A block's number is the hits it takes: blocks of 1 and 3 make 2 blocks and 4 hits.
            counts.hits += block;
        }
        counts.steel += block == BLOCK_INDESTRUCTIBLE;
        counts.items += stage.item_layout[i] != 0;
        counts.never_free += item_never_released(stage, i);
    }
    counts.holes = holes_on_stage(stage);
    return counts;
}

std::string items_never_free(const StageSet &set) {
    std::string list;
    for (int32_t s = 0; s < STAGE_COUNT; ++s) {
        const int32_t n = count_stage(set.stages[s]).never_free;
        if (n > 0)
            list += (list.empty() ? "stage " : ", stage ") + std::to_string(s + 1) + ": " +
                    std::to_string(n);
    }
    return list;
}

bool check_before_saving(Editor &editor) {
    editor.fault = find_stage_set_fault(editor.set);
    if (!editor.fault.why.empty()) {
        // A negative stage means the fault belongs to no single stage, and the view stays where it
        // is.
        if (editor.fault.stage >= 0)
            show_stage(editor, editor.fault.stage);
        editor_say(editor, "not saved: " + editor.fault.why, true);
        return false;
    }
    return true;
}

void editor_saved(Editor &editor, const std::string &where) {
    // The undo steps outlive a save; going back past it marks the set as changed again.
    editor.changed = false;
    const std::string never = items_never_free(editor.set);
    if (never.empty())
        editor_say(editor, "saved: " + where);
    else
        editor_say(editor, "saved; hidden items no block sets free: " + never, true);
}
