// The instruction pages' pictures (placeholder until drawn).
#include "title_art.h"

void draw_howto_art(Image &, const Atlas &) {}
