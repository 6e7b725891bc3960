// The title menu's entries, shared by the screens that come back to the title.
#pragma once

#include <cstdint>

// Values of menu_cursor on the title; 10 is added once the choice is latched.
enum : int32_t {
    ENTRY_START = 0,
    ENTRY_HOWTO = 1,
    ENTRY_EXIT = 2,
};

// One frame of the title: pictures, menu and the hand-over once a choice is
// latched.
void title_step();

// A button pressed on the title: moves the cursor or latches the choice.
void title_press(int32_t button);
