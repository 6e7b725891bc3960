// The buttons every state shares: the volume and SELECT.
#include "shell/buttons.h"
#include "support/replay_run.h"

#include <gtest/gtest.h>

// Queues all volume presses of a script on one frame and reads back the volume lines which that
// frame logs. Each press logs one line in queue order, even at a limit where the value stays put.
// The volume starts at 6, moves by 2 and keeps within -2 and 122.
TEST(Volume, StepsAndBounds) {
    struct Case {
        std::vector<int32_t> presses;
        std::vector<std::string> volumes;
    };
    const std::vector<Case> cases = {
        {{BUTTON_VOL_UP}, {"8"}},
        {{BUTTON_VOL_DOWN, BUTTON_VOL_DOWN, BUTTON_VOL_DOWN, BUTTON_VOL_DOWN, BUTTON_VOL_UP,
          BUTTON_VOL_UP},
         {"4", "2", "0", "-2", "0", "2"}},
        {{BUTTON_VOL_DOWN, BUTTON_VOL_DOWN, BUTTON_VOL_DOWN, BUTTON_VOL_DOWN, BUTTON_VOL_DOWN},
         {"4", "2", "0", "-2", "-2"}},
    };
    for (const Case &c : cases) {
        std::string script;
        for (int32_t b : c.presses)
            script += press(10, b);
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
        script += press(3, BUTTON_VOL_UP);
    const ReplayRun run = run_replay(script + "3 end\n");
    const std::vector<std::string> lines = run.frame(3);
    ASSERT_GE(lines.size(), 60u);
    EXPECT_EQ(lines[56], "volume 120");
    EXPECT_EQ(lines[57], "volume 122");
    EXPECT_EQ(lines[59], "volume 122");
}
