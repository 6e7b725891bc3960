// Warp holes: a hole swallows the ball, holds it, hides it and throws it out
// of a hole chosen at random; then the holes rest and the ball flies faster.
#include "play/warp_holes.h"

#include "play/items.h"
#include "play/play_state.h"
#include "present/item_pass.h"
#include "present/sheet_rects.h"
#include "shell/loop_state.h"
#include "stage/block_field.h"

#include <cstdlib>

namespace {

constexpr int32_t CAPTURE_COOLDOWN = 16; // the holes capture again at this rest or less
constexpr int32_t RESTING_LOOK = 19;     // above this rest the holes look shut
constexpr int32_t REST_FRAMES = 120;     // warp_cooldown at an emission
constexpr int32_t HOLD_LAST = 59;        // last warp_timer of a capture
constexpr int32_t EXIT_CHOICE = 40;      // warp_timer of the frame that picks the exit
constexpr int32_t HIDDEN_AT = -10;       // px: both coordinates of the hidden ball
constexpr int32_t HOLE_CENTRE = 5;       // px from a hole's corner to the held ball's

// A picture that holds from frame `from` of a timeline on.
struct HoleFrame {
    int32_t from;
    const SpriteRect *picture; // null: nothing drawn
};

// The holes opening during the serve, by the serve's state_timer.
constexpr HoleFrame OPENING[] = {
    {0, nullptr},       {11, &HOLE_TURN_1},  {14, &HOLE_TURN_2}, {17, &HOLE_TURN_3},
    {20, &HOLE_TURN_4}, {23, &HOLE_HOLDING}, {30, &HOLE_OPEN},
};

// The holes closing after a lost ball or a cleared stage.
constexpr HoleFrame CLOSING[] = {
    {0, &HOLE_OPEN},    {21, &HOLE_HOLDING}, {24, &HOLE_TURN_4}, {27, &HOLE_TURN_3},
    {30, &HOLE_TURN_2}, {33, &HOLE_TURN_1},  {36, nullptr},
};

// The hole while it holds the ball, by warp_timer.
constexpr HoleFrame HOLDING[] = {
    {1, &HOLE_OPEN},     {5, &HOLE_SWALLOW_2}, {9, &HOLE_SWALLOW_3},
    {13, &HOLE_HOLDING}, {41, &HOLE_OPEN},
};

template <size_t N> const SpriteRect *picture_at(const HoleFrame (&timeline)[N], int32_t t) {
    const SpriteRect *picture = nullptr;
    for (const HoleFrame &f : timeline)
        if (t >= f.from)
            picture = f.picture;
    return picture;
}

bool hole_in_slot(int32_t j) {
    return warp_hole_x[j] != 0 && warp_hole_y[j] != 0;
}

int32_t hole_count() {
    int32_t n = 0;
    for (int32_t j = 0; j < WARP_SLOTS; ++j)
        if (hole_in_slot(j))
            ++n;
    return n;
}

void draw_every_hole(const SpriteRect *picture) {
    if (!picture)
        return;
    for (int32_t j = 0; j < WARP_SLOTS; ++j)
        if (hole_in_slot(j))
            draw_sprite(*picture, warp_hole_x[j], warp_hole_y[j]);
}

// The laser's mounting scene and the extra-life scene play only while their
// own item is in force: a capture, which turns that item into the reset,
// would leave play frozen for good, so the holes wait for them to end.
bool scene_of_item_in_force() {
    return play.item_scene == ITEM_SCENE_LASER_MOUNT || play.item_scene == ITEM_SCENE_EXTRA_LIFE;
}

bool hole_captures(int32_t j) {
    const int32_t hx = warp_hole_x[j], hy = warp_hole_y[j];
    return play.ball_x <= hx + 13 && play.ball_x + play.ball_size >= hx + 2 &&
           play.ball_y <= hy + 13 && play.ball_y + play.ball_size >= hy + 2 &&
           play.warp_timer == 0 && hx != 0 && hy != 0 && play.active_item != ITEM_BARRIER &&
           !scene_of_item_in_force();
}

// The first hole that meets the ball swallows it; the item in force becomes
// a reset and every falling item goes.
void capture() {
    for (int32_t j = 0; j < WARP_SLOTS; ++j) {
        if (!hole_captures(j))
            continue;
        if (play.active_item != 0) {
            play.active_item = ITEM_RESET;
            play.item_timer = ITEM_TIMER_CAUGHT;
        }
        remove_falling_items();
        play.warp_entry_hole = j;
        play.warp_timer = 1;
        play.warp_cooldown = 0;
        return;
    }
}

void put_ball_in_hole(int32_t j) {
    play.ball_x = warp_hole_x[j] + HOLE_CENTRE;
    play.ball_y = warp_hole_y[j] + HOLE_CENTRE;
}

// Picks the exit hole and maybe turns the ball. The generator is seeded
// afresh from the frame's clock each time, so every call in a frame picks
// the same hole and the same turn.
void choose_exit(int32_t holes) {
    std::srand(loop.frame_start_tick);
    play.warp_exit_hole = std::rand() % holes;
    const int32_t r = std::rand() % 3;
    if (r == 1)
        play.ball_dx = -play.ball_dx;
    if (r == 2)
        play.ball_dy = -play.ball_dy;
}

// One hole's picture while the ball is held, and the ball put where the
// capture has it: in the entry hole, hidden, then in the exit hole.
void hold_ball(int32_t k, int32_t holes) {
    const int32_t t = play.warp_timer;
    if (const SpriteRect *picture = picture_at(HOLDING, t))
        draw_sprite(*picture, warp_hole_x[k], warp_hole_y[k]);
    if (t <= 8) {
        put_ball_in_hole(play.warp_entry_hole);
    } else if (t <= EXIT_CHOICE) {
        play.ball_x = HIDDEN_AT;
        play.ball_y = HIDDEN_AT;
        if (t == EXIT_CHOICE)
            choose_exit(holes);
    } else {
        put_ball_in_hole(play.warp_exit_hole);
    }
}

} // namespace

void warp_step() {
    if (play.warp_cooldown <= CAPTURE_COOLDOWN)
        capture();

    // Every hole is drawn in turn, and the hold is worked through once per
    // hole: the exit choice, reversal included, happens once for each hole.
    // With an even number of holes the reversals cancel.
    const int32_t holes = hole_count();
    for (int32_t k = 0; k < holes; ++k) {
        if (play.warp_timer == 0)
            draw_sprite(play.warp_cooldown > RESTING_LOOK ? HOLE_HOLDING : HOLE_OPEN,
                        warp_hole_x[k], warp_hole_y[k]);
        else
            hold_ball(k, holes);
    }

    if (play.warp_timer != 0) {
        if (play.play_frozen == 0)
            ++play.warp_timer;
        if (play.warp_timer > HOLD_LAST) {
            play.warp_timer = 0;
            play.warp_cooldown = REST_FRAMES;
            if (play.active_item != ITEM_SPEED_UP)
                play.speed_bonus = 1;
        }
    }
}

void warp_rest() {
    if (play.warp_cooldown > 0)
        --play.warp_cooldown;
    else if (play.active_item != ITEM_SPEED_UP)
        play.speed_bonus = 0;
}

void draw_warp_opening(int32_t t) {
    draw_every_hole(picture_at(OPENING, t));
}

void draw_warp_closing(int32_t t) {
    draw_every_hole(picture_at(CLOSING, t));
}
