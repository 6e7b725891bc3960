// The paddle's drive, glide and limits, and the launch's effect on the ball.
#include "play/paddle.h"

#include "play/play_controls.h"
#include "play/play_state.h"
#include "shell/buttons.h"
#include "shell/loop_state.h"
#include "support/game_fixture.h"

#include <vector>

using Paddle = GameTest;

// Moves the paddle for a number of frames and lists the step of each frame.
static std::vector<int32_t> steps(int32_t frames) {
    std::vector<int32_t> seen;
    for (int32_t f = 0; f < frames; ++f) {
        const int32_t before = play.paddle_x;
        paddle_move();
        seen.push_back(play.paddle_x - before);
    }
    return seen;
}

TEST_F(Paddle, HeldRightAccelerates) {
    play_press(BUTTON_RIGHT);
    EXPECT_EQ(steps(6), (std::vector<int32_t>{2, 4, 8, 11, 11, 11}));
}

TEST_F(Paddle, HeldLeftAccelerates) {
    play_press(BUTTON_LEFT);
    EXPECT_EQ(steps(5), (std::vector<int32_t>{-2, -4, -8, -11, -11}));
}

TEST_F(Paddle, GlideAfterEachRelease) {
    struct Case {
        int32_t held; // frames of holding RIGHT
        std::vector<int32_t> glide;
    };
    const std::vector<Case> cases = {
        {1, {-1}},
        {2, {2, -1}},
        {3, {6, 4, 2, -1}},
        {4, {9, 7, 5, 3, 1, -1}},
        {7, {9, 7, 5, 3, 1, -1}},
    };
    for (const Case &c : cases) {
        reset_all_game_state();
        play.paddle_x = 60;
        play_press(BUTTON_RIGHT);
        steps(c.held);
        play_release(BUTTON_RIGHT);
        EXPECT_EQ(play.paddle_glide_dir, 1);
        std::vector<int32_t> expected = c.glide;
        expected.push_back(0); // then at rest
        expected.push_back(0);
        EXPECT_EQ(steps(static_cast<int32_t>(expected.size())), expected) << c.held;
        EXPECT_EQ(play.paddle_glide_dir, 0);
        EXPECT_EQ(play.paddle_speed, -1);
    }
}

TEST_F(Paddle, LimitsForBothWidths) {
    struct Case {
        int32_t width, button, stop;
    };
    const std::vector<Case> cases = {
        {40, BUTTON_RIGHT, 199},
        {15, BUTTON_RIGHT, 224},
        {40, BUTTON_LEFT, 0},
        {15, BUTTON_LEFT, 0},
    };
    for (const Case &c : cases) {
        reset_all_game_state();
        play.paddle_width = c.width;
        play_press(c.button);
        steps(40);
        EXPECT_EQ(play.paddle_x, c.stop) << c.width;
        EXPECT_EQ(play.paddle_speed, 0);
        // Still held: it pushes 2 pixels into the limit and is put back.
        EXPECT_EQ(steps(2), (std::vector<int32_t>{0, 0}));
        // Released at the limit: one pixel away from it, then rest.
        play_release(c.button);
        const int32_t away = c.button == BUTTON_RIGHT ? -1 : 1;
        EXPECT_EQ(steps(3), (std::vector<int32_t>{away, 0, 0})) << c.width;
    }
}

TEST_F(Paddle, WidenedPaddleIsPulledBackByTheNextMove) {
    play.paddle_x = 220;
    play.paddle_width = 40;
    play.paddle_speed = -1;
    paddle_move();
    EXPECT_EQ(play.paddle_x, 199);
    EXPECT_EQ(play.paddle_speed, 0);
}

TEST_F(Paddle, PressAgainstTheDriveReversesAtOnce) {
    play_press(BUTTON_LEFT);
    steps(3);
    play_press(BUTTON_RIGHT);
    EXPECT_EQ(steps(2), (std::vector<int32_t>{2, 4}));
    // Releasing LEFT ends the drive although RIGHT is still held.
    play_release(BUTTON_LEFT);
    EXPECT_EQ(play.paddle_dir, 0);
    EXPECT_EQ(play.paddle_glide_dir, 1);
}

TEST_F(Paddle, ShrinkSceneFlickersForThirtyOneFrames) {
    // As the shrink item leaves it: the narrow paddle 12 pixels in, play frozen.
    play.paddle_x = 112;
    play.paddle_width = 15;
    play.item_scene = 1;
    play.play_frozen = 1;
    loop.state_timer = 0;
    std::vector<int32_t> xs;
    for (int32_t t = 0; t <= 30; ++t) {
        EXPECT_EQ(loop.state_timer, t);
        EXPECT_EQ(play.play_frozen, 1);
        paddle_draw();
        xs.push_back(play.paddle_x);
    }
    // The paddle steps out to the old paddle's left edge for the wide picture
    // in frames 5 to 10, 15 to 20 and 25 to 30, and is put back at the end of
    // frame 30.
    for (int32_t t = 0; t <= 30; ++t) {
        const bool wide = (t >= 5 && t <= 10) || (t >= 15 && t <= 20) || (t >= 25 && t < 30);
        EXPECT_EQ(xs[t], wide ? 100 : 112) << t;
    }
    EXPECT_EQ(loop.state_timer, 0);
    EXPECT_EQ(play.play_frozen, 0);
    EXPECT_EQ(play.item_scene, 0);
}
