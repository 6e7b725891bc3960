// The mouse's steering: its model of the paddle against the game's own
// paddle, and whole-game runs in which the steering's presses and releases
// drive the harness's game and replay to the same screens.
#include "desktop/mouse.h"
#include "play/paddle.h"
#include "play/play_controls.h"
#include "play/play_state.h"
#include "replay/replay.h"
#include "shell/buttons.h"
#include "shell/frame_loop.h"
#include "shell/loop_state.h"
#include "stage/block_field.h"
#include "support/game_fixture.h"
#include "support/replay_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int32_t START_PRESS = 340; // START on the title
constexpr int32_t FIRST_PLAY = 716;  // the first play frame of stage 1

// The game's paddle as the steering reads it.
PaddleMotion game_paddle() {
    return paddle_motion(game_view());
}

bool same(const PaddleMotion &a, const PaddleMotion &b) {
    return a.x == b.x && a.width == b.width && a.speed == b.speed && a.dir == b.dir &&
           a.glide_dir == b.glide_dir;
}

// The game from the boot, inside the test process, with the mouse steering:
// every press and release it makes is handed to the game and written down as
// a script line, and every frame's screen is kept.
struct MouseGame {
    MouseSteering mouse;
    std::string script;
    std::vector<std::string> screens; // by frame
    int32_t frame = 0;

    // Started as the harness starts it, on SDL's dummy drivers.
    MouseGame() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        replay_set_frame(-1);
        testing::internal::CaptureStdout();
        startup();
        testing::internal::GetCapturedStdout();
        mouse.steering = true;
    }

    void hand_over(ButtonQueue &queue) {
        int32_t button = 0;
        bool pressed = false;
        while (take_button(queue, &button, &pressed)) {
            replay_queue_button(button, pressed);
            script += std::to_string(frame) + (pressed ? " press " : " release ") +
                      std::to_string(button) + "\n";
        }
    }

    void run_one() {
        replay_set_frame(frame);
        ButtonQueue queue;
        if (frame == START_PRESS) {
            queue_button(queue, BUTTON_START, true);
            queue_button(queue, BUTTON_START, false);
        }
        steer_paddle(mouse, game_view(), queue);
        hand_over(queue);
        testing::internal::CaptureStdout(); // the log is the harness's business
        run_frame();
        testing::internal::GetCapturedStdout();
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016" PRIx64, replay_screen_hash());
        screens.push_back(hash);
        ++frame;
    }

    void run_to(int32_t last) {
        while (frame <= last)
            run_one();
    }
};

// Whether the paddle stands still where the steering leaves it.
bool at_rest() {
    return play.paddle_dir == 0 && play.paddle_speed < 0;
}

} // namespace

using MouseModel = GameTest;

// The steering's model of the paddle moves exactly as the game's paddle does,
// through drives, glides, turns and both ends of the field. R and L hold a
// direction for a frame (a change of letter lets go first), '.' holds nothing.
TEST_F(MouseModel, MovesAsTheGamesPaddle) {
    struct Case {
        int32_t x, width;
        const char *frames;
    };
    const std::vector<Case> cases = {
        {100, 40, "R......."},          {100, 40, "RR......"},
        {100, 40, "RRR........"},       {100, 40, "RRRRRR.........."},
        {100, 40, "RRRR..LL....."},     {100, 40, "RRR.R.R.R......"},
        {10, 40, "LLLL........"},       {1, 40, "L...L..."},
        {185, 40, "RRRRR......R....."}, {150, 15, "RRRRRRRRRRR........"},
        {60, 15, "LLLLLLLRRR......"},
    };
    for (const Case &c : cases) {
        reset_all_game_state();
        play.paddle_x = c.x;
        play.paddle_width = c.width;
        PaddleMotion model = game_paddle();
        char held = '.';
        for (const char *f = c.frames; *f; ++f) {
            if (*f != held) {
                if (held != '.') {
                    play_release(held == 'R' ? BUTTON_RIGHT : BUTTON_LEFT);
                    model.glide_dir = model.dir;
                    model.dir = 0;
                }
                if (*f != '.') {
                    play_press(*f == 'R' ? BUTTON_RIGHT : BUTTON_LEFT);
                    model.dir = *f == 'R' ? 1 : -1;
                    model.speed = 0;
                }
                held = *f;
            }
            paddle_move();
            paddle_motion_step(model);
            ASSERT_TRUE(same(model, game_paddle()))
                << c.frames << " frame " << (f - c.frames) << ": model x " << model.x << " speed "
                << model.speed << ", game x " << play.paddle_x << " speed " << play.paddle_speed;
        }
        EXPECT_EQ(paddle_rest_x(model), play.paddle_x) << c.frames;
    }
}

// Under the reverse item the pointer steers mirrored, through the game's own
// reversed buttons: the paddle comes to rest at the mirror of the pointer.
TEST_F(MouseModel, ReversedPaddleSettlesMirrored) {
    for (const int32_t pointer : {30, 90, 150, 200}) {
        reset_all_game_state();
        loop.game_state = STATE_PLAY;
        play.active_item = ITEM_REVERSE;
        play.item_timer = 100;
        MouseSteering mouse;
        pointer_moved(mouse, pointer);
        for (int32_t f = 0; f < 60; ++f) {
            ButtonQueue queue;
            steer_paddle(mouse, game_view(), queue);
            int32_t button = 0;
            bool pressed = false;
            while (take_button(queue, &button, &pressed))
                pressed ? play_press(button) : play_release(button);
            paddle_move();
        }
        const int32_t mirrored = PADDLE_RIGHT - PADDLE_WIDE - (pointer - PADDLE_WIDE / 2);
        EXPECT_TRUE(at_rest()) << pointer;
        EXPECT_EQ(play.paddle_x, mirrored) << pointer;
    }
}

// The mouse lets go in the pause, on leaving play and when a START waits
// (the pause may come first), and its buttons are B and START.
TEST_F(MouseModel, LetsGoWhenPlayStops) {
    struct Case {
        const char *name;
        int32_t game_state, play_frozen, blocks_left;
        bool steering;
        bool held_after;
    };
    const std::vector<Case> cases = {
        {"play runs", STATE_PLAY, 0, 100, true, true},
        {"pause", STATE_PLAY, 1, 100, true, false},
        {"stage cleared", STATE_PLAY, 0, 0, true, false},
        {"title", STATE_TITLE, 0, 100, true, false},
        {"keyboard has the paddle", STATE_PLAY, 0, 100, false, false},
        {"START waiting", STATE_PLAY, 0, 100, true, false},
    };
    for (const Case &c : cases) {
        GameView game;
        game.game_state = c.game_state;
        game.play_frozen = c.play_frozen;
        game.blocks_left = c.blocks_left;
        game.paddle_x = 100;
        MouseSteering mouse;
        mouse.pointer_x = 200;
        mouse.held = BUTTON_RIGHT;
        mouse.steering = c.steering;
        game.paddle_dir = 1;
        game.paddle_speed = 4;
        ButtonQueue queue;
        const bool start = std::string(c.name) == "START waiting";
        if (start)
            queue_button(queue, BUTTON_START, true);
        steer_paddle(mouse, game, queue);
        EXPECT_EQ(mouse.held >= 0, c.held_after) << c.name;
        EXPECT_EQ(queue.size(), (c.held_after ? 0u : 1u) + (start ? 1u : 0u)) << c.name;
        if (!c.held_after) {
            EXPECT_EQ(queue.back().button, BUTTON_RIGHT) << c.name;
            EXPECT_FALSE(queue.back().pressed) << c.name;
        }
    }
    EXPECT_EQ(button_for_mouse_button(SDL_BUTTON_LEFT), BUTTON_B);
    EXPECT_EQ(button_for_mouse_button(SDL_BUTTON_RIGHT), BUTTON_START);
    EXPECT_EQ(button_for_mouse_button(SDL_BUTTON_MIDDLE), -1);
}

// The mouse presses a direction only when driving that way ends the paddle
// nearer the pointer than letting it rest, and not past it. Held against the
// left end, the paddle rests a pixel out; a drive right from there rests a
// pixel out too, so for a target two pixels out nothing is pressed.
TEST(MouseSteeringRule, DrivesOnlyWhenThatEndsNearer) {
    // Where the paddle rests after being driven in dir for frames frames.
    const auto rest_after = [](PaddleMotion p, int32_t dir, int32_t frames) {
        if (p.dir != dir) {
            p.dir = dir;
            p.speed = 0;
        }
        for (int32_t f = 0; f < frames; ++f)
            paddle_motion_step(p);
        return paddle_rest_x(p);
    };
    const PaddleMotion against_left{0, PADDLE_WIDE, 0, -1, -1};
    EXPECT_EQ(paddle_rest_x(against_left), 1);
    EXPECT_EQ(rest_after(against_left, 1, 1), 1);
    EXPECT_EQ(steer_drive(against_left, 2), 0);
    for (const int32_t width : {PADDLE_WIDE, PADDLE_NARROW}) {
        const int32_t right_end = PADDLE_RIGHT - width;
        for (const int32_t x : {0, 1, 2, 60, 121, right_end - 2, right_end - 1, right_end})
            for (const int32_t speed : {-1, 0, 2, 4, 8, 11})
                for (int32_t dir = -1; dir <= 1; ++dir)
                    for (int32_t glide = -1; glide <= 1; ++glide)
                        for (int32_t target = 1; target < right_end; target += 3) {
                            const PaddleMotion p{x, width, speed, dir, glide};
                            const int32_t drive = steer_drive(p, target);
                            if (drive == 0)
                                continue;
                            const int32_t miss = std::abs(target - paddle_rest_x(p));
                            bool nearer = false;
                            for (int32_t frames = 1; frames <= 24 && !nearer; ++frames) {
                                const int32_t short_by =
                                    (target - rest_after(p, drive, frames)) * drive;
                                nearer = short_by >= 0 && short_by < miss;
                            }
                            ASSERT_TRUE(nearer) << "x " << x << " width " << width << " speed "
                                                << speed << " dir " << dir << " glide " << glide
                                                << " target " << target << " drive " << drive;
                        }
    }
}

// A direction key takes the paddle from the mouse: what the mouse held is let
// go before the key's own press, and the mouse steers again once it moves.
TEST(MouseKeys, DirectionKeyTakesThePaddle) {
    MouseSteering mouse;
    pointer_moved(mouse, 50);
    mouse.held = BUTTON_LEFT;
    ButtonQueue queue;
    direction_key_pressed(mouse, queue);
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.front().button, BUTTON_LEFT);
    EXPECT_FALSE(queue.front().pressed);
    EXPECT_FALSE(mouse.steering);
    pointer_moved(mouse, 60);
    EXPECT_TRUE(mouse.steering);
    mouse.on = false; // mouse=0 in the settings
    direction_key_pressed(mouse, queue);
    pointer_moved(mouse, 70);
    EXPECT_FALSE(mouse.steering);
}

using MouseReplay = GameTest;

// From a table of paddle positions and pointers, in stage 1's serve: the
// paddle comes to rest with its centre under the pointer (against the end of
// the field when the pointer is past it) within a bound of frames, its
// motion turns at most once, and it stays there. Some pointers move on while
// the paddle is still driven towards the last one. The whole run, recorded
// as the steering's presses and releases, replays through the harness to the
// same screens.
TEST_F(MouseReplay, SettlesUnderThePointerAndReplays) {
    struct Case {
        int32_t from;       // px, the pointer the paddle settled under first
        int32_t to;         // px, the pointer after it moved
        int32_t moved_late; // 0: the paddle rests under `from`; else it comes
                            // from the far side of `from` and the pointer
                            // moves to `to` this many frames into its drive
    };
    const std::vector<Case> cases = {
        {120, 121, 0}, {120, 119, 0}, {121, 125, 0}, {125, 135, 0}, {135, 160, 0}, {160, 60, 0},
        {60, 230, 0},  {230, 20, 0},  {20, 25, 0},   {25, 150, 3},  {150, 40, 5},  {40, 120, 2},
        {120, 70, 1},  {70, 305, 0},  {305, 0, 0},   {0, 100, 0},   {100, 139, 0}, {139, 101, 0},
    };
    constexpr int32_t SETTLE_BOUND = 24; // frames, 0.62 s
    MouseGame game;
    game.mouse.pointer_x = cases.front().from;
    game.run_to(FIRST_PLAY - 1);
    game.run_to(FIRST_PLAY + 60);
    ASSERT_EQ(loop.game_state, STATE_PLAY);
    for (const Case &c : cases) {
        SCOPED_TRACE("pointer " + std::to_string(c.from) + " to " + std::to_string(c.to));
        // On the way to the first pointer, when the second one comes late.
        if (c.moved_late > 0) {
            game.mouse.pointer_x = c.from + (c.from < c.to ? 90 : -90);
            game.run_to(game.frame + 30);
            game.mouse.pointer_x = c.from;
            game.run_to(game.frame + c.moved_late - 1);
        }
        game.mouse.pointer_x = c.to;
        const int32_t half = play.paddle_width / 2;
        const int32_t goal = std::min(std::max(c.to - half, 0), PADDLE_RIGHT - play.paddle_width);
        // The way the paddle is going when the pointer moves counts too.
        int32_t last_way = play.paddle_dir != 0     ? play.paddle_dir
                           : play.paddle_speed >= 0 ? play.paddle_glide_dir
                                                    : 0;
        int32_t turns = 0, settled = -1;
        for (int32_t f = 0; f < SETTLE_BOUND + 20; ++f) {
            const int32_t before = play.paddle_x;
            game.run_one();
            // The glide's last step of one pixel back is the game's, not a turn.
            const int32_t moved = play.paddle_x - before;
            const bool last_glide_step = moved * moved == 1 && play.paddle_speed == -1;
            const int32_t way = moved > 0 ? 1 : (moved < 0 ? -1 : 0);
            if (way != 0 && !last_glide_step) {
                turns += last_way != 0 && way != last_way;
                last_way = way;
            }
            const bool there = play.paddle_x == goal &&
                               (at_rest() || goal == 0 || goal == PADDLE_RIGHT - play.paddle_width);
            if (there && settled < 0)
                settled = f + 1;
            if (!there)
                settled = -1;
        }
        EXPECT_GE(settled, 1) << "paddle at " << play.paddle_x << ", goal " << goal;
        EXPECT_LE(settled, SETTLE_BOUND);
        EXPECT_LE(turns, 1);
    }
    ASSERT_EQ(loop.game_state, STATE_PLAY);
    const int32_t last = game.frame - 1;
    const ReplayRun run = run_replay(game.script + std::to_string(last) + " end\n");
    ASSERT_EQ(run.status, 0) << run.err;
    for (int32_t f = 0; f <= last; ++f)
        ASSERT_EQ(run.screen(f), game.screens[f]) << "frame " << f;
}
