// The item in force: its clock, banner and countdown, the action each item
// takes, and the barrier and extra-life scenes that freeze play.
#include "play/items.h"

#include "play/ball.h"
#include "play/laser.h"
#include "play/paddle.h"
#include "play/play_state.h"
#include "play/stage_end.h"
#include "present/sheet_rects.h"
#include "shell/loop_state.h"
#include "shell/rules.h"
#include "stage/block_field.h"

namespace {

// The banner announcing each item in the side panel, 71 x 31.
struct ItemBanner {
    int32_t code;
    SpriteRect banner;
};

constexpr ItemBanner ITEM_BANNERS[] = {
    {ITEM_RESET, ITEM_BANNER_RESET},           {ITEM_SHRINK, ITEM_BANNER_SHRINK},
    {ITEM_SPEED_UP, ITEM_BANNER_SPEED_UP},     {ITEM_REVERSE, ITEM_BANNER_REVERSE},
    {ITEM_STEER, ITEM_BANNER_STEER},           {ITEM_BARRIER, ITEM_BANNER_BARRIER},
    {ITEM_EXTRA_LIFE, ITEM_BANNER_EXTRA_LIFE}, {ITEM_LASER, ITEM_BANNER_LASER},
};

// What catching each item is worth.
struct ItemPoints {
    int32_t code;
    int32_t points;
};

constexpr ItemPoints ITEM_POINTS[] = {
    {ITEM_RESET, 80},  {ITEM_SHRINK, 260},  {ITEM_SPEED_UP, 220},   {ITEM_REVERSE, 300},
    {ITEM_STEER, 150}, {ITEM_BARRIER, 450}, {ITEM_EXTRA_LIFE, 100}, {ITEM_LASER, 120},
};

constexpr int32_t BARRIER_TILES = 12;
constexpr int32_t BARRIER_Y = 175;          // px, top of the tiles
constexpr int32_t BARRIER_BALL_LIMIT = 182; // px: a ball top this high is sent down
constexpr int32_t BARRIER_SINK_ABOVE = 190; // px: the ball sinks until its top is below this
constexpr int32_t BARRIER_SINK_STEP = 3;    // px per frame
constexpr int32_t BARRIER_SCENE_FRAMES = 80;
constexpr int32_t BARRIER_FROM = 297; // item_timer: the scene held the clock at 298

constexpr int32_t EXTRA_LIFE_SCENE_FRAMES = 50;

const SpriteRect *banner_of(int32_t code) {
    for (const ItemBanner &b : ITEM_BANNERS)
        if (b.code == code)
            return &b.banner;
    return nullptr;
}

void draw_countdown_digit(int32_t d, int32_t dx) {
    draw_sprite(COUNTDOWN_DIGIT[d], dx, 125);
}

// The three countdown digits, the point and the label; at 1 the effect ends
// and the digits still show in that frame.
void countdown() {
    const int32_t t = play.item_timer;
    if (t == 1) {
        play.paddle_width = PADDLE_WIDE;
        play.speed_bonus = 0;
        clear_laser_shots();
        play.active_item = 0;
        loop.state_timer = 0;
        loop.laser_charge = 0;
        loop.laser_armed = 0;
    }
    const int32_t hundreds = t >= 100 && t <= 199 ? 1 : t >= 200 && t <= 299 ? 2 : 0;
    draw_countdown_digit(hundreds, 253);
    draw_countdown_digit((t / 10) % 10, 274);
    draw_countdown_digit(t % 10, 301);
    draw_sprite(COUNTDOWN_POINT, 294, 141);
    draw_sprite(COUNTDOWN_LABEL, 250, 114);
}

// What every action but the laser's shares: no laser, no charge.
void drop_laser() {
    clear_laser_shots();
    loop.laser_charge = 0;
    loop.laser_armed = 0;
}

// The one-time action of the item in force, in the frame after its catch.
void item_action() {
    switch (play.active_item) {
    case ITEM_RESET:
        play.paddle_width = PADDLE_WIDE;
        play.speed_bonus = 0;
        drop_laser();
        loop.state_timer = 0;
        play.item_timer = ITEM_TIMER_ACTED;
        break;
    case ITEM_SHRINK:
        play.speed_bonus = 0;
        drop_laser();
        play.item_timer = ITEM_TIMER_ACTED;
        // Already narrow: no second scene and no shift.
        if (play.paddle_width != PADDLE_NARROW) {
            play.paddle_x += SHRINK_SHIFT;
            start_item_scene(ITEM_SCENE_SHRINK);
        }
        play.paddle_width = PADDLE_NARROW;
        break;
    case ITEM_SPEED_UP:
        play.paddle_width = PADDLE_WIDE;
        drop_laser();
        if (play.speed_bonus <= 2)
            ++play.speed_bonus;
        break;
    case ITEM_REVERSE:
    case ITEM_STEER:
        play.paddle_width = PADDLE_WIDE;
        play.speed_bonus = 0;
        drop_laser();
        break;
    case ITEM_BARRIER:
    case ITEM_EXTRA_LIFE:
        play.speed_bonus = 0;
        play.paddle_width = PADDLE_WIDE;
        drop_laser();
        play.item_timer = ITEM_TIMER_ACTED;
        start_item_scene(play.active_item == ITEM_BARRIER ? ITEM_SCENE_BARRIER
                                                          : ITEM_SCENE_EXTRA_LIFE);
        break;
    case ITEM_LASER:
        laser_action();
        break;
    }
}

// The banner, the action at 299 and the reset's early end.
void announce() {
    // An extra life with every slot full is a reset instead; the rest of
    // this frame's announcement is skipped. Since the second rules, only
    // before its scene has begun: a scene running (the fifth life came from
    // the hidden sequence during it) plays to its end.
    const bool scene_runs =
        play.item_scene == ITEM_SCENE_EXTRA_LIFE && rules_version >= RULES_EXTRA_LIFE_SCENE_ENDS;
    if (play.active_item == ITEM_EXTRA_LIFE && loop.lives > MAX_LIVES - 1 && !scene_runs) {
        play.active_item = ITEM_RESET;
        play.item_timer = ITEM_TIMER_CAUGHT;
        return;
    }
    if (const SpriteRect *banner = banner_of(play.active_item))
        draw_sprite(*banner, 249, 119);
    draw_sprite(ITEM_BANNER_LABEL, 249, 110);
    if (play.item_timer == ITEM_TIMER_ACTION)
        item_action();
    // The reset has no countdown: it ends as the banner would give way.
    if (play.active_item == ITEM_RESET && play.item_timer == 201) {
        play.item_timer = 0;
        play.active_item = 0;
    }
}

// The new life's bar blinks in its slot for 50 frozen frames, then the life
// is added.
void extra_life_scene_step() {
    const int32_t t = loop.state_timer + 1;
    if (t % 10 <= 4 && t <= EXTRA_LIFE_SCENE_FRAMES)
        draw_life_bar(loop.lives);
    if (t >= EXTRA_LIFE_SCENE_FRAMES) {
        if (loop.lives < MAX_LIVES)
            ++loop.lives;
        play.item_timer = 0;
        play.active_item = 0;
        end_item_scene();
    } else {
        loop.state_timer = t;
    }
}

// Where a sliding barrier tile is drawn in its first and second frame, as
// offsets from its resting x: the first tile starts nearer its place.
constexpr int32_t FIRST_TILE_SLIDE[2] = {-10, -4};
constexpr int32_t TILE_SLIDE[2] = {-16, -10};

// The ball sinks below the barrier's line, then the tiles slide in from the
// left one after another and play waits until frame 80.
void barrier_scene_step() {
    // While the ball sinks the building does not start and nothing is drawn.
    if (play.ball_y <= BARRIER_SINK_ABOVE) {
        play.ball_y += BARRIER_SINK_STEP;
        return;
    }
    // Tile k slides in during frames 3k and 3k + 1 and rests from 3k + 2 on;
    // the tiles at rest are drawn first, in order, then the sliding one.
    const int32_t t = loop.state_timer;
    for (int32_t k = 0; k < BARRIER_TILES; ++k)
        if (t >= 3 * k + 2)
            draw_sprite(BARRIER_TILE, CELL_WIDTH * k, BARRIER_Y);
    const int32_t sliding = t / 3;
    if (t % 3 != 2 && sliding < BARRIER_TILES) {
        const int32_t offset = (sliding == 0 ? FIRST_TILE_SLIDE : TILE_SLIDE)[t % 3];
        draw_sprite(BARRIER_TILE, CELL_WIDTH * sliding + offset, BARRIER_Y);
    }
    if (t + 1 >= BARRIER_SCENE_FRAMES)
        end_item_scene();
    else
        loop.state_timer = t + 1;
}

// The finished barrier turns back a ball whose top reaches its bottom edge.
void barrier() {
    for (int32_t k = 0; k < BARRIER_TILES; ++k)
        draw_sprite(BARRIER_TILE, CELL_WIDTH * k, BARRIER_Y);
    if (play.ball_y <= BARRIER_BALL_LIMIT)
        play.ball_dy = -play.ball_dy;
}

} // namespace

void catch_item(int32_t code) {
    // A catch while the ball is already lost, or while an item scene runs,
    // scores but puts nothing new in force; the clock restarts all the same.
    if (play.ball_y < BALL_LOST_Y && play.item_scene == 0)
        play.active_item = code;
    for (const ItemPoints &item : ITEM_POINTS)
        if (item.code == code)
            add_score(item.points);
    play.item_timer = ITEM_TIMER_CAUGHT;
}

void start_item_scene(int32_t scene) {
    play.item_scene = scene;
    play.play_frozen = 1;
    loop.state_timer = 0;
}

void end_item_scene() {
    play.item_scene = 0;
    play.play_frozen = 0;
    loop.state_timer = 0;
}

void item_clock() {
    // A clock run far below zero lets go of its item; the countdown ends
    // every item at 1 long before that.
    if (play.item_timer < -40)
        play.active_item = 0;
    else if (play.active_item != 0)
        --play.item_timer;
}

void item_step() {
    if (play.active_item != 0 && play.item_timer <= ITEM_TIMER_COUNTDOWN)
        countdown();
    if (play.active_item != 0 && play.item_timer > ITEM_TIMER_COUNTDOWN)
        announce();
    if (play.active_item == ITEM_EXTRA_LIFE)
        extra_life_scene_step();
    if (play.active_item == ITEM_BARRIER && play.item_timer > 0) {
        if (play.item_scene == ITEM_SCENE_BARRIER)
            barrier_scene_step();
        else if (play.item_timer <= BARRIER_FROM)
            barrier();
    }
}
