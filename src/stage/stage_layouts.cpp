// The nine stages' block and item layouts, kept as grids in the shape a
// level designer draws them, turned into tables while the game is compiled.
#include "stage/stage_layouts.h"

// One grid per stage: a line per row, top row first. Each line is the row
// number, the ten blocks of the row, then the ten items hidden in it.
//   blocks: "." empty, "1" to "3" hits, "4" indestructible
//   items:  "." none, R reset, S shrink, U speed-up, V reverse, T steer,
//           B barrier, E extra life, L laser
// Some items sit in cells without a breakable block; they are never set free.
// A character outside these tables, a row out of place or a row of the wrong
// length stops the build.
static constexpr const char *STAGE_GRIDS[STAGE_COUNT] = {
    // Stage 1
    R"(
 0  . 1 1 1 1 1 1 1 1 .  . . . . . . . . . .
 1  . 1 1 1 1 1 1 1 1 .  . . . . . . . . . .
 2  . 1 1 1 1 1 1 1 1 .  . . T . . . . L . .
 3  . 1 1 1 1 1 1 1 1 .  . L . . . . . . . .
 4  . 1 1 1 1 1 1 1 1 .  . . . . R . T . R .
 5  . 1 1 1 1 1 1 1 1 .  . . . E . . . . . .
 6  . 1 1 1 1 1 1 1 1 .  . R . . . L . R . .
 7  . 1 1 1 1 1 1 1 1 .  . . . . R . . . . .
 8  . 1 1 1 1 1 1 1 1 .  . . U . S . . L . .
 9  . 1 1 1 1 1 1 1 1 .  . . . . . . . . . .
10  . 1 1 1 1 1 1 1 1 .  . . . . . . . . . .
11  . 1 1 1 1 1 1 1 1 .  . . . . U . . . U .
12  . 1 1 1 1 1 1 1 1 .  . L . R . . R . . .
13  . 1 1 1 1 1 1 1 1 .  . . . . . . . . L .
14  . 1 1 1 1 1 1 1 1 .  . . . . . . . . . .
15  . 1 1 1 1 1 1 1 1 .  . . L . . . . . . .
16  . 1 1 1 1 1 1 1 1 .  . . . . . L . . . .
)",
    // Stage 2
    R"(
 0  . . . 2 2 2 2 . . .  . . L . . . . . . .
 1  . . . 2 2 2 2 . . .  . R . . . . T . . .
 2  . . . 2 1 1 2 . . .  . T . . . . . S . .
 3  . . . 2 1 1 2 . . .  . . R . . E R . V .
 4  2 2 2 2 1 1 2 2 2 2  . E V . . . U L . .
 5  2 1 1 1 1 1 1 1 1 2  . . . . . . . . . .
 6  2 1 1 1 1 1 1 1 1 2  . . . B . . . . . .
 7  2 1 1 1 1 1 1 1 1 2  . S V . . T . E . .
 8  2 1 1 1 1 1 1 1 1 2  . . . . . . . . U .
 9  2 1 1 1 1 1 1 1 1 2  . . U . R . . . V .
10  2 1 1 1 1 1 1 1 1 2  U . . . . . . . . .
11  2 1 1 1 1 1 1 1 1 2  . V . E . T . E . .
12  2 1 1 1 1 1 1 1 1 2  . . . . . . . . . .
13  2 1 1 1 1 1 1 1 1 2  . R S . . . R . S .
14  2 1 1 1 1 1 1 1 1 2  . . . . U R . . . .
15  2 2 2 2 2 2 2 2 2 2  . L . T . . . L . .
16  2 2 2 2 2 2 2 2 2 2  . . . . . . . . . .
)",
    // Stage 3
    R"(
 0  . . . . 2 2 . . . .  . . . . . . . . . .
 1  . . . 2 2 2 2 . . .  . S . . . . B . R .
 2  . . . 2 1 1 2 . . .  . . U . . . . S . .
 3  . . . 2 1 1 2 . . .  . S . . E U R . . .
 4  . . . 2 1 1 2 . . .  . . E U . . . . B .
 5  2 2 2 2 1 1 2 2 2 2  . . B . . . U . . .
 6  2 3 3 3 2 2 3 3 3 2  . . . V . R . V . .
 7  2 3 2 3 2 2 3 2 3 2  . . . . . . . . . .
 8  2 3 3 3 2 2 3 3 3 2  . . . U V . B . U .
 9  2 3 3 3 2 2 3 3 3 2  . B . . . . . S . .
10  2 2 2 2 2 2 2 2 2 2  . . R . . . U . . .
11  2 1 1 1 1 1 1 1 1 2  . . . . . U . . U .
12  2 1 1 1 1 1 1 1 1 2  . . S U . B . . . .
13  2 1 2 2 2 2 2 2 1 2  . . . . . . . B . .
14  2 1 2 3 2 2 3 2 1 2  . U . . B . . . V .
15  2 2 2 3 2 2 3 2 2 2  . . . . . . T . E .
16  . 1 1 2 2 2 2 1 1 .  . S . . . . . . . .
)",
    // Stage 4
    R"(
 0  2 2 2 2 2 2 2 2 2 2  . . . . . . . . . .
 1  2 1 1 1 2 2 1 1 1 2  . E . U . . B . T .
 2  2 1 3 3 3 3 3 3 1 2  . . L . B . . U R .
 3  2 1 3 1 2 2 1 3 1 2  . T . R . . R E . .
 4  2 1 3 1 2 2 1 3 1 2  . R U . . R . . L .
 5  2 1 3 1 2 2 1 3 1 2  . . . L . L . . . .
 6  2 1 3 1 2 2 1 3 1 2  . L . R R . L B . .
 7  2 2 3 2 2 2 2 3 2 2  . . . . . . . R . U
 8  2 2 3 2 2 2 2 3 2 2  . . B . . R . R . .
 9  2 1 3 1 2 2 1 3 1 2  . R . . E . . . T .
10  2 1 3 1 2 2 1 3 1 2  . . . . . . L . . .
11  2 1 3 1 2 2 1 3 1 2  . E U . . . . . U .
12  2 1 3 1 2 2 1 3 1 2  . . . U R . V . . .
13  2 1 3 1 2 2 1 3 1 2  . R . . . . . E L .
14  2 1 3 3 3 3 3 3 1 2  . . L R . . . B . .
15  2 1 1 1 2 2 1 1 1 2  . S . . . L . . U .
16  2 2 2 2 2 2 2 2 2 2  . . . . . . . . . .
)",
    // Stage 5
    R"(
 0  . . . . . . . . . .  . U . . L . . . E .
 1  . . . 2 2 4 4 4 2 .  . . . U . . E . R .
 2  . . . 2 1 1 1 1 2 .  . B . T R . . T B .
 3  . . . 3 3 1 1 1 3 .  . . L . U . T . . .
 4  . 2 3 3 3 1 1 1 3 .  . . R . E . . . . U
 5  . 3 1 1 1 3 1 3 2 .  U . U . . . B . . .
 6  . 3 1 1 1 3 1 3 2 .  . L . . . . . R U .
 7  . 3 1 1 1 1 3 1 2 .  . . V . . L . . . .
 8  . 3 1 1 1 1 3 1 2 .  . R . E . . . . . .
 9  1 2 3 1 1 3 1 3 2 .  . B . . . . . . L .
10  1 4 3 3 1 3 1 3 2 .  . . U . . R . E . .
11  4 4 4 3 3 2 2 2 2 .  U L . . . V . . . .
12  . . . 3 3 3 2 . . .  . . R . . . R E . .
13  . . . 3 1 1 2 . . .  . . . U . U E . . .
14  4 1 1 3 2 1 2 . . .  . . E . E . . . T .
15  4 4 4 3 2 2 2 . . .  . . . . B . E . E .
16  4 4 4 . . . . . . .  . E . . U . T . L .
)",
    // Stage 6
    R"(
 0  1 2 1 2 1 2 1 2 1 2  . . . . . . . . . .
 1  2 1 2 1 2 1 2 1 2 1  . E . L . V . . E .
 2  1 2 1 2 3 2 1 2 1 2  . . . R T . . . . .
 3  2 1 1 3 2 3 2 1 2 1  . . V . . . . T R .
 4  1 2 1 2 3 2 1 2 1 2  . V . . . . R . . .
 5  2 1 1 3 2 3 2 1 2 1  . . S . E . V . T .
 6  1 2 1 2 3 2 1 2 1 2  . . T R . . . S . .
 7  2 1 1 3 2 3 2 1 2 1  . R . . . R . L . .
 8  1 2 1 2 3 2 1 2 1 2  . . . L . . R . . .
 9  2 1 1 1 2 1 2 1 2 1  . E . . . S . E . .
10  1 2 1 2 1 2 3 2 1 2  . . U S . . . . . .
11  2 1 2 1 2 1 2 3 2 1  . L . . U . R . L .
12  . . . 2 1 2 3 2 1 2  . . R . . . . . . .
13  . . . 1 2 3 2 3 2 1  . . . E . R . . . .
14  . . . 2 3 2 3 2 3 2  . V . . L . R . . .
15  . . . 1 2 3 2 3 2 1  . . . . . . E . T .
16  . . . 3 3 3 3 . . .  . . . . V . . . . .
)",
    // Stage 7
    R"(
 0  3 3 3 3 3 3 3 . . .  . . . U . T U . . .
 1  3 1 1 1 1 1 3 . . .  . U L . R . . E L .
 2  3 1 1 1 1 1 3 . . .  U . . T . S R . . .
 3  3 2 2 2 1 1 2 . . .  . R S . R . U U E .
 4  3 2 2 2 1 1 2 2 3 3  S . . . U . . . . .
 5  3 1 1 1 1 1 1 1 1 3  . . T . . E T . . .
 6  3 1 1 1 2 2 1 1 1 3  . S . . . . . T S .
 7  3 1 1 1 2 2 1 1 1 3  . . R E . . S . . .
 8  3 1 1 1 1 1 1 1 1 3  . U U . . R . . U .
 9  3 2 2 3 3 3 3 2 2 3  . . . . S . . R . .
10  3 1 1 3 . . 3 1 1 3  . U . R . . U . . .
11  3 2 2 3 . . 3 2 2 3  . . U S . . . . U .
12  3 1 1 3 4 4 3 1 1 3  . . . . U . . E . .
13  3 1 1 3 . . 3 1 1 3  . E . U . . . . . .
14  3 1 1 3 3 3 3 1 1 3  . . . . . . . R . .
15  4 4 4 1 4 1 4 1 1 3  . . E . . . S . U .
16  . . . . . . . . 3 3  . . . S . S . U U .
)",
    // Stage 8
    R"(
 0  3 3 3 3 3 3 3 3 3 3  . . U . U . . U . .
 1  3 3 3 3 3 3 3 3 3 3  . R S R S . E S S .
 2  3 2 2 2 2 2 2 2 2 3  . E U R . U . L T .
 3  3 2 1 1 1 1 1 1 2 3  . R . . U . R . S .
 4  3 2 2 2 2 2 2 2 2 3  . . R L . R . U . .
 5  3 2 2 2 2 2 2 2 2 3  . . V . S . . . V .
 6  3 2 1 1 1 1 1 1 2 3  . . . T . . . E . .
 7  3 2 1 1 1 1 1 1 2 3  . E U U . V . . . .
 8  3 2 1 1 1 1 1 1 2 3  . . . . . . . . U .
 9  3 2 1 . . . . 1 2 3  . . S . . . L U . .
10  3 2 1 . . . . 1 2 3  . V . T . . . . R .
11  3 2 1 . . . . 1 2 3  . . . . . . . . . .
12  3 2 1 . . . . 1 2 3  . R . . . E . . L .
13  3 2 1 . . . . 1 2 3  . . . L . . . . . .
14  3 2 2 . . . . 2 2 3  . . E . R . . . U .
15  3 3 3 3 3 3 3 3 3 3  . . . . . . . V . .
16  3 3 3 3 3 3 3 3 3 3  . . . . . . . . . .
)",
    // Stage 9
    R"(
 0  3 3 3 3 3 3 3 3 3 3  . . . . . . . . . .
 1  3 3 3 3 3 3 3 3 3 3  . U U U . B . U B .
 2  3 3 3 3 3 3 3 3 3 3  . . B . B . U . S .
 3  2 2 2 2 2 2 2 2 2 2  . . . . . R . B . .
 4  2 2 2 2 2 2 2 2 2 2  . U . S . . B . U .
 5  2 2 2 2 2 2 2 2 2 2  . . B . . . . U . .
 6  2 2 2 2 2 2 2 2 2 2  . . . . B . R . B .
 7  1 1 1 1 1 1 1 1 1 1  . . R . . . . . U .
 8  1 1 1 1 1 1 1 1 1 1  . . . E . . B . . .
 9  1 1 1 1 1 1 1 1 1 1  . U . . . . . . . .
10  1 1 1 1 1 1 1 1 1 1  . . . . . . . . . .
11  1 1 1 1 1 1 1 1 1 1  . . . . . . . E . .
12  . . . . . . . . . .  . . B . L . . . S .
13  . . . . . . . . . .  . . . S . . . . . .
14  . . . . . . . . . .  . E . . . . L . . .
15  . . . . . . . . . .  . . L . . . . . . .
16  . . . . . . . . . .  . . . . . . . . . .
)",
};

// The block value of a grid character.
static constexpr int32_t block_from_char(char c) {
    // The digits 1 to 3 stand for themselves as hits left, while the dot and the 4 go through the
    // named constants, so the grids keep their letters if those constants change.
    switch (c) {
    case '.':
        return BLOCK_EMPTY;
    case '1':
        return 1;
    case '2':
        return 2;
    case '3':
        return 3;
    case '4':
        return BLOCK_INDESTRUCTIBLE;
    default:
        // A throw is allowed in a constexpr function as long as constant evaluation doesn't reach
        // it. A bad character does reach it, so the table's initialiser is no longer a constant
        // and the compiler rejects it.
        throw "stage grid: not a block character";
    }
}

// The hidden item code of a grid character: half the code the item has once
// set free.
static constexpr int32_t item_from_char(char c) {
    // The eight letters become 1, 3, 5, 7, 11, 13, 17 and 19. These are all odd and the released
    // codes are all even, so one number in cell_item can't mean both a hidden and a released item.
    // A new item needs a released code that is twice an odd number to keep this true; an odd
    // released code would also lose its half in the integer division.
    switch (c) {
    case '.':
        return 0;
    case 'R':
        return ITEM_RESET / 2;
    case 'S':
        return ITEM_SHRINK / 2;
    case 'U':
        return ITEM_SPEED_UP / 2;
    case 'V':
        return ITEM_REVERSE / 2;
    case 'T':
        return ITEM_STEER / 2;
    case 'B':
        return ITEM_BARRIER / 2;
    case 'E':
        return ITEM_EXTRA_LIFE / 2;
    case 'L':
        return ITEM_LASER / 2;
    default:
        throw "stage grid: not an item character";
    }
}

// Reads a stage grid into a layout. Evaluated by the compiler: every throw
// here is a build error.
static constexpr StageLayout layout_from_grid(const char *grid) {
    // The braces zero the whole layout first. Before C++20 a constexpr function may not declare a
    // variable without initialising it.
    StageLayout layout{};
    const char *p = grid;
    for (int32_t row = 0; row < BLOCK_ROWS; ++row) {
        // Newlines are skipped here as well as spaces, because the raw string opens with one, each
        // row leaves its own unread, and single-digit row numbers are padded to line up.
        while (*p == ' ' || *p == '\n')
            ++p;
        int32_t number = 0;
        // Without this test a first row lacking its number would pass, since number would stay 0
        // and match row 0. It also catches a grid with too few rows, where p already stands on the
        // closing null.
        if (*p < '0' || *p > '9')
            throw "stage grid: a row must start with its number";
        // Builds the number digit by digit: "16" gives 1, then 10 * 1 + 6 = 16. It stops at the
        // first character that isn't a digit, so a space must part the row number from a first
        // block that is a digit.
        while (*p >= '0' && *p <= '9')
            number = 10 * number + (*p++ - '0');
        // The number is used for this check alone; the cells are placed by the loop's row. A
        // swapped, repeated or left-out line therefore stops here instead of shifting the rows
        // below it.
        if (number != row)
            throw "stage grid: rows out of order";
        // One pass reads both halves of the line: k 0 to 9 are the blocks, k 10 to 19 the items.
        for (int32_t k = 0; k < 2 * BLOCK_COLUMNS; ++k) {
            // Only spaces are skipped between cells. If newlines were too, a short row would
            // quietly take its missing cells from the line below.
            while (*p == ' ')
                ++p;
            if (*p == '\n' || *p == '\0')
                throw "stage grid: a row is short";
            // The remainder brings an item back to the column of its block, so both share one
            // index. In stage 1 the L of row 3 is read at k = 11, giving 10 * 3 + 1 = 31, and
            // item_layout[31] becomes 19.
            const int32_t i = BLOCK_COLUMNS * row + k % BLOCK_COLUMNS;
            // Exactly one character is consumed per cell, so the spaces between cells are for the
            // reader and "11" would count as two blocks.
            if (k < BLOCK_COLUMNS)
                layout.block_layout[i] = block_from_char(*p++);
            else
                layout.item_layout[i] = item_from_char(*p++);
        }
        while (*p == ' ')
            ++p;
        // The newline is required after the last row too, so the raw string's closing bracket has
        // to stay on a line of its own.
        if (*p != '\n')
            throw "stage grid: a row is long";
    }
    while (*p == ' ' || *p == '\n')
        ++p;
    // The row loop stops after BLOCK_ROWS lines, so without this an eighteenth line would be
    // ignored with no message.
    if (*p != '\0')
        throw "stage grid: more than 17 rows";
    return layout;
}

// Being constexpr is what forces layout_from_grid to run in the compiler; with a plain const array
// a bad grid could compile and throw when the program starts. Each stage must be listed here by
// hand: an entry left out is no error, and that stage would get a layout with no blocks or items.
static constexpr StageLayout STAGE_TABLES[STAGE_COUNT] = {
    layout_from_grid(STAGE_GRIDS[0]), layout_from_grid(STAGE_GRIDS[1]),
    layout_from_grid(STAGE_GRIDS[2]), layout_from_grid(STAGE_GRIDS[3]),
    layout_from_grid(STAGE_GRIDS[4]), layout_from_grid(STAGE_GRIDS[5]),
    layout_from_grid(STAGE_GRIDS[6]), layout_from_grid(STAGE_GRIDS[7]),
    layout_from_grid(STAGE_GRIDS[8]),
};

// Has static storage and so holds only zeros until put_stage_layouts_in_place has run. A stage
// copied before that would have an empty field, which is why startup() makes that call first.
StageLayout stage_layouts[STAGE_COUNT];

// Assigns every entry whole, so calling it again puts back the compiled layouts whatever
// stage_layouts held.
void put_stage_layouts_in_place() {
    for (int32_t s = 0; s < STAGE_COUNT; ++s)
        stage_layouts[s] = STAGE_TABLES[s];
}

// Stages count from 1 here and the array from 0, so s must be 1 to STAGE_COUNT; nothing checks it.
// load_stage raises stage_index before the call, which turns the starting 0 into stage 1.
void copy_stage_to_field(int32_t s) {
    const StageLayout &layout = stage_layouts[s - 1];
    // The cells are copied, not referred to, so changes to the field during a stage leave
    // stage_layouts as it was for the next time the stage is loaded.
    for (int32_t i = 0; i < BLOCK_CELLS; ++i) {
        cell_block[i] = layout.block_layout[i];
        // The items arrive with their hidden codes. cell_item_y is not set here and keeps its
        // earlier values.
        cell_item[i] = layout.item_layout[i];
    }
}
