// The buttons every state shares: the volume and SELECT.
#include "support/replay_run.h"

#include <gtest/gtest.h>

TEST(Volume, StepsAndBounds) {
    struct Case {
        std::vector<int32_t> presses; // 16 is VOL+, 17 is VOL-
        std::vector<std::string> volumes;
    };
    const std::vector<Case> cases = {
        {{16}, {"8"}},
        {{17, 17, 17, 17, 16, 16}, {"4", "2", "0", "-2", "0", "2"}},
        {{17, 17, 17, 17, 17}, {"4", "2", "0", "-2", "-2"}},
    };
    for (const Case &c : cases) {
        std::string script;
        for (int32_t b : c.presses)
            script += "10 press " + std::to_string(b) + "\n";
        const ReplayRun run = run_replay(script + "10 end\n");
        std::vector<std::string> seen;
        for (const std::string &line : run.frame(10))
            if (line.compare(0, 7, "volume ") == 0)
                seen.push_back(line.substr(7));
        EXPECT_EQ(seen, c.volumes);
    }
}

TEST(Volume, StopsAt122) {
    std::string script;
    for (int i = 0; i < 60; ++i)
        script += "3 press 16\n";
    const ReplayRun run = run_replay(script + "3 end\n");
    const std::vector<std::string> lines = run.frame(3);
    ASSERT_GE(lines.size(), 60u);
    EXPECT_EQ(lines[56], "volume 120");
    EXPECT_EQ(lines[57], "volume 122");
    EXPECT_EQ(lines[59], "volume 122");
}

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
        EXPECT_TRUE(run.lines.empty()) << c.first;
    }
}

TEST(Script, EndStopsAfterItsFrameAndCommentsAreIgnored) {
    const ReplayRun run = run_replay("# a comment\n\n2 shot   # look\n4 end\n4 press 16\n9 end\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.state(4), 5);
    EXPECT_EQ(run.state(5), -9);
    EXPECT_TRUE(run.has("4 volume 8"));
}

TEST(Script, NoFrameRunsOnlyTheStartUp) {
    const ReplayRun run = run_replay("# nothing\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.events().size(), 3u);
    EXPECT_EQ(run.state(0), -9);
}
