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
#include <unistd.h>

namespace {

struct Outcome {
    int status;
    std::string out, err;
};

// Runs a shell command in the build folder, with its output kept in files
// named for this process: the suite's cases may run side by side.
Outcome run_shell(const std::string &shell_command) {
    const std::string base = "/tmp/tessaroll-inputs-" + std::to_string(getpid());
    const std::string out = base + "-out.txt", err = base + "-err.txt";
    const std::string command =
        "cd '" + build_dir() + "' && { " + shell_command + "; } >" + out + " 2>" + err;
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

// Runs the harness in the build folder with the arguments as given (quoted
// by the caller).
Outcome run_harness(const std::string &arguments) {
    return run_shell("./tessaroll-replay " + arguments);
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

// A shell command run in the build folder with "$H" as the harness, its
// address space held to 256 MB, and stopped after 120 seconds (status 124).
// Under AddressSanitizer, which reserves far more address space and pads
// every block (the 4,000,000 commands a script may hold take about 600 MB
// there), a limit of 1 GB on its resident memory holds it instead.
Outcome run_bounded(const std::string &command) {
#if defined(__SANITIZE_ADDRESS__)
    const std::string limit = "export ASAN_OPTIONS=\"${ASAN_OPTIONS:+$ASAN_OPTIONS:}"
                              "hard_rss_limit_mb=1024\"; ";
#else
    const std::string limit = "ulimit -v 262144; ";
#endif
    return run_shell(limit + "H='timeout 120 ./tessaroll-replay'; " + command);
}

std::string escaped_zeros() {
    std::string shown;
    for (int i = 0; i < 80; ++i)
        shown += "\\x00";
    return shown + "...";
}

// Inputs without end or without bound are refused at their line, with little
// memory; what is not a script file is refused before it is read, and a FIFO
// no program writes into is not waited on for ever.
TEST(ReplayInputs, EndlessAndUnboundedInputsAreRefusedWithLittleMemory) {
    char folder_template[] = "/tmp/tessaroll-inputs-XXXXXX";
    const std::string folder = mkdtemp(folder_template);
    const std::string fifo = folder + "/fifo";
    const struct {
        std::string command;
        int status;
        std::string err;
    } cases[] = {
        {"$H - </dev/zero", 2, "line 1: longer than 4096 bytes: " + escaped_zeros()},
        {"$H - </dev/full", 2, "line 1: longer than 4096 bytes: " + escaped_zeros()},
        {"$H /dev/zero", 2, "cannot read /dev/zero: a device, not a script"},
        {"$H /dev/full", 2, "cannot read /dev/full: a device, not a script"},
        {"yes '0 shot' | $H -", 2,
         "line 4000001: more than 4000000 commands, the most a script holds: 0 shot"},
        // A line without end after a good one: as a line of a gigabyte would.
        {"{ echo '1 end'; printf '5 press '; yes 7 | tr -d '\\n'; } | $H -", 2,
         "line 2: longer than 4096 bytes: 5 press " + std::string(72, '7') + "..."},
        {"mkfifo " + fifo + " && $H " + fifo, 2,
         "cannot read " + fifo + ": a FIFO that no program writes into"},
        // A FIFO whose writer comes a moment later is read.
        {"rm -f " + fifo + " && mkfifo " + fifo + " && { sleep 0.5; echo '0 end' >" + fifo +
             "; } & $H " + fifo + " >/dev/null",
         0, ""},
    };
    for (const auto &c : cases) {
        const Outcome o = run_bounded(c.command);
        EXPECT_EQ(o.status, c.status) << c.command << "\n" << o.err;
        EXPECT_EQ(o.err, c.err.empty() ? "" : "tessaroll-replay: " + c.err + "\n") << c.command;
        EXPECT_EQ(o.out, "") << c.command;
    }
    std::remove(fifo.c_str());
    rmdir(folder.c_str());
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
        {"1 end\n" + long_line + "\n",
         "line 2: longer than 4096 bytes: " + long_line.substr(0, 80) + "...\n"},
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
