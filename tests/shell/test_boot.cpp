// The boot sequence through the replay harness.
#include "support/replay_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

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
    EXPECT_EQ(run.state(0), 5);
    EXPECT_EQ(run.timer(0), 1);
    EXPECT_EQ(run.state(329), 0);
    EXPECT_EQ(run.timer(329), 0);
    EXPECT_EQ(run.state(330), 0);
}

TEST(Boot, OtherButtonsChangeNothing) {
    std::string script;
    for (int32_t b : {0, 1, 2, 4, 8, 12, 13, 14, 15, 18})
        script += std::to_string(50 + b) + " press " + std::to_string(b) + "\n";
    const ReplayRun plain = run_replay("330 end\n");
    const ReplayRun pressed = run_replay(script + "330 end\n");
    EXPECT_EQ(plain.lines, pressed.lines);
}

TEST(Boot, SelectLeavesAtOnce) {
    const ReplayRun run = run_replay("120 press 9\n200 end\n");
    EXPECT_EQ(run.status, 0);
    ASSERT_FALSE(run.lines.empty());
    EXPECT_EQ(run.lines.back(), "120 exit");
    EXPECT_EQ(run.screen(120), "");
}

TEST(Startup, NoScreenPrintsItsLineAndStops) {
    const std::string out = "/tmp/tessaroll-no-screen.txt";
    const std::string command = "cd '" + build_dir() +
                                "' && echo '5 end' | SDL_VIDEODRIVER=no-such-driver "
                                "./tessaroll-replay - >" +
                                out + " 2>/dev/null";
    const int raw = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    std::ifstream in(out);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "SDL_SetVideoMode screen not initialised.");
    std::remove(out.c_str());
}

TEST(Replay, SameScriptGivesTheSameLog) {
    // Into a game on the title's start entry, launch, move, pause and resume.
    const std::string script = tap(340, 8) + tap(720, 6) + tap(750, 13) +
                               "760 press 2\n790 release 2\n" + tap(800, 8) + tap(810, 8) +
                               "900 end\n";
    const ReplayRun first = run_replay(script);
    const ReplayRun second = run_replay(script);
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_EQ(first.state(899), 3); // in play
    EXPECT_EQ(first.lines, second.lines);
}
