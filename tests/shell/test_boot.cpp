// The boot sequence through the replay harness.
#include "shell/buttons.h"
#include "shell/loop_state.h"
#include "support/replay_run.h"

#include <gtest/gtest.h>

// Replays short scripts and checks the boot state by its log: which screens are black, which
// events fall on which frame, and when the title takes over. Events marked -1 come before frame 0.
// Presses along the way must leave the log unchanged, except SELECT, which ends the run.
TEST(Boot, TimelineOfPicturesSoundsAndHandOver) {
    const ReplayRun run = run_replay("331 end\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string black = black_screen_hash();
    EXPECT_EQ(run.screen(0), black);
    EXPECT_EQ(run.screen(38), black);
    EXPECT_NE(run.screen(39), black); // the logo
    EXPECT_EQ(run.screen(259), run.screen(39));
    EXPECT_EQ(run.screen(260), black);
    EXPECT_EQ(run.screen(329), black);
    const std::vector<std::string> expected = {
        "-1 volume 6",
        "-1 music-load Quorvex/Bgm.ogg",
        "-1 sound-load Quorvex/Se_Bell.ogg",
        "89 sound-replay 0",
        "284 music-play",
    };
    EXPECT_EQ(run.events(), expected);
    EXPECT_EQ(run.state(0), STATE_BOOT);
    EXPECT_EQ(run.timer(0), 1);
    EXPECT_EQ(run.state(329), STATE_TITLE);
    EXPECT_EQ(run.timer(329), 0);
    EXPECT_EQ(run.state(330), STATE_TITLE);
}

TEST(Boot, OtherButtonsChangeNothing) {
    std::string script;
    // Each button is pressed on frame 50 plus its own code, well inside the boot sequence.
    for (int32_t b : {BUTTON_UP, BUTTON_UP_LEFT, BUTTON_LEFT, BUTTON_DOWN, BUTTON_START, BUTTON_A,
                      BUTTON_B, BUTTON_X, BUTTON_Y, BUTTON_STICK})
        script += press(50 + b, b);
    const ReplayRun plain = run_replay("330 end\n");
    const ReplayRun pressed = run_replay(script + "330 end\n");
    EXPECT_EQ(plain.lines, pressed.lines);
}

TEST(Boot, SelectLeavesAtOnce) {
    const ReplayRun run = run_replay(press(120, BUTTON_SELECT) + "200 end\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_FALSE(run.lines.empty());
    // The script runs on to 200, so a log ending at 120 shows that SELECT stopped the run.
    EXPECT_EQ(run.lines.back(), "120 exit");
    EXPECT_EQ(run.screen(120), "");
}
