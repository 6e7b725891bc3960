// The paddle: drive, glide, limits and picture, and the shrink scene's
// flicker between the wide and the narrow paddle.
#include "play/paddle.h"

#include "play/items.h"
#include "play/laser.h"
#include "play/play_state.h"
#include "present/sheet_rects.h"
#include "shell/loop_state.h"
#include "stage/block_field.h"

void paddle_motion_step(PaddleMotion &p) {
    if (p.dir != 0) {
        // Driven: 2, 4, 8, then 11 pixels a frame.
        if (p.speed <= 1)
            p.speed = 2;
        else if (p.speed <= 6)
            p.speed *= 2;
        else
            p.speed = 11;
        p.x += p.speed * p.dir;
    } else if (p.speed < 0) {
        p.glide_dir = 0; // at rest
    } else {
        // Gliding: 2 less each frame, and a last step of one pixel back.
        p.speed -= 2;
        if (p.speed <= 0)
            p.speed = -1;
        p.x += p.glide_dir * p.speed;
    }
    // Only one end is tested per frame, the left one first.
    if (p.x < 0) {
        p.x = 0;
        p.speed = 0;
    } else if (p.x >= PADDLE_RIGHT + 1 - p.width) {
        p.x = PADDLE_RIGHT - p.width;
        p.speed = 0;
    }
}

void paddle_move() {
    PaddleMotion p{play.paddle_x, play.paddle_width, play.paddle_speed, play.paddle_dir,
                   play.paddle_glide_dir};
    paddle_motion_step(p);
    play.paddle_x = p.x;
    play.paddle_speed = p.speed;
    play.paddle_glide_dir = p.glide_dir;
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
        play.paddle_x -= SHRINK_SHIFT;
    if (t == 11 || t == 21)
        play.paddle_x += SHRINK_SHIFT;
    const bool wide = (t >= 5 && t <= 10) || (t >= 15 && t <= 20) || (t >= 25 && t <= 30);
    if (wide)
        draw_sprite(PADDLE, play.paddle_x, PADDLE_TOP);
    else
        draw_narrow_paddle();
    if (t + 1 == 31) {
        play.paddle_x += SHRINK_SHIFT;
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
