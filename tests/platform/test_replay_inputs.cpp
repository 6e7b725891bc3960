// The replay harness against scripts and arguments it cannot use: a script it
// cannot read, lines it must refuse and show safely, frame numbers up to the
// clock's limit, and a shots folder that is not there. Each gets a message
// on standard error and exit status 2, and nothing is run.
#include "support/replay_run.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace {

struct Outcome {
    int status;
    std::string out, err;
};

// Runs the harness in the build folder with the arguments as given (quoted
// by the caller).
Outcome run_harness(const std::string &arguments) {
    const std::string out = "/tmp/tessaroll-inputs-out.txt", err = "/tmp/tessaroll-inputs-err.txt";
    const std::string command =
        "cd '" + build_dir() + "' && ./tessaroll-replay " + arguments + " >" + out + " 2>" + err;
    const int raw = std::system(command.c_str());
    auto slurp = [](const std::string &path) {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::remove(path.c_str());
        return text.str();
    };
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
}

TEST(ReplayInputs, AScriptThatCannotBeReadIsRefused) {
    const std::pair<std::string, std::string> cases[] = {
        {"/tmp", "cannot read /tmp: Is a directory\n"},
        {"/proc/self/mem", "cannot read /proc/self/mem: Input/output error\n"},
        {"/no/such/script", "cannot read /no/such/script: No such file or directory\n"},
    };
    for (const auto &c : cases) {
        const Outcome o = run_harness(c.first);
        EXPECT_EQ(o.status, 2) << c.first;
        EXPECT_EQ(o.err, "tessaroll-replay: " + c.second);
        EXPECT_EQ(o.out, "");
    }
}

TEST(ReplayInputs, AMissingShotsFolderIsRefused) {
    const Outcome o = run_harness("--shots /no/such/folder - </dev/null");
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "tessaroll-replay: no folder /no/such/folder for --shots\n");
    EXPECT_EQ(o.out, "");
}

// A refused line is shown by its number and at most its first 80
// characters, with anything unprintable escaped.
TEST(ReplayInputs, RefusedLinesAreShownShortAndEscaped) {
    const std::string long_line = "5 press " + std::string(1 << 20, '7');
    const std::pair<std::string, std::string> cases[] = {
        {"1 end\n" + long_line + "\n", "line 2: malformed: " + long_line.substr(0, 80) + "...\n"},
        {std::string("5 pr\0ess 3\n", 11), "line 1: malformed: 5 pr\\x00ess 3\n"},
        {"\n\n5 press \x1b[2J\\ 3\r\n", "line 3: malformed: 5 press \\x1b[2J\\\\ 3\\x0d\n"},
        {"5 press 3 \xff\n", "line 1: malformed: 5 press 3 \\xff\n"},
    };
    for (const auto &c : cases) {
        const ReplayRun run = run_replay(c.first);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.err, "tessaroll-replay: " + c.second);
        EXPECT_TRUE(run.lines.empty());
    }
}

// The clock reads 26 x F in frame F: every frame up to 165191049 fits the
// game's 32-bit tick, and a frame number may have any number of digits.
TEST(ReplayInputs, FramesUpToTheClockLimitAreTaken) {
    const ReplayRun leading_zeros = run_replay("00000000000000000000000002 end\n");
    EXPECT_EQ(leading_zeros.status, 0) << leading_zeros.err;
    EXPECT_EQ(leading_zeros.state(2), 5);
    EXPECT_EQ(leading_zeros.state(3), -9);

    // SELECT leaves in frame 0, long before the last frame is reached.
    const ReplayRun last = run_replay("0 press 9\n165191049 press 00018\n165191049 end\n");
    EXPECT_EQ(last.status, 0) << last.err;
    EXPECT_TRUE(last.has("0 exit"));

    for (const char *frame : {"165191050", "4294967296", "99999999999999999999999"}) {
        const ReplayRun past = run_replay(std::string("0 press 9\n") + frame + " end\n");
        EXPECT_EQ(past.status, 2) << frame;
        EXPECT_EQ(past.err, std::string("tessaroll-replay: line 2: frame past 165191049, the "
                                        "last the clock can count: ") +
                                frame + " end\n");
        EXPECT_TRUE(past.lines.empty());
    }
}

} // namespace
