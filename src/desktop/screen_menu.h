// The menu: the desktop's screens by name, opened over the title and the
// player's pause.
#pragma once

#include "desktop/screen_draw.h"

void draw_menu(Overlay &overlay, Choices &choices);
void menu_choose(int32_t choice);
