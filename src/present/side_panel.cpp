// The side panel beside the playing field: boxes, labels, divider, band,
// decoration, the score and the stage number.
#include "present/side_panel.h"

#include "play/play_state.h"
#include "present/sprites.h"
#include "shell/frame_loop.h"

static constexpr SpriteRect PANEL_BOX = {183, 0, 74, 27};
static constexpr SpriteRect SCORE_LABEL = {232, 28, 44, 11};
static constexpr SpriteRect BLOCKS_LABEL = {232, 40, 44, 11};
static constexpr SpriteRect STAGE_LABEL = {232, 52, 44, 11};
static constexpr SpriteRect DIVIDER_SEGMENT = {122, 24, 5, 48};
static constexpr SpriteRect DIVIDER_MIDDLE = {128, 24, 8, 48};
static constexpr SpriteRect TOP_BAND = {1, 123, 316, 23};
static constexpr SpriteRect TOP_LOGO = {173, 346, 72, 14};
static constexpr SpriteRect DECORATION = {137, 27, 94, 45};

// px: the red panel background right of the playing area.
static constexpr int32_t PANEL_X = 244;
static constexpr int32_t PANEL_WIDTH = 76;

// The three boxes' tops: score, blocks, stage.
static constexpr int32_t BOX_Y[3] = {36, 73, 160};
static constexpr int32_t DIVIDER_SEGMENT_Y[4] = {0, 48, 144, 192};

// Score digits 0 to 9 at sheet y 64, 8 x 10. The digits are not evenly
// spaced on the sheet: 4 to 5 is a step of 10, and 0 comes after 9.
static constexpr int32_t DIGIT_X[10] = {314, 232, 241, 250, 259, 269, 278, 287, 296, 305};
static constexpr int32_t DIGIT_Y = 64;
static constexpr int32_t DIGIT_WIDTH = 8;
static constexpr int32_t DIGIT_HEIGHT = 10;
static constexpr int32_t SCORE_Y = 49;
static constexpr int32_t SCORE_UNITS_X =
    299; // px, the score's units; the panel's last digit is right of it

// A stage number in box 3: the stage's number picture and where it stands.
struct StageNumber {
    SpriteRect picture;
    int32_t x, y; // px, on screen
};

// Stage numbers 1 to 9, each 43 high at sheet y 146.
static constexpr StageNumber STAGE_NUMBERS[9] = {
    {{0, 146, 26, 43}, 290, 149},   {{26, 146, 39, 43}, 279, 150},  {{65, 146, 39, 43}, 280, 150},
    {{104, 146, 39, 43}, 280, 150}, {{143, 146, 39, 43}, 280, 150}, {{181, 146, 39, 43}, 280, 150},
    {{221, 146, 37, 43}, 281, 150}, {{258, 146, 38, 43}, 281, 150}, {{297, 146, 38, 43}, 281, 150},
};

void draw_panel_digit(int32_t digit, int32_t x, int32_t y) {
    blit_sprite(sprite_sheet, screen, DIGIT_X[digit], DIGIT_Y, x, y, DIGIT_WIDTH, DIGIT_HEIGHT);
}

void draw_top_band() {
    draw_sprite(TOP_BAND, 1, 3);
    draw_sprite(TOP_LOGO, 243, 7);
}

void draw_score() {
    // The panel shows ten times the score: a 0 always follows the units,
    // except for the capped score, which reads 9999999.
    draw_panel_digit(score == SCORE_MAX ? 9 : 0, SCORE_UNITS_X + 9, SCORE_Y);
    int32_t power = 1;
    for (int32_t k = 0; k < 6; ++k) {
        draw_panel_digit(score / power % 10, SCORE_UNITS_X - 9 * k, SCORE_Y);
        power *= 10;
    }
}

void draw_side_panel(bool with_top_band, bool with_stage_number) {
    if (screen) {
        SDL_Rect panel = {PANEL_X, 0, PANEL_WIDTH, SCREEN_HEIGHT};
        SDL_FillRect(screen, &panel, SDL_MapRGB(screen->format, 255, 0, 0));
    }
    for (int32_t y : BOX_Y)
        draw_sprite(PANEL_BOX, 245, y);
    draw_sprite(SCORE_LABEL, 246, BOX_Y[0] + 1);
    draw_sprite(BLOCKS_LABEL, 246, BOX_Y[1] + 1);
    draw_sprite(STAGE_LABEL, 246, BOX_Y[2] + 1);
    for (int32_t y : DIVIDER_SEGMENT_Y)
        draw_sprite(DIVIDER_SEGMENT, 239, y);
    draw_sprite(DIVIDER_MIDDLE, 239, 96); // covers the left edge of box 2
    if (with_top_band)
        draw_top_band();
    draw_sprite(DECORATION, 224, 190);
    draw_score();
    if (with_stage_number && stage_index >= 1 && stage_index <= 9) {
        const StageNumber &n = STAGE_NUMBERS[stage_index - 1];
        draw_sprite(n.picture, n.x, n.y);
    }
}
