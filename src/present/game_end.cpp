// The end of every game, won, lost or quit: over the last play picture the
// music fades, a jingle plays, the end panel drops in, a chime rings, a
// shutter closes with the closing message on it, the closing picture shows on
// black, and then the title comes back.
#include "present/game_end.h"

#include "play/paddle.h"
#include "play/play_state.h"
#include "play/warp_holes.h"
#include "present/drop_in.h"
#include "present/item_pass.h"
#include "present/sheet_rects.h"
#include "present/shutter.h"
#include "present/side_panel.h"
#include "present/sound.h"
#include "shell/loop_state.h"
#include "stage/block_field_draw.h"
#include "stage/stage_reset.h"

namespace {

constexpr int32_t SHUTTER_EDGE_RIGHT_X = 314;
constexpr int32_t MESSAGE_X = 100;
constexpr int32_t END_LOGO_X = 123, END_LOGO_Y = 97;
constexpr int32_t CLOSING_PICTURE_X = 105, CLOSING_PICTURE_Y = 205;

// The timeline, in frames of the sequence (t). A game over starts at 1, a won
// game at 75 and a quit game at 85, so the later entries skip the fade.
constexpr int32_t T_FADE = 1;
constexpr int32_t T_JINGLE = 100;
constexpr int32_t T_PANEL_ABOVE = 117; // the panel waits above the screen
constexpr int32_t T_PANEL_GONE = 261;  // it drops in from 118, rests, then vanishes at once
constexpr int32_t T_CHIME = 273;
constexpr int32_t T_SHUTTER_EDGES = 280;   // to 401
constexpr int32_t T_SHUTTER_PREPARE = 290; // the shutter's height and its counter are set
constexpr int32_t T_SHUTTER_GROW = 300;    // to 309, the strips grow from 5 to 9 rows
constexpr int32_t T_SHUTTER_CLOSED = 310;  // to 400
constexpr int32_t T_CLOSING_PICTURE = 401; // to 640
constexpr int32_t T_BACK_TO_TITLE = 640;

constexpr int32_t END_PANEL_X = 52;

constexpr int32_t SHUTTER_FIRST_HEIGHT = 5; // rows

// The shutter across the whole screen in six columns, with the closing
// message over it, everything h rows high. Under the fourth column lies a
// right piece that the middle piece then covers; only its see-through pixels
// let it show. Stage 1 leaves it out.
void draw_closing_shutter(int32_t h) {
    if (loop.stage_index != 1)
        draw_shutter_column(SHUTTER_RIGHT, 3, h);
    draw_shutter(h, 6, true, MESSAGE_X);
}

// One frame of the timeline's pictures and sounds.
void run_timeline(int32_t t) {
    // The sequence's work values, kept from frame to frame.
    int32_t &panel_y = loop.state_var_c;      // the end panel's y while it falls
    int32_t &slat_height = loop.state_var_a;  // the closing shutter's rows
    int32_t &shutter_pace = loop.state_var_b; // it grows every second frame
    if (t == T_JINGLE) {
        // Only a won game ends with an empty field.
        play_sound(play.blocks_left == 0 ? "Quorvex/Bgm_c.ogg" : "Quorvex/Bgm_b.ogg",
                   CHANNEL_JINGLES);
    } else if (t == T_PANEL_ABOVE) {
        panel_y = DROP_IN_START_Y;
    } else if (t >= DROP_IN_FALL && t < T_PANEL_GONE) {
        draw_sprite(END_PANEL, END_PANEL_X, drop_in_y(t - DROP_IN_FALL, panel_y));
    } else if (t == T_CHIME) {
        play_sound("Quorvex/Se_Cl.ogg", CHANNEL_EFFECTS);
    } else if (t == T_SHUTTER_PREPARE) {
        slat_height = SHUTTER_FIRST_HEIGHT;
        shutter_pace = 1;
    } else if (t >= T_SHUTTER_GROW && t < T_SHUTTER_CLOSED) {
        draw_closing_shutter(slat_height);
        grow_shutter(slat_height, shutter_pace);
        // Nothing reads state_var_c from here on (nor state_var_a once the
        // shutter is closed); they are set all the same, on purpose.
        loop.state_var_c = 40;
    } else if (t >= T_SHUTTER_CLOSED && t < T_CLOSING_PICTURE) {
        draw_closing_shutter(SHUTTER_FULL_HEIGHT);
        loop.state_var_a = 1;
        loop.state_var_c = 40;
    }
}

} // namespace

// Title sheet, title backdrop and title music back, and a new game's lives.
void return_to_title() {
    stage_reset();
    load_backdrop("Quorvex/Char_b0.pce");
    load_sprite_sheet("Quorvex/Char_01.pce");
    start_music("Quorvex/Bgm.ogg");
    loop.play_phase = PHASE_SERVE;
    loop.lives = 2;
    loop.state_var_a = 0; // the title's confirm counter
    loop.menu_cursor = 0;
    loop.stage_index = 0;
    loop.game_state = STATE_TITLE;
    loop.state_timer = 0;
}

void game_end_step() {
    const int32_t t = loop.state_timer;
    draw_stage_with_side_panel();
    draw_block_field();
    // Items set free go on falling, and may still be caught, under the
    // sequence; after a quit play stays frozen and they hang still.
    update_items();
    draw_sprite(PADDLE, play.paddle_x, PADDLE_TOP); // always full width here
    if (t == T_FADE)
        fade_out_music(100, true);
    if (warp_holes_on == 1)
        draw_warp_closing(t);
    run_timeline(t);
    if (t >= T_SHUTTER_EDGES && t <= T_CLOSING_PICTURE)
        draw_shutter_edges(SHUTTER_EDGE_RIGHT_X);
    if (t >= T_CLOSING_PICTURE) {
        // Everything drawn so far in this frame is wiped.
        clear_screen();
        draw_sprite(TOP_LOGO, END_LOGO_X, END_LOGO_Y);
        draw_sprite(CLOSING_PICTURE, CLOSING_PICTURE_X, CLOSING_PICTURE_Y);
    }
    if (t == T_BACK_TO_TITLE)
        return_to_title();
    else
        loop.state_timer = t + 1;
}
