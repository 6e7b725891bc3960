// The replay harness's side of the platform edge: the frame being run, the
// scripted events queued for it, and the screen hash.
#pragma once

#include "platform/button_queue.h"
#include "platform/replay_script.h"
#include "platform/screen_hash.h"

#include <cstdint>

// The harness's exit status when a run does not show what its script
// checks.
constexpr int REPLAY_MISMATCH = 3;

// The frame now running; -1 during start-up. The virtual clock reads 26 ms
// per frame.
void replay_set_frame(int32_t frame);

// The clock the script's lines have set (26 ms a frame from a reading).
void replay_set_clock(const ScriptClock &clock);

// The last frame the script checks: the game leaving before it is a mismatch.
void replay_expect_frame(int32_t frame);

// The hash of the screen last presented.
uint64_t replay_screen_hash();

// Queues a button event for the next event drain.
void replay_queue_button(int32_t button, bool pressed);

// The queue those events wait in.
ButtonQueue &replay_buttons();
