// The item in force: banner, countdown, actions, scenes.
#pragma once

#include <cstdint>

// Every play frame, after the item pass.
void item_step();
// Only while play is not frozen and blocks are left, before the paddle moves.
void item_clock();
