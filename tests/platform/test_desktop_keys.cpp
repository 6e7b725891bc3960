// The desktop's key and gamepad tables.
#include "platform/desktop_keys.h"
#include "shell/input.h"

#include <gtest/gtest.h>

// Checks the lookups from SDL keys, pad buttons, hats and stick axes to the game's buttons. Keys
// and pad buttons give one button number, or -1 when unmapped; hats and axes give a mask with one
// bit per direction held.
TEST(DesktopKeys, EveryKeyAndItsButton) {
    const std::vector<std::pair<SDLKey, int32_t>> table = {
        {SDLK_UP, BUTTON_UP},
        {SDLK_LEFT, BUTTON_LEFT},
        {SDLK_DOWN, BUTTON_DOWN},
        {SDLK_RIGHT, BUTTON_RIGHT},
        {SDLK_RETURN, BUTTON_START},
        {SDLK_ESCAPE, BUTTON_SELECT},
        {SDLK_SPACE, BUTTON_B},
        {SDLK_x, BUTTON_B},
        {SDLK_z, BUTTON_A},
        {SDLK_c, BUTTON_Y},
        {SDLK_s, BUTTON_X},
        {SDLK_q, BUTTON_L},
        {SDLK_w, BUTTON_R},
        {SDLK_PLUS, BUTTON_VOL_UP},
        {SDLK_EQUALS, BUTTON_VOL_UP},
        {SDLK_KP_PLUS, BUTTON_VOL_UP},
        {SDLK_MINUS, BUTTON_VOL_DOWN},
        {SDLK_KP_MINUS, BUTTON_VOL_DOWN},
        {SDLK_a, -1},
        {SDLK_F11, -1},
        {SDLK_TAB, -1},
    };
    // Several keys may share a button, as SDLK_SPACE and SDLK_x do, so each row is checked from
    // key to button; the key code is printed to tell failing rows apart.
    for (const auto &row : table)
        EXPECT_EQ(button_for_key(row.first), row.second) << row.first;
}

TEST(DesktopKeys, PadButtons) {
    const int32_t expected[] = {BUTTON_B, BUTTON_A, BUTTON_Y,      BUTTON_X,
                                BUTTON_L, BUTTON_R, BUTTON_SELECT, BUTTON_START};
    for (uint8_t i = 0; i < 8; ++i)
        EXPECT_EQ(button_for_pad_button(i), expected[i]);
    // 8 is the first index past the eight mapped ones.
    EXPECT_EQ(button_for_pad_button(8), -1);
}

TEST(DesktopKeys, DirectionsNeverUseTheDiagonalButtons) {
    const uint32_t up = 1u << BUTTON_UP, down = 1u << BUTTON_DOWN;
    const uint32_t left = 1u << BUTTON_LEFT, right = 1u << BUTTON_RIGHT;
    EXPECT_EQ(directions_for_hat(SDL_HAT_CENTERED), 0u);
    // A diagonal is two plain direction bits set together.
    EXPECT_EQ(directions_for_hat(SDL_HAT_LEFTUP), up | left);
    EXPECT_EQ(directions_for_hat(SDL_HAT_RIGHTDOWN), down | right);
    EXPECT_EQ(directions_for_axes(0, 0), 0u);
    EXPECT_EQ(directions_for_axes(STICK_DEAD_ZONE, -STICK_DEAD_ZONE), 0u); // inside the dead zone
    EXPECT_EQ(directions_for_axes(STICK_DEAD_ZONE + 1, 0), right);
    // Negative x is left and positive y is down; these are the ends of a signed 16-bit axis, where
    // -32768 has no positive counterpart.
    EXPECT_EQ(directions_for_axes(-32768, 32767), left | down);
}
