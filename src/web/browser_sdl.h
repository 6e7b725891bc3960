// The browser's screen shown on the page.
#pragma once

#include <SDL/SDL.h>

// Puts the rows of the screen that changed since the frame shown on the
// page's canvas; the whole screen the first time.
void browser_show_screen(SDL_Surface *screen);
