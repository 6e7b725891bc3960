// The bot's whole game replayed through the harness: the suite's longest
// test, labelled whole_game so that `ctest -LE whole_game` can leave it out.
#include "paddle_bot.h"
#include "shell/loop_state.h"
#include "support/game_fixture.h"
#include "support/replay_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int32_t FIRST_INTRO = 429; // stage 1's intro after START at the first chance

// What a bot's game went through, for the message of a failed check.
std::string summary(const BotGame &game) {
    std::string text = "intros";
    for (const int32_t f : game.intros)
        text += " " + std::to_string(f);
    text += "; clears";
    for (const int32_t f : game.clears)
        text += " " + std::to_string(f);
    text += "; lost";
    for (const int32_t f : game.lost)
        text += " " + std::to_string(f);
    text += "; caught (frame:item)";
    for (const BotCatch &c : game.catches)
        text += " " + std::to_string(c.frame) + ":" + std::to_string(c.item);
    return text + "; last frame " + std::to_string(game.last_frame);
}

} // namespace

using PlayBotReplay = GameTest;

// The bot plays a whole game from the title: it clears stages 1 to 4, with
// whatever items it catches on the way, and plays on into stage 5, the first
// with a warp hole, until the hole has swallowed the ball and let it go
// again. The harness replays its presses to the same intros, clears and lost
// balls, and to stage 5 in play.
TEST_F(PlayBotReplay, FromTheTitleIntoStageFive) {
    PaddleBot bot;
    int32_t warp_clock = 0; // warp_timer after the last frame
    int32_t after = -1;     // frames since the hole let the ball go
    const BotGame game = bot.play_game(60000, PaddleBot::meet_the_ball, [&] {
        if (after >= 0)
            ++after;
        else if (loop.stage_index == 5 && warp_clock != 0 && play.warp_timer == 0)
            after = 0;
        warp_clock = play.warp_timer;
        return after >= 40 || loop.game_state == STATE_GAME_END;
    });
    ASSERT_EQ(loop.stage_index, 5) << summary(game);
    ASSERT_EQ(loop.game_state, STATE_PLAY) << summary(game);
    ASSERT_EQ(after, 40) << summary(game);
    ASSERT_EQ(game.intros.size(), 5u) << summary(game);
    ASSERT_EQ(game.clears.size(), 4u) << summary(game);
    EXPECT_EQ(game.intros[0], FIRST_INTRO);
    const int32_t l = game.last_frame;
    const ReplayRun run = run_replay(game.script + std::to_string(l) + " end\n");
    ASSERT_EQ(run.status, 0) << run.err;

    // Every stage's intro: the sound at t 44, the stage music at t 286, and
    // play from the frame after.
    std::vector<int32_t> intro_sounds;
    for (const int32_t i : game.intros) {
        EXPECT_NE(run.state(i - 2), STATE_STAGE_INTRO) << i;
        EXPECT_EQ(run.state(i - 1), STATE_STAGE_INTRO) << i;
        EXPECT_EQ(run.timer(i - 1), 0) << i;
        EXPECT_TRUE(run.has(std::to_string(i + 286) + " music-load Quorvex/Bgm_L.ogg")) << i;
        EXPECT_TRUE(run.has(std::to_string(i + 286) + " music-play")) << i;
        EXPECT_EQ(run.state(i + 286), STATE_PLAY) << i;
        EXPECT_EQ(run.timer(i + 286), 0) << i;
        intro_sounds.push_back(i + 44);
    }
    EXPECT_EQ(run.frames_with("sound Quorvex/Se_Op.ogg 0"), intro_sounds);

    // Every clear: the jingle two frames on, the chime at t 131, and the next
    // intro after the 151 frames of the clear.
    std::vector<int32_t> jingles;
    for (size_t k = 0; k < game.clears.size(); ++k) {
        const int32_t c = game.clears[k];
        EXPECT_EQ(run.state(c), STATE_PLAY) << c;
        EXPECT_EQ(run.timer(c), 1) << c;
        EXPECT_TRUE(run.has(std::to_string(c + 2) + " music-fade 100")) << c;
        EXPECT_TRUE(run.has(std::to_string(c + 131) + " sound Quorvex/Se_Cl.ogg 0")) << c;
        EXPECT_EQ(run.state(c + 150), STATE_STAGE_INTRO) << c;
        EXPECT_EQ(game.intros[k + 1], c + 151);
        jingles.push_back(c + 2);
    }
    EXPECT_EQ(run.frames_with("sound Quorvex/Bgm_c.ogg 1"), jingles);

    // The balls the bot lost, and no others.
    EXPECT_EQ(run.frames_with("sound Quorvex/Se_Ou.ogg 0"), game.lost);

    // Stage 5 in play to the end of the run: the serve, the launch and the
    // rally, with no stage end.
    const int32_t play5 = game.intros[4] + 287;
    ASSERT_GT(l, play5 + 200);
    int32_t launch = -1;
    for (int32_t f = play5; f <= l; ++f) {
        EXPECT_EQ(run.state(f), STATE_PLAY) << f;
        if (launch < 0 && f > play5 && run.timer(f - 1) == 31 && run.timer(f) == 0)
            launch = f;
    }
    EXPECT_GT(launch, play5 + 30);
    EXPECT_EQ(run.screen(l + 1), "");
}
