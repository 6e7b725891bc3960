// The intro before every stage: the next stage is loaded, a shutter closes
// over the field and opens on the new stage, its caption drops in and two
// banners follow, then the stage music starts and play begins.
#include "stage/stage_intro.h"

#include "play/paddle.h"
#include "play/play_state.h"
#include "present/drop_in.h"
#include "present/sheet_rects.h"
#include "present/shutter.h"
#include "present/side_panel.h"
#include "present/sound.h"
#include "shell/loop_state.h"
#include "stage/block_field_draw.h"
#include "stage/stage_layouts.h"
#include "stage/stage_picture.h"
#include "stage/stage_reset.h"

// Intro timeline, in frames of state_timer.
static constexpr int32_t TITLE_BACKDROP_LAST = 20; // stage 1 shows the title backdrop up to here
static constexpr int32_t SHUTTER_CLOSING = 10;
static constexpr int32_t SHUTTER_CLOSED = 20;
static constexpr int32_t BACKDROP_LOAD = 44; // new backdrop file and the whoosh
static constexpr int32_t SHUTTER_OPENING = 75;
static constexpr int32_t SHUTTER_GONE = 85;
static constexpr int32_t BANNER_1 = 216;
static constexpr int32_t BANNER_2 = 261;
static constexpr int32_t HAND_OVER = STAGE_INTRO_FRAMES - 1; // the last frame: music, then play
static constexpr int32_t BORDER_LAST = 270;
static constexpr int32_t STAGE_1_TOP_BAND = 95; // stage 1 shows the top band from here on

// Stage 1's shutter spans the whole screen in six columns, the others' the
// field in four. The emblem stands on it at x 100 or 60.
static constexpr int32_t STAGE_1_SHUTTER_COLUMNS = 6;
static constexpr int32_t SHUTTER_COLUMNS = 4;

static constexpr int32_t CAPTION_X = 32;

// A stage's number beside the caption word; y_offset is added to the caption y.
struct CaptionNumber {
    SpriteRect picture;
    int32_t x, y_offset; // px
};

static constexpr CaptionNumber CAPTION_NUMBERS[STAGE_COUNT] = {
    {STAGE_NUMBER[0], 179, 0}, {STAGE_NUMBER[1], 167, 1}, {STAGE_NUMBER[2], 167, 0},
    {STAGE_NUMBER[3], 167, 1}, {STAGE_NUMBER[4], 168, 1}, {STAGE_NUMBER[5], 166, 0},
    {STAGE_NUMBER[6], 168, 0}, {STAGE_NUMBER[7], 168, 0}, {STAGE_NUMBER[8], 167, 0},
};

void load_stage() {
    loop.stage_index += 1;
    copy_stage_to_field(loop.stage_index);
    const StageLayout &stage = stage_layouts[loop.stage_index - 1];
    for (int32_t k = 0; k < WARP_SLOTS; ++k) {
        warp_hole_x[k] = stage.warp_hole_x[k];
        warp_hole_y[k] = stage.warp_hole_y[k];
    }
    warp_holes_on = stage.warp_holes_on;
    if (loop.stage_index == 1)
        score = 0;
}

// What lies under the shutter: the title backdrop at the very start of a
// game, the previous stage's picture until the shutter opens, then this
// stage's. Stage 1 has no picture to show while its shutter is closed.
static void draw_intro_background(int32_t t, int32_t s) {
    if (s == 1 && t <= TITLE_BACKDROP_LAST)
        blit_sprite(backdrop, screen, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    else if (t >= SHUTTER_OPENING)
        draw_stage_picture(s);
    else if (s != 1)
        // Stages 4 and 7 change backdrop file at frame 44: from then on this
        // is the new file's third picture, hidden behind the closed shutter.
        draw_stage_picture(s - 1);
}

// The shutter of slats at height h (1 to 10), then the emblem over it.
// Stage 1's opening draws a middle piece in the sixth column.
static void draw_intro_shutter(int32_t h, int32_t s, bool opening) {
    int32_t &emblem_shift = loop.state_var_c; // px right of x 60
    emblem_shift = s == 1 ? 40 : 0;
    const int32_t columns = s == 1 ? STAGE_1_SHUTTER_COLUMNS : SHUTTER_COLUMNS;
    draw_shutter(h, columns, !(s == 1 && opening), emblem_shift + 60);
}

// The caption word and the stage's number beside it, at caption y.
static void draw_caption(int32_t y, int32_t s) {
    draw_sprite(CAPTION_WORD, CAPTION_X, y);
    const CaptionNumber &n = CAPTION_NUMBERS[s - 1];
    draw_sprite(n.picture, n.x, y + n.y_offset);
}

// The frame's share of the timeline after the start frame. Returns the
// next state_timer.
static int32_t run_intro_timeline(int32_t t, int32_t s) {
    // The intro's work values, kept from frame to frame: the shutter's slat
    // height as it closes, then how far it has opened; the closing's pace; the
    // caption's y while it falls.
    int32_t &shutter = loop.state_var_a;
    int32_t &shutter_pace = loop.state_var_b;
    int32_t &caption_y = loop.state_var_c;
    if (t >= SHUTTER_CLOSING && t < SHUTTER_CLOSED) {
        draw_intro_shutter(shutter, s, false);
        grow_shutter(shutter, shutter_pace);
    } else if (t >= SHUTTER_CLOSED && t < SHUTTER_OPENING) {
        draw_intro_shutter(SHUTTER_FULL_HEIGHT, s, false);
        if (t == BACKDROP_LOAD) {
            if (s == 1)
                load_backdrop("Quorvex/Char_b1.pce");
            else if (s == 4)
                load_backdrop("Quorvex/Char_b2.pce");
            else if (s == 7)
                load_backdrop("Quorvex/Char_b3.pce");
            play_sound("Quorvex/Se_Op.ogg", CHANNEL_EFFECTS);
        }
        shutter = 1;
    } else if (t >= SHUTTER_OPENING && t < SHUTTER_GONE) {
        draw_intro_shutter(11 - shutter, s, true);
        if (shutter < 11)
            shutter += 1;
    } else if (t == SHUTTER_GONE) {
        caption_y = DROP_IN_START_Y; // the caption waits above the screen
    } else if (t >= DROP_IN_FALL && t < BANNER_1) {
        draw_caption(drop_in_y(t - DROP_IN_FALL, caption_y), s);
    } else if (t >= BANNER_1 && t < BANNER_2) {
        draw_sprite(INTRO_BANNER_1, 43, 63);
    } else if (t >= BANNER_2 && t < HAND_OVER) {
        draw_sprite(INTRO_BANNER_2, 41, 61);
    } else if (t == HAND_OVER) {
        start_music("Quorvex/Bgm_L.ogg");
        loop.game_state = STATE_PLAY;
        loop.play_phase = PHASE_SERVE;
        return 0;
    }
    return t + 1;
}

void stage_intro_step() {
    const int32_t t = loop.state_timer;
    if (t == 0)
        load_stage();
    const int32_t s = loop.stage_index;

    draw_intro_background(t, s);
    if (!(s == 1 && t <= TITLE_BACKDROP_LAST)) {
        draw_side_panel(false, false);
        draw_sprite({PADDLE.x, PADDLE.y, play.paddle_width, PADDLE.h}, play.paddle_x, PADDLE_TOP);
    }
    if (t >= SHUTTER_OPENING)
        draw_block_field();

    int32_t next = t + 1;
    if (t == 0) {
        // The paddle above was drawn where the last stage left it; the reset
        // comes after it, so the start frame still shows it there.
        if (s == 1)
            load_sprite_sheet("Quorvex/Char_00.pce");
        stage_reset();
        loop.state_var_a = 5; // the shutter's first slat height
        loop.state_var_b = 1; // and its pace
    } else {
        next = run_intro_timeline(t, s);
    }

    // The thin borders down both sides of the field; stage 1's right one
    // stands at the screen's edge, since its panel is not there yet when
    // they first show.
    if (t <= BORDER_LAST)
        draw_shutter_edges(s == 1 ? 314 : 233);
    if (s != 1 || t >= STAGE_1_TOP_BAND)
        draw_top_band();
    loop.state_timer = next;
}
