// The instruction pages: still pages, page changes both ways, and the way
// back to the title.
#include "shell/buttons.h"
#include "shell/howto.h"
#include "shell/loop_state.h"
#include "support/game_fixture.h"
#include "support/probe_pictures.h"
#include "support/replay_run.h"

#include <gtest/gtest.h>
#include <set>

namespace {

constexpr int32_t HOWTO_FIRST = 430; // first frame of the pages after DOWN at 340, START at 341

// The panels on the sheet: x, y, height (all 314 px wide).
struct Panel {
    int32_t x, y, h;
};
const Panel PANELS[8] = {{322, 60, 83},  {2, 348, 83},   {322, 0, 59},   {322, 144, 59},
                         {322, 276, 59}, {322, 336, 71}, {322, 204, 71}, {2, 288, 59}};

// Frames of a page change by the height of the panel leaving (forward) or
// coming in (back).
int32_t forward_frames(int32_t h) {
    return h == 83 ? 52 : h == 59 ? 47 : 49;
}
int32_t back_frames(int32_t h) {
    return h == 83 ? 32 : h == 59 ? 23 : 27;
}

std::string open_pages() {
    return press(340, BUTTON_DOWN) + press(341, BUTTON_START);
}

std::string end_at(int32_t frame) {
    return std::to_string(frame) + " end\n";
}

// The last frame of the page change that a press at frame x started: the
// first frame from x on that chooses 0 as the next frame counter.
int32_t change_end(const ReplayRun &run, int32_t x) {
    for (int32_t f = x; f < x + 200; ++f)
        if (run.timer(f) == 0)
            return f;
    return -1;
}

ProbePoint panel_point(int32_t panel, int32_t column, int32_t row) {
    return sheet_at(PANELS[panel].x + column, PANELS[panel].y + row);
}

ProbePoint tile_point(int32_t x, int32_t y) {
    return sheet_at(546 + x % 90, 408 + y % 60);
}

} // namespace

TEST(Howto, EveryPageBothWaysWithItsDurations) {
    // Eight pages forward (back to page 0), then eight back.
    std::vector<int32_t> presses;
    std::string script = open_pages();
    for (int32_t i = 0; i < 16; ++i) {
        presses.push_back(HOWTO_FIRST + 5 + 60 * i);
        script += press(presses.back(), i < 8 ? BUTTON_UP : BUTTON_DOWN);
    }
    const ReplayRun run = run_replay(script + end_at(presses.back() + 60));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.state(HOWTO_FIRST - 1), STATE_HOWTO);
    std::vector<std::string> still(8);
    int32_t page = 0;
    for (int32_t i = 0; i < 16; ++i) {
        const int32_t x = presses[i];
        const bool forward = i < 8;
        const std::string before = run.screen(x - 1);
        if (still[page].empty()) {
            still[page] = before;
        } else {
            EXPECT_EQ(before, still[page]) << "page " << page;
        }
        const int32_t end = change_end(run, x);
        const int32_t frames =
            forward ? forward_frames(PANELS[page].h) : back_frames(PANELS[(page + 7) % 8].h);
        EXPECT_EQ(end - x + 1, frames) << "page " << page << (forward ? " up" : " down");
        EXPECT_NE(run.screen(x), before);                // the change shows from its first frame
        EXPECT_EQ(run.screen(end), run.screen(end + 1)); // the last frame shows the new page
        for (int32_t f = x; f <= end + 1; ++f)
            EXPECT_EQ(run.state(f), STATE_HOWTO);
        page = (page + (forward ? 1 : 7)) % 8;
        EXPECT_EQ(run.screen(end), run.screen(x + 59));
    }
    EXPECT_EQ(std::set<std::string>(still.begin(), still.end()).size(), 8u);
    // The pages play nothing and leave the title music alone.
    EXPECT_EQ(run.events().back(), "341 sound Quorvex/Se_s.ogg 0");
}

TEST(Howto, FrameCountersOfEachChange) {
    struct Case {
        int32_t button;
        std::vector<std::pair<int32_t, int32_t>> timers; // frames after the press, next counter
    };
    const std::vector<Case> cases = {
        // From page 0 (panel 0, 83 px): split 0-25, scroll 49-65, settle 91-98, finish 99.
        {BUTTON_UP,
         {{0, 1}, {24, 25}, {25, 49}, {26, 50}, {41, 65}, {42, 91}, {43, 92}, {50, 99}, {51, 0}}},
        // From page 0 back (panel 7, 59 px): scroll 0-11, settle 30, reveal 31-39, finish 100.
        {BUTTON_DOWN, {{0, 1}, {11, 30}, {12, 31}, {13, 32}, {21, 100}, {22, 0}}},
    };
    for (const Case &c : cases) {
        const int32_t x = HOWTO_FIRST + 5;
        const ReplayRun run = run_replay(open_pages() + press(x, c.button) + end_at(x + 60));
        for (const auto &ft : c.timers)
            EXPECT_EQ(run.timer(x + ft.first), ft.second) << ft.first;
    }
}

TEST(Howto, PressesDuringAChangeAreIgnored) {
    const int32_t x = HOWTO_FIRST + 5;
    const ReplayRun plain = run_replay(open_pages() + press(x, BUTTON_UP) + end_at(x + 60));
    std::string busy = open_pages() + press(x, BUTTON_UP);
    for (int32_t k = 1; k <= 51; k += 2)
        busy += press(x + k, k % 4 == 1 ? BUTTON_DOWN : BUTTON_UP);
    const ReplayRun pressed = run_replay(busy + end_at(x + 60));
    EXPECT_EQ(pressed.lines, plain.lines);
    // The frame after the last one of a change takes a press again.
    const ReplayRun next =
        run_replay(open_pages() + press(x, BUTTON_UP) + press(x + 52, BUTTON_UP) + end_at(x + 60));
    EXPECT_EQ(next.timer(x + 52), 1);
}

TEST(Howto, LaterOfUpAndDownInOneFrameWins) {
    struct Case {
        std::vector<int32_t> presses; // in queue order
        int32_t frames;               // length of the change from page 0
    };
    const std::vector<Case> cases = {
        {{BUTTON_UP, BUTTON_DOWN}, 23}, // back to page 7 (59 px)
        {{BUTTON_DOWN, BUTTON_UP}, 52}, // on to page 1 past panel 0 (83 px)
        {{BUTTON_UP, BUTTON_DOWN, BUTTON_UP}, 52},
        {{BUTTON_DOWN, BUTTON_DOWN}, 23},
    };
    const int32_t x = HOWTO_FIRST + 5;
    const ReplayRun to_page_7 = run_replay(open_pages() + press(x, BUTTON_DOWN) + end_at(x + 60));
    const ReplayRun to_page_1 = run_replay(open_pages() + press(x, BUTTON_UP) + end_at(x + 60));
    for (const Case &c : cases) {
        std::string script = open_pages();
        for (int32_t button : c.presses)
            script += press(x, button);
        const ReplayRun run = run_replay(script + end_at(x + 60));
        EXPECT_EQ(change_end(run, x) - x + 1, c.frames);
        EXPECT_EQ(run.screen(x + 60), (c.frames == 23 ? to_page_7 : to_page_1).screen(x + 60));
    }
}

TEST(Howto, BReturnsToTheTitleAtAnyMomentAndTheNextVisitStartsAtPage0) {
    const int32_t x = HOWTO_FIRST + 5;
    // The title with the cursor on the instruction entry, blink restarted.
    const ReplayRun title = run_replay(press(340, BUTTON_DOWN) + end_at(340));
    for (int32_t button : {BUTTON_UP, BUTTON_DOWN}) {
        for (int32_t k : {0, 1, 10, 30, 45}) {
            const int32_t back = x + k;
            const int32_t again = back + 10;
            const std::string script = open_pages() + press(x, BUTTON_UP) + press(x + 60, button) +
                                       press(back + 60, BUTTON_B) +
                                       press(again + 60, BUTTON_START) + end_at(again + 60 + 90);
            const ReplayRun run = run_replay(script);
            ASSERT_EQ(run.status, 0) << run.err;
            EXPECT_EQ(run.state(back + 60), STATE_TITLE) << k;
            EXPECT_EQ(run.timer(back + 60), 1) << k;
            EXPECT_EQ(run.screen(back + 60), title.screen(340)) << k;
            // START on the instruction entry opens the pages again, at page 0.
            EXPECT_EQ(run.state(again + 60 + 88), STATE_HOWTO);
            EXPECT_EQ(run.screen(again + 60 + 89), run.screen(HOWTO_FIRST)) << k;
        }
    }
}

// The pages drawn from a coded stand-in sheet: which sheet pixel lies where.
class HowtoDrawing : public WithProbePictures<GameTest> {
  protected:
    void SetUp() override {
        WithProbePictures::SetUp();
        loop.game_state = STATE_HOWTO;
    }
    void step() {
        clear_screen();
        howto_step();
    }
    // Steps until the step that sees frame counter t has run.
    void step_through(int32_t t) {
        for (int32_t guard = 0; guard < 200 && loop.state_timer != t; ++guard)
            step();
        ASSERT_EQ(loop.state_timer, t);
        step();
    }
};

TEST_F(HowtoDrawing, StillPages) {
    const std::vector<std::vector<std::pair<int32_t, int32_t>>> pages = {
        {{0, 30}, {1, 116}, {2, 202}},          {{1, 30}, {2, 116}, {3, 178}},
        {{2, 30}, {3, 92}, {4, 154}, {5, 216}}, {{3, 30}, {4, 92}, {5, 154}, {6, 228}},
        {{4, 30}, {5, 92}, {6, 166}},           {{5, 30}, {6, 104}, {7, 178}},
        {{6, 30}, {7, 104}, {0, 166}},          {{7, 30}, {0, 92}, {1, 178}},
    };
    for (int32_t page = 0; page < 8; ++page) {
        loop.state_var_a = page;
        step();
        EXPECT_EQ(loop.state_timer, 0);
        EXPECT_EQ(probe_at(0, 0), sheet_at(0, 264)); // header
        EXPECT_EQ(probe_at(319, 22), sheet_at(319, 286));
        EXPECT_EQ(probe_at(150, 29), tile_point(150, 29));
        for (const auto &py : pages[page]) {
            const int32_t panel = py.first, y = py.second;
            EXPECT_EQ(probe_at(2 + 150, y), panel_point(panel, 150, 0)) << page;
            EXPECT_EQ(probe_at(1, y), tile_point(1, y)) << page;
            EXPECT_EQ(probe_at(2, y), panel_point(panel, 0, 0)) << page;
            if (y < 220) { // the right footer caption covers the lowest panel's corner
                EXPECT_EQ(probe_at(315, y), panel_point(panel, 313, 0)) << page;
            }
            EXPECT_EQ(probe_at(150, y - 1), tile_point(150, y - 1)) << page;
            const int32_t bottom = y + PANELS[panel].h - 1;
            if (bottom < 220) {
                EXPECT_EQ(probe_at(150, bottom), panel_point(panel, 148, PANELS[panel].h - 1));
            }
        }
        EXPECT_EQ(probe_at(11, 220), sheet_at(208, 98));
        EXPECT_EQ(probe_at(204 + 112, 220 + 18), sheet_at(320, 136));
    }
}

TEST_F(HowtoDrawing, ForwardSplitScrollSettleAndFinish) {
    loop.state_var_c = 1; // from page 0: panel 0 is 83 px, top half 42 rows
    step_through(0);
    EXPECT_EQ(probe_at(2, 29), panel_point(0, 0, 0)); // one px higher
    EXPECT_EQ(probe_at(100, 70), panel_point(0, 98, 41));
    EXPECT_EQ(probe_at(100, 71), tile_point(100, 71)); // the 3 px gap
    EXPECT_EQ(probe_at(100, 73), tile_point(100, 73));
    EXPECT_EQ(probe_at(100, 74), panel_point(0, 98, 42)); // two px lower
    EXPECT_EQ(probe_at(100, 116), panel_point(1, 98, 0)); // the column stays
    EXPECT_EQ(probe_at(11, 220), panel_point(2, 9, 18));  // no footer captions

    step_through(9);
    EXPECT_EQ(loop.slide_offset, 2);
    EXPECT_EQ(probe_at(0, 29), panel_point(0, 0, 0)); // two px further left
    EXPECT_EQ(probe_at(2, 29), panel_point(0, 2, 0));
    EXPECT_EQ(probe_at(4, 74), panel_point(0, 0, 42));
    step_through(10);
    EXPECT_EQ(loop.slide_offset, 3);

    step_through(22);
    EXPECT_EQ(loop.slide_offset, 316);
    EXPECT_EQ(probe_at(318, 80), panel_point(0, 0, 48));
    EXPECT_EQ(probe_at(319, 80), panel_point(0, 1, 48));
    EXPECT_EQ(probe_at(317, 80), tile_point(317, 80));
    EXPECT_EQ(probe_at(0, 29), tile_point(0, 29));

    for (int32_t t : {23, 24, 25}) {
        step_through(t);
        for (int32_t x : {0, 160, 319})
            for (int32_t y : {29, 60, 90})
                EXPECT_EQ(probe_at(x, y), tile_point(x, y)) << t;
    }
    EXPECT_EQ(loop.slide_offset, 711);
    EXPECT_EQ(loop.state_timer, 49);

    step_through(49);
    EXPECT_EQ(loop.state_var_b, -5);
    EXPECT_EQ(probe_at(100, 111), panel_point(1, 98, 0));
    step_through(65);
    EXPECT_EQ(loop.state_var_b, -85);
    EXPECT_EQ(loop.state_timer, 91);
    step_through(91);
    EXPECT_EQ(loop.state_var_b, -86);
    EXPECT_EQ(probe_at(100, 30), panel_point(1, 98, 0));
    EXPECT_EQ(probe_at(100, 116), panel_point(2, 98, 0));
    step_through(99);
    EXPECT_EQ(loop.state_timer, 0);
    EXPECT_EQ(loop.state_var_a, 1);
    EXPECT_EQ(loop.state_var_b, 0);
    EXPECT_EQ(loop.state_var_c, 0);
    EXPECT_EQ(loop.slide_offset, 0);
    EXPECT_EQ(probe_at(11, 220), sheet_at(208, 98));
}

TEST_F(HowtoDrawing, BackScrollSettleAndRevealFromTheMiddleRow) {
    struct Case {
        int32_t page, last_scroll, scrolled, last_reveal;
    };
    const std::vector<Case> cases = {
        {0, 11, 60, 39}, // panel 7 comes in: 59 px, middle row 29
        {1, 16, 85, 43}, // panel 0: 83 px, middle row 41
        {6, 13, 70, 41}, // panel 5: 71 px, middle row 35
    };
    for (const Case &c : cases) {
        reset_all_game_state();
        loop.game_state = STATE_HOWTO;
        loop.state_var_a = c.page;
        loop.state_var_c = -1;
        const int32_t q = (c.page + 7) % 8, h = PANELS[q].h, mid = h / 2;
        step_through(0);
        EXPECT_EQ(probe_at(100, 35), panel_point(c.page, 98, 0));
        step_through(c.last_scroll);
        EXPECT_EQ(loop.state_var_b, c.scrolled);
        EXPECT_EQ(loop.state_timer, 30);
        step_through(30);
        EXPECT_EQ(loop.state_var_b, h + 3);
        EXPECT_EQ(probe_at(100, 30 + h + 3), panel_point(c.page, 98, 0));
        EXPECT_EQ(probe_at(100, 30 + mid), tile_point(100, 30 + mid));
        step_through(31); // only the middle row
        EXPECT_EQ(probe_at(100, 30 + mid), panel_point(q, 98, mid));
        EXPECT_EQ(probe_at(100, 29 + mid), tile_point(100, 29 + mid));
        EXPECT_EQ(probe_at(100, 31 + mid), tile_point(100, 31 + mid));
        EXPECT_EQ(loop.slide_offset, 3);
        step_through(c.last_reveal); // rows 5 to h - 6
        EXPECT_EQ(loop.state_timer, 100);
        EXPECT_EQ(probe_at(100, 35), panel_point(q, 98, 5));
        EXPECT_EQ(probe_at(100, 34), tile_point(100, 34));
        EXPECT_EQ(probe_at(100, 30 + 2 * mid - 5), panel_point(q, 98, 2 * mid - 5));
        EXPECT_EQ(probe_at(100, 31 + 2 * mid - 5), tile_point(100, 31 + 2 * mid - 5));
        step_through(100);
        EXPECT_EQ(loop.state_timer, 0);
        EXPECT_EQ(loop.state_var_a, q);
        EXPECT_EQ(probe_at(100, 30), panel_point(q, 98, 0));
        EXPECT_EQ(probe_at(11, 220), sheet_at(208, 98));
    }
}
