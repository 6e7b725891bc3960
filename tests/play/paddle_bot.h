// A player for tests: plays the game inside the test process from the boot
// on (START on the title, B at every serve prompt, the paddle steered towards
// a target) and writes down what it pressed as a replay harness script, so
// the same game can be replayed through the harness.
#pragma once

#include "play/play_controls.h"
#include "play/play_state.h"
#include "replay/replay.h"
#include "shell/buttons.h"
#include "shell/frame_loop.h"
#include "stage/block_field.h"
#include "stage/stage_layouts.h"
#include "stage/stage_set.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

struct BotCatch {
    int32_t frame; // the frame in which the paddle caught it
    int32_t item;  // the item in force after that frame
};

struct BotGame {
    std::string script; // presses and releases, one line each, without an end line
    int32_t last_frame = -1;
    // What happened on the way, frame by frame:
    std::vector<int32_t> intros; // the first frame of each stage intro, stage 1 first
    std::vector<int32_t> clears; // the frame in which each stage's last block went
    std::vector<int32_t> lost;   // the frames in which a ball was lost
    std::vector<BotCatch> catches;
};

class PaddleBot {
  public:
    const StageSet *stage_set = nullptr; // the set to play, or null for the game's own

    // target_x: where the paddle's left edge should go this frame. done: stop
    // after the frame in which it turns true.
    BotGame play_game(int32_t max_frames, const std::function<int32_t(int32_t frame)> &target_x,
                      const std::function<bool()> &done) {
        BotGame game;
        put_stage_layouts_in_place(); // as start-up does
        if (stage_set)
            put_stage_set_in_place(*stage_set); // as the harness's --stages does
        testing::internal::CaptureStdout();     // the log lines are not needed here
        for (int32_t f = 0; f < max_frames; ++f) {
            replay_set_frame(f);
            if (f == TITLE_START)
                tap(f, BUTTON_START, game);
            if (loop.game_state == STATE_PLAY)
                steer(f, target_x(f), game);
            const Before before{loop.game_state, loop.play_phase, play.item_timer, play.warp_timer};
            run_frame();
            game.last_frame = f;
            note(f, before, game);
            if (done())
                break;
        }
        testing::internal::GetCapturedStdout();
        return game;
    }

    // Where the ball's left edge will be when it comes down to the paddle's
    // line, reckoning with the walls but not with the blocks; where it is now
    // while it rises.
    static int32_t landing_x() {
        int32_t x = play.ball_x;
        int32_t y = play.ball_y;
        int32_t dx = play.ball_dx;
        const int32_t dy = play.ball_dy;
        const int32_t step = play.ball_speed + play.speed_bonus;
        if (dy < 0 || loop.play_phase != PHASE_RALLY)
            return x;
        for (int32_t i = 0; i < 240 && y <= 223; ++i) {
            if (x <= 0) {
                x = 1;
                dx = -dx;
            } else if (x >= 230) {
                x = 229;
                dx = -dx;
            }
            x += dx * step;
            y += dy * step;
        }
        return x;
    }

    // A target for play_game: the paddle waits where the ball will land,
    // meeting it at a point that sways slowly from one end of the paddle to
    // the other, so the rallies vary and the last blocks are reached. Works
    // for the wide paddle and the narrow one alike.
    static int32_t meet_the_ball(int32_t f) {
        const int32_t half = play.paddle_width / 2;
        const int32_t sway = ((f / 300) % 5 - 2) * ((half - 4) / 2);
        return landing_x() - half - sway;
    }

  private:
    static constexpr int32_t TITLE_START = 340;
    int32_t held = -1; // the direction button held, or -1

    static void add(int32_t f, const char *what, int32_t button, BotGame &game) {
        game.script += std::to_string(f) + " " + what + " " + std::to_string(button) + "\n";
    }
    void tap(int32_t f, int32_t button, BotGame &game) {
        replay_queue_button(button, true);
        replay_queue_button(button, false);
        add(f, "press", button, game);
        add(f, "release", button, game);
    }

    // What a frame is compared with once it has run.
    struct Before {
        int32_t state, phase, item_timer, warp_timer;
    };

    static void note(int32_t f, const Before &before, BotGame &game) {
        // The frame that hands over to an intro still runs as it began; the
        // intro's first frame is the next one.
        if (loop.game_state == STATE_STAGE_INTRO && before.state != STATE_STAGE_INTRO)
            game.intros.push_back(f + 1);
        if (before.state != STATE_PLAY)
            return;
        if (loop.play_phase == PHASE_RALLY && play.blocks_left == 0 &&
            game.clears.size() < game.intros.size())
            game.clears.push_back(f);
        if (before.phase == PHASE_RALLY && loop.play_phase == PHASE_LOST)
            game.lost.push_back(f);
        // A catch puts the item clock back to 300 (298 or 299 once the frame
        // has run); the clock otherwise only counts down. A warp hole that
        // swallows the ball does the same to the item in force, and is no catch.
        const bool swallowed = before.warp_timer == 0 && play.warp_timer != 0;
        if (play.item_timer >= 298 && play.item_timer > before.item_timer + 1 && !swallowed)
            game.catches.push_back({f, play.active_item});
    }

    void steer(int32_t f, int32_t target, BotGame &game) {
        if (loop.play_phase == PHASE_SERVE && loop.state_timer == 31 && play.play_frozen == 0)
            tap(f, BUTTON_B, game);
        int32_t want = 0;
        if (play.paddle_x < target - 3)
            want = 1;
        else if (play.paddle_x > target + 3)
            want = -1;
        if (want == play.paddle_dir && (want != 0 || held < 0))
            return;
        if (held >= 0) {
            replay_queue_button(held, false);
            add(f, "release", held, game);
            held = -1;
        }
        if (want == 0)
            return;
        // Under the reverse item LEFT drives right and RIGHT drives left.
        const bool reversed = controls_reversed();
        held = (want > 0) != reversed ? BUTTON_RIGHT : BUTTON_LEFT;
        replay_queue_button(held, true);
        add(f, "press", held, game);
    }
};
