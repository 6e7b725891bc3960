// Controller input: the dispatch of presses and releases. The button numbers
// are in shell/buttons.h.
#pragma once

#include "shell/buttons.h"

#include <cstdint>

void handle_press(int32_t button);
void handle_release(int32_t button);
