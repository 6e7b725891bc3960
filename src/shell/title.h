// The title menu's entries, shared by the screens that come back to the title.
#pragma once

#include <cstdint>

// Values of menu_cursor on the title; 10 is added once the choice is latched.
enum : int32_t {
    ENTRY_START = 0,
    ENTRY_HOWTO = 1,
    ENTRY_EXIT = 2,
};
