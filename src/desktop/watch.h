// Watching a kept recording from the desktop's screens. The program shows it
// as --play does, in a window of its own laid over the player's at the same
// place and scale, while the player's game waits: not one of its frames runs
// until the watcher leaves, so the game (paused, or on the title) and its
// recording go on exactly from where they stood.
//
// Over a recording shown, the watcher's keys: Space pauses, Right held
// hurries, Period runs one frame while paused, Page Down or N jumps to the
// next game's start and Page Up or P back to this game's start (or the one
// before, near the start); the position is shown in a corner.
#pragma once

#include <SDL/SDL.h>
#include <cstdint>
#include <string>

// Shows the recording file from from_frame on, and comes back once the
// watcher leaves it.
void watch_recording(const std::string &file, int32_t from_frame);

// The recording shown (a whole path), for the jumps between its games.
void watch_know_recording(const std::string &file);

// A key over a recording shown: true when it is one of the watcher's.
bool watch_take_key(SDLKey key, bool pressed);

// The position over a recording shown ("" when none is shown): the time,
// the game, and the frame while paused; once a frame it is shown in the
// corner.
std::string watch_position();
void watch_show_position();
