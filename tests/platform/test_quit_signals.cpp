// SIGTERM, SIGINT and SIGHUP end the replay harness, the desktop program and
// the handheld program promptly: the harness stops between frames as the
// signal would stop it, the desktop program leaves as closing its window
// does, the handheld program leaves without starting the menu.
#include "support/replay_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Starts a program in the build folder with the dummy SDL drivers and the
// three signals at their defaults (but ignored, when given), its standard
// output into out_path.
pid_t start(const std::vector<std::string> &argv, const std::string &out_path, int ignored = 0) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (chdir(build_dir().c_str()) != 0)
            _exit(127);
        const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = open("/dev/null", O_WRONLY);
        dup2(out, 1);
        dup2(null, 2);
        // A test run in the background may have SIGINT ignored; the program
        // would keep that.
        for (int signal_number : {SIGTERM, SIGINT, SIGHUP})
            signal(signal_number, signal_number == ignored ? SIG_IGN : SIG_DFL);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("XDG_CONFIG_HOME", "/nonexistent", 1); // the player's settings stay as they are
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char *> args;
        for (const std::string &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    return pid;
}

// The wait status, or -1 after seconds without an end (the child is then
// killed).
int wait_for_end(pid_t pid, double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (Clock::now() < deadline) {
        if (waitpid(pid, &status, WNOHANG) == pid)
            return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return -1;
}

// Waits until test() holds, for at most seconds.
template <class Test> bool wait_until(Test test, double seconds) {
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (!test()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

std::string read_text(const std::string &path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A file name of this test process's own in /tmp.
std::string temp_path(const std::string &name) {
    return "/tmp/tessaroll-signals-" + std::to_string(getpid()) + "-" + name;
}

const int QUIT_SIGNALS[] = {SIGTERM, SIGINT, SIGHUP};

TEST(QuitSignals, EndTheHarnessBetweenFrames) {
    const std::string script = temp_path("script");
    const std::string out = temp_path("out");
    std::ofstream(script) << "100000000 end\n"; // days of frames
    for (int signal_number : QUIT_SIGNALS) {
        std::remove(out.c_str());
        const pid_t pid = start({build_dir() + "/tessaroll-replay", script}, out);
        // The frame loop has begun once frame 0 is logged (output in 4 KB blocks).
        ASSERT_TRUE(wait_until([&] { return read_text(out).size() > 8192; }, 30));
        kill(pid, signal_number);
        const int status = wait_for_end(pid, 5);
        ASSERT_NE(status, -1) << "still running 5 s after signal " << signal_number;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << status;
        // The log ends with a whole frame.
        const std::string log = read_text(out);
        const size_t last_line = log.rfind('\n', log.size() - 2);
        EXPECT_NE(log.find(" state ", last_line), std::string::npos) << log.substr(last_line);
    }
    std::remove(script.c_str());
    std::remove(out.c_str());
}

// Started with SIGHUP ignored, as nohup starts a program, the harness keeps
// ignoring it.
TEST(QuitSignals, AnIgnoredSignalStaysIgnored) {
    const std::string script = temp_path("script");
    const std::string out = temp_path("out");
    std::ofstream(script) << "100000000 end\n";
    const pid_t pid = start({build_dir() + "/tessaroll-replay", script}, out, SIGHUP);
    ASSERT_TRUE(wait_until([&] { return read_text(out).size() > 8192; }, 30));
    kill(pid, SIGHUP);
    EXPECT_EQ(wait_for_end(pid, 1), -1);
    std::remove(script.c_str());
    std::remove(out.c_str());
}

// Whether the desktop or handheld program has started SDL: a thread of
// SDL's (the audio thread, or the handheld's timer) runs beside the game's.
bool sdl_running(pid_t pid) {
    const std::string status = read_text("/proc/" + std::to_string(pid) + "/status");
    const size_t at = status.find("Threads:");
    return at != std::string::npos && std::atoi(status.c_str() + at + 8) > 1;
}

// Starts the program once for each signal, sends it once the program runs,
// and requires a clean end, status 0, within 5 s.
void expect_clean_end_on_each_signal(const std::string &program) {
    const std::string out = temp_path("out");
    for (int signal_number : QUIT_SIGNALS) {
        const pid_t pid = start({program}, out);
        ASSERT_TRUE(wait_until([&] { return sdl_running(pid); }, 30));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        kill(pid, signal_number);
        const int status = wait_for_end(pid, 5);
        ASSERT_NE(status, -1) << "still running 5 s after signal " << signal_number;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "signal " << signal_number << ", wait status " << status;
    }
    std::remove(out.c_str());
}

TEST(QuitSignals, EndTheDesktopProgramAsClosingTheWindowDoes) {
    expect_clean_end_on_each_signal(DESKTOP_PROGRAM);
}

// The handheld program ends with status 0 rather than starting the menu
// (which ends with status 1 where there is no menu, as here).
TEST(QuitSignals, EndTheHandheldProgramWithoutTheMenu) {
#ifdef HANDHELD_PROGRAM
    expect_clean_end_on_each_signal(HANDHELD_PROGRAM);
#else
    GTEST_SKIP() << "the handheld program is not built (TESSAROLL_HANDHELD=OFF)";
#endif
}

} // namespace
