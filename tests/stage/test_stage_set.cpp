// Stage sets: the built-in set written and read back, hand-edited files,
// links, and the damaged input a reader refuses.
#include "play/play_state.h"
#include "shell/loop_state.h"
#include "stage/stage_intro.h"
#include "stage/stage_set.h"
#include "shell/buttons.h"
#include "support/game_fixture.h"
#include "support/replay_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// Checks that stage sets survive being written as text or as a link and read back, that bad input
// is refused with the expected message, and that a set put in place is what the game plays. The
// tests of damaged text spoil the built-in set's text, often with with_line() at a number from
// row_line() or holes_line(), and hand it to expect_refused(). same_stage() compares two layouts
// cell by cell and hole by hole, and expect_same_set() builds on it. Later tests go on to files on
// disk, the rules of stage_fault(), load_stage() and whole replay runs.
bool same_stage(const StageLayout &a, const StageLayout &b) {
    for (int32_t i = 0; i < BLOCK_CELLS; ++i)
        if (a.block_layout[i] != b.block_layout[i] || a.item_layout[i] != b.item_layout[i])
            return false;
    for (int32_t k = 0; k < WARP_SLOTS; ++k)
        if (a.warp_hole_x[k] != b.warp_hole_x[k] || a.warp_hole_y[k] != b.warp_hole_y[k])
            return false;
    return a.warp_holes_on == b.warp_holes_on;
}

void expect_same_set(const StageSet &a, const StageSet &b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.author, b.author);
    for (int32_t s = 0; s < STAGE_COUNT; ++s)
        EXPECT_TRUE(same_stage(a.stages[s], b.stages[s])) << "stage " << s + 1;
}

// The written file's line numbers: the format line, four note lines, the
// name and the author, then per stage a blank line, "stage K", 17 rows and
// the holes.
int32_t row_line(int32_t stage, int32_t row) {
    return 10 + 20 * (stage - 1) + row;
}
// The holes come straight after row 16, where a row 17 would stand: for stage 5 that is 10 + 80 +
// 17 = 107.
int32_t holes_line(int32_t stage) {
    return row_line(stage, BLOCK_ROWS);
}

// The text with line n (from 1) put in place of its line n.
std::string with_line(const std::string &text, int32_t n, const std::string &line) {
    size_t start = 0;
    // Steps past n - 1 line ends; for n = 1 start stays 0. Line n must exist and end in a newline:
    // a failed find gives npos, and npos + 1 wraps round to the start of the text.
    for (int32_t k = 1; k < n; ++k)
        start = text.find('\n', start) + 1;
    const size_t end = text.find('\n', start);
    // The old line's newline opens the rest, so the new line must carry none of its own if later
    // line numbers are to hold.
    return text.substr(0, start) + line + text.substr(end);
}

std::string built_in_text() {
    return write_stage_set(built_in_stage_set());
}

// Damaged text, and the start of what the reader says of it.
struct Refusal {
    const char *what;
    std::string text;
    // Only the beginning has to match, so a case may leave off the end of a long message.
    std::string error;
};

// The text is refused with that error, and the set it was read into stays
// as it was.
void expect_refused(const Refusal &c) {
    StageSet set = built_in_stage_set();
    // A name that no damaged text below carries, so a reader that filled in the set's name before
    // it found the fault would give itself away.
    set.name = "untouched";
    std::string error;
    EXPECT_FALSE(read_stage_set(c.text, set, error)) << c.what;
    EXPECT_EQ(error.compare(0, c.error.size(), c.error), 0)
        << c.what << ": " << error << "\n  expected " << c.error;
    EXPECT_EQ(set.name, "untouched") << c.what;
}

// A stage's row 16 made of steel, which no hole of that stage may cover.
const std::string STEEL_ROW = "16  4 4 4 4 4 4 4 4 4 4  . . . . . . . . . .";

} // namespace

TEST(StageSet, BuiltInSetWrittenAndLinkedReadsBackTheSame) {
    const StageSet built_in = built_in_stage_set();
    for (int32_t s = 0; s < STAGE_COUNT; ++s)
        EXPECT_EQ(stage_fault(built_in.stages[s]), "") << "stage " << s + 1;
    const std::string text = write_stage_set(built_in);
    EXPECT_EQ(text.compare(0, 19, "tessaroll-stages 1\n"), 0);
    EXPECT_NE(text.find("\n 1  2 1 1 1 2 2 1 1 1 2  . E . U . . B . T .\n"), std::string::npos);
    EXPECT_NE(text.find("\nholes on 23,159 67,141 120,125 153,156 200,167\n"), std::string::npos);

    StageSet read;
    std::string error;
    ASSERT_TRUE(read_stage_set(text, read, error)) << error;
    expect_same_set(read, built_in);
    // Writing is repeatable: the set that was read gives the very same bytes, name and author
    // included.
    EXPECT_EQ(write_stage_set(read), text);

    const std::string link = stage_set_link(built_in);
    EXPECT_LT(link.size(), 1700u);
    for (const std::string &form :
         {link, "#" + link, "https://tessaroll.example/play/#" + link + "\n",
          "\n# a set passed on\n  " + link + "  \r\n\n"}) {
        // A new set for each form, so that stages read from an earlier form cannot pass for this
        // one's.
        StageSet from_link;
        ASSERT_TRUE(read_stage_set(form, from_link, error)) << error;
        expect_same_set(from_link, built_in);
    }
}

TEST(StageSet, HandEditedTextReads) {
    // Windows line ends, comments anywhere, cells with or without blanks.
    std::string text = with_line(built_in_text(), row_line(1, 0), "0 .11111111. ..........");
    text = with_line(text, holes_line(5), "  holes   on   191,129  ");
    std::string crlf;
    // Each newline turns into a Windows line end and a comment line, so notes fall between a
    // stage's rows as well.
    for (const char c : text)
        crlf += c == '\n' ? std::string("\r\n# a note\r\n") : std::string(1, c);
    StageSet set;
    std::string error;
    ASSERT_TRUE(read_stage_set(crlf, set, error)) << error;
    expect_same_set(set, built_in_stage_set());
}

TEST(StageSet, DamagedTextIsRefusedNamingTheLineOrStage) {
    const std::string good = built_in_text();
    const std::string no_stage_9 = good.substr(0, good.find("\nstage 9\n") + 1);
    const std::string empty_stage_9 = no_stage_9 + "stage 9\n" + [] {
        std::string rows;
        for (int32_t r = 0; r < BLOCK_ROWS; ++r)
            rows += std::to_string(r) + " .......... ..........\n";
        return rows;
    }() + "holes off\n";
    const Refusal cases[] = {
        {"a short row",
         with_line(good, row_line(2, 3), " 3  . . . 2 1 1 2 . .  . . . . . . . . . ."),
         "line 33: stage 2: row 3: a row is short"},
        {"a long row",
         with_line(good, row_line(2, 3), " 3  . . . 2 1 1 2 . . . .  . . . . . . . . . ."),
         "line 33: stage 2: row 3: a row is long"},
        {"an unknown item",
         with_line(good, row_line(1, 2), " 2  . 1 1 1 1 1 1 1 1 .  . . X . . . . . . ."),
         "line 12: stage 1: row 2: not an item character"},
        {"an unknown block",
         with_line(good, row_line(1, 2), " 2  . 1 1 5 1 1 1 1 1 .  . . . . . . . . . ."),
         "line 12: stage 1: row 2: not a block character"},
        {"rows out of order",
         with_line(good, row_line(3, 5), " 6  2 2 2 2 1 1 2 2 2 2  . . . . . . . . . ."),
         "line 55: stage 3: row 5: rows out of order"},
        {"eighteen rows",
         with_line(good, holes_line(4), "17  . . . . . . . . . .  . . . . . . . . . ."),
         "line 87: stage 4: a \"holes\" line must follow row 16"},
        {"a 1 MB line", with_line(good, 6, "name " + std::string(1 << 20, 'a')),
         "line 6: longer than 4096 bytes"},
        {"binary data", with_line(good, 7, std::string("author \x01\x02\xff", 10)),
         "line 7: binary data"},
        {"broken UTF-8", with_line(good, 6, "name caf\xc3"), "line 6: binary data"},
        {"eight stages", no_stage_9, "the set has 8 stages; a set holds 9"},
        {"a stage cut short", good.substr(0, good.find("\n 9 ", good.find("stage 6")) + 1),
         "stage 6 stops after 9 rows"},
        {"a stage with no block to break", empty_stage_9, "line 187: stage 9: no block to break"},
        {"a hole off the field", with_line(good, holes_line(5), "holes on 220,129"),
         "line 107: stage 5: warp hole 1 at 220,129 is off the field"},
        {"a hole at 0,0", with_line(good, holes_line(6), "holes on 44,125 0,0"),
         "line 127: stage 6: warp hole 2 at 0,0 is off the field"},
        {"a hole over blocks",
         with_line(with_line(good, row_line(5, 16), STEEL_ROW), holes_line(5), "holes on 191,129"),
         "line 107: stage 5: warp hole 1 at 191,129 lies over the block in row 16, column 8"},
        {"six holes",
         with_line(good, holes_line(1), "holes on 30,160 60,160 90,160 120,160 150,160 180,160"),
         "line 27: stage 1: more than five warp holes"},
        {"holes off with a place", with_line(good, holes_line(1), "holes off 30,160"),
         "line 27: stage 1: \"holes off\" or \"holes on\""},
        {"a bad place", with_line(good, holes_line(1), "holes on 30;160"),
         "line 27: stage 1: \"30;160\" is no x,y position"},
        {"stages out of turn", with_line(good, row_line(3, -1), "stage 4"),
         "line 49: \"stage 3\" expected"},
        {"no name", with_line(good, 6, "# nameless"),
         "line 9: the stages begin before the set's name"},
        {"a name too long", with_line(good, 6, "name " + std::string(65, 'n')),
         "line 6: the set's name is longer than 64 bytes"},
        {"two authors", with_line(good, 8, "author B"), "line 8: the set's author comes once"},
        {"a newer format", with_line(good, 1, "tessaroll-stages 2"),
         "line 1: a set of format version 2, newer than this game reads (1)"},
        {"not a set", "<html>\n", "line 1: not a stage set"},
        {"nothing", "\n# only a note\n", "empty: not a stage set"},
        {"more after the end", good + "stage 10\n", "line 188: more after the ninth stage"},
    };
    for (const Refusal &c : cases)
        expect_refused(c);
}

TEST(StageSet, DamagedLinksAreRefused) {
    const StageSet built_in = built_in_stage_set();
    const std::string link = stage_set_link(built_in);
    std::string changed = link;
    // Puts in an A, or a B where an A stood, so the character is sure to differ.
    changed[300] = changed[300] == 'A' ? 'B' : 'A';

    // A hole off the field, in a link with a good check.
    StageSet off = built_in;
    // This is stage 5. An x may go no further than 219, and y keeps its 129, which the message
    // shows.
    off.stages[4].warp_hole_x[0] = 230;
    // The link writer does not judge the stage, so the link itself is sound and the refusal has to
    // come from the rules for holes.
    const std::string off_link = stage_set_link(off);

    const Refusal cases[] = {
        {"one character changed", changed, "line 1: the link is damaged or cut short"},
        {"cut short", link.substr(0, link.size() / 2), "line 1: the link is damaged or cut short"},
        {"a hole off the field", off_link,
         "line 1: stage 5: warp hole 1 at 230,129 is off the field"},
        {"a later version", "#stages2.abc", "line 1: a link of another version"},
        {"a link then more", link + "\nname x\n", "line 2: more after the ninth stage"},
    };
    for (const Refusal &c : cases)
        expect_refused(c);
}

TEST(StageSet, FilesAreReadALineAtATime) {
    // mkdtemp() writes the name it made over the Xs, so this has to be an array and not a pointer
    // to a literal.
    char folder[] = "/tmp/tessaroll-stage-set-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string good = std::string(folder) + "/good.tsst";
    const std::string big = std::string(folder) + "/big.tsst";
    const std::string link = std::string(folder) + "/link.txt";
    // Each stream is a temporary that ends with its statement, which flushes and closes the file
    // before it is read.
    std::ofstream(good) << built_in_text();
    std::ofstream(big) << "tessaroll-stages 1\nname " << std::string(1 << 20, 'x') << "\n";
    std::ofstream(link) << "https://tessaroll.example/#" << stage_set_link(built_in_stage_set())
                        << "\n";

    StageSet set;
    std::string error;
    ASSERT_TRUE(read_stage_set_file(good, set, error)) << error;
    expect_same_set(set, built_in_stage_set());
    ASSERT_TRUE(read_stage_set_file(link, set, error)) << error;
    expect_same_set(set, built_in_stage_set());
    EXPECT_FALSE(read_stage_set_file(big, set, error));
    EXPECT_EQ(error, big + ": line 2: longer than 4096 bytes, the most a line holds");
    EXPECT_FALSE(read_stage_set_file(folder, set, error));
    EXPECT_EQ(error, std::string(folder) + ": not a regular file");
    EXPECT_FALSE(read_stage_set_file(std::string(folder) + "/none", set, error));
    EXPECT_EQ(error, std::string(folder) + "/none: No such file or directory");
    EXPECT_FALSE(read_stage_set_file("/dev/null", set, error));
    for (const std::string &file : {good, big, link})
        std::remove(file.c_str());
    // rmdir() removes only an empty folder, so the files have to go first.
    rmdir(folder);
}

// Where a warp hole may stand, by the pixel: inside the ball's reach, and off
// every block, steel included, however little of the hole would cover it.
TEST(StageSet, WarpHolePlaces) {
    StageLayout stage{};
    stage.block_layout[10 * 5 + 4] = 1; // x 100 to 119, y 63 to 69
    stage.warp_holes_on = 1;
    // Both sides of each limit are tried. The hole's top left corner may have x 1 to 219 and y 11
    // to 214. It covers 17 by 17 pixels: at x 83 it ends at 99, just short of the block at 100,
    // and at 84 it touches. Above the block, y 46 ends at 62, and 47 ends at 63, the block's first
    // line.
    const struct {
        int32_t x, y;
        bool good;
    } places[] = {
        {1, 11, true},     {219, 214, true}, {0, 100, false}, {220, 100, false}, {100, 10, false},
        {100, 215, false}, {83, 60, true},   {84, 60, false}, {120, 60, true},   {119, 60, false},
        {100, 46, true},   {100, 47, false}, {100, 70, true}, {100, 69, false},
    };
    for (const auto &p : places) {
        stage.warp_hole_x[0] = p.x;
        stage.warp_hole_y[0] = p.y;
        EXPECT_EQ(stage_fault(stage).empty(), p.good)
            << p.x << "," << p.y << ": " << stage_fault(stage);
    }
    // Steel cannot be broken and a stage needs a block that can, so cell 0 gets one; otherwise
    // that fault could be reported in place of the hole's.
    stage.block_layout[10 * 5 + 4] = BLOCK_INDESTRUCTIBLE;
    stage.block_layout[0] = 2;
    // y is still 69 from the last place, so the hole spans 84 to 100 across and touches the
    // block's last line.
    stage.warp_hole_x[0] = 84;
    EXPECT_NE(stage_fault(stage).find("over the block in row 5, column 4"), std::string::npos);

    // Holes fill their slots from the first, and only while they are on.
    stage.warp_hole_x[0] = stage.warp_hole_y[0] = 0;
    // Slot 0 at 0,0 counts as empty, so the hole in slot 1 comes after a gap.
    stage.warp_hole_x[1] = stage.warp_hole_y[1] = 160;
    EXPECT_NE(stage_fault(stage).find("follows an empty slot"), std::string::npos);
    // The swap moves the hole to slot 0 and the empty place to slot 1; 160,160 lies clear of both
    // blocks.
    std::swap(stage.warp_hole_x[0], stage.warp_hole_x[1]);
    std::swap(stage.warp_hole_y[0], stage.warp_hole_y[1]);
    EXPECT_EQ(stage_fault(stage), "");
    stage.warp_holes_on = 0;
    EXPECT_NE(stage_fault(stage).find("while the holes are off"), std::string::npos);

    // A stage no set may hold is written so that the reader refuses it.
    StageSet set = built_in_stage_set();
    set.stages[2].block_layout[7] = 9;
    std::string error;
    // The same set is source and target: the text is made before the read starts, and as a refused
    // read leaves the set alone, the 9 is still there for the link below.
    EXPECT_FALSE(read_stage_set(write_stage_set(set), set, error));
    EXPECT_EQ(error.compare(0, 41, "line 50: stage 3: row 0: not a block char"), 0) << error;
    EXPECT_FALSE(read_stage_set(stage_set_link(set), set, error));
    EXPECT_EQ(error, "line 1: stage 3: cell 7 is no cell");
}

// The sets that come with the game read, write back as they stand in their
// files' grids, and hide their items only where a hit can set them free.
TEST(StageSet, ShippedSetsRead) {
    for (const char *name : {"first-evening.tsst", "no-mercy.tsst", "steel-and-holes.tsst"}) {
        SCOPED_TRACE(name);
        StageSet set;
        std::string error;
        ASSERT_TRUE(read_stage_set_file(std::string(STAGE_SETS_DIR) + "/" + name, set, error))
            << error;
        StageSet again;
        ASSERT_TRUE(read_stage_set(write_stage_set(set), again, error)) << error;
        expect_same_set(again, set);
        for (int32_t s = 0; s < STAGE_COUNT; ++s) {
            for (int32_t i = 0; i < BLOCK_CELLS; ++i) {
                const int32_t block = set.stages[s].block_layout[i];
                if (set.stages[s].item_layout[i] != 0) {
                    EXPECT_TRUE(block >= 1 && block <= 3) << "stage " << s + 1 << " cell " << i;
                }
            }
        }
    }
}

using StageSetInPlay = GameTest;

// Stage k of a set is what the intro of stage k loads: its blocks, items
// and holes; the built-in set puts back the game's own stages.
TEST_F(StageSetInPlay, TheIntroLoadsTheSetsStages) {
    StageSet set = built_in_stage_set();
    // Stages 1 and 9 change places, so index 0 must load what the game keeps at index 8.
    std::swap(set.stages[0], set.stages[8]);
    put_stage_set_in_place(set);
    loop.stage_index = 0;
    load_stage();
    for (int32_t i = 0; i < BLOCK_CELLS; ++i) {
        ASSERT_EQ(cell_block[i], BUILT_IN_STAGES[8].block_layout[i]) << i;
        ASSERT_EQ(cell_item[i], BUILT_IN_STAGES[8].item_layout[i]) << i;
    }
    EXPECT_EQ(warp_holes_on, 1);
    EXPECT_EQ(warp_hole_x[4], 200);
    EXPECT_EQ(warp_hole_y[4], 167);
    EXPECT_EQ(score, 0);

    // The layouts outlast this call, so the built-in ones go back in place, and the loop checks
    // that they did.
    put_stage_set_in_place(built_in_stage_set());
    for (int32_t s = 0; s < STAGE_COUNT; ++s)
        EXPECT_TRUE(same_stage(stage_layouts[s], BUILT_IN_STAGES[s])) << s;
}

// The harness plays the set it is given: the game's own set written out
// plays exactly as the game does without one, and a set whose first stage
// is another shows the same screens until the shutter opens on its blocks.
TEST(StageSetInHarness, StagesOption) {
    char folder[] = "/tmp/tessaroll-stage-set-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string own = std::string(folder) + "/own.tsst";
    const std::string other = std::string(folder) + "/other.tsst";
    const std::string bad = std::string(folder) + "/bad.tsst";
    StageSet set = built_in_stage_set();
    std::ofstream(own) << write_stage_set(set);
    // Only stage 1 differs, now a copy of stage 4, so the screens before its blocks appear must
    // match.
    set.stages[0] = BUILT_IN_STAGES[3];
    std::ofstream(other) << write_stage_set(set);
    std::ofstream(bad) << with_line(write_stage_set(set), row_line(1, 4), " 4 .");

    constexpr int32_t FIRST_INTRO = 429; // START at 340
    // The run ends at frame 429 + 80 = 509, a few frames after the shutter begins to open.
    const std::string script = tap(340, BUTTON_START) + std::to_string(FIRST_INTRO + 80) + " end\n";
    const ReplayRun plain = run_replay(script);
    const ReplayRun with_own = run_replay(script, "", "", own);
    const ReplayRun with_other = run_replay(script, "", "", other);
    ASSERT_EQ(plain.status, 0) << plain.err;
    ASSERT_EQ(with_own.status, 0) << with_own.err;
    ASSERT_EQ(with_other.status, 0) << with_other.err;
    EXPECT_EQ(with_own.lines, plain.lines);
    // Frames 0 to 503 must match and 505 to 509 must differ; frame 504 is not compared.
    for (int32_t f = 0; f < FIRST_INTRO + 75; ++f)
        ASSERT_EQ(with_other.screen(f), plain.screen(f)) << f;
    for (int32_t f = FIRST_INTRO + 76; f <= FIRST_INTRO + 80; ++f) // the shutter opens
        EXPECT_NE(with_other.screen(f), plain.screen(f)) << f;

    // Status 2 and no lines: a bad set stops the harness before it puts out a frame.
    const ReplayRun refused = run_replay(script, "", "", bad);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "tessaroll-replay: " + bad +
                               ": line 14: stage 1: row 4: a row is short: "
                               "it needs ten blocks and ten items\n");
    EXPECT_TRUE(refused.lines.empty());
    for (const std::string &file : {own, other, bad})
        std::remove(file.c_str());
    rmdir(folder);
}
