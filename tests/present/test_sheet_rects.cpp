// The game's sheet rectangles against the generator's atlas, which places the
// art: a rectangle that moves in one and not in the other draws the wrong
// picture, so every one must stand in both, the same.
#include "present/sheet_rects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The sheet names serve twice: as the first field of the atlas rows and, after "Quorvex/", as the
// path given to picture_need. They have to match both spellings.
const std::string PLAY_SHEET = "Char_00.pce";
const std::string TITLE_SHEET = "Char_01.pce";

// The atlas's rectangles by sheet and element name.
using Atlas = std::map<std::pair<std::string, std::string>, SpriteRect>;

// Reads one rectangle a line: sheet, x, y, w and h parted by white space, then the rest of the
// line as the name, since names hold spaces and commas. A line "Char_00.pce 258 0 20 7 item
// sprite, reset" gives the name "item sprite, reset" and a rectangle 20 wide and 7 high at 258,0.
// If a sheet and name come twice, the later line wins.
Atlas read_atlas() {
    Atlas atlas;
    // A file that cannot be opened throws nothing here: the reads fail and the atlas comes back
    // empty.
    std::ifstream in(ATLAS_PATH);
    std::string line;
    std::getline(in, line); // column names
    while (std::getline(in, line)) {
        std::istringstream row(line);
        std::string sheet, element;
        SpriteRect r{};
        // std::ws drops the separator before the name, which getline would otherwise keep as its
        // first character. A line with a number that does not parse, or with no name, adds
        // nothing.
        if (row >> sheet >> r.x >> r.y >> r.w >> r.h && std::getline(row >> std::ws, element))
            atlas[{sheet, element}] = r;
    }
    return atlas;
}

// Sheet and element together are the key under which the atlas holds its own copy of rect.
struct GameRect {
    std::string sheet, element;
    SpriteRect rect;
};

// Every rectangle the game copies from the two sprite sheets, under its
// name in the atlas.
std::vector<GameRect> game_rects() {
    // The strings are lookup keys and must match the atlas letter for letter, commas and spaces
    // included. A new sprite rectangle needs an entry here as well as its row in the atlas. The
    // block pictures are shifted by one: BLOCK_PICTURES[0] is the block with 1 hit left.
    std::vector<GameRect> rects = {
        {PLAY_SHEET, "ball", BALL},
        {PLAY_SHEET, "paddle", PADDLE},
        {PLAY_SHEET, "paddle, top 5 rows", PADDLE_TOP_ROWS},
        {PLAY_SHEET, "narrow paddle, left part", NARROW_PADDLE_LEFT},
        {PLAY_SHEET, "narrow paddle, right end", NARROW_PADDLE_END},
        {PLAY_SHEET, "block, 1 hit left", BLOCK_PICTURES[0]},
        {PLAY_SHEET, "block, 2 hits left", BLOCK_PICTURES[1]},
        {PLAY_SHEET, "block, 3 hits left", BLOCK_PICTURES[2]},
        {PLAY_SHEET, "block, indestructible", BLOCK_PICTURES[3]},
        {PLAY_SHEET, "barrier tile", BARRIER_TILE},
        {PLAY_SHEET, "lives bar", LIFE_BAR},
        {PLAY_SHEET, "pause picture", PAUSE_PICTURE},
        {PLAY_SHEET, "launch prompt caption", LAUNCH_CAPTION},
        {PLAY_SHEET, "launch prompt button", LAUNCH_BUTTON},
        {PLAY_SHEET, "launch prompt button, lit", LAUNCH_BUTTON_LIT},
        {PLAY_SHEET, "shutter tile, left", SHUTTER_LEFT},
        {PLAY_SHEET, "shutter tile, middle", SHUTTER_MIDDLE},
        {PLAY_SHEET, "shutter tile, right", SHUTTER_RIGHT},
        {PLAY_SHEET, "border piece / shutter edge, left", SHUTTER_EDGE_LEFT},
        {PLAY_SHEET, "border piece / shutter edge, right", SHUTTER_EDGE_RIGHT},
        {PLAY_SHEET, "stage caption word", CAPTION_WORD},
        {PLAY_SHEET, "intro banner 1", INTRO_BANNER_1},
        {PLAY_SHEET, "intro banner 2", INTRO_BANNER_2},
        {PLAY_SHEET, "side panel box", PANEL_BOX},
        {PLAY_SHEET, "side panel label, box 1", SCORE_LABEL},
        {PLAY_SHEET, "side panel label, box 2", BLOCKS_LABEL},
        {PLAY_SHEET, "side panel label, box 3", STAGE_LABEL},
        {PLAY_SHEET, "divider segment", DIVIDER_SEGMENT},
        {PLAY_SHEET, "divider middle piece", DIVIDER_MIDDLE},
        {PLAY_SHEET, "top band", TOP_BAND},
        {PLAY_SHEET, "top logo", TOP_LOGO},
        {PLAY_SHEET, "side panel decoration", DECORATION},
        {PLAY_SHEET, "item sprite, reset", ITEM_SPRITE_RESET},
        {PLAY_SHEET, "item sprite, shrink", ITEM_SPRITE_SHRINK},
        {PLAY_SHEET, "item sprite, speed up", ITEM_SPRITE_SPEED_UP},
        {PLAY_SHEET, "item sprite, reverse", ITEM_SPRITE_REVERSE},
        {PLAY_SHEET, "item sprite, steer", ITEM_SPRITE_STEER},
        {PLAY_SHEET, "item sprite, barrier", ITEM_SPRITE_BARRIER},
        {PLAY_SHEET, "item sprite, extra life", ITEM_SPRITE_EXTRA_LIFE},
        {PLAY_SHEET, "item sprite, laser", ITEM_SPRITE_LASER},
        {PLAY_SHEET, "item banner, reset", ITEM_BANNER_RESET},
        {PLAY_SHEET, "item banner, shrink", ITEM_BANNER_SHRINK},
        {PLAY_SHEET, "item banner, speed up", ITEM_BANNER_SPEED_UP},
        {PLAY_SHEET, "item banner, reverse", ITEM_BANNER_REVERSE},
        {PLAY_SHEET, "item banner, steer", ITEM_BANNER_STEER},
        {PLAY_SHEET, "item banner, barrier", ITEM_BANNER_BARRIER},
        {PLAY_SHEET, "item banner, extra life", ITEM_BANNER_EXTRA_LIFE},
        {PLAY_SHEET, "item banner, laser", ITEM_BANNER_LASER},
        {PLAY_SHEET, "item banner label", ITEM_BANNER_LABEL},
        {PLAY_SHEET, "countdown label", COUNTDOWN_LABEL},
        {PLAY_SHEET, "countdown point", COUNTDOWN_POINT},
        {PLAY_SHEET, "laser paddle", LASER_PADDLE},
        {PLAY_SHEET, "laser gun", LASER_GUN},
        {PLAY_SHEET, "laser shot / charge spark", LASER_SHOT},
        {PLAY_SHEET, "laser mount (gun base rising)", LASER_MOUNT},
        {PLAY_SHEET, "warp hole, open", HOLE_OPEN},
        {PLAY_SHEET, "warp hole, swallowing 2", HOLE_SWALLOW_2},
        {PLAY_SHEET, "warp hole, swallowing 3", HOLE_SWALLOW_3},
        {PLAY_SHEET, "warp hole, holding / resting", HOLE_HOLDING},
        {PLAY_SHEET, "warp hole, opening/closing 1", HOLE_TURN_1},
        {PLAY_SHEET, "warp hole, opening/closing 2", HOLE_TURN_2},
        {PLAY_SHEET, "warp hole, opening/closing 3", HOLE_TURN_3},
        {PLAY_SHEET, "warp hole, opening/closing 4", HOLE_TURN_4},
        {PLAY_SHEET, "stage-clear banner", CLEAR_BANNER},
        {PLAY_SHEET, "end panel", END_PANEL},
        {PLAY_SHEET, "closing picture", CLOSING_PICTURE},
        {TITLE_SHEET, "large title picture", TITLE_PICTURE},
        {TITLE_SHEET, "title banner", TITLE_BANNER},
        {TITLE_SHEET, "menu label, start game", MENU_LABEL_START},
        {TITLE_SHEET, "menu label, instructions", MENU_LABEL_HOWTO},
        {TITLE_SHEET, "menu label, leave game", MENU_LABEL_EXIT},
        {TITLE_SHEET, "menu cursor", MENU_CURSOR},
        {TITLE_SHEET, "boot logo", BOOT_LOGO},
        {TITLE_SHEET, "howto background tile", HOWTO_BACKGROUND_TILE},
        {TITLE_SHEET, "howto header", HOWTO_HEADER},
        {TITLE_SHEET, "howto footer caption, left", HOWTO_FOOTER_LEFT},
        {TITLE_SHEET, "howto footer caption, right", HOWTO_FOOTER_RIGHT},
    };
    const auto number = [](const char *name, int32_t k) { return name + std::to_string(k); };
    for (int32_t k = 0; k < EMBLEM_STRIPS; ++k)
        rects.push_back({PLAY_SHEET, number("emblem strip ", k) + number(" / end message line ", k),
                         EMBLEM_STRIP[k]});
    // The names count from 1 and the array from 0, so STAGE_NUMBER[0] is "stage number 1" and
    // STAGE_NUMBER[8] is "stage number 9".
    for (int32_t k = 0; k < 9; ++k)
        rects.push_back({PLAY_SHEET, number("stage number ", k + 1), STAGE_NUMBER[k]});
    // Here the index is the digit itself, with no shift.
    for (int32_t d = 0; d < 10; ++d) {
        rects.push_back({PLAY_SHEET, number("score digit ", d), SCORE_DIGIT[d]});
        rects.push_back({PLAY_SHEET, number("countdown digit ", d), COUNTDOWN_DIGIT[d]});
    }
    for (int32_t k = 0; k < HOWTO_PANELS; ++k)
        rects.push_back({TITLE_SHEET, number("howto panel ", k), HOWTO_PANEL[k]});
    return rects;
}

} // namespace

TEST(SheetRects, EveryRectangleTheGameCopiesStandsInTheAtlas) {
    const Atlas atlas = read_atlas();
    // An unread or cut-short atlas stops the test here and shows the path, instead of turning up
    // below as a missing rectangle.
    ASSERT_GT(atlas.size(), 100u) << "atlas not read from " << ATLAS_PATH;
    for (const GameRect &g : game_rects()) {
        const auto it = atlas.find({g.sheet, g.element});
        // This has to be an ASSERT, because the next line dereferences the iterator and end() must
        // not get there. The first missing name therefore ends the test.
        ASSERT_NE(it, atlas.end()) << g.sheet << " '" << g.element << "' is not in the atlas";
        const SpriteRect &a = it->second;
        // The four fields are checked as one so that a mismatch prints both rectangles whole.
        EXPECT_TRUE(a.x == g.rect.x && a.y == g.rect.y && a.w == g.rect.w && a.h == g.rect.h)
            << g.sheet << " '" << g.element << "': the game copies " << g.rect.x << "," << g.rect.y
            << " " << g.rect.w << "x" << g.rect.h << ", the atlas places " << a.x << "," << a.y
            << " " << a.w << "x" << a.h;
    }
}

// An atlas rectangle on a sprite sheet that the game does not copy is art
// nobody sees, or a rectangle the game lost.
TEST(SheetRects, EverySpriteInTheAtlasIsOneTheGameCopies) {
    // The names alone matter in this direction; the positions and sizes are compared in the test
    // above.
    std::map<std::pair<std::string, std::string>, bool> copied;
    for (const GameRect &g : game_rects())
        copied[{g.sheet, g.element}] = true;
    // Rows for other sheets are passed over, because game_rects lists rectangles of these two
    // alone.
    for (const auto &[key, rect] : read_atlas())
        if (key.first == PLAY_SHEET || key.first == TITLE_SHEET) {
            EXPECT_TRUE(copied.count(key)) << key.first << " '" << key.second << "'";
        }
}

// The loader refuses a sheet smaller than the reach of the rectangles the
// game copies from it, and no more.
TEST(SheetRects, EachSheetMustHoldExactlyTheReachOfItsRectangles) {
    for (const std::string &sheet : {PLAY_SHEET, TITLE_SHEET}) {
        int32_t w = 0, h = 0;
        for (const GameRect &g : game_rects())
            if (g.sheet == sheet) {
                // x + w is the first column past the rectangle, which equals the width the sheet
                // must have: a sprite 20 wide at x 318 needs 338 columns.
                w = std::max(w, g.rect.x + g.rect.w);
                h = std::max(h, g.rect.y + g.rect.h);
            }
        // The joined path is a temporary that lasts until the end of this statement, so its
        // pointer is good for the call.
        const PictureNeed need = picture_need(("Quorvex/" + sheet).c_str());
        // Equality guards both sides: a smaller need would let in a sheet that some rectangle
        // reaches beyond, and a larger one would refuse a sheet that holds them all.
        EXPECT_EQ(need.w, w) << sheet;
        EXPECT_EQ(need.h, h) << sheet;
    }
}
