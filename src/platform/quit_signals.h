// SIGTERM, SIGINT and SIGHUP as a request to leave, which the platform layer
// looks at once a frame and answers as it answers closing the window.
#pragma once

// Holds the three signals back until catch_quit_signals. SDL_Init puts its
// own handler in place for a moment, and a signal caught by it only becomes
// a quit event; holding them over the start-up loses none.
void hold_quit_signals();

// Catches the three signals from now on and lets any held one through; one
// that the program was started with ignored stays ignored. SDL keeps a
// handler that is already in place when it starts.
void catch_quit_signals();

// The signal that asked the program to leave, or 0 when none came.
int quit_signal();
