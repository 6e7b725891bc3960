// A player for tests: plays the game inside the test process from the boot
// on (START on the title, B at every serve prompt, the paddle steered towards
// a target) and writes down what it pressed as a replay harness script, so
// the same game can be replayed through the harness.
#pragma once

#include "platform/replay.h"
#include "play/play_state.h"
#include "stage/block_field.h"
#include "stage/stage_layouts.h"
#include "shell/frame_loop.h"
#include "shell/input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

struct BotGame {
    std::string script; // presses and releases, one line each, without an end line
    int32_t last_frame = -1;
};

class PaddleBot {
  public:
    // target_x: where the paddle's left edge should go this frame. done: stop
    // after the frame in which it turns true.
    BotGame play_game(int32_t max_frames, const std::function<int32_t(int32_t frame)> &target_x,
                      const std::function<bool()> &done) {
        BotGame game;
        put_stage_layouts_in_place();       // as start-up does
        testing::internal::CaptureStdout(); // the log lines are not needed here
        for (int32_t f = 0; f < max_frames; ++f) {
            replay_set_frame(f);
            if (f == TITLE_START)
                tap(f, BUTTON_START, game);
            if (game_state == STATE_PLAY)
                steer(f, target_x(f), game);
            run_frame();
            game.last_frame = f;
            if (done())
                break;
        }
        testing::internal::GetCapturedStdout();
        return game;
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

    void steer(int32_t f, int32_t target, BotGame &game) {
        if (play_phase == PHASE_SERVE && state_timer == 31 && play.play_frozen == 0)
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
        const bool reversed = play.active_item == ITEM_REVERSE && play.item_timer >= 0;
        held = (want > 0) != reversed ? BUTTON_RIGHT : BUTTON_LEFT;
        replay_queue_button(held, true);
        add(f, "press", held, game);
    }
};
