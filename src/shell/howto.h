// The instruction pages.
#pragma once

#include <cstdint>

// One frame of the instruction pages: the column of panels as it stands or
// moves.
void howto_step();

// A button pressed on the instruction pages: page forward or back, or leave.
void howto_press(int32_t button);
