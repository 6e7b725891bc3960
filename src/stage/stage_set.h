// A stage set: nine stages with a name and an author, kept as a small text
// file a person can read and edit, or carried whole in a link.
//
// The file, line by line (blank lines and lines starting with "#" are
// skipped; a CR before the newline is dropped):
//
//   tessaroll-stages 1          the format and its version, first
//   name Sunday Stroll          the set's name and its author, each 1 to
//   author Ada                  64 bytes of UTF-8 text
//   stage 1                     then stages 1 to 9 in turn, each with
//    0  . 1 1 1 1 1 1 1 1 .  . . T . . . . . . .    its 17 rows in the grid
//   ...                                               characters of
//   16  . 1 1 1 1 1 1 1 1 .  . . . . . L . . . .    stage_layouts.h
//   holes off                   and its warp holes: "holes off", or "holes
//                               on" and up to five x,y corners in px
//
// The link is the set in an address's fragment, "...#stages1.N.A.S1...S9.C":
// N and A the name and author as base64url of their bytes, each S a stage
// (base64url digits: a digit per cell, 9 x block + item, in cell order;
// then the holes' digit, 0 off or 1 + their count; then per hole x and y in
// two digits each, high first), and C four digits of a check over what
// comes before it from "stages1.", so that a damaged or cut link is refused.
#pragma once

#include "stage/stage_layouts.h"

#include <cstddef>
#include <cstdint>
#include <string>

struct StageSet {
    std::string name;
    std::string author;
    StageLayout stages[STAGE_COUNT]; // index 0 is stage 1
};

constexpr size_t STAGE_SET_NAME_BYTES = 64;   // the most a name or an author holds
constexpr size_t STAGE_SET_LINE_BYTES = 4096; // the most a line holds, before its newline
constexpr uint64_t STAGE_SET_LINES = 2000;    // the most lines a set file holds

// Where a warp hole's corner may stand: its whole picture where the ball can
// pass, between the walls, below the ceiling and above the paddle's line.
constexpr int32_t WARP_HOLE_X_MIN = 1, WARP_HOLE_X_MAX = 219; // px
constexpr int32_t WARP_HOLE_Y_MIN = 11, WARP_HOLE_Y_MAX = 214;

// The game's own nine stages as a set.
StageSet built_in_stage_set();

// Why a stage cannot be played as the rules stand (no block to break, a warp
// hole off the field or over blocks, ...), or "" when it can.
std::string stage_fault(const StageLayout &stage);

// The same, with where the fault lies, for an editor to show it: the cell (0
// to 169) and the warp hole's slot (0 to 4) it concerns, each -1 when none.
struct StageFault {
    std::string why; // "" when the stage can be played
    int32_t cell = -1;
    int32_t hole = -1;
};
StageFault find_stage_fault(const StageLayout &stage);

// Why warp hole k (0 to 4) of the stage cannot stand where it is (off the
// field, or over a block: that block's cell), or no fault.
StageFault warp_hole_fault(const StageLayout &stage, int32_t k);

// Why a whole set cannot be written as it stands, or "": its name or author
// as no set file holds them, or the first stage that cannot be played
// ("stage 3: ..."), with that stage's index (0 to 8, -1 for the labels) and
// where in it.
struct StageSetFault {
    std::string why;
    int32_t stage = -1;
    StageFault at;
};
StageSetFault find_stage_set_fault(const StageSet &set);

// Whether a block value can be broken (1 to 3 hits).
constexpr bool breakable_block(int32_t block) {
    return block >= 1 && block < BLOCK_INDESTRUCTIBLE;
}

// Whether the hidden item in cell i is never set free: a hit that breaks a
// block releases it, so an item in an empty cell or under steel stays hidden.
constexpr bool item_never_released(const StageLayout &stage, int32_t i) {
    return stage.item_layout[i] != 0 && !breakable_block(stage.block_layout[i]);
}

// Reads a set from its file's text or from a link's text. False, with error
// naming the line or the stage, when it is refused; set is then unchanged.
bool read_stage_set(const std::string &text, StageSet &set, std::string &error);

// Reads the set in the regular file at path, a line at a time. False, with
// error ("PATH: ..."), when it cannot be read or is refused.
bool read_stage_set_file(const std::string &path, StageSet &set, std::string &error);

// The set's file text, which read_stage_set reads back to the same set.
std::string write_stage_set(const StageSet &set);

// The set's link fragment, "stages1....", to follow an address's "#".
std::string stage_set_link(const StageSet &set);

// Makes the set's stages the ones the game plays.
void put_stage_set_in_place(const StageSet &set);
