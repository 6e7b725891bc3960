// The buttons during play: paddle drive, pause, launch, item controls, quitting
// and the hidden extra-life sequence.
#pragma once

#include "shell/buttons.h"

#include <cstdint>

constexpr int32_t HIDDEN_SEQUENCE_LENGTH = 12;

// The presses that, made in a row while play is frozen, give one more life.
constexpr int32_t hidden_sequence[HIDDEN_SEQUENCE_LENGTH] = {
    BUTTON_UP,    BUTTON_A, BUTTON_DOWN, BUTTON_B,  BUTTON_LEFT, BUTTON_A,
    BUTTON_RIGHT, BUTTON_B, BUTTON_UP,   BUTTON_UP, BUTTON_DOWN, BUTTON_A,
};

// A button pressed or let go during play.
void play_press(int32_t button);
void play_release(int32_t button);

// Whether the reverse item is in force: LEFT drives right and RIGHT left.
bool controls_reversed();
