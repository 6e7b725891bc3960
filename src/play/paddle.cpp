// The paddle: drive, glide, limits and picture, and the shrink scene's
// flicker between the wide and the narrow paddle.
#include "play/paddle.h"

#include "play/items.h"
#include "play/laser.h"
#include "play/play_state.h"
#include "present/sheet_rects.h"
#include "shell/loop_state.h"
#include "stage/block_field.h"

void paddle_move() {
    if (play.paddle_dir != 0) {
        // Driven: 2, 4, 8, then 11 pixels a frame.
        if (play.paddle_speed <= 1)
            play.paddle_speed = 2;
        else if (play.paddle_speed <= 6)
            play.paddle_speed *= 2;
        else
            play.paddle_speed = 11;
        play.paddle_x += play.paddle_speed * play.paddle_dir;
    } else if (play.paddle_speed < 0) {
        play.paddle_glide_dir = 0; // at rest
    } else {
        // Gliding: 2 less each frame, and a last step of one pixel back.
        play.paddle_speed -= 2;
        if (play.paddle_speed <= 0)
            play.paddle_speed = -1;
        play.paddle_x += play.paddle_glide_dir * play.paddle_speed;
    }
    // Only one end is tested per frame, the left one first.
    if (play.paddle_x < 0) {
        play.paddle_x = 0;
        play.paddle_speed = 0;
    } else if (play.paddle_x >= PADDLE_RIGHT + 1 - play.paddle_width) {
        play.paddle_x = PADDLE_RIGHT - play.paddle_width;
        play.paddle_speed = 0;
    }
}

static void draw_narrow_paddle() {
    draw_sprite(NARROW_PADDLE_LEFT, play.paddle_x, PADDLE_TOP);
    draw_sprite(NARROW_PADDLE_END, play.paddle_x + 13, PADDLE_TOP);
}

// The shrink scene, 31 frozen frames: the paddle flickers three times between
// the wide picture, centred on the old paddle, and the narrow one.
static void shrink_scene() {
    const int32_t t = loop.state_timer;
    if (t == 5 || t == 15 || t == 25)
        play.paddle_x -= 12;
    if (t == 11 || t == 21)
        play.paddle_x += 12;
    const bool wide = (t >= 5 && t <= 10) || (t >= 15 && t <= 20) || (t >= 25 && t <= 30);
    if (wide)
        draw_sprite(PADDLE, play.paddle_x, PADDLE_TOP);
    else
        draw_narrow_paddle();
    if (t + 1 == 31) {
        play.paddle_x += 12;
        end_item_scene();
    } else {
        loop.state_timer = t + 1;
    }
}

void paddle_draw() {
    if (play.active_item == ITEM_LASER && play.item_timer > 0) {
        laser_step();
    } else if (play.paddle_width == PADDLE_WIDE) {
        draw_sprite(PADDLE, play.paddle_x, PADDLE_TOP);
    } else if (play.paddle_width == PADDLE_NARROW) {
        if (play.item_scene == ITEM_SCENE_SHRINK)
            shrink_scene();
        else
            draw_narrow_paddle();
    }
}
