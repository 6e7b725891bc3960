// The nine stages the game plays: their block and item layouts and their
// warp holes, and the grid characters a stage is drawn with.
#pragma once

#include "play/play_state.h"
#include "shell/game_view.h"
#include "stage/block_field.h"

#include <cstddef>

// One stage as the game holds it.
struct StageLayout {
    int32_t block_layout[BLOCK_CELLS]; // 0 to 4 per cell
    int32_t item_layout[BLOCK_CELLS];  // 0 or a hidden item code per cell
    int32_t warp_holes_on;             // 0 or 1
    // Top-left corner of each hole's picture, px; slots fill from 0 on, and
    // a slot at 0, 0 holds no hole.
    int32_t warp_hole_x[WARP_SLOTS];
    int32_t warp_hole_y[WARP_SLOTS];
};

// The stages in play. Index 0 is stage 1.
extern StageLayout stage_layouts[STAGE_COUNT];

// The game's own nine stages.
extern const StageLayout BUILT_IN_STAGES[STAGE_COUNT];

// Copies the built-in stages into stage_layouts; the first thing start-up does.
void put_stage_layouts_in_place();

// Copies stage s (1 to 9) into cell_block and cell_item.
void copy_stage_to_field(int32_t s);

// The grid characters of a stage. A row is drawn as its number, its ten
// blocks and then the ten items hidden in it:
//   blocks: "." empty, "1" to "3" hits, "4" indestructible
//   items:  "." none, R reset, S shrink, U speed-up, V reverse, T steer,
//           B barrier, E extra life, L laser
constexpr char BLOCK_CHARS[] = ".1234"; // indexed by the block value
constexpr char ITEM_CHARS[] = ".RSUVTBEL";
// The hidden codes of ITEM_CHARS, in the same order: half the codes of the
// items once set free.
constexpr int32_t ITEM_CHAR_CODES[] = {
    0,
    ITEM_RESET / 2,
    ITEM_SHRINK / 2,
    ITEM_SPEED_UP / 2,
    ITEM_REVERSE / 2,
    ITEM_STEER / 2,
    ITEM_BARRIER / 2,
    ITEM_EXTRA_LIFE / 2,
    ITEM_LASER / 2,
};
constexpr int32_t ITEM_KINDS = 9; // with "none"

// The block value of a grid character, or -1.
constexpr int32_t block_of_char(char c) {
    for (int32_t v = 0; BLOCK_CHARS[v]; ++v)
        if (BLOCK_CHARS[v] == c)
            return v;
    return -1;
}

// Where a grid character stands in ITEM_CHARS, or -1.
constexpr int32_t item_kind_of_char(char c) {
    for (int32_t k = 0; k < ITEM_KINDS; ++k)
        if (ITEM_CHARS[k] == c)
            return k;
    return -1;
}

// Where a hidden code stands in ITEM_CHARS, or -1.
constexpr int32_t item_kind_of_code(int32_t code) {
    for (int32_t k = 0; k < ITEM_KINDS; ++k)
        if (ITEM_CHAR_CODES[k] == code)
            return k;
    return -1;
}

constexpr bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// Reads one row line of a grid, the n characters from line: the row's
// number, then its ten block and ten item characters, blanks between them
// as the writer likes. Null when the line is row `row` and its cells are in
// layout; otherwise why it is not.
constexpr const char *read_grid_row(const char *line, size_t n, int32_t row, StageLayout &layout) {
    size_t p = 0;
    while (p < n && is_blank(line[p]))
        ++p;
    int32_t number = 0;
    const size_t digits = p;
    for (; p < n && line[p] >= '0' && line[p] <= '9'; ++p)
        if (number <= BLOCK_ROWS) // larger numbers are all out of place alike
            number = 10 * number + (line[p] - '0');
    if (p == digits || (p < n && !is_blank(line[p])))
        return "a row must start with its number";
    if (number != row)
        return "rows out of order: each stage has rows 0 to 16 in turn";
    int32_t k = 0;
    for (; p < n; ++p) {
        const char c = line[p];
        if (is_blank(c))
            continue;
        if (k == 2 * BLOCK_COLUMNS)
            return "a row is long: it has more than ten blocks and ten items";
        const int32_t i = BLOCK_COLUMNS * row + k % BLOCK_COLUMNS;
        if (k < BLOCK_COLUMNS) {
            const int32_t block = block_of_char(c);
            if (block < 0)
                return "not a block character (. 1 2 3 4)";
            layout.block_layout[i] = block;
        } else {
            const int32_t kind = item_kind_of_char(c);
            if (kind < 0)
                return "not an item character (. R S U V T B E L)";
            layout.item_layout[i] = ITEM_CHAR_CODES[kind];
        }
        ++k;
    }
    if (k < 2 * BLOCK_COLUMNS)
        return "a row is short: it needs ten blocks and ten items";
    return nullptr;
}
