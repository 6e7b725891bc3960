// The play sheet's pictures of play itself: the ball, the lives bar, the
// launch prompt, the pause picture and the stage-clear banner.
#pragma once

#include "atlas.h"
#include "canvas.h"

void draw_play_art(Image &sheet, const Atlas &atlas);
