// The replay harness itself: its script reading, a start-up that cannot
// open a screen, and the same log from the same script.
#include "shell/buttons.h"
#include "shell/loop_state.h"
#include "support/replay_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

TEST(Script, MalformedLinesStopWithStatusTwo) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"5 press 19\n", "line 1"},       {"5 press -1\n", "line 1"},
        {"# fine\n5 jump 3\n", "line 2"}, {"5 press 3\n4 press 3\n", "line 2"},
        {"press 3\n", "line 1"},          {"5 press\n", "line 1"},
        {"5 end 3\n", "line 1"},
    };
    for (const auto &c : cases) {
        const ReplayRun run = run_replay(c.first);
        EXPECT_EQ(run.status, 2) << c.first;
        EXPECT_NE(run.err.find(c.second), std::string::npos) << run.err;
        // An empty log shows that nothing ran, even where the line before the bad one was good.
        EXPECT_TRUE(run.lines.empty()) << c.first;
    }
}

// The end takes effect after its whole frame, not at its place in the script: "4 press 16" comes
// after "4 end" and still changes the volume in frame 4, while "9 end" adds no frames.
TEST(Script, EndStopsAfterItsFrameAndCommentsAreIgnored) {
    const ReplayRun run = run_replay("# a comment\n\n2 shot   # look\n4 end\n4 press 16\n9 end\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.state(4), STATE_BOOT);
    // -9 is what state() gives for a frame that has no state in the log.
    EXPECT_EQ(run.state(5), -9);
    EXPECT_TRUE(run.has("4 volume 8"));
}

// With no command there is no last frame, so not even frame 0 runs and the log holds just the
// three start-up events.
TEST(Script, NoFrameRunsOnlyTheStartUp) {
    const ReplayRun run = run_replay("# nothing\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.events().size(), 3u);
    EXPECT_EQ(run.state(0), -9);
}

TEST(Startup, NoScreenPrintsItsLineAndStops) {
    const std::string out = "/tmp/tessaroll-no-screen.txt";
    // The variable is set after the pipe, so it applies to the harness and not to echo. Standard
    // output goes to a file because the expected line is read back from there.
    const std::string command = "cd '" + build_dir() +
                                "' && echo '5 end' | SDL_VIDEODRIVER=no-such-driver "
                                "./tessaroll-replay - >" +
                                out + " 2>/dev/null";
    const int raw = std::system(command.c_str());
    // system() returns a wait status, not the exit code itself; a shell pipeline ends with the
    // status of its last command, here the harness.
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    std::ifstream in(out);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "SDL_SetVideoMode screen not initialised.");
    std::remove(out.c_str());
}

TEST(Replay, SameScriptGivesTheSameLog) {
    // Into a game on the title's start entry, launch, move, pause and resume.
    const std::string script = tap(340, BUTTON_START) + tap(720, BUTTON_RIGHT) +
                               tap(750, BUTTON_B) + press(760, BUTTON_LEFT) +
                               release(790, BUTTON_LEFT) + tap(800, BUTTON_START) +
                               tap(810, BUTTON_START) + "900 end\n";
    const ReplayRun first = run_replay(script);
    const ReplayRun second = run_replay(script);
    ASSERT_EQ(first.status, 0) << first.err;
    // Without this check, two equal logs that never left the title would pass as well.
    EXPECT_EQ(first.state(899), STATE_PLAY); // in play
    EXPECT_EQ(first.lines, second.lines);
}
