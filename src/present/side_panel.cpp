// The side panel beside the playing field: boxes, labels, divider, band,
// decoration, the score and the stage number.
#include "present/side_panel.h"

#include "platform/platform.h"
#include "play/play_state.h"
#include "present/sheet_rects.h"
#include "shell/loop_state.h"
#include "stage/stage_picture.h"

// px: the red panel background right of the playing area.
static constexpr int32_t PANEL_X = 244;
static constexpr int32_t PANEL_WIDTH = 76;

// The three boxes' tops: score, blocks, stage.
static constexpr int32_t BOX_Y[3] = {36, 73, 160};
static constexpr int32_t DIVIDER_SEGMENT_Y[4] = {0, 48, 144, 192};

static constexpr int32_t SCORE_Y = 49;
static constexpr int32_t SCORE_UNITS_X =
    299; // px, the score's units; the panel's last digit is right of it

// A stage number in box 3: the stage's number picture and where it stands.
struct StageNumber {
    SpriteRect picture;
    int32_t x, y; // px, on screen
};

// Stage numbers 1 to 9.
static constexpr StageNumber STAGE_NUMBERS[9] = {
    {STAGE_NUMBER[0], 290, 149}, {STAGE_NUMBER[1], 279, 150}, {STAGE_NUMBER[2], 280, 150},
    {STAGE_NUMBER[3], 280, 150}, {STAGE_NUMBER[4], 280, 150}, {STAGE_NUMBER[5], 280, 150},
    {STAGE_NUMBER[6], 281, 150}, {STAGE_NUMBER[7], 281, 150}, {STAGE_NUMBER[8], 281, 150},
};

void draw_panel_digit(int32_t digit, int32_t x, int32_t y) {
    draw_sprite(SCORE_DIGIT[digit], x, y);
}

void draw_top_band() {
    draw_sprite(TOP_BAND, 1, 3);
    draw_sprite(TOP_LOGO, 243, 7);
}

std::string panel_score_text(int32_t shown) {
    // Ten times the score: a 0 always follows the units, except for the
    // capped score, which reads 9999999.
    std::string digits(7, '0');
    int32_t power = 1;
    for (int32_t k = 0; k < 6; ++k) {
        digits[5 - k] = static_cast<char>('0' + shown / power % 10);
        power *= 10;
    }
    digits[6] = shown == SCORE_MAX ? '9' : '0';
    return digits;
}

void draw_score() {
    const std::string digits = panel_score_text(score);
    for (int32_t i = 0; i < 7; ++i)
        draw_panel_digit(digits[i] - '0', SCORE_UNITS_X + 9 * (i - 5), SCORE_Y);
}

// The red column with its boxes and labels.
static void draw_panel_column() {
    fill_screen_rect({PANEL_X, 0, PANEL_WIDTH, SCREEN_HEIGHT}, 255, 0, 0);
    for (int32_t y : BOX_Y)
        draw_sprite(PANEL_BOX, 245, y);
    draw_sprite(SCORE_LABEL, 246, BOX_Y[0] + 1);
    draw_sprite(BLOCKS_LABEL, 246, BOX_Y[1] + 1);
    draw_sprite(STAGE_LABEL, 246, BOX_Y[2] + 1);
}

// The divider, the band and the decoration, which reach from the column
// over the field.
static void draw_panel_edge(bool with_top_band) {
    for (int32_t y : DIVIDER_SEGMENT_Y)
        draw_sprite(DIVIDER_SEGMENT, 239, y);
    draw_sprite(DIVIDER_MIDDLE, 239, 96); // covers the left edge of box 2
    if (with_top_band)
        draw_top_band();
    draw_sprite(DECORATION, 224, 190);
}

// Everything of the panel but the score and the stage number.
static void draw_panel_frame(int32_t with_top_band) {
    draw_panel_column();
    draw_panel_edge(with_top_band);
}

// The score, and the stage number in box 3 when asked for.
static void draw_panel_numbers(bool with_stage_number) {
    draw_score();
    if (with_stage_number && loop.stage_index >= 1 && loop.stage_index <= 9) {
        const StageNumber &n = STAGE_NUMBERS[loop.stage_index - 1];
        draw_sprite(n.picture, n.x, n.y);
    }
}

void draw_side_panel(bool with_top_band, bool with_stage_number) {
    // The red column is the same every frame of a stage: composed once and
    // copied whole. Left of it the frame's pieces lie over the field, which
    // changes, so there they are drawn as usual.
    static StillLayer panel_layer;
    draw_still_layer(panel_layer, with_top_band, {PANEL_X, 0, PANEL_WIDTH, SCREEN_HEIGHT},
                     draw_panel_frame);
    // Drawn whole, they would only draw again over the column what the
    // layer holds: the clip saves that work.
    if (screen) {
        SDL_Rect left_of_panel = {0, 0, PANEL_X, SCREEN_HEIGHT};
        SDL_SetClipRect(screen, &left_of_panel);
        draw_panel_edge(with_top_band);
        SDL_SetClipRect(screen, nullptr);
    }
    draw_panel_numbers(with_stage_number);
}

// The stage's picture and the panel's frame with the band: all of a frame
// of play that stays the same through a stage.
static void draw_stage_backdrop(int32_t stage) {
    draw_stage_picture(stage);
    draw_panel_frame(true);
}

void draw_stage_with_side_panel() {
    // Without still layers (as tests draw) the picture and the panel are
    // drawn as they come, the panel's own way.
    if (!platform_keeps_still_layers) {
        draw_stage_picture(loop.stage_index);
        draw_side_panel(true, true);
        return;
    }
    // Composed once a stage and copied whole, which also spares the clear.
    static StillLayer stage_layer;
    draw_still_layer(stage_layer, loop.stage_index, {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT},
                     draw_stage_backdrop);
    draw_panel_numbers(true);
}
