// The stage editor: painting, warp holes, undo and redo, a stage copied, the
// check before saving, the keys and mouse, the picture, and test play.
#include "edit/editor.h"
#include "edit/editor_draw.h"
#include "edit/editor_input.h"
#include "edit/test_play.h"
#include "present/sheet_rects.h"
#include "shell/buttons.h"
#include "shell/frame_loop.h"
#include "stage/stage_intro.h"
#include "support/game_fixture.h"
#include "support/probe_pictures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

namespace {

// An editor on the game's own nine stages.
Editor built_in_editor() {
    Editor editor;
    edit_set(editor, built_in_stage_set());
    return editor;
}

void brush(Editor &editor, int32_t tool, int32_t value) {
    editor.tool = tool;
    (tool == TOOL_BLOCK ? editor.block : editor.item) = value;
}

int32_t cell(int32_t row, int32_t column) {
    return BLOCK_COLUMNS * row + column;
}

// The middle of a cell on the editor's picture, px.
int32_t cell_middle_x(int32_t i) {
    return FIELD_LEFT + CELL_WIDTH * (i % BLOCK_COLUMNS) + CELL_WIDTH / 2;
}
int32_t cell_middle_y(int32_t i) {
    return FIELD_TOP + CELL_HEIGHT * (i / BLOCK_COLUMNS) + CELL_HEIGHT / 2;
}

} // namespace

TEST(Editor, PaintsBlocksAndItemsAndCountsWhatTheGameWillShow) {
    Editor editor;
    edit_set(editor, new_stage_set("Mine", "Me"));
    StageCounts counts = count_stage(shown_stage(editor));
    EXPECT_EQ(counts.blocks, 30);
    EXPECT_EQ(counts.hits, 30);
    brush(editor, TOOL_BLOCK, 3);
    EXPECT_TRUE(paint_cell(editor, cell(2, 0), false));  // 1 hit becomes 3
    EXPECT_FALSE(paint_cell(editor, cell(2, 0), false)); // already so: no step
    brush(editor, TOOL_BLOCK, BLOCK_INDESTRUCTIBLE);
    paint_cell(editor, cell(10, 4), false);
    brush(editor, TOOL_ITEM, item_kind_of_char('L'));
    paint_cell(editor, cell(3, 3), false);  // under a block: set free by its break
    paint_cell(editor, cell(10, 4), false); // under steel: never
    paint_cell(editor, cell(12, 0), false); // in an empty cell: never
    brush(editor, TOOL_BLOCK, 2);
    paint_cell(editor, cell(4, 9), true); // the block tool erases the block
    counts = count_stage(shown_stage(editor));
    EXPECT_EQ(counts.blocks, 29);
    EXPECT_EQ(counts.hits, 30 + 2 - 1); // the blocks counter as the stage begins
    EXPECT_EQ(counts.steel, 1);
    EXPECT_EQ(counts.items, 3);
    EXPECT_EQ(counts.never_free, 2);
    EXPECT_EQ(shown_stage(editor).item_layout[cell(3, 3)], ITEM_LASER / 2);
    EXPECT_EQ(editor.undo.size(), 6u);
    EXPECT_TRUE(editor.changed);
}

TEST(Editor, UndoAndRedoTakeAStrokeAsOneStepAndGoToItsStage) {
    Editor editor = built_in_editor();
    const StageLayout before = shown_stage(editor);
    brush(editor, TOOL_BLOCK, 0);
    begin_stroke(editor);
    for (int32_t column = 1; column <= 8; ++column)
        paint_cell(editor, cell(0, column), false);
    end_stroke(editor);
    ASSERT_EQ(editor.undo.size(), 1u);
    show_stage(editor, 4);
    brush(editor, TOOL_ITEM, 0);
    paint_cell(editor, cell(0, 1), false); // stage 5's top-left U
    ASSERT_EQ(editor.undo.size(), 2u);

    EXPECT_TRUE(undo_step(editor));
    EXPECT_EQ(editor.set.stages[4].item_layout[cell(0, 1)], ITEM_SPEED_UP / 2);
    EXPECT_TRUE(undo_step(editor));
    EXPECT_EQ(editor.stage, 0); // the step's stage is shown
    EXPECT_EQ(shown_stage(editor).block_layout[cell(0, 4)], before.block_layout[cell(0, 4)]);
    EXPECT_FALSE(undo_step(editor));
    EXPECT_TRUE(redo_step(editor));
    EXPECT_EQ(shown_stage(editor).block_layout[cell(0, 4)], 0);
    // A new change forgets what could be done again.
    brush(editor, TOOL_BLOCK, 2);
    paint_cell(editor, cell(16, 0), false);
    EXPECT_FALSE(redo_step(editor));
}

TEST(Editor, CopiesAStageOverAnother) {
    Editor editor = built_in_editor();
    EXPECT_FALSE(paste_stage(editor)); // nothing copied yet
    show_stage(editor, 8);             // stage 9, with five holes
    copy_stage(editor);
    show_stage(editor, 9); // wraps round to stage 1
    EXPECT_EQ(editor.stage, 0);
    EXPECT_TRUE(paste_stage(editor));
    EXPECT_EQ(count_stage(shown_stage(editor)).holes, 5);
    EXPECT_EQ(shown_stage(editor).block_layout[cell(0, 0)], 3);
    undo_step(editor);
    EXPECT_EQ(shown_stage(editor).block_layout[cell(0, 0)], 0);
}

TEST(Editor, WarpHolesOnlyWhereTheRulesLetThemStand) {
    Editor editor;
    edit_set(editor, new_stage_set("Mine", "Me"));
    EXPECT_TRUE(place_hole(editor, 100, 150));
    EXPECT_EQ(shown_stage(editor).warp_holes_on, 1);
    EXPECT_FALSE(place_hole(editor, 100, 30)); // over the blocks of row 2
    EXPECT_NE(editor.message.find("over the block in row 2"), std::string::npos);
    EXPECT_FALSE(place_hole(editor, 230, 150)); // past the right wall
    EXPECT_NE(editor.message.find("off the field"), std::string::npos);
    for (int32_t k = 1; k < WARP_SLOTS; ++k)
        EXPECT_TRUE(place_hole(editor, 20 + 40 * k, 190));
    EXPECT_FALSE(place_hole(editor, 30, 120)); // a sixth
    EXPECT_EQ(hole_at(shown_stage(editor), 108, 158), 0);
    remove_hole(editor, 0); // the others move up a slot
    EXPECT_EQ(shown_stage(editor).warp_hole_x[0], 60);
    EXPECT_EQ(count_stage(shown_stage(editor)).holes, 4);
    toggle_holes(editor); // off takes them away
    EXPECT_EQ(count_stage(shown_stage(editor)).holes, 0);
    EXPECT_EQ(shown_stage(editor).warp_holes_on, 0);
    EXPECT_TRUE(check_before_saving(editor));
}

TEST(Editor, RefusesASetThatCannotBePlayedNamingTheStageAndWhere) {
    struct Case {
        const char *what;
        int32_t stage;
        void (*spoil)(StageLayout &);
        const char *says;
        int32_t cell, hole; // where the editor shows it
    };
    const Case cases[] = {
        {"no breakable block", 3,
         [](StageLayout &s) {
             for (int32_t i = 0; i < BLOCK_CELLS; ++i)
                 s.block_layout[i] = s.block_layout[i] ? BLOCK_INDESTRUCTIBLE : 0;
         },
         "stage 3: no block to break", -1, -1},
        {"a hole off the field", 6, [](StageLayout &s) { s.warp_hole_x[1] = 225; },
         "stage 6: warp hole 2 at 225,150 is off the field", -1, 1},
        {"a hole over a block", 9, [](StageLayout &s) { s.warp_hole_y[4] = 100; },
         "stage 9: warp hole 5 at 200,100 lies over the block in row 10, column 9", cell(10, 9), 4},
    };
    for (const Case &c : cases) {
        Editor editor = built_in_editor();
        c.spoil(editor.set.stages[c.stage - 1]);
        EXPECT_FALSE(check_before_saving(editor)) << c.what;
        EXPECT_EQ(editor.stage, c.stage - 1) << c.what;
        EXPECT_EQ(editor.message.rfind(std::string("not saved: ") + c.says, 0), 0u)
            << editor.message;
        EXPECT_TRUE(editor.message_warns);
        EXPECT_EQ(editor.fault.at.cell, c.cell) << c.what;
        EXPECT_EQ(editor.fault.at.hole, c.hole) << c.what;
        // Any change lets the mark go.
        brush(editor, TOOL_BLOCK, 1);
        paint_cell(editor, cell(16, 0), false);
        paint_cell(editor, cell(16, 0), true);
        EXPECT_TRUE(editor.fault.why.empty());
    }
    Editor named = built_in_editor();
    named.set.name = "";
    EXPECT_FALSE(check_before_saving(named));
    EXPECT_EQ(named.message, "not saved: the set's name is empty");
}

TEST(Editor, PointsOutItemsNoBlockSetsFreeWithoutRefusing) {
    Editor editor = built_in_editor();
    EXPECT_EQ(items_never_free(editor.set),
              "stage 2: 6, stage 3: 7, stage 5: 18, stage 6: 2, stage 7: 10, stage 8: 5, "
              "stage 9: 7");
    EXPECT_TRUE(check_before_saving(editor));
    editor_saved(editor, "mine.tsst");
    EXPECT_TRUE(editor.message_warns);
    EXPECT_NE(editor.message.find("stage 5: 18"), std::string::npos);
    EXPECT_FALSE(editor.changed);

    Editor plain;
    edit_set(plain, new_stage_set("Mine", "Me"));
    editor_saved(plain, "mine.tsst");
    EXPECT_EQ(plain.message, "saved: mine.tsst");
    EXPECT_FALSE(plain.message_warns);
}

TEST(Editor, SavedSetReadsBackAsEdited) {
    Editor editor;
    edit_set(editor, new_stage_set("Round Trip", "Ada"));
    show_stage(editor, 6);
    brush(editor, TOOL_BLOCK, 4);
    paint_cell(editor, cell(8, 8), false);
    brush(editor, TOOL_ITEM, item_kind_of_char('E'));
    paint_cell(editor, cell(2, 5), false);
    place_hole(editor, 23, 159);
    place_hole(editor, 200, 167);
    ASSERT_TRUE(check_before_saving(editor));
    char path[] = "/tmp/tessaroll-editor-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const std::string text = write_stage_set(editor.set);
    ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    StageSet back;
    std::string error;
    ASSERT_TRUE(read_stage_set_file(path, back, error)) << error;
    std::remove(path);
    EXPECT_EQ(back.name, "Round Trip");
    EXPECT_EQ(write_stage_set(back), text);
    EXPECT_EQ(back.stages[6].block_layout[cell(8, 8)], BLOCK_INDESTRUCTIBLE);
    EXPECT_EQ(back.stages[6].item_layout[cell(2, 5)], ITEM_EXTRA_LIFE / 2);
    EXPECT_EQ(back.stages[6].warp_hole_x[1], 200);
}

TEST(EditorInput, KeysChooseBrushesPaintUndoAndAsk) {
    Editor editor = built_in_editor();
    EditorControls controls;
    const SDLMod none = KMOD_NONE, ctrl = KMOD_LCTRL;
    editor_key(editor, controls, SDLK_4, none);
    EXPECT_EQ(editor.tool, TOOL_BLOCK);
    EXPECT_EQ(editor.block, BLOCK_INDESTRUCTIBLE);
    editor_key(editor, controls, SDLK_DOWN, none);
    editor_key(editor, controls, SDLK_RIGHT, none);
    EXPECT_EQ(editor.cursor, cell(1, 1));
    editor_key(editor, controls, SDLK_SPACE, none);
    EXPECT_EQ(shown_stage(editor).block_layout[cell(1, 1)], BLOCK_INDESTRUCTIBLE);
    editor_key(editor, controls, SDLK_z, none);
    EXPECT_EQ(shown_stage(editor).block_layout[cell(1, 1)], 1);
    editor_key(editor, controls, SDLK_y, ctrl);
    EXPECT_EQ(shown_stage(editor).block_layout[cell(1, 1)], BLOCK_INDESTRUCTIBLE);
    editor_key(editor, controls, SDLK_b, none); // the barrier, an item letter
    EXPECT_EQ(editor.tool, TOOL_ITEM);
    EXPECT_EQ(ITEM_CHARS[editor.item], 'B');
    editor_key(editor, controls, SDLK_PAGEDOWN, none);
    EXPECT_EQ(editor.stage, 1);
    EXPECT_EQ(editor_key(editor, controls, SDLK_s, ctrl), EditorRequest::SAVE);
    EXPECT_EQ(editor_key(editor, controls, SDLK_RETURN, none), EditorRequest::TEST_PLAY);
    EXPECT_EQ(editor_key(editor, controls, SDLK_ESCAPE, none), EditorRequest::LEAVE);
    editor_key(editor, controls, SDLK_F1, none);
    EXPECT_TRUE(controls.help);
    EXPECT_EQ(editor_key(editor, controls, SDLK_ESCAPE, none), EditorRequest::NONE);
    EXPECT_FALSE(controls.help);
    EXPECT_EQ(editor_pad_button(editor, controls, BUTTON_START), EditorRequest::TEST_PLAY);
    editor_pad_button(editor, controls, BUTTON_R);
    EXPECT_EQ(editor.stage, 2);
}

TEST(EditorInput, TheSetsNameAndAuthorAreTyped) {
    Editor editor = built_in_editor();
    EditorControls controls;
    const SDLMod none = KMOD_NONE, shift = KMOD_LSHIFT;
    editor_key(editor, controls, SDLK_n, none);
    for (int32_t k = 0; k < 9; ++k) // "Tessaroll" all gone
        editor_key(editor, controls, SDLK_BACKSPACE, none);
    editor_key(editor, controls, SDLK_m, shift);
    for (SDLKey key : {SDLK_y, SDLK_SPACE, SDLK_s, SDLK_e, SDLK_t, SDLK_1, SDLK_x})
        editor_key(editor, controls, key, key == SDLK_1 ? shift : none);
    editor_key(editor, controls, SDLK_BACKSPACE, none);
    EXPECT_EQ(shown_stage(editor).block_layout[0], 0); // the letters painted nothing
    editor_key(editor, controls, SDLK_RETURN, none);
    EXPECT_EQ(editor.set.name, "My set!");
    EXPECT_TRUE(editor.changed);
    // Escape keeps the author as it was; an empty one is not taken.
    editor_key(editor, controls, SDLK_a, none);
    editor_key(editor, controls, SDLK_z, none);
    editor_key(editor, controls, SDLK_ESCAPE, none);
    EXPECT_EQ(editor.set.author, "The Tessaroll developers");
    editor_key(editor, controls, SDLK_a, none);
    for (int32_t k = 0; k < 30; ++k)
        editor_key(editor, controls, SDLK_BACKSPACE, none);
    editor_key(editor, controls, SDLK_RETURN, none);
    EXPECT_EQ(controls.typing, EditorControls::AUTHOR);
    EXPECT_TRUE(editor.message_warns);
    EXPECT_TRUE(check_before_saving(editor));
}

TEST(EditorInput, AMouseDragPaintsEveryCellOnItsWayAndTheRightButtonErases) {
    Editor editor;
    edit_set(editor, new_stage_set("Mine", "Me"));
    EditorControls controls;
    brush(editor, TOOL_BLOCK, 2);
    const int32_t y = cell_middle_y(cell(8, 0));
    editor_mouse_press(editor, controls, SDL_BUTTON_LEFT, cell_middle_x(cell(8, 0)), y);
    editor_mouse_move(editor, controls, cell_middle_x(cell(8, 9)), y); // one jump
    editor_mouse_release(editor, controls);
    for (int32_t column = 0; column < BLOCK_COLUMNS; ++column)
        EXPECT_EQ(shown_stage(editor).block_layout[cell(8, column)], 2) << column;
    EXPECT_EQ(editor.undo.size(), 1u);
    editor_mouse_press(editor, controls, SDL_BUTTON_RIGHT, cell_middle_x(cell(8, 3)), y);
    editor_mouse_release(editor, controls);
    EXPECT_EQ(shown_stage(editor).block_layout[cell(8, 3)], 0);
    // A swatch of the side area chooses the brush: the third item, speed-up.
    editor_mouse_press(editor, controls, SDL_BUTTON_LEFT, EDITOR_SIDE_X + 45,
                       EDITOR_PALETTE_Y + EDITOR_PALETTE_ROW + 3);
    EXPECT_EQ(editor.tool, TOOL_ITEM);
    EXPECT_EQ(ITEM_CHARS[editor.item], 'U');
    EXPECT_EQ(controls.drag, 0);
}

using EditorPicture = WithProbePictures<GameTest>;

// The editor drawn with stand-ins for the play sheet and the backdrops, whose
// every pixel names where it came from.
TEST_F(EditorPicture, TheGridInTheGamesPicturesOverTheStagesPicture) {
    EditorPictures pictures;
    pictures.sheet = sprite_sheet;
    for (SDL_Surface *&b : pictures.backdrops)
        b = backdrop;
    Editor editor = built_in_editor();
    show_stage(editor, 1); // stage 2: its picture the second of its file
    editor.cursor = cell(16, 9);
    editor.tool = TOOL_BLOCK;
    draw_editor(editor, EditorControls{}, pictures, screen, 0);
    // Stage 2, row 5 column 1: a one-hit block; row 4 column 1 a two-hit
    // block hiding the extra life, shown as a strip of its capsule.
    EXPECT_EQ(probe_at(40, 63), sheet_at(BLOCK_PICTURES[0].x, BLOCK_PICTURES[0].y));
    EXPECT_EQ(probe_at(40, 56), sheet_at(BLOCK_PICTURES[1].x, BLOCK_PICTURES[1].y));
    EXPECT_EQ(probe_at(44, 58),
              sheet_at(ITEM_SPRITE_EXTRA_LIFE.x + 4, ITEM_SPRITE_EXTRA_LIFE.y + 2));
    // Row 0 column 2 is empty with a laser hidden: its whole capsule, marked
    // as never set free in its corner.
    EXPECT_EQ(probe_at(62, 30), sheet_at(ITEM_SPRITE_LASER.x + 2, ITEM_SPRITE_LASER.y + 2));
    EXPECT_EQ(screen_rgb(60, 28), 0xff5448u);
    // The stage's picture behind, from y 241 of its backdrop file.
    EXPECT_EQ(probe_at(5, 200), backdrop_at(5, 241 + 200));
    // The cursor's frame, white, around the bottom-right cell.
    EXPECT_EQ(screen_rgb(200, 147), 0xffffffu);
    // The palette's first swatch, the one-hit block, framed as the brush.
    EXPECT_EQ(probe_at(EDITOR_SIDE_X + 5, EDITOR_PALETTE_Y + 3),
              sheet_at(BLOCK_PICTURES[0].x + 5, BLOCK_PICTURES[0].y + 3));
    EXPECT_EQ(screen_rgb(EDITOR_SIDE_X + 5, EDITOR_PALETTE_Y - 1), 0xfac028u);
    // The item tool shows the capsule whole over its block.
    editor.tool = TOOL_ITEM;
    draw_editor(editor, EditorControls{}, pictures, screen, 0);
    EXPECT_EQ(probe_at(40, 56), sheet_at(ITEM_SPRITE_EXTRA_LIFE.x, ITEM_SPRITE_EXTRA_LIFE.y));
    pictures = EditorPictures{}; // the fixture lets go of the stand-ins
}

using EditorTestPlay = GameTest;

TEST_F(EditorTestPlay, BeginsAGameAtTheStageShownWithTheSetAsEdited) {
    Editor editor = built_in_editor();
    show_stage(editor, 4);
    brush(editor, TOOL_BLOCK, 3);
    paint_cell(editor, cell(0, 0), false);
    TestPlay test;
    begin_test_play(test, editor.set, editor.stage);
    EXPECT_EQ(loop.game_state, STATE_STAGE_INTRO);
    EXPECT_EQ(loop.lives, 2);
    load_stage(); // what the intro's first frame does
    EXPECT_EQ(loop.stage_index, 5);
    EXPECT_EQ(cell_block[cell(0, 0)], 3);
    EXPECT_EQ(warp_hole_x[0], 191);
    EXPECT_FALSE(test_play_over(test));
    end_test_play(test);
    EXPECT_EQ(loop.game_state, STATE_TITLE);
    EXPECT_EQ(stage_layouts[4].block_layout[cell(0, 0)], 0); // the stages as before
    EXPECT_FALSE(test.on);
}
