// The window's share of a frame: the rows of the game's screen that changed
// since the frame shown last, scaled into the window and sent to the display
// as bands; the rest of the window keeps what it shows.
#pragma once

#include <SDL/SDL.h>
#include <cstdint>
#include <vector>

// At most one band per two screen rows: a band ends at a row that did not
// change.
constexpr int32_t MAX_PRESENT_BANDS = 120;

// Where the screen lands in the window: the largest whole scale that fits,
// centred.
struct Placement {
    int32_t scale, left, top; // px of the window
};

// The screen's place in window; false when the window is smaller than the
// screen.
bool window_placement(const SDL_Surface *window, Placement *at);

// Scales the rows of screen (320 x 240, 32-bit) that differ from shown into
// window, by the largest whole number that fits, centred on black, and puts
// the window rectangles that changed into bands, one per run of changed rows
// (from the first to the last changed column). shown then holds the frame.
// An empty shown (a new window, contents lost) redraws the whole window and
// gives it as one band. Returns the number of bands, 0 when the frame
// changed nothing.
int32_t present_into_window(SDL_Surface *screen, std::vector<Uint8> &shown, SDL_Surface *window,
                            SDL_Rect bands[MAX_PRESENT_BANDS]);
