// How the desktop's keyboard and gamepad stand in for the handheld's buttons.
#pragma once

#include <SDL/SDL.h>
#include <cstdint>

// The button a key stands for, or -1.
int32_t button_for_key(SDLKey key);

// The button a gamepad button stands for, or -1.
int32_t button_for_pad_button(uint8_t pad_button);

// Stick directions as a set of bits, one per direction button (1 << button).
constexpr int32_t STICK_DEAD_ZONE = 16000;
uint32_t directions_for_hat(uint8_t hat);
uint32_t directions_for_axes(int32_t x, int32_t y);

// VOL+ and VOL- repeat while held: first after REPEAT_DELAY_MS, then every
// REPEAT_MS.
constexpr uint32_t REPEAT_DELAY_MS = 300;
constexpr uint32_t REPEAT_MS = 100;
