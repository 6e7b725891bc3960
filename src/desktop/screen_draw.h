// What the desktop's screens draw with: a picture the size of the game's
// screen laid over the window after the game's frame, in the game's pixel
// font and colours. A pixel left 0 lets the game show through.
#pragma once

#include "shell/game_view.h"

#include <SDL/SDL.h>
#include <cstdint>
#include <string>
#include <vector>

// The game's colours, as its sheets draw them.
struct Colour {
    Uint8 r, g, b;
};
constexpr Colour INK{14, 10, 26};
constexpr Colour NIGHT1{20, 18, 48};
constexpr Colour STEEL2{132, 142, 168};
constexpr Colour STEEL3{192, 200, 220};
constexpr Colour WHITE{250, 250, 255};
constexpr Colour GOLD2{250, 192, 40};
constexpr Colour GOLD3{255, 236, 140};
constexpr Colour CYAN2{120, 220, 255};
constexpr Colour RED2{255, 84, 72};

// The picture over the game's screen, 320 x 240: 0 where the game shows
// through, else 0xff000000 | RGB; and the rectangle it covers.
struct Overlay {
    std::vector<Uint32> pixels;
    SDL_Rect covers = {0, 0, 0, 0};
};

// What a press means on a screen, whichever key, pad button, click or the
// one button made it.
enum class Intent { NONE, UP, DOWN, LEFT, RIGHT, CHOOSE, BACK };

// A press on a screen: its meaning, the key pressed (SDLK_UNKNOWN for a pad
// button or a click) for the screens that take typing, the handheld's
// button it stands for (-1 for none), and a click's place.
struct ScreenPress {
    Intent intent = Intent::NONE;
    SDLKey key = SDLK_UNKNOWN;
    int32_t button = -1;
    int32_t x = -1, y = -1;   // a click: where on the game's screen
    uint8_t mouse_button = 0; // and with which button (0 for no click)
    bool one_button = false;  // the one button of one-button play
};

// A screen's choices as it draws them: where each lies on the game's screen
// (an empty rectangle for one scrolled out of sight), the one highlighted,
// and how many a row holds (Up and Down move by a row, Left and Right by one).
struct Choices {
    std::vector<SDL_Rect> at;
    int32_t highlighted = 0;
    int32_t columns = 1;
    bool in_row = false; // the one button's scan steps within the highlighted row
};

// A choice drawn at x, y: its label, boxed in gold when highlighted; its
// rectangle joins the choices. Returns its width.
int32_t draw_choice(Overlay &overlay, Choices &choices, const std::string &label, int32_t x,
                    int32_t y, Colour c = WHITE);

// A frame of a pixel's width around r, as the scan marks a row.
void frame_rect(Overlay &overlay, SDL_Rect r, Colour c);

// A choice left out of sight keeps its place among the choices.
void hidden_choice(Choices &choices);

// Cleared to let the game show through everywhere, covering nothing.
void clear_overlay(Overlay &overlay);

void fill(Overlay &overlay, SDL_Rect r, Colour c);

// A box framed in steel, as the screens' boxes are.
void framed_box(Overlay &overlay, SDL_Rect r);

// The text as the font can set it: a character it lacks shows as '?'.
std::string in_font(std::string text);

// Text in the game's pixel font from x, y (its cap top), cut at right.
void text_at(Overlay &overlay, const std::string &text, int32_t x, int32_t y, Colour c,
             bool bold = false, int32_t right = SCREEN_WIDTH);

int32_t text_width(const std::string &text, bool bold = false);

// Text lettered as the game's pictures letter it: the pixel font with a
// one-pixel ink outline all round, its rows above split_row in top and the
// rest in body; x, y is the outline's top left, and nothing passes right.
void lettering_at(Overlay &overlay, const std::string &text, int32_t x, int32_t y, Colour top,
                  Colour body, int32_t split_row, int32_t right = SCREEN_WIDTH);

// The overlay's rectangle grown to cover r too.
void add_cover(Overlay &overlay, SDL_Rect r);

// The rectangle r painted with the game's screen as it stands, each column
// copied from the one of the four from from_x on that is as far from it as a
// multiple of 4: a picture's dithered face carried over the place of its
// text.
void face_from_screen(Overlay &overlay, SDL_Surface *screen, SDL_Rect r, int32_t from_x);

// Draws the overlay over the window (scale and where the picture lies) and
// adds the rectangle it covers to the count bands the window sends; returns
// the new count, at most max_bands.
int32_t overlay_over_window(const Overlay &overlay, SDL_Surface *window, int32_t scale,
                            int32_t left, int32_t top, SDL_Rect *bands, int32_t count,
                            int32_t max_bands);
