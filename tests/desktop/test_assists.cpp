// The assists: the hit marks over the window's picture, at window scales 1,
// 2 and 3 and in a window larger than the picture, read back pixel by pixel;
// and the assists as recordings and the best scores name them.
#include "desktop/assists.h"
#include "stage/block_field.h"
#include "desktop/present.h"
#include "present/sprites.h"
#include "shell/loop_state.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr Uint32 BLOCK_RED = 0x00c03020; // the picture under every cell
constexpr Uint32 WHITE = 0x00ffffff, BLACK = 0;

Uint32 pixel(SDL_Surface *s, int32_t x, int32_t y) {
    return static_cast<Uint32 *>(s->pixels)[y * s->pitch / 4 + x];
}

// The runs of white along row y of the window from x0 to x1: their widths.
std::vector<int32_t> white_runs(SDL_Surface *s, int32_t y, int32_t x0, int32_t x1) {
    std::vector<int32_t> runs;
    for (int32_t x = x0; x <= x1; ++x) {
        if (pixel(s, x, y) != WHITE)
            continue;
        int32_t end = x;
        while (end + 1 <= x1 && pixel(s, end + 1, y) == WHITE)
            ++end;
        runs.push_back(end - x + 1);
        x = end;
    }
    return runs;
}

} // namespace

TEST(HitMarks, DotsForTheHitsLeftAndABarOnSteelAtEveryScale) {
    SDL_Surface *screen = SDL_CreateRGBSurface(SDL_SWSURFACE, SCREEN_WIDTH, SCREEN_HEIGHT, 32,
                                               0xff0000, 0xff00, 0xff, 0);
    SDL_FillRect(screen, nullptr, BLOCK_RED);
    PlayView game;
    game.game_state = STATE_PLAY;
    // Row 0: one, two and three hits, steel, then an empty cell.
    for (int32_t i = 0; i < 4; ++i)
        game.blocks[i] = i + 1;
    struct Window {
        int32_t w, h, scale, left, top;
    };
    for (const Window &at : {Window{320, 240, 1, 0, 0}, Window{640, 480, 2, 0, 0},
                             Window{960, 720, 3, 0, 0}, Window{700, 500, 2, 30, 10}}) {
        SCOPED_TRACE(at.w);
        SDL_Surface *window =
            SDL_CreateRGBSurface(SDL_SWSURFACE, at.w, at.h, 32, 0xff0000, 0xff00, 0xff, 0);
        std::vector<Uint8> shown;
        SDL_Rect bands[MAX_PRESENT_BANDS];
        ASSERT_EQ(present_into_window(screen, shown, window, bands), 1);
        HitMarks marks;
        ASSERT_TRUE(update_hit_marks(marks, game));
        EXPECT_FALSE(update_hit_marks(marks, game)); // nothing new to mark
        draw_hit_marks(marks, window);
        const int32_t s = at.scale;
        for (int32_t cell = 0; cell < 5; ++cell) {
            const int32_t x0 = at.left + (FIELD_LEFT + CELL_WIDTH * cell) * s;
            const int32_t y0 = at.top + FIELD_TOP * s;
            const int32_t x1 = x0 + CELL_WIDTH * s - 1, y1 = y0 + CELL_HEIGHT * s - 1;
            // The cell's middle row crosses the marks' white; its edges keep
            // the block's colour, and so does a cell's corner.
            const std::vector<int32_t> runs = white_runs(window, y0 + CELL_HEIGHT * s / 2, x0, x1);
            EXPECT_EQ(pixel(window, x0, y0), BLOCK_RED);
            EXPECT_EQ(pixel(window, x1, y1), BLOCK_RED);
            if (cell < 3) {
                EXPECT_EQ(runs, std::vector<int32_t>(static_cast<size_t>(cell + 1), 2 * s))
                    << cell + 1 << " hits";
            } else if (cell == 3) {
                ASSERT_EQ(runs.size(), 1u) << "steel";
                EXPECT_GE(runs[0], 6 * s);
            } else {
                EXPECT_TRUE(runs.empty());
            }
            if (runs.empty())
                continue;
            // Each mark has a black edge above and below its white.
            int32_t white_x = x0;
            while (pixel(window, white_x, y0 + CELL_HEIGHT * s / 2) != WHITE)
                ++white_x;
            int32_t top = y0 + CELL_HEIGHT * s / 2;
            while (pixel(window, white_x, top - 1) == WHITE)
                --top;
            EXPECT_EQ(pixel(window, white_x, top - 1), BLACK);
            EXPECT_EQ(pixel(window, white_x - 1, top), BLACK);
            EXPECT_GE(top - 1, y0);
        }
        SDL_FreeSurface(window);
    }
    // In the pause (its picture lies over the field) and off play no block
    // is marked; the change asks for the window redrawn.
    for (const bool paused : {true, false}) {
        HitMarks marks;
        update_hit_marks(marks, game);
        PlayView hidden = game;
        hidden.frozen = paused;
        hidden.game_state = paused ? STATE_PLAY : STATE_GAME_END;
        EXPECT_TRUE(update_hit_marks(marks, hidden));
        for (int32_t block : marks.shown)
            EXPECT_EQ(block, 0);
    }
    SDL_FreeSurface(screen);
}

// The assists as a recording names them and reads them back, in words for
// --verify, and as the best scores' own lists.
TEST(Assists, NamedInTheRecordingInWordsAndByTheirList) {
    const struct {
        Assists assists;
        const char *lines, *words, *list;
    } cases[] = {
        {{100, false, false}, "", "", ""},
        {{55, false, false}, "0 assist speed 55\n", "at 55% speed", "speed55"},
        {{100, true, false}, "0 assist marks 1\n", "with the hit marks", "marks"},
        {{85, true, true},
         "0 assist speed 85\n0 assist marks 1\n0 assist one_button 1\n",
         "at 85% speed, with the hit marks, with one-button play",
         "speed85-marks-one_button"},
    };
    for (const auto &c : cases) {
        std::string text;
        for (const AssistLine &line : assist_lines(c.assists))
            text += "0 assist " + std::string(line.name) + " " + std::to_string(line.value) + "\n";
        EXPECT_EQ(text, c.lines);
        std::vector<ScriptLine> script;
        std::string error;
        ASSERT_TRUE(parse_script(text + "9 end\n", &script, &error)) << error;
        const Assists back = assists_of_recording(script);
        EXPECT_EQ(back.speed, c.assists.speed);
        EXPECT_EQ(back.marks, c.assists.marks);
        EXPECT_EQ(back.one_button, c.assists.one_button);
        EXPECT_EQ(assists_in_words(c.assists), c.words);
        EXPECT_EQ(assists_list_name(c.assists), c.list);
    }
}

// Assists changed during a run: the lines for what changed, the most help a
// game had, and the verdict's words for each change from its frame on.
TEST(Assists, ChangedMidRunInTheRecordingAndTheMostHelp) {
    std::string lines;
    for (const AssistLine &line : assist_changes({55, true, false}, {100, true, true}))
        lines += std::string(line.name) + " " + std::to_string(line.value) + "\n";
    EXPECT_EQ(lines, "speed 100\none_button 1\n");
    const Assists most = most_help({85, false, true}, {55, true, false});
    EXPECT_EQ(most.speed, 55);
    EXPECT_TRUE(most.marks && most.one_button);
    const struct {
        const char *script, *played;
    } cases[] = {
        {"9 end\n", ""},
        {"0 assist speed 55\n9 end\n", "at 55% speed"},
        {"300 assist marks 1\n300 assist speed 70\n900 assist marks 0\n900 end\n",
         "with no help; from frame 300 at 70% speed, with the hit marks; from frame 900 at 70% "
         "speed"},
        {"0 assist marks 1\n500 assist marks 0\n900 end\n",
         "with the hit marks; from frame 500 with no help"},
        {"0 assist speed 85\n40 assist speed 100\n90 end\n", "at 85% speed; from frame 40 with "
                                                             "no help"},
    };
    for (const auto &c : cases) {
        std::vector<ScriptLine> script;
        std::string error;
        ASSERT_TRUE(parse_script(c.script, &script, &error)) << error;
        EXPECT_EQ(assists_played(script), c.played) << c.script;
    }
}
