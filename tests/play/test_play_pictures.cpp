// What a play frame draws where: the remaining-blocks counter, the lives bars,
// the pause picture, the launch prompt and the ball, read off a coded sheet.
#include "play/play_frame.h"
#include "play/play_state.h"
#include "shell/loop_state.h"
#include "stage/block_field.h"
#include "support/game_fixture.h"
#include "support/probe_pictures.h"

#include <vector>

class PlayPictures : public WithProbePictures<GameTest> {
  protected:
    void SetUp() override {
        WithProbePictures::SetUp();
        loop.game_state = STATE_PLAY;
        loop.play_phase = PHASE_RALLY;
        loop.stage_index = 1;
        play.ball_x = 100;
        play.ball_y = 180;
        play.ball_dy = -1;
        cell_block[0] = 1; // something left to play for
    }
};

static constexpr int32_t DIGIT_X[10] = {314, 232, 241, 250, 259, 269, 278, 287, 296, 305};

// The digit the screen shows at x, 85, or -1 for none.
static int32_t digit_at(int32_t x) {
    const ProbePoint p = probe_at(x, 85);
    for (int32_t d = 0; d < 10; ++d)
        if (p == sheet_at(DIGIT_X[d], 64))
            return d;
    return -1;
}

TEST_F(PlayPictures, RemainingBlocksCounter) {
    struct Case {
        int32_t blocks;
        int32_t hundreds, tens, units;
    };
    const std::vector<Case> cases = {
        {1, -1, -1, 1}, {7, -1, -1, 7}, {10, -1, 1, 0}, {99, -1, 9, 9},
        {100, 1, 0, 0}, {105, 1, 0, 5}, {136, 1, 3, 6}, {169, 1, 6, 9},
    };
    for (const Case &c : cases) {
        for (int32_t i = 0; i < BLOCK_CELLS; ++i)
            cell_block[i] = 0;
        // Each breakable block counts once, whatever its hits; steel not at all.
        for (int32_t i = 0; i < c.blocks; ++i)
            cell_block[i] = 1 + i % 3;
        cell_block[169] = BLOCK_INDESTRUCTIBLE;
        play.ball_y = 180;
        play_step();
        EXPECT_EQ(digit_at(287), c.hundreds) << c.blocks;
        EXPECT_EQ(digit_at(297), c.tens) << c.blocks;
        EXPECT_EQ(digit_at(307), c.units) << c.blocks;
    }
}

TEST_F(PlayPictures, OneBarPerLife) {
    for (int32_t n = 0; n <= 5; ++n) {
        loop.lives = n;
        play_step();
        for (int32_t i = 0; i < 5; ++i)
            EXPECT_EQ(probe_at(232 - 5 * i, 13) == sheet_at(258, 14), i < n)
                << n << " lives, bar " << i;
    }
}

TEST_F(PlayPictures, PausePictureOnlyForThePlayersPause) {
    struct Case {
        int32_t frozen, scene;
        bool shown;
    };
    for (const Case c : std::vector<Case>{{0, 0, false}, {1, 0, true}, {1, 2, false}}) {
        play.play_frozen = c.frozen;
        play.item_scene = c.scene;
        play_step();
        EXPECT_EQ(probe_at(76, 66) == sheet_at(143, 259), c.shown) << c.scene;
        EXPECT_EQ(probe_at(243, 136) == sheet_at(310, 329), c.shown) << c.scene;
    }
}

TEST_F(PlayPictures, BallInTheRally) {
    play_step();
    // Drawn after this frame's move, where it now stands.
    EXPECT_EQ(play.ball_y, 177);
    EXPECT_EQ(probe_at(play.ball_x, play.ball_y), sheet_at(0, 0));
    EXPECT_EQ(probe_at(play.ball_x + 6, play.ball_y + 6), sheet_at(6, 6));
}

TEST_F(PlayPictures, LaunchPromptAndItsBlink) {
    loop.play_phase = PHASE_SERVE;
    loop.state_timer = 30;
    loop.state_var_c = 0;
    struct Case {
        int32_t blink; // state_var_c as the frame begins
        bool lit;
        int32_t next;
    };
    const std::vector<Case> cases = {
        {0, false, 1}, {25, false, 26}, {26, true, 27}, {49, true, 50}, {50, true, 1},
    };
    for (const Case &c : cases) {
        loop.state_var_c = c.blink;
        loop.state_timer = 31;
        play_step();
        EXPECT_EQ(probe_at(249, 105), sheet_at(143, 331));
        EXPECT_EQ(probe_at(271, 117), sheet_at(143, 342));
        EXPECT_EQ(probe_at(271, 141), sheet_at(143, 342));
        EXPECT_EQ(probe_at(257, 129), sheet_at(143, 342));
        EXPECT_EQ(probe_at(285, 129), sheet_at(c.lit ? 158 : 143, 342)) << c.blink;
        EXPECT_EQ(loop.state_var_c, c.next) << c.blink;
        EXPECT_EQ(loop.state_timer, 31);
        // The ball rests on the paddle.
        EXPECT_EQ(probe_at(play.paddle_x + 15, 224), sheet_at(0, 0));
    }
}
