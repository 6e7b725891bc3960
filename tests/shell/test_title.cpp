// The title screen: blink, cursor, the confirm timeline and its hand-over.
#include "present/sound.h"
#include "shell/buttons.h"
#include "shell/loop_state.h"
#include "shell/title.h"
#include "support/game_fixture.h"
#include "support/probe_pictures.h"
#include "support/replay_run.h"

#include <gtest/gtest.h>

namespace {

// Checks the title screen in two ways. Replayed scripts start from boot, and their logs give the
// state, counter, screen and events of a frame. The drawing tests set the fields of loop by hand,
// run title_step and read off which sheet pixel landed where. Both follow the confirm counter in
// state_var_a: with the confirm at F, the step of frame F + k begins with k + 1, so counter 41
// belongs to F + 40, the last frame with the menu.
constexpr int32_t TITLE_FIRST = 330; // first title frame after the boot sequence

std::string end_at(int32_t frame) {
    return std::to_string(frame) + " end\n";
}

// The log lines of frames from..to that are neither screen nor state lines.
std::vector<std::string> events_between(const ReplayRun &run, int32_t from, int32_t to) {
    std::vector<std::string> out;
    for (const std::string &line : run.events()) {
        // An event line starts with its frame number and stoi stops at the space after it, so "380
        // music-fade 300" gives 380.
        const int32_t f = std::stoi(line);
        if (f >= from && f <= to)
            out.push_back(line);
    }
    return out;
}

// Presses the buttons one frame apart from frame 340 on, then confirms with
// START at the frame returned.
int32_t move_then_confirm(const std::vector<int32_t> &moves, std::string *script) {
    int32_t f = 340;
    for (int32_t button : moves)
        *script += press(f++, button);
    *script += press(f, BUTTON_START);
    return f;
}

} // namespace

TEST(Title, BlinkShowsTheLabelFor28FramesOf56) {
    const int32_t f = TITLE_FIRST;
    const ReplayRun run = run_replay(end_at(f + 120));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.state(f), STATE_TITLE);
    // The log holds the counter that a step leaves behind, not the one it drew with: frame f draws
    // with 0 and logs 1, frame f + 55 draws with 55 and logs 0.
    for (int32_t k = 0; k < 112; ++k)
        EXPECT_EQ(run.timer(f + k), (k + 1) % 56) << k;
    const std::string shown = run.screen(f), hidden = run.screen(f + 28);
    EXPECT_NE(shown, hidden);
    for (int32_t k : {0, 27, 56, 83, 112})
        EXPECT_EQ(run.screen(f + k), shown) << k;
    for (int32_t k : {28, 55, 84, 111})
        EXPECT_EQ(run.screen(f + k), hidden) << k;
}

TEST(Title, CursorMovesWrapAndRestartTheBlink) {
    struct Case {
        std::vector<int32_t> moves;
        int32_t entry;
    };
    const std::vector<Case> cases = {
        {{}, ENTRY_START},
        {{BUTTON_DOWN}, ENTRY_HOWTO},
        {{BUTTON_DOWN, BUTTON_DOWN}, ENTRY_EXIT},
        {{BUTTON_DOWN, BUTTON_DOWN, BUTTON_DOWN}, ENTRY_START},
        {{BUTTON_UP}, ENTRY_EXIT},
        {{BUTTON_UP, BUTTON_UP}, ENTRY_HOWTO},
        {{BUTTON_UP, BUTTON_UP, BUTTON_UP}, ENTRY_START},
        {{BUTTON_DOWN, BUTTON_UP}, ENTRY_START},
        {{BUTTON_UP, BUTTON_DOWN, BUTTON_DOWN}, ENTRY_HOWTO},
    };
    std::string screens[3];
    for (const Case &c : cases) {
        std::string script;
        const int32_t f = move_then_confirm(c.moves, &script);
        // One frame past the hand-over at f + 88, so that for the leave entry the log ends because
        // of the exit and not because the script is over.
        const ReplayRun run = run_replay(script + end_at(f + 89));
        ASSERT_EQ(run.status, 0) << run.err;
        // Each move restarts the blink: 0 in the step of its frame, 1 next.
        for (size_t i = 0; i < c.moves.size(); ++i)
            EXPECT_EQ(run.timer(340 + static_cast<int32_t>(i)), 1);
        // The screen just before the confirm shows where the cursor is.
        const std::string before = run.screen(f - 1);
        // Without moves this is frame 339, drawn with blink 9; after a move it is the frame of the
        // last move, drawn with blink 0. Both are below 28, so the highlighted label shows and the
        // pictures can be compared.
        if (screens[c.entry].empty()) {
            screens[c.entry] = before;
        } else if (!c.moves.empty()) {
            EXPECT_EQ(before, screens[c.entry]);
        }
        switch (c.entry) {
        case ENTRY_START:
            EXPECT_EQ(run.state(f + 88), STATE_STAGE_INTRO);
            break;
        case ENTRY_HOWTO:
            EXPECT_EQ(run.state(f + 88), STATE_HOWTO);
            break;
        default:
            EXPECT_EQ(run.lines.back(), std::to_string(f + 88) + " exit");
        }
    }
    EXPECT_NE(screens[0], screens[1]);
    EXPECT_NE(screens[1], screens[2]);
    EXPECT_NE(screens[0], screens[2]);
}

TEST(Title, ConfirmTimelineOfEachEntry) {
    struct Case {
        std::vector<int32_t> moves;
        int32_t next_state;                            // -1: the program leaves
        std::vector<std::string> sounds_after_confirm; // frame offsets from F, then the line
    };
    const std::vector<Case> cases = {
        {{}, STATE_STAGE_INTRO, {"40 music-fade 300", "71 sound Quorvex/Se_Cl.ogg 0"}},
        {{BUTTON_DOWN}, STATE_HOWTO, {}},
        {{BUTTON_UP}, -1, {"88 music-halt", "88 exit"}},
    };
    for (const Case &c : cases) {
        std::string script;
        const int32_t f = move_then_confirm(c.moves, &script);
        const ReplayRun run = run_replay(script + end_at(f + 100));
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.frame(f)[0], "sound Quorvex/Se_s.ogg 0");
        EXPECT_EQ(run.timer(f), 7); // the blink restarts, fast
        std::vector<std::string> expected;
        // The table counts frames from the confirm, the log from the start of the run. With F at
        // 340, "40 music-fade 300" becomes "380 music-fade 300"; substr keeps the space.
        for (const std::string &s : c.sounds_after_confirm) {
            const size_t space = s.find(' ');
            expected.push_back(std::to_string(f + std::stoi(s)) + s.substr(space));
        }
        EXPECT_EQ(events_between(run, f + 1, f + 100), expected);

        // F to F+40: fast blink with the cursor and other labels still shown.
        // The confirmed label restarts its blink: shown at F, hidden at F+4
        // (blink 28), shown again at F+9 (blink 6 after the wrap).
        EXPECT_EQ(run.screen(f), run.screen(f - 1));
        EXPECT_NE(run.screen(f + 4), run.screen(f));
        EXPECT_EQ(run.screen(f + 9), run.screen(f));
        // Fetched ahead of the loop because each frame up to F + 40 must differ from it, even
        // while the blinking label is hidden: the cursor and the other labels are still there.
        const std::string no_menu = run.screen(f + 41);
        for (int32_t k = 0; k <= 40; ++k)
            EXPECT_NE(run.screen(f + k), no_menu) << k;
        // F+41 to F+49 without the menu, then the picture goes, then the banner.
        for (int32_t k = 41; k <= 49; ++k)
            EXPECT_EQ(run.screen(f + k), no_menu) << k;
        const std::string no_picture = run.screen(f + 50);
        EXPECT_NE(no_picture, no_menu);
        for (int32_t k = 50; k <= 62; ++k)
            EXPECT_EQ(run.screen(f + k), no_picture) << k;
        const std::string backdrop_only = run.screen(f + 63);
        EXPECT_NE(backdrop_only, no_picture);
        EXPECT_EQ(run.screen(f + 87), backdrop_only);
        for (int32_t k = 0; k <= 87; ++k)
            EXPECT_EQ(run.state(f + k), STATE_TITLE) << k;
        // The frame of the exit logs no screen and the frame after it no state; the run answers
        // with an empty string and -9 for these.
        if (c.next_state < 0) {
            EXPECT_EQ(run.screen(f + 88), "");
            EXPECT_EQ(run.state(f + 89), -9);
            continue;
        }
        EXPECT_EQ(run.screen(f + 88), backdrop_only);
        EXPECT_EQ(run.state(f + 88), c.next_state);
        EXPECT_EQ(run.timer(f + 88), 0);
        EXPECT_EQ(run.state(f + 89), c.next_state);
    }
}

TEST(Title, PressesAfterTheConfirmChangeNothing) {
    const int32_t f = 340;
    const std::string plain = press(f, BUTTON_START) + end_at(f + 100);
    std::string busy = press(f, BUTTON_START) + press(f, BUTTON_START) + press(f, BUTTON_UP);
    // k runs 1, 5 and so on to 77, and each pass fills four frames, so every frame from f + 1 to f
    // + 80 gets one press.
    for (int32_t k = 1; k <= 80; k += 4)
        busy += press(f + k, BUTTON_START) + press(f + k + 1, BUTTON_B) +
                press(f + k + 2, BUTTON_UP) + press(f + k + 3, BUTTON_DOWN);
    const ReplayRun quiet = run_replay(plain);
    const ReplayRun pressed = run_replay(busy + end_at(f + 100));
    EXPECT_EQ(quiet.lines, pressed.lines);
    EXPECT_EQ(pressed.events().size(), quiet.events().size());
    // The volume buttons still work.
    const ReplayRun louder =
        run_replay(press(f, BUTTON_START) + press(f + 20, BUTTON_VOL_UP) + end_at(f + 100));
    EXPECT_TRUE(louder.has(std::to_string(f + 20) + " volume 8"));
    EXPECT_EQ(louder.state(f + 88), STATE_STAGE_INTRO);
}

TEST(Title, FirstOfTwoPressesInOneFrameDecides) {
    struct Case {
        std::vector<int32_t> presses; // in queue order, all at frame 340
        std::string last_line;        // what frame 340 + 88 ends with
    };
    // A move queued ahead of the confirm counts, one behind it does not. UP then START wraps from
    // the start entry to the leave entry and confirms that, so the run exits at 340 + 88 = 428. A
    // state line ends with the state and its counter.
    const std::vector<Case> cases = {
        {{BUTTON_START, BUTTON_UP}, "428 state 2 0"},            // confirmed on the start entry
        {{BUTTON_UP, BUTTON_START}, "428 exit"},                 // moved to the leave entry first
        {{BUTTON_DOWN, BUTTON_B}, "428 state 10 0"},             // moved to the instructions first
        {{BUTTON_B, BUTTON_DOWN, BUTTON_DOWN}, "428 state 2 0"}, // confirmed before the moves
    };
    for (const Case &c : cases) {
        std::string script;
        for (int32_t button : c.presses)
            script += press(340, button);
        const ReplayRun run = run_replay(script + end_at(428));
        ASSERT_FALSE(run.lines.empty());
        EXPECT_EQ(run.lines.back(), c.last_line);
        // Moves must not play the confirm sound, and a run must not confirm twice.
        int32_t blips = 0;
        for (const std::string &line : run.events())
            blips += line.find("Se_s.ogg") != std::string::npos;
        EXPECT_EQ(blips, 1);
    }
}

// Title drawing on a coded stand-in sheet: what lies where.
class TitleDrawing : public WithProbePictures<GameTest> {
  protected:
    void SetUp() override {
        WithProbePictures::SetUp();
        loop.game_state = STATE_TITLE;
    }
    // Runs one title step directly, without boot or button presses. Clearing first keeps a picture
    // that this step leaves out from being read off the step before.
    void step() {
        clear_screen();
        title_step();
    }
};

TEST_F(TitleDrawing, PicturesLabelsAndCursorSitInTheirPlaces) {
    // The cursor sits one px above the label beside it: 137 for 138, 164 for 165, 191 for 192.
    const int32_t cursor_y[3] = {137, 164, 191};
    for (int32_t entry = 0; entry < 3; ++entry) {
        loop.menu_cursor = entry;
        loop.state_timer = 0;
        step();
        // A probe inside a picture fixes its place: with the corner at 113, 6, the point 200 px
        // right and 1 px down shows sheet pixel 200, 30, so the corner itself is sheet pixel 0,
        // 29.
        EXPECT_EQ(probe_at(113 + 200, 6 + 1), sheet_at(200, 30));    // title picture
        EXPECT_EQ(probe_at(5, 4), sheet_at(5, 0));                   // banner
        EXPECT_EQ(probe_at(105, 138), sheet_at(208, 33));            // start label
        EXPECT_EQ(probe_at(105 + 103, 165 + 19), sheet_at(311, 70)); // instructions
        EXPECT_EQ(probe_at(105 + 94, 192 + 16), sheet_at(302, 87));  // leave label
        EXPECT_EQ(probe_at(88, cursor_y[entry]), sheet_at(276, 0));
        EXPECT_EQ(probe_at(88 + 12, cursor_y[entry] + 18), sheet_at(288, 18));
        for (int32_t other = 0; other < 3; ++other)
            if (other != entry) {
                EXPECT_FALSE(probe_at(88, cursor_y[other]) == sheet_at(276, 0));
            }
    }
}

TEST_F(TitleDrawing, HighlightedLabelHidesAbove27) {
    loop.menu_cursor = ENTRY_HOWTO;
    // 27 and 28 lie on either side of the change, 55 ends the slow blink, and 61 is a value beyond
    // it, where the label is hidden as well.
    for (int32_t t : {27, 28, 55, 61}) {
        loop.state_timer = t;
        step();
        const bool shown = probe_at(105, 165) == sheet_at(208, 51);
        EXPECT_EQ(shown, t <= 27) << t;
        EXPECT_EQ(probe_at(105, 138), sheet_at(208, 33)) << t;
    }
}

TEST_F(TitleDrawing, WhatEachConfirmCounterValueShows) {
    struct Case {
        int32_t a;      // confirm counter as the step begins
        int32_t cursor; // menu_cursor as the step begins
        bool picture, banner, menu;
        int32_t next_a, next_cursor;
    };
    // The rows stand on both sides of each change. Counter 41 still draws the menu and then adds
    // 10 to the cursor, so from 42 on the menu is gone while 11 still tells that entry 1 was
    // confirmed.
    const std::vector<Case> cases = {
        {1, 1, true, true, true, 2, 1},        {40, 1, true, true, true, 41, 1},
        {41, 1, true, true, true, 42, 11},     {42, 11, true, true, false, 43, 11},
        {50, 11, true, true, false, 51, 11},   {51, 11, false, true, false, 52, 11},
        {63, 11, false, true, false, 64, 11},  {64, 11, false, false, false, 65, 11},
        {88, 11, false, false, false, 89, 11}, {89, 11, false, false, false, 0, 0},
    };
    for (const Case &c : cases) {
        loop.state_var_a = c.a;
        loop.menu_cursor = c.cursor;
        loop.state_timer = 0;
        loop.game_state = STATE_TITLE;
        step();
        EXPECT_EQ(probe_at(313, 7) == sheet_at(200, 30), c.picture) << c.a;
        EXPECT_EQ(probe_at(5, 4) == sheet_at(5, 0), c.banner) << c.a;
        // The menu is judged by the cursor beside the instruction entry, so a row with the menu
        // shown has to use cursor 1.
        EXPECT_EQ(probe_at(88, 164) == sheet_at(276, 0), c.menu) << c.a;
        EXPECT_EQ(loop.state_var_a, c.next_a) << c.a;
        EXPECT_EQ(loop.menu_cursor, c.next_cursor) << c.a;
    }
    // This is the result of the last row, counter 89, which therefore has to stay at the end.
    EXPECT_EQ(loop.game_state, STATE_HOWTO);
    EXPECT_EQ(loop.state_timer, 0);
}

TEST_F(TitleDrawing, LeavingClearsTheWorkValues) {
    // Counter 89 with the start entry plus 10 is the step that hands over to the stage. The other
    // fields get left-over values because the instruction pages use them too: state_var_a is their
    // page, state_var_c the direction of a change. An 89 left behind would be no page from 0 to 7.
    loop.state_var_a = 89;
    loop.menu_cursor = ENTRY_START + 10;
    loop.state_var_b = 7;
    loop.state_var_c = -1;
    loop.slide_offset = 316;
    loop.state_timer = 40;
    loop.stage_index = 0;
    step();
    EXPECT_EQ(loop.game_state, STATE_STAGE_INTRO);
    EXPECT_EQ(loop.state_var_a, 0);
    EXPECT_EQ(loop.state_var_b, 0);
    EXPECT_EQ(loop.state_var_c, 0);
    EXPECT_EQ(loop.slide_offset, 0);
    EXPECT_EQ(loop.menu_cursor, 0);
    EXPECT_EQ(loop.state_timer, 0);
    EXPECT_EQ(loop.stage_index, 0);
}
