// The laser: the gun mounted on the paddle, its charge and its five shots.
#pragma once

#include <cstdint>

constexpr int32_t LASER_MAX_CHARGE = 26;     // frames of holding Y that still add range
constexpr int32_t LASER_MIN_CHARGE = 10;     // frames of holding Y a shot needs
constexpr int32_t SHOT_RANGE_PER_CHARGE = 9; // px of range per frame of charge
constexpr int32_t SHOT_SPENT = 400;          // range and distance of a shot that hit a block
// px: the laser paddle's top, one row above the paddle's; a shot's picture is
// drawn from there, its distance higher
constexpr int32_t LASER_PADDLE_TOP = 229;
// px: the row a shot at distance 0 meets blocks at, three rows above its
// picture's top
constexpr int32_t SHOT_HIT_TOP = 226;

// The laser item's action at item_timer 299: mounts the gun, with its
// mounting scene unless a gun or shots are still about.
void laser_action();

// The paddle step while the laser is in force: charges and fires when the gun
// is ready, moves and draws the shots and draws the laser paddle; otherwise
// runs the mounting scene.
void laser_step();

// Empties all five shot slots.
void clear_laser_shots();
