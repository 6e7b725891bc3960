// Trying out the stage being edited: a real game from that stage, on the set
// as it stands in the editor, and back to the editor after it.
#pragma once

#include "stage/stage_set.h"

#include <cstdint>

struct TestPlay {
    bool on = false;
    StageLayout kept[STAGE_COUNT]; // the stages in place before, put back after
};

// Puts the set's stages in place and begins a game at stage (0 to 8). The
// program then runs the game's frames until test_play_over, or until the
// player leaves (Escape).
void begin_test_play(TestPlay &test, const StageSet &set, int32_t stage);

// Whether the game has come back to the title (lost, won or quit).
bool test_play_over(const TestPlay &test);

// Leaves the game for the title at once and puts the stages in place back.
void end_test_play(TestPlay &test);
