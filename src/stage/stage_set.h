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
