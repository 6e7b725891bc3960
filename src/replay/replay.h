// The replay harness's side of the platform edge: the frame being run, the
// scripted events queued for it, and the screen hash.
#pragma once

#include "platform/button_queue.h"
#include "platform/replay_script.h"
#include "platform/screen_hash.h"
#include "platform/script_playback.h"

#include <cstdint>

// The frame now running; -1 during start-up. The virtual clock reads 26 ms
// per frame.
void replay_set_frame(int32_t frame);

// The playback the harness runs: the clock its lines set (26 ms a frame from
// a reading), its last checked frame, before which the game leaving is a
// mismatch (status PLAYBACK_MISMATCH), and the sounds its checks hold.
void replay_follow(Playback &playback);

// The hash of the screen last presented.
uint64_t replay_screen_hash();

// Queues a button event for the next event drain.
void replay_queue_button(int32_t button, bool pressed);

// The queue those events wait in.
ButtonQueue &replay_buttons();
