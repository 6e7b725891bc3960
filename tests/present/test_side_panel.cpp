// The side panel: its pieces in their order, the score digits and the stage
// number.
#include "play/play_state.h"
#include "present/side_panel.h"
#include "shell/loop_state.h"
#include "support/game_fixture.h"
#include "support/probe_pictures.h"

#include <gtest/gtest.h>

namespace {

using SidePanel = WithProbePictures<GameTest>;

// The digit the screen shows at a score position, or -1.
int32_t digit_at(int32_t x) {
    const int32_t sheet_x[10] = {314, 232, 241, 250, 259, 269, 278, 287, 296, 305};
    const ProbePoint p = probe_at(x, 49);
    for (int32_t d = 0; d < 10; ++d)
        if (p == sheet_at(sheet_x[d], 64))
            return d;
    return -1;
}

// The seven score positions read from the left.
std::string shown_score() {
    std::string s;
    for (int32_t x = 254; x <= 308; x += 9) {
        const int32_t d = digit_at(x);
        s += d < 0 ? '?' : static_cast<char>('0' + d);
    }
    return s;
}

} // namespace

TEST_F(SidePanel, ScoreDigits) {
    const struct {
        int32_t score;
        const char *shown;
    } cases[] = {
        {0, "0000000"},      {80, "0000800"},     {7, "0000070"},
        {123456, "1234560"}, {999998, "9999980"}, {999999, "9999999"},
    };
    for (const auto &c : cases) {
        score = c.score;
        draw_score();
        EXPECT_EQ(shown_score(), c.shown) << "score " << c.score;
        EXPECT_EQ(panel_score_text(c.score), c.shown) << "score " << c.score;
    }
}

TEST_F(SidePanel, DigitsAreEightByTen) {
    score = 0;
    draw_score();
    EXPECT_EQ(probe_at(308 + 7, 49 + 9), sheet_at(314 + 7, 64 + 9));
    EXPECT_NE(probe_at(308 + 8, 49), sheet_at(314 + 8, 64));
    EXPECT_NE(probe_at(308, 49 + 10), sheet_at(314, 64 + 10));
}

TEST_F(SidePanel, StageNumberPositions) {
    const struct {
        int32_t stage, sheet_x, width, x, y;
    } cases[] = {
        {1, 0, 26, 290, 149},   {2, 26, 39, 279, 150},  {3, 65, 39, 280, 150},
        {4, 104, 39, 280, 150}, {5, 143, 39, 280, 150}, {6, 181, 39, 280, 150},
        {7, 221, 37, 281, 150}, {8, 258, 38, 281, 150}, {9, 297, 38, 281, 150},
    };
    for (const auto &c : cases) {
        loop.stage_index = c.stage;
        draw_side_panel(true, true);
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        EXPECT_EQ(probe_at(c.x, c.y), sheet_at(c.sheet_x, 146));
        EXPECT_EQ(probe_at(c.x + c.width - 1, c.y + 42), sheet_at(c.sheet_x + c.width - 1, 188));
        EXPECT_NE(probe_at(c.x + c.width, c.y), sheet_at(c.sheet_x + c.width, 146));
    }
}

TEST_F(SidePanel, NoStageNumberUnlessAskedOrOutsideOneToNine) {
    for (int32_t stage : {1, 0, 10}) {
        loop.stage_index = stage;
        const bool asked = stage != 1;
        draw_side_panel(true, asked);
        // Box 3 shows through where stage 1's number would stand.
        EXPECT_EQ(probe_at(290, 160), sheet_at(183 + 45, 0)) << "stage " << stage;
    }
}

TEST_F(SidePanel, PiecesInTheirPlacesAndOrder) {
    const struct {
        int32_t x, y;
        ProbePoint shown;
    } with_band[] = {
        {300, 120, NOTHING},           // the red background between the boxes
        {245, 36, sheet_at(183, 0)},   // box 1
        {318, 36, sheet_at(256, 0)},   // box 1's right edge
        {318, 73, sheet_at(256, 0)},   // box 2
        {318, 160, sheet_at(256, 0)},  // box 3
        {246, 37, sheet_at(232, 28)},  // label 1
        {246, 74, sheet_at(232, 40)},  // label 2
        {246, 161, sheet_at(232, 52)}, // label 3
        {239, 50, sheet_at(122, 26)},  // divider segment at 48
        {239, 150, sheet_at(122, 30)}, // divider segment at 144
        {246, 97, sheet_at(135, 25)},  // the middle piece over box 2's left columns
        {1, 3, sheet_at(1, 123)},      // top band
        {240, 3, sheet_at(240, 123)},  // the band over the first divider segment
        {243, 7, sheet_at(173, 346)},  // top logo over the band
        {224, 190, sheet_at(137, 27)}, // decoration
        {239, 234, sheet_at(152, 71)}, // the decoration over the last divider segment
        {308, 49, sheet_at(314, 64)},  // the score's last digit
    };
    draw_side_panel(true, false);
    for (const auto &c : with_band)
        EXPECT_EQ(probe_at(c.x, c.y), c.shown) << c.x << "," << c.y;
    EXPECT_EQ(screen_rgb(300, 120), 0xff0000u);
    EXPECT_EQ(screen_rgb(319, 239), 0xff0000u);
    EXPECT_EQ(screen_rgb(244, 0), 0xff0000u);
    EXPECT_EQ(probe_at(243, 239), sheet_at(126, 71)); // the last divider segment
}

TEST_F(SidePanel, WithoutTheBandTheFirstDividerSegmentShowsWhole) {
    draw_side_panel(false, false);
    for (int32_t y = 0; y < 48; ++y)
        EXPECT_EQ(probe_at(239, y), sheet_at(122, 24 + y)) << y;
    EXPECT_EQ(probe_at(1, 3), NOTHING);
    EXPECT_EQ(screen_rgb(300, 10), 0xff0000u);
}
