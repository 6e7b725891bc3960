// The laser: mounting scene, charge, firing and the flight of the shots.
#include "play/laser.h"

#include "play/items.h"
#include "play/paddle.h"
#include "play/play_state.h"
#include "present/sheet_rects.h"
#include "shell/loop_state.h"

namespace {

constexpr int32_t SHOT_SPEED = 3; // px per running frame
constexpr int32_t MOUNT_LAST_FRAME = 30;

// One row of the mounting scene: from frame `from` on, the paddle's top five
// rows with the gun's base risen `base_h` rows out of it at y `base_y`.
struct MountFrame {
    int32_t from;
    int32_t base_h; // rows of the base shown (its top rows); 0: the whole paddle
    int32_t base_y; // px
};

constexpr MountFrame MOUNT_FRAMES[] = {
    {0, 0, 0}, {15, 2, 235}, {18, 3, 234}, {21, 4, 233}, {24, 5, 233}, {27, 6, 233},
};

bool gun_ready() {
    return play.item_scene == 0 && loop.laser_armed == 1 && loop.state_timer == 0;
}

// Holding Y charges the gun, which sinks into the paddle as it does; letting
// go fires a charge of at least 10 frames into the first free slot. Returns
// the gun's sink in px.
int32_t charge_or_fire() {
    if (loop.fire_held == 1) {
        if (loop.laser_charge < LASER_MAX_CHARGE)
            ++loop.laser_charge;
        return loop.laser_charge / 3;
    }
    if (loop.laser_charge >= LASER_MIN_CHARGE) {
        for (int32_t j = 0; j < SHOT_SLOTS; ++j) {
            if (loop.shot_range[j] == 0) {
                loop.shot_x[j] = play.paddle_x + 16;
                loop.shot_range[j] = SHOT_RANGE_PER_CHARGE * loop.laser_charge;
                loop.shot_dist[j] = 0;
                break;
            }
        }
    }
    loop.laser_charge = 0;
    return 0;
}

// Frees every shot that has flown past its range and moves and draws the
// others. A slot that was only cleared (range and distance 0) counts as
// flying for one frame and is drawn once just above the paddle.
void fly_shots() {
    for (int32_t j = 0; j < SHOT_SLOTS; ++j) {
        if (loop.shot_range[j] < loop.shot_dist[j]) {
            loop.shot_range[j] = 0;
            continue;
        }
        if (play.play_frozen == 0)
            loop.shot_dist[j] += SHOT_SPEED;
        draw_sprite(LASER_SHOT, loop.shot_x[j], LASER_PADDLE_TOP - loop.shot_dist[j]);
    }
}

// The spark at the gun's muzzle once the charge reaches 7 frames.
void draw_charge_spark() {
    if (loop.laser_charge == 7)
        draw_sprite(LASER_SHOT, play.paddle_x + 13, PADDLE_TOP);
    else if (loop.laser_charge == 8)
        draw_sprite(LASER_SHOT, play.paddle_x + 16, PADDLE_TOP);
    else if (loop.laser_charge >= 9)
        draw_sprite(LASER_SHOT, play.paddle_x + 16, LASER_PADDLE_TOP);
}

// The gun rising out of the paddle, 31 frames; the paddle stands for 15.
void mounting_scene() {
    const int32_t t = loop.state_timer;
    if (t > MOUNT_LAST_FRAME && play.item_scene != ITEM_SCENE_LASER_MOUNT)
        return;
    const int32_t w = play.paddle_width;
    if (t == MOUNT_LAST_FRAME) {
        draw_sprite(LASER_PADDLE, play.paddle_x, LASER_PADDLE_TOP);
    } else if (t < MOUNT_LAST_FRAME) {
        const MountFrame *row = &MOUNT_FRAMES[0];
        for (const MountFrame &f : MOUNT_FRAMES)
            if (t >= f.from)
                row = &f;
        if (row->base_h == 0) {
            draw_sprite({PADDLE.x, PADDLE.y, w, PADDLE.h}, play.paddle_x, PADDLE_TOP);
        } else {
            draw_sprite({PADDLE_TOP_ROWS.x, PADDLE_TOP_ROWS.y, w, PADDLE_TOP_ROWS.h}, play.paddle_x,
                        PADDLE_TOP);
            draw_sprite({LASER_MOUNT.x, LASER_MOUNT.y, w, row->base_h}, play.paddle_x, row->base_y);
        }
    }
    if (t == MOUNT_LAST_FRAME) {
        end_item_scene();
    } else {
        loop.state_timer = t + 1;
    }
}

} // namespace

void clear_laser_shots() {
    for (int32_t j = 0; j < SHOT_SLOTS; ++j)
        loop.shot_x[j] = loop.shot_range[j] = loop.shot_dist[j] = 0;
}

void laser_action() {
    play.paddle_width = PADDLE_WIDE;
    play.speed_bonus = 0;
    bool shots_about = false;
    for (int32_t j = 0; j < SHOT_SLOTS; ++j)
        shots_about = shots_about || loop.shot_x[j] != 0;
    // A gun already mounted, or shots left from before, skip the scene.
    if (loop.laser_armed == 0 && !shots_about) {
        clear_laser_shots();
        loop.laser_charge = 0;
        start_item_scene(ITEM_SCENE_LASER_MOUNT);
    }
    loop.laser_armed = 1;
    play.item_timer = ITEM_TIMER_ACTED;
}

void laser_step() {
    if (!gun_ready()) {
        mounting_scene();
        return;
    }
    const int32_t sink = charge_or_fire();
    draw_sprite(LASER_GUN, play.paddle_x + 15, LASER_PADDLE_TOP + sink);
    fly_shots();
    draw_charge_spark();
    draw_sprite(LASER_PADDLE, play.paddle_x, LASER_PADDLE_TOP);
    loop.state_timer = 0;
}
