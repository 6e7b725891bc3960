// What the desktop's own files ask of each other: the window
// (window.cpp), the events and keys (events.cpp), the clock (clock.cpp), the
// recording made and the recording shown (recording.cpp), the games of a run
// with their best scores (games.cpp) and the settings kept on leaving
// (settings_kept.cpp).
#pragma once

#include "desktop/desktop.h"
#include "desktop/settings.h"
#include "platform/button_queue.h"
#include "stage/stage_set.h"

#include <SDL/SDL.h>
#include <cstdint>
#include <string>
#include <vector>

// The window: F11 or Alt+Enter, the player resizing it, and its contents lost.
void desktop_toggle_fullscreen();
void desktop_window_resized(int32_t w, int32_t h);
void desktop_window_exposed();
void desktop_window_focus_lost();

// The start the window was prepared with; whether the player toggled
// fullscreen in this run, and how it stands now.
const DesktopStart &desktop_start();
bool desktop_fullscreen_toggled(bool *now);

// On leaving: the settings this run changed are written into the settings
// file, beside whatever else it holds.
void desktop_keep_settings();

// The settings the player chose (on the options screen), put in force at
// once: the window, the controls, the volume through presses of VOL+ and
// VOL-, and the assists given (said in the recording; a run's assists may
// differ from the settings', by its command line); and kept in the settings
// file, the keys that changed only. Returns what went wrong keeping them, or
// "".
struct Assists;
std::string desktop_put_settings(const Settings &wanted, const Assists &assists);

// The window at a scale (0: the largest that fits), unless fullscreen.
void desktop_set_window_scale(int32_t scale);

// The keys and the mouse as settings choose them, put in force without a
// report.
void desktop_use_controls(const Settings &settings);

// Assists the player changed, for the recording: a line for each, from the
// frame now running.
void desktop_record_assists(const Assists &before, const Assists &now);

// The game screen's column under a column of the window (outside the picture
// it lies below 0 or at 320 and beyond), and its row under a row.
int32_t desktop_screen_x(int32_t window_x);
int32_t desktop_screen_y(int32_t window_y);

// The player's keys and mouse as the settings choose them; once SDL's video
// is up, which knows the keys' names. A problem is reported here, once.
void desktop_start_controls(const Settings &settings);

// Once a frame before the game takes its buttons: the events so far, and the
// mouse's steering.
void desktop_steer();

// The buttons waiting for the game, in the order they came.
ButtonQueue &desktop_buttons();

// The window's events taken while no frame runs (a recording shown, paused).
void desktop_poll_events();

// The hash of the game's screen as the window last showed it: the last
// finished frame's, whatever the frame now running has drawn since.
uint64_t desktop_shown_screen_hash();

// The window's title, set when it changes.
void desktop_set_caption(const std::string &caption);

// Whether a recording is shown rather than the player's buttons taken, and
// whether it runs unseen and unheard (verified, or run up to the part shown).
bool desktop_playing();
bool desktop_unseen();

// The watcher's keys over a recording shown: Space pauses and resumes, Right
// held runs frames as fast as they come.
void desktop_toggle_playback_pause();
void desktop_hurry_playback(bool hurry);

// The clock (clock.cpp): ms since start-up, and the same noted as the start
// of the frame now running, for its wait.
uint32_t desktop_now_ms();
uint32_t desktop_frame_starts();

// What the recording shown asks of the clock: the tick the game reads in the
// frame now running (the recording's, else the real one given), and whether
// the frame waits for its time (not unseen, not hurried).
uint32_t desktop_game_tick(uint32_t real_tick);
bool desktop_frame_waits();

// A line the game logs (a sound operation, the volume), for the checks of the
// recording made or shown.
void desktop_log_line(const char *line);

// A button the game has taken, for the recording if one is made.
void desktop_record_button(int32_t button, bool pressed);

// The recording being made: a comment for it, whether it still holds the run
// whole (and its name in the best scores), and a flush now.
void desktop_record_comment(const std::string &text);
std::string desktop_whole_recording();
void desktop_flush_recording();

// The stage set the run's next games play from the frame now running on,
// for the recording.
void desktop_record_stages(const StageSet &set);

// Before a frame of the player's: a stage set chosen on the title since the
// last is put in place for the next games, written into the recording, and
// its own best scores kept from now on (games.cpp).
void desktop_take_stages_choice();

// What the desktop watches of the games of a run, once a frame has ended
// (games.cpp).
void desktop_games_frame(int32_t frame, int32_t state_before);

// The recordings the best scores name, which the old recordings removed
// never are: those of the table now and of the one found when the game
// started (set aside if damaged). False when a table could not be read, so
// that no recording may be removed.
bool desktop_named_recordings(std::vector<std::string> *names);

// The recording's closing comment: its frames and how its games went.
std::string desktop_run_summary(int32_t frames);

// The player leaves (Escape over a recording, closing the window, a quit
// signal), rather than the game shown.
void desktop_player_leaves();

// On leaving: a recording shown whose game left before its last checked
// frame did not play as recorded, and is reported.
void desktop_finish_playback();

// A music file as a wave file in the open mixer's format, its samples
// decoded on a thread and read from memory; null when the mixer is not open
// with 16-bit samples or the file is not Ogg Vorbis at its rate and
// channels. A read waits for samples still being decoded. The music stays
// decoded until another is opened with no wave file open on it.
SDL_RWops *desktop_open_decoded_music(const char *path);

// The music kept decoded, let go as the program ends, after the mixer has
// closed.
void desktop_free_music();

// Lets the music loaded so far, and all loaded after, be decoded: called
// once the first frame is shown.
void desktop_decode_music();
