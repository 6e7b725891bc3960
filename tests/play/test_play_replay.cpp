// Play through the replay harness, from the title's start entry on: serve and
// launch, lost balls, game over, pause, quitting and the hidden sequence. The
// bot's whole game is in whole_game_replay.cpp.
#include "paddle_bot.h"
#include "play/play_controls.h"
#include "shell/buttons.h"
#include "shell/loop_state.h"
#include "support/game_fixture.h"
#include "support/replay_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int32_t START_PRESS = 340; // START on the title
constexpr int32_t FIRST_PLAY = 716;  // the first play frame of stage 1 (serve t 0)
constexpr int32_t LAUNCH = FIRST_PLAY + 40;
constexpr int32_t LOST_COUNT = 131; // frames from a lost ball to the next serve

std::string into_play() {
    return tap(START_PRESS, BUTTON_START);
}

} // namespace

using PlayBotReplay = GameTest;

TEST(PlayReplay, ServePromptAndLaunch) {
    const ReplayRun run = run_replay(into_play() + tap(FIRST_PLAY + 20, BUTTON_B) +
                                     tap(LAUNCH, BUTTON_B) + std::to_string(LAUNCH + 3) + " end\n");
    ASSERT_EQ(run.status, 0) << run.err;
    ASSERT_EQ(run.state(FIRST_PLAY - 1), STATE_PLAY);
    ASSERT_EQ(run.timer(FIRST_PLAY - 1), 0);
    for (int32_t t = 0; t <= 28; ++t)
        EXPECT_EQ(run.timer(FIRST_PLAY + t), t + 1) << t; // the early B changes nothing
    EXPECT_EQ(run.timer(FIRST_PLAY + 29), 30);
    for (int32_t f = FIRST_PLAY + 30; f < LAUNCH; ++f)
        EXPECT_EQ(run.timer(f), 31) << f;
    // The prompt appears at t 30; its right button is plain for 26 frames,
    // then lit.
    EXPECT_EQ(run.screen(FIRST_PLAY + 28), run.screen(FIRST_PLAY + 29));
    EXPECT_NE(run.screen(FIRST_PLAY + 29), run.screen(FIRST_PLAY + 30));
    EXPECT_EQ(run.screen(FIRST_PLAY + 30), run.screen(FIRST_PLAY + 38));
    // The launch: the rally does not count, and the prompt is gone.
    EXPECT_EQ(run.timer(LAUNCH), 0);
    EXPECT_EQ(run.timer(LAUNCH + 3), 0);
    EXPECT_EQ(run.state(LAUNCH + 3), STATE_PLAY);
    EXPECT_NE(run.screen(LAUNCH + 1), run.screen(LAUNCH + 2)); // the ball flies
}

TEST(PlayReplay, PromptButtonBlinks) {
    const ReplayRun run = run_replay(into_play() + std::to_string(FIRST_PLAY + 140) + " end\n");
    const int32_t prompt = FIRST_PLAY + 30; // state_var_c 0 there
    const std::string plain = run.screen(prompt);
    const std::string lit = run.screen(prompt + 26);
    EXPECT_NE(plain, lit);
    EXPECT_EQ(run.screen(prompt + 25), plain);
    EXPECT_EQ(run.screen(prompt + 50), lit);
    EXPECT_EQ(run.screen(prompt + 51), plain);
    EXPECT_EQ(run.screen(prompt + 75), plain);
    EXPECT_EQ(run.screen(prompt + 76), lit);
}

TEST(PlayReplay, LostBallWithALifeLeft) {
    // Launched from x 100 the ball leaves to the left and the paddle never
    // moves, so it is lost.
    const ReplayRun run =
        run_replay(into_play() + tap(LAUNCH, BUTTON_B) + std::to_string(LAUNCH + 260) + " end\n");
    const std::vector<int32_t> lost = run.frames_with("sound Quorvex/Se_Ou.ogg 0");
    ASSERT_EQ(lost.size(), 1u);
    const int32_t l = lost[0];
    EXPECT_EQ(run.state(l), STATE_PLAY);
    EXPECT_EQ(run.timer(l), 1);
    EXPECT_TRUE(run.has(std::to_string(l + 1) + " music-fade 100"));
    EXPECT_TRUE(run.has(std::to_string(l + 130) + " music-play"));
    for (int32_t t = 1; t < 130; ++t)
        EXPECT_EQ(run.timer(l + t), t + 1) << t;
    EXPECT_EQ(run.timer(l + 130), 0); // a fresh serve
    EXPECT_EQ(run.timer(l + 131), 1);
    // The emptied bar blinks five frames on, five off, until t 100.
    const std::string on = run.screen(l + 1);
    const std::string off = run.screen(l + 5);
    EXPECT_NE(on, off);
    for (int32_t t = 1; t <= 129; ++t) {
        const bool shown = t % 10 <= 4 && t <= 100;
        EXPECT_EQ(run.screen(l + t), shown ? on : off) << t;
    }
    // Then the serve and its prompt as at the stage start.
    EXPECT_NE(run.screen(l + 131 + 29), run.screen(l + 131 + 30));
    EXPECT_EQ(run.timer(l + 131 + 40), 31);
}

// A bot that keeps the paddle away from the ball loses every ball; its
// presses, replayed through the harness, end the game.
TEST_F(PlayBotReplay, LastBallIntoTheEndAndBackToTheTitle) {
    PaddleBot bot;
    const BotGame game = bot.play_game(
        6000, [](int32_t) { return play.ball_x < 110 ? 199 : 0; },
        [] { return loop.game_state == STATE_GAME_END; });
    ASSERT_EQ(loop.game_state, STATE_GAME_END);
    const int32_t l = game.last_frame;
    const ReplayRun run = run_replay(game.script + std::to_string(l + 641) + " end\n");
    const std::vector<int32_t> lost = run.frames_with("sound Quorvex/Se_Ou.ogg 0");
    ASSERT_GE(lost.size(), 2u);
    EXPECT_EQ(lost.back(), l);
    EXPECT_EQ(run.state(l - 1), STATE_PLAY);
    EXPECT_EQ(run.state(l), STATE_GAME_END);
    EXPECT_EQ(run.timer(l), 1);
    EXPECT_TRUE(run.has(std::to_string(l + 1) + " music-fade 100"));
    EXPECT_TRUE(run.has(std::to_string(l + 100) + " sound Quorvex/Bgm_b.ogg 1"));
    EXPECT_EQ(run.state(l + 639), STATE_GAME_END);
    EXPECT_EQ(run.state(l + 640), STATE_TITLE);
    EXPECT_EQ(run.timer(l + 640), 0);
    EXPECT_TRUE(run.has(std::to_string(l + 640) + " music-load Quorvex/Bgm.ogg"));
    EXPECT_EQ(run.state(l + 641), STATE_TITLE);
}

// A bot that keeps the paddle under the ball clears stage 1; the harness
// replays its presses to the same clear, banner, jingle, bonus and the next
// stage's intro.
TEST_F(PlayBotReplay, StageOneClearedIntoTheNextIntro) {
    PaddleBot bot;
    int32_t clear = -1; // the first frame with the field empty
    const BotGame game = bot.play_game(
        20000,
        [&](int32_t f) {
            if (clear < 0 && play.blocks_left == 0)
                clear = f - 1;
            // A slow sway of the aim varies where the ball meets the paddle.
            return play.ball_x - 16 + ((f / 300) % 5 - 2) * 5;
        },
        [] { return loop.stage_index == 2; });
    ASSERT_EQ(loop.stage_index, 2);
    ASSERT_GT(clear, 0);
    const int32_t c = clear;
    const ReplayRun run = run_replay(game.script + std::to_string(c + 151 + 288) + " end\n");
    EXPECT_EQ(run.state(c), STATE_PLAY);
    EXPECT_EQ(run.timer(c), 1);
    EXPECT_TRUE(run.has(std::to_string(c + 2) + " music-fade 100"));
    EXPECT_TRUE(run.has(std::to_string(c + 2) + " sound Quorvex/Bgm_c.ogg 1"));
    EXPECT_TRUE(run.has(std::to_string(c + 131) + " sound Quorvex/Se_Cl.ogg 0"));
    // Nothing moves: no banner until t 19, then it slides in frame by frame.
    for (int32_t t = 3; t <= 18; ++t)
        EXPECT_EQ(run.screen(c + t), run.screen(c + 3)) << t;
    for (int32_t t = 19; t <= 46; ++t)
        EXPECT_NE(run.screen(c + t), run.screen(c + t - 1)) << t;
    for (int32_t t = 47; t <= 136; ++t)
        EXPECT_EQ(run.screen(c + t), run.screen(c + 47)) << t;
    for (int32_t t = 137; t <= 150; ++t)
        EXPECT_EQ(run.screen(c + t), run.screen(c + 137)) << t;
    // Without the banner the picture differs from before it only by the bonus.
    EXPECT_NE(run.screen(c + 137), run.screen(c + 18));
    EXPECT_EQ(run.state(c + 150), STATE_STAGE_INTRO);
    EXPECT_EQ(run.timer(c + 150), 0);
    EXPECT_TRUE(run.has(std::to_string(c + 151 + 44) + " sound Quorvex/Se_Op.ogg 0"));
    EXPECT_TRUE(run.has(std::to_string(c + 151 + 286) + " music-load Quorvex/Bgm_L.ogg"));
    EXPECT_EQ(run.state(c + 151 + 286), STATE_PLAY);
    EXPECT_EQ(run.timer(c + 151 + 287), 1); // stage 2's serve
}

TEST(PlayReplay, QuitFromThePause) {
    const int32_t pause = LAUNCH + 20;
    const ReplayRun run =
        run_replay(into_play() + tap(LAUNCH, BUTTON_B) + tap(pause, BUTTON_START) +
                   press(pause + 3, BUTTON_VOL_UP) + tap(pause + 6, BUTTON_SELECT) +
                   std::to_string(pause + 30) + " end\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.frame(pause + 6),
              (std::vector<std::string>{"music-fade 100", "volume 6", run.frame(pause + 6)[2],
                                        "state 6 86"}));
    EXPECT_TRUE(run.has(std::to_string(pause) + " volume 0"));
    EXPECT_TRUE(run.has(std::to_string(pause + 3) + " volume 2"));
    EXPECT_TRUE(run.has(std::to_string(pause + 21) + " sound Quorvex/Bgm_b.ogg 1"));
    EXPECT_FALSE(run.has(std::to_string(pause + 6) + " exit"));
}

TEST(PlayReplay, PauseAndResumeAroundTheVolumeButtons) {
    const int32_t pause = LAUNCH + 20;
    const ReplayRun run =
        run_replay(into_play() + tap(LAUNCH, BUTTON_B) + tap(pause, BUTTON_START) +
                   press(pause + 2, BUTTON_VOL_UP) + press(pause + 3, BUTTON_VOL_DOWN) +
                   press(pause + 3, BUTTON_VOL_DOWN) + tap(pause + 10, BUTTON_START) +
                   std::to_string(pause + 14) + " end\n");
    const std::vector<std::string> expected = {
        std::to_string(pause) + " volume 0",      std::to_string(pause + 2) + " volume 2",
        std::to_string(pause + 3) + " volume 0",  std::to_string(pause + 3) + " volume -2",
        std::to_string(pause + 10) + " volume 6",
    };
    std::vector<std::string> volumes;
    for (const std::string &line : run.events())
        if (line.find(" volume ") != std::string::npos && line[0] != '-')
            volumes.push_back(line);
    EXPECT_EQ(volumes, expected);
    // Paused, nothing moves and the pause picture shows.
    EXPECT_NE(run.screen(pause - 1), run.screen(pause));
    for (int32_t f = pause + 1; f < pause + 10; ++f)
        EXPECT_EQ(run.screen(f), run.screen(pause)) << f;
    // Resumed, the ball flies on.
    EXPECT_NE(run.screen(pause + 10), run.screen(pause + 11));
    EXPECT_NE(run.screen(pause + 11), run.screen(pause + 12));
}

TEST(PlayReplay, HiddenSequenceWhilePaused) {
    const int32_t pause = LAUNCH + 20;
    std::string script = into_play() + tap(LAUNCH, BUTTON_B) + tap(pause, BUTTON_START);
    // A wrong press starts over: eleven right, one wrong, then the last one.
    for (int32_t i = 0; i + 1 < HIDDEN_SEQUENCE_LENGTH; ++i)
        script += tap(pause + 2, hidden_sequence[i]);
    const int32_t wrong = hidden_sequence[11] == BUTTON_A ? BUTTON_B : BUTTON_A;
    script += tap(pause + 2, wrong) + tap(pause + 2, hidden_sequence[11]);
    // Then four whole sequences, one per frame: lives 2 to 5, and no more.
    for (int32_t round = 0; round < 4; ++round)
        for (int32_t i = 0; i < HIDDEN_SEQUENCE_LENGTH; ++i)
            script += tap(pause + 4 + 2 * round, hidden_sequence[i]);
    const ReplayRun run = run_replay(script + std::to_string(pause + 13) + " end\n");
    const std::string before = run.screen(pause + 1);
    EXPECT_EQ(run.screen(pause + 2), before); // the mismatch gave nothing
    EXPECT_EQ(run.screen(pause + 3), before);
    std::vector<std::string> seen;
    for (int32_t round = 0; round < 4; ++round)
        seen.push_back(run.screen(pause + 4 + 2 * round));
    EXPECT_NE(seen[0], before); // a third bar
    EXPECT_NE(seen[1], seen[0]);
    EXPECT_NE(seen[2], seen[1]); // the fifth bar
    EXPECT_EQ(seen[3], seen[2]); // the twelfth press at 5 lives
}
