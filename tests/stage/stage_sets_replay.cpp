// The stage sets shipped with the game, each played to its end by the bot and
// replayed through the harness, given the set with --stages and as a script
// carrying it: every stage can be cleared, and in none does the ball fly for
// long without breaking a block. As long as the bot's whole game, and
// labelled with it (ctest -LE whole_game).
#include "play/paddle_bot.h"
#include "shell/loop_state.h"
#include "stage/stage_intro.h"
#include "stage/stage_set.h"
#include "support/game_fixture.h"
#include "support/replay_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// The most frames the bot may take over a stage's play, and the most frames
// of rally without a hit on a block.
constexpr int32_t STAGE_FRAMES = 24000;
constexpr int32_t FRAMES_WITHOUT_A_HIT = 4000;

class ShippedStageSet : public GameTest, public testing::WithParamInterface<const char *> {};

} // namespace

TEST_P(ShippedStageSet, TheBotClearsEveryStage) {
    const std::string path = std::string(STAGE_SETS_DIR) + "/" + GetParam();
    StageSet set;
    std::string error;
    ASSERT_TRUE(read_stage_set_file(path, set, error)) << error;

    // Per stage: frames of play, and the longest rally without a hit.
    int32_t frames[STAGE_COUNT] = {}, longest[STAGE_COUNT] = {};
    int32_t hits_left = -1, since_a_hit = 0;
    PaddleBot bot;
    bot.stage_set = &set;
    const BotGame game =
        bot.play_game(STAGE_COUNT * (STAGE_FRAMES + 500), PaddleBot::meet_the_ball, [&] {
            if (loop.game_state != STATE_PLAY)
                return loop.game_state == STATE_GAME_END;
            const int32_t s = loop.stage_index - 1;
            ++frames[s];
            if (loop.play_phase != PHASE_RALLY || play.blocks_left != hits_left) {
                hits_left = play.blocks_left;
                since_a_hit = 0;
            } else if (++since_a_hit > longest[s]) {
                longest[s] = since_a_hit;
            }
            return frames[s] > STAGE_FRAMES || longest[s] > FRAMES_WITHOUT_A_HIT;
        });
    std::string report = set.name + ":";
    for (int32_t s = 0; s < STAGE_COUNT; ++s)
        report += " " + std::to_string(frames[s]) + "/" + std::to_string(longest[s]);
    report += "; lost " + std::to_string(game.lost.size()) + ", caught " +
              std::to_string(game.catches.size());
    std::printf("frames of play / longest without a hit, per stage: %s\n", report.c_str());
    ASSERT_EQ(game.clears.size(), static_cast<size_t>(STAGE_COUNT)) << report;
    ASSERT_EQ(loop.game_state, STATE_GAME_END) << report;
    for (int32_t s = 0; s < STAGE_COUNT; ++s) {
        EXPECT_LE(frames[s], STAGE_FRAMES) << report;
        EXPECT_LE(longest[s], FRAMES_WITHOUT_A_HIT) << report;
    }

    // The harness, given the set, plays the bot's presses to the same clears
    // and the same end.
    const int32_t l = game.last_frame;
    const ReplayRun run = run_replay(game.script + std::to_string(l) + " end\n", "", "", path);
    ASSERT_EQ(run.status, 0) << run.err;
    for (size_t k = 0; k + 1 < game.clears.size(); ++k) {
        EXPECT_EQ(run.state(game.clears[k]), STATE_PLAY) << k;
        EXPECT_EQ(run.timer(game.clears[k]), 1) << k;
    }
    EXPECT_EQ(run.state(game.clears.back()), STATE_GAME_END); // the last stage ends the game
    EXPECT_EQ(run.frames_with("sound Quorvex/Se_Ou.ogg 0"), game.lost);

    // A script that carries the set itself plays the same, with no other file.
    const ReplayRun carried = run_replay("0 stages " + stage_set_link(set) + "\n" + game.script +
                                         std::to_string(l) + " end\n");
    ASSERT_EQ(carried.status, 0) << carried.err;
    EXPECT_EQ(carried.lines, run.lines);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedStageSet,
                         testing::Values("first-evening.tsst", "no-mercy.tsst",
                                         "steel-and-holes.tsst"));
