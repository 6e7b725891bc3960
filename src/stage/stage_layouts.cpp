// The nine stages' block and item layouts, kept as grids in the shape a
// level designer draws them, turned into tables while the game is compiled,
// and their warp holes.
#include "stage/stage_layouts.h"

// One grid per stage: a line per row, top row first, in the grid characters
// of stage_layouts.h. Some items sit in cells without a breakable block; they
// are never set free. A character outside the grid characters, a row out of
// place or a row of the wrong length stops the build.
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

// The warp holes of one stage: whether it has any, and the top-left corner
// of each hole in px; a hole at 0, 0 is no hole.
struct StageWarpHoles {
    int32_t on;
    int32_t x[WARP_SLOTS];
    int32_t y[WARP_SLOTS];
};

static constexpr StageWarpHoles WARP_HOLES[STAGE_COUNT] = {
    {0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},                   // stage 1
    {0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},                   // stage 2
    {0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},                   // stage 3
    {0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},                   // stage 4
    {1, {191, 0, 0, 0, 0}, {129, 0, 0, 0, 0}},               // stage 5
    {1, {44, 186, 0, 0, 0}, {125, 150, 0, 0, 0}},            // stage 6
    {1, {30, 122, 212, 0, 0}, {151, 160, 15, 0, 0}},         // stage 7
    {1, {30, 84, 106, 209, 0}, {149, 157, 97, 153, 0}},      // stage 8
    {1, {23, 67, 120, 153, 200}, {159, 141, 125, 156, 167}}, // stage 9
};

// Reads stage s's grid and holes into a layout. Evaluated by the compiler:
// every throw here is a build error.
static constexpr StageLayout built_in_stage(int32_t s) {
    StageLayout layout{};
    const char *p = STAGE_GRIDS[s];
    while (*p == '\n')
        ++p;
    for (int32_t row = 0; row < BLOCK_ROWS; ++row) {
        size_t n = 0;
        while (p[n] != '\n' && p[n] != '\0')
            ++n;
        if (const char *why = read_grid_row(p, n, row, layout))
            throw why;
        p += p[n] == '\n' ? n + 1 : n;
    }
    if (*p != '\0')
        throw "stage grid: more than 17 rows";
    layout.warp_holes_on = WARP_HOLES[s].on;
    for (int32_t k = 0; k < WARP_SLOTS; ++k) {
        layout.warp_hole_x[k] = WARP_HOLES[s].x[k];
        layout.warp_hole_y[k] = WARP_HOLES[s].y[k];
    }
    return layout;
}

constexpr StageLayout BUILT_IN_STAGES[STAGE_COUNT] = {
    built_in_stage(0), built_in_stage(1), built_in_stage(2), built_in_stage(3), built_in_stage(4),
    built_in_stage(5), built_in_stage(6), built_in_stage(7), built_in_stage(8),
};

// Has static storage and so holds only zeros until put_stage_layouts_in_place has run. A stage
// copied before that would have an empty field, which is why startup() makes that call first.
StageLayout stage_layouts[STAGE_COUNT];

void put_stage_layouts_in_place() {
    for (int32_t s = 0; s < STAGE_COUNT; ++s)
        stage_layouts[s] = BUILT_IN_STAGES[s];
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
