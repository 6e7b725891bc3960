// Where every sprite sits on its sheet: the play sheet (Char_00.pce) and the
// title sheet (Char_01.pce). Each rectangle is written here once; the
// generator's atlas lists the same ones, and a test holds the two together.
#pragma once

#include "present/sprites.h"

// ---- Play sheet ----

// Ball, paddle and blocks.
constexpr SpriteRect BALL = {0, 0, 7, 7};
constexpr SpriteRect PADDLE = {92, 0, 40, 7};
constexpr SpriteRect PADDLE_TOP_ROWS = {92, 0, 40, 5}; // the gun's base rises out of these
// The narrow paddle is the wide one's left 13 columns and its 2-column right
// end.
constexpr SpriteRect NARROW_PADDLE_LEFT = {92, 0, 13, 7};
constexpr SpriteRect NARROW_PADDLE_END = {130, 0, 2, 7};
// By cell_block value 1 to 4: one, two and three hits left, and the
// indestructible block. Each fills its cell exactly.
constexpr SpriteRect BLOCK_PICTURES[4] = {
    {8, 0, 20, 7},
    {29, 0, 20, 7},
    {50, 0, 20, 7},
    {71, 0, 20, 7},
};
constexpr SpriteRect BARRIER_TILE = {133, 0, 20, 7};
constexpr SpriteRect LIFE_BAR = {258, 14, 3, 10};
constexpr SpriteRect PAUSE_PICTURE = {143, 259, 168, 71};

// The serve's launch prompt.
constexpr SpriteRect LAUNCH_CAPTION = {143, 331, 37, 10};
constexpr SpriteRect LAUNCH_BUTTON = {143, 342, 14, 14};
constexpr SpriteRect LAUNCH_BUTTON_LIT = {158, 342, 14, 14};

// The shutter's pieces, 60 x 10; the left one's first and the right one's
// last six columns are the narrow edges down the sides of the screen.
constexpr SpriteRect SHUTTER_LEFT = {0, 13, 60, 10};
constexpr SpriteRect SHUTTER_MIDDLE = {61, 13, 60, 10};
constexpr SpriteRect SHUTTER_RIGHT = {122, 13, 60, 10};
constexpr SpriteRect SHUTTER_EDGE_LEFT = {0, 13, 6, 10};
constexpr SpriteRect SHUTTER_EDGE_RIGHT = {176, 13, 6, 10};
// The emblem on the closed shutter, nine strips 11 px apart on the sheet.
constexpr int32_t EMBLEM_STRIPS = 9;
constexpr SpriteRect EMBLEM_STRIP[EMBLEM_STRIPS] = {
    {0, 24, 120, 10}, {0, 35, 120, 10}, {0, 46, 120, 10},  {0, 57, 120, 10},  {0, 68, 120, 10},
    {0, 79, 120, 10}, {0, 90, 120, 10}, {0, 101, 120, 10}, {0, 112, 120, 10},
};

// The stage intro's caption, the stage numbers 1 to 9 (also in the side
// panel's box 3) and the two banners.
constexpr SpriteRect CAPTION_WORD = {121, 76, 128, 45};
constexpr SpriteRect STAGE_NUMBER[9] = {
    {0, 146, 26, 43},   {26, 146, 39, 43},  {65, 146, 39, 43},
    {104, 146, 39, 43}, {143, 146, 39, 43}, {181, 146, 39, 43},
    {221, 146, 37, 43}, {258, 146, 38, 43}, {297, 146, 38, 43},
};
constexpr SpriteRect INTRO_BANNER_1 = {156, 191, 153, 46};
constexpr SpriteRect INTRO_BANNER_2 = {0, 190, 156, 47};

// The side panel. Score digits 0 to 9 are not evenly spaced on the sheet: 4
// to 5 is a step of 10, and 0 comes after 9.
constexpr SpriteRect PANEL_BOX = {183, 0, 74, 27};
constexpr SpriteRect SCORE_LABEL = {232, 28, 44, 11};
constexpr SpriteRect BLOCKS_LABEL = {232, 40, 44, 11};
constexpr SpriteRect STAGE_LABEL = {232, 52, 44, 11};
constexpr SpriteRect DIVIDER_SEGMENT = {122, 24, 5, 48};
constexpr SpriteRect DIVIDER_MIDDLE = {128, 24, 8, 48};
constexpr SpriteRect TOP_BAND = {1, 123, 316, 23};
constexpr SpriteRect TOP_LOGO = {173, 346, 72, 14}; // also on the closing screen
constexpr SpriteRect DECORATION = {137, 27, 94, 45};
constexpr SpriteRect SCORE_DIGIT[10] = {
    {314, 64, 8, 10}, {232, 64, 8, 10}, {241, 64, 8, 10}, {250, 64, 8, 10}, {259, 64, 8, 10},
    {269, 64, 8, 10}, {278, 64, 8, 10}, {287, 64, 8, 10}, {296, 64, 8, 10}, {305, 64, 8, 10},
};

// Items: the falling capsules, the banners announcing them, the countdown.
// Countdown digits 0 to 9; 0 comes after 9 on the sheet.
constexpr SpriteRect ITEM_SPRITE_RESET = {258, 0, 20, 7};
constexpr SpriteRect ITEM_SPRITE_SHRINK = {278, 0, 20, 7};
constexpr SpriteRect ITEM_SPRITE_SPEED_UP = {298, 0, 20, 7};
constexpr SpriteRect ITEM_SPRITE_REVERSE = {318, 0, 20, 7};
constexpr SpriteRect ITEM_SPRITE_STEER = {258, 7, 20, 7};
constexpr SpriteRect ITEM_SPRITE_BARRIER = {278, 7, 20, 7};
constexpr SpriteRect ITEM_SPRITE_EXTRA_LIFE = {298, 7, 20, 7};
constexpr SpriteRect ITEM_SPRITE_LASER = {318, 7, 20, 7};
constexpr SpriteRect ITEM_BANNER_RESET = {0, 393, 71, 31};
constexpr SpriteRect ITEM_BANNER_SHRINK = {72, 393, 71, 31};
constexpr SpriteRect ITEM_BANNER_SPEED_UP = {144, 393, 71, 31};
constexpr SpriteRect ITEM_BANNER_REVERSE = {216, 393, 71, 31};
constexpr SpriteRect ITEM_BANNER_STEER = {0, 425, 71, 31};
constexpr SpriteRect ITEM_BANNER_BARRIER = {72, 425, 71, 31};
constexpr SpriteRect ITEM_BANNER_EXTRA_LIFE = {144, 425, 71, 31};
constexpr SpriteRect ITEM_BANNER_LASER = {216, 425, 71, 31};
constexpr SpriteRect ITEM_BANNER_LABEL = {277, 19, 54, 8};
constexpr SpriteRect COUNTDOWN_LABEL = {277, 28, 54, 8};
constexpr SpriteRect COUNTDOWN_POINT = {332, 28, 4, 4};
constexpr SpriteRect COUNTDOWN_DIGIT[10] = {
    {314, 237, 18, 21}, {143, 237, 18, 21}, {162, 237, 18, 21}, {181, 237, 18, 21},
    {200, 237, 18, 21}, {219, 237, 18, 21}, {238, 237, 18, 21}, {257, 237, 18, 21},
    {276, 237, 18, 21}, {295, 237, 18, 21},
};

// The laser.
constexpr SpriteRect LASER_PADDLE = {277, 37, 40, 10};
constexpr SpriteRect LASER_GUN = {292, 51, 10, 12};
constexpr SpriteRect LASER_SHOT = {293, 48, 8, 2};   // also the charge spark
constexpr SpriteRect LASER_MOUNT = {277, 41, 40, 6}; // the gun's base, largest extent

// Warp holes.
constexpr SpriteRect HOLE_OPEN = {259, 76, 17, 17}; // also the first swallowing frame
constexpr SpriteRect HOLE_SWALLOW_2 = {277, 76, 17, 17};
constexpr SpriteRect HOLE_SWALLOW_3 = {295, 76, 17, 17};
constexpr SpriteRect HOLE_HOLDING = {313, 76, 17, 17}; // holding the ball, or resting
constexpr SpriteRect HOLE_TURN_1 = {259, 94, 17, 17};  // opening and closing frames,
constexpr SpriteRect HOLE_TURN_2 = {277, 94, 17, 17};  // from nearly shut to nearly open
constexpr SpriteRect HOLE_TURN_3 = {295, 94, 17, 17};
constexpr SpriteRect HOLE_TURN_4 = {313, 94, 17, 17};

// The stage clear and the end of the game.
constexpr SpriteRect CLEAR_BANNER = {0, 238, 142, 46};
constexpr SpriteRect END_PANEL = {0, 284, 134, 78};
constexpr SpriteRect CLOSING_PICTURE = {0, 363, 215, 29};

// ---- Title sheet ----

constexpr SpriteRect TITLE_PICTURE = {0, 29, 207, 234};
constexpr SpriteRect TITLE_BANNER = {5, 0, 270, 30};
constexpr SpriteRect MENU_LABEL_START = {208, 33, 109, 17};
constexpr SpriteRect MENU_LABEL_HOWTO = {208, 51, 104, 20};
constexpr SpriteRect MENU_LABEL_EXIT = {208, 71, 95, 17};
constexpr SpriteRect MENU_CURSOR = {276, 0, 13, 19};
constexpr SpriteRect BOOT_LOGO = {209, 138, 98, 124};

// The instruction pages: HOWTO_PANEL n is entry n, all 314 px wide.
constexpr int32_t HOWTO_PANELS = 8;
constexpr SpriteRect HOWTO_PANEL[HOWTO_PANELS] = {
    {322, 60, 314, 83},  {2, 348, 314, 83},   {322, 0, 314, 59},   {322, 144, 314, 59},
    {322, 276, 314, 59}, {322, 336, 314, 71}, {322, 204, 314, 71}, {2, 288, 314, 59},
};
constexpr SpriteRect HOWTO_BACKGROUND_TILE = {546, 408, 90, 60};
constexpr SpriteRect HOWTO_HEADER = {0, 264, 320, 23};
constexpr SpriteRect HOWTO_FOOTER_LEFT = {208, 98, 113, 19};
constexpr SpriteRect HOWTO_FOOTER_RIGHT = {208, 118, 113, 19};
