// The item in force: banner, countdown, actions, effects and item scenes.
#pragma once

#include <cstdint>

// Values of item_scene: the scene that freezes play while it runs.
enum : int32_t {
    ITEM_SCENE_NONE = 0,
    ITEM_SCENE_SHRINK = 1,
    ITEM_SCENE_BARRIER = 2,
    ITEM_SCENE_LASER_MOUNT = 5,
    ITEM_SCENE_EXTRA_LIFE = 6,
};

constexpr int32_t ITEM_TIMER_CAUGHT = 300;    // item_timer set by a catch
constexpr int32_t ITEM_TIMER_ACTION = 299;    // the frame after the catch: the item acts
constexpr int32_t ITEM_TIMER_ACTED = 298;     // set by actions that start a scene
constexpr int32_t ITEM_TIMER_COUNTDOWN = 200; // from here down the digits show

// The paddle caught a released item (ITEM_*): its points, and the item put
// in force with its clock.
void catch_item(int32_t code);

// Starts an item scene: play freezes and the scene counts from 0.
void start_item_scene(int32_t scene);

// Ends the item scene: play goes on, and state_timer is 0 again.
void end_item_scene();

// Every play frame, after the item pass: banner or countdown, the action of a
// newly caught item, the extra-life scene and the barrier.
void item_step();

// Only while play is not frozen and blocks are left, before the paddle moves:
// the item clock.
void item_clock();
