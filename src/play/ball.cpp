// The ball against the walls, the blocks and the paddle, and its move.
#include "play/ball.h"

#include "play/laser.h"
#include "play/paddle.h"
#include "play/play_state.h"
#include "play/stage_end.h"
#include "shell/loop_state.h"
#include "stage/block_field.h"

// The box of a block cell, ends included.
struct CellBox {
    int32_t x_lo, x_hi, y_lo, y_hi;
};

static CellBox cell_box(int32_t i) {
    const int32_t x = FIELD_LEFT + CELL_WIDTH * (i % BLOCK_COLUMNS);
    const int32_t y = cell_row_y(i / BLOCK_COLUMNS);
    return {x, x + CELL_WIDTH - 1, y, y + CELL_HEIGHT - 1};
}

void wall_check() {
    if (play.ball_x <= 0) {
        play.ball_x = BALL_LEFT_WALL;
        play.ball_dx = -play.ball_dx;
    } else if (play.ball_x <= BALL_RIGHT_WALL) {
        if (play.ball_y <= BALL_CEILING - 1) {
            play.ball_y = BALL_CEILING;
            play.ball_dy = -play.ball_dy;
        } else if (play.ball_y >= BALL_LOST_Y) {
            ball_lost();
        }
    } else {
        play.ball_x = BALL_RIGHT_WALL;
        play.ball_dx = -play.ball_dx;
    }
}

// Laser shots against one cell. Every slot is tested, flying or not: a slot
// that has run out keeps its x and distance and can still hit a block there.
static void shots_against_cell(int32_t i, const CellBox &box) {
    for (int32_t j = 0; j < SHOT_SLOTS; ++j) {
        const int32_t shot_top = SHOT_HIT_TOP - loop.shot_dist[j];
        const bool meets = box.x_lo <= loop.shot_x[j] + 8 && loop.shot_x[j] <= box.x_hi &&
                           box.y_lo <= shot_top && shot_top <= box.y_hi && cell_block[i] != 0;
        if (!meets)
            continue;
        loop.shot_range[j] = SHOT_SPENT;
        loop.shot_dist[j] = SHOT_SPENT;
        // A shot never sets an item free: the item of a block it breaks stays
        // hidden for good.
        if (cell_block[i] != BLOCK_INDESTRUCTIBLE) {
            --cell_block[i];
            add_score(SHOT_HIT_POINTS);
        }
    }
}

static bool ball_meets_cell(int32_t i, const CellBox &box) {
    return play.next_ball_x <= box.x_hi && box.x_lo <= play.next_ball_x + play.ball_size &&
           play.next_ball_y <= box.y_hi && box.y_lo <= play.next_ball_y + play.ball_size &&
           cell_block[i] != 0;
}

void block_pass() {
    const int32_t s = play.ball_speed + play.speed_bonus;
    play.next_ball_x = play.ball_x + play.ball_dx * s;
    play.next_ball_y = play.ball_y + play.ball_dy * s;
    int32_t dx = play.ball_dx;
    int32_t dy = play.ball_dy;
    for (int32_t i = 0; i < BLOCK_CELLS; ++i) {
        const CellBox box = cell_box(i);
        shots_against_cell(i, box);
        if (!ball_meets_cell(i, box))
            continue;
        // Crossing the block's left edge, or starting at or beyond its right
        // edge, turns the ball sideways; anything else turns it up or down.
        if (play.ball_x <= box.x_lo && box.x_lo <= play.next_ball_x)
            dx = -dx;
        else if (box.x_hi <= play.ball_x)
            dx = -dx;
        else
            dy = -dy;
        const bool shielded = play.active_item == ITEM_BARRIER && play.item_timer > 9;
        if (cell_block[i] != BLOCK_INDESTRUCTIBLE && !shielded) {
            if (cell_block[i] == 1)
                cell_item[i] *= 2; // the hidden item, if any, is set free
            --cell_block[i];
            add_score(BALL_HIT_POINTS);
            play.idle_frames = 0;
        }
        break; // one block per frame, and no shot tests after it
    }
    // The ball turns here and moves later in the frame, so it never enters the
    // block it bounced off.
    play.ball_dx = dx;
    play.ball_dy = dy;
}

void idle_rule() {
    if (play.play_frozen == 0 && play.active_item != ITEM_BARRIER)
        ++play.idle_frames;
    if (play.idle_frames >= IDLE_LIMIT) {
        for (int32_t i = 0; i < BLOCK_CELLS; ++i)
            if (cell_block[i] == BLOCK_INDESTRUCTIBLE)
                cell_block[i] = BLOCK_EMPTY;
        play.idle_frames = 0;
    }
}

void ball_move() {
    const int32_t s = play.ball_speed + play.speed_bonus;
    if (loop.play_phase == PHASE_RALLY) {
        play.ball_x += play.ball_dx * s;
        play.ball_y += play.ball_dy * s;
    } else if (loop.play_phase == PHASE_SERVE) {
        play.ball_y += play.ball_dy * s; // the serve puts it back on the paddle
    }
}

// How a fast paddle changes a falling ball: looked up by the drive and the
// ball's directions before the bounce.
struct FastPaddleRow {
    int32_t paddle_dir, ball_dx, ball_dy; // what the paddle meets
    int32_t new_dx, new_dy, new_speed;    // what the ball becomes (dy before reversal)
};

static constexpr FastPaddleRow FAST_PADDLE[] = {
    {+1, 1, 1, 2, 1, 2},   // flattened
    {+1, 1, 2, 1, 1, 3},   // back to normal
    {+1, -1, 1, -1, 2, 2}, // steepened
    {+1, -1, 2, 1, 1, 3},  // normal, turned to the right
    {+1, -2, 1, -1, 1, 3}, // back to normal
    {-1, 1, 1, 1, 2, 2},   // steepened
    {-1, 1, 2, -1, 1, 3},  // normal, turned to the left
    {-1, -1, 1, -2, 1, 2}, // flattened
    {-1, -1, 2, -1, 1, 3}, // back to normal
    {-1, 2, 1, 1, 1, 3},   // back to normal
};

void paddle_bounce() {
    // Only the ball's left edge is tested against the paddle's span, and there
    // is no lower limit: a ball below the paddle is caught as well.
    const bool meets = play.paddle_x <= play.ball_x &&
                       play.ball_x <= play.paddle_x + play.paddle_width &&
                       play.ball_y > BALL_ON_PADDLE_Y - 1;
    if (!meets)
        return;
    play.ball_y = BALL_ON_PADDLE_Y;
    if (play.paddle_speed > PADDLE_FAST) {
        for (const FastPaddleRow &row : FAST_PADDLE) {
            if (row.paddle_dir == play.paddle_dir && row.ball_dx == play.ball_dx &&
                row.ball_dy == play.ball_dy) {
                play.ball_dx = row.new_dx;
                play.ball_dy = row.new_dy;
                play.ball_speed = row.new_speed;
                break;
            }
        }
    }
    play.ball_dy = -play.ball_dy;
}
