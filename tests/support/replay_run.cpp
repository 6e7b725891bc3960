// Runs tessaroll-replay as a child process.
#include "support/replay_run.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

// Runs the harness through the shell and answers questions about its output. run_replay puts the
// script in a temporary folder, waits for the child and fills a ReplayRun; the readers then scan
// its stored lines afresh on each call and change nothing. screen(), state() and timer() go
// through frame(), which cuts off the frame number, while frames_with() builds on events(), which
// keeps it.
std::vector<std::string> ReplayRun::frame(int32_t f) const {
    // The space belongs to the prefix: without it, frame 8 would also match the lines of frame 89.
    const std::string prefix = std::to_string(f) + " ";
    std::vector<std::string> out;
    for (const std::string &line : lines)
        if (line.compare(0, prefix.size(), prefix) == 0)
            out.push_back(line.substr(prefix.size()));
    return out;
}

std::string ReplayRun::screen(int32_t f) const {
    for (const std::string &line : frame(f))
        if (line.compare(0, 7, "screen ") == 0)
            return line.substr(7);
    return "";
}

static bool state_line(const ReplayRun &run, int32_t f, int32_t *g, int32_t *t) {
    for (const std::string &line : run.frame(f))
        if (std::sscanf(line.c_str(), "state %d %d", g, t) == 2)
            return true;
    return false;
}

int32_t ReplayRun::state(int32_t f) const {
    // Both keep -9 when the frame has no state line, which is how a caller can tell.
    int32_t g = -9, t = -9;
    state_line(*this, f, &g, &t);
    return g;
}

int32_t ReplayRun::timer(int32_t f) const {
    int32_t g = -9, t = -9;
    state_line(*this, f, &g, &t);
    return t;
}

bool ReplayRun::has(const std::string &line) const {
    for (const std::string &l : lines)
        if (l == line)
            return true;
    return false;
}

std::vector<std::string> ReplayRun::events() const {
    std::vector<std::string> out;
    for (const std::string &line : lines) {
        const size_t space = line.find(' ');
        // A line with a space is not empty, so line[0] may be read once the first test has passed.
        if (space == std::string::npos || (line[0] != '-' && (line[0] < '0' || line[0] > '9')))
            continue;
        const std::string rest = line.substr(space + 1);
        if (rest.compare(0, 7, "screen ") != 0 && rest.compare(0, 6, "state ") != 0)
            out.push_back(line);
    }
    return out;
}

std::vector<int32_t> ReplayRun::frames_with(const std::string &text) const {
    std::vector<int32_t> frames;
    for (const std::string &line : events()) {
        const size_t space = line.find(' ');
        // The text must be everything after the frame number. A frame that logs it twice is listed
        // twice.
        if (line.substr(space + 1) == text)
            frames.push_back(std::stoi(line.substr(0, space)));
    }
    return frames;
}

// A file that cannot be opened reads as an empty string.
static std::string read_file(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::string build_dir() {
    return REPLAY_DIR;
}

ReplayRun run_replay(const std::string &script, const std::string &shots_dir,
                     const std::string &work_dir, const std::string &stages_file) {
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char dir_template[] = "/tmp/tessaroll-test-XXXXXX";
    const std::string dir = mkdtemp(dir_template);
    const std::string script_path = dir + "/script.txt";
    // The temporary stream closes at the end of this statement, so the script is written out
    // before the child reads it.
    std::ofstream(script_path) << script;
    // The cd happens in the child's shell and leaves the test's own working folder alone.
    std::string command = std::string("cd '") + (work_dir.empty() ? REPLAY_DIR : work_dir) +
                          "' && '" + REPLAY_PROGRAM + "' ";
    if (!shots_dir.empty())
        command += "--shots '" + shots_dir + "' ";
    if (!stages_file.empty())
        command += "--stages '" + stages_file + "' ";
    command += "'" + script_path + "' >'" + dir + "/out' 2>'" + dir + "/err'";
    ReplayRun run;
    const int raw = std::system(command.c_str());
    // The raw value packs more than the exit code; -1 marks a shell that did not exit normally.
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream out(read_file(dir + "/out"));
    for (std::string line; std::getline(out, line);)
        run.lines.push_back(line);
    run.err = read_file(dir + "/err");
    // The files go first, since rmdir removes only an empty folder.
    std::remove((dir + "/out").c_str());
    std::remove((dir + "/err").c_str());
    std::remove(script_path.c_str());
    rmdir(dir.c_str());
    return run;
}

std::string black_screen_hash() {
    // 64-bit FNV-1a over 230400 zero bytes, three per pixel; the product is meant to wrap.
    uint64_t hash = 0xcbf29ce484222325ull;
    for (int i = 0; i < 320 * 240 * 3; ++i)
        hash *= 0x100000001b3ull; // xor with 0 changes nothing
    char text[17];
    // Padded to 16 digits, the length of the hash in a screen line, so the two compare as text.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string press(int32_t frame, int32_t button) {
    return std::to_string(frame) + " press " + std::to_string(button) + "\n";
}

std::string release(int32_t frame, int32_t button) {
    return std::to_string(frame) + " release " + std::to_string(button) + "\n";
}

std::string tap(int32_t frame, int32_t button) {
    return press(frame, button) + release(frame, button);
}
