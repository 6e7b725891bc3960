// Random play through the replay harness: seeds 1 to 11 of 10,000 frames
// each, about 100,000 frames in all (a run that leaves the game ends early),
// each run ending cleanly with a sane log. In the sanitizer
// build this is where memory and undefined-behaviour faults of whole games
// show up.
#include "support/random_play.h"
#include "support/replay_run.h"

#include <gtest/gtest.h>

namespace {

constexpr int32_t FRAMES_PER_SEED = 10000;

class RandomPlay : public testing::TestWithParam<uint32_t> {};

TEST_P(RandomPlay, RunsCleanWithASaneLog) {
    const std::string script = random_play_script(GetParam(), FRAMES_PER_SEED);
    const ReplayRun run = run_replay(script);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(check_random_play_log(run.lines, script_last_frame(script)), "");
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, testing::Range(1u, 12u));

// Seed 1116 reaches a state timer of -1 in frame 10964, which is the game's
// own: the log is sane.
TEST(RandomPlayLog, AStateTimerOfMinusOneIsSane) {
    const std::string script = random_play_script(1116, 11000);
    const ReplayRun run = run_replay(script);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(check_random_play_log(run.lines, script_last_frame(script)), "");
}

// One seed, one script: a failing seed can be run again by hand.
TEST(RandomPlayScript, SameSeedSameScript) {
    EXPECT_EQ(random_play_script(7, 3000), random_play_script(7, 3000));
    EXPECT_NE(random_play_script(7, 3000), random_play_script(8, 3000));
    EXPECT_EQ(script_last_frame(random_play_script(7, 3000)), 2999);
}

} // namespace
