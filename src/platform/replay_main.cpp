// tessaroll-replay: runs the real game from a script of button events and
// prints what every frame shows and plays.
#include "platform/quit_signals.h"
#include "platform/replay.h"
#include "platform/script_playback.h"
#include "present/sound.h"
#include "present/sprites.h"
#include "shell/frame_loop.h"

#include <cerrno>
#include <csignal>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

// Reads the whole script, "-" being standard input. False on a read error,
// with errno telling why (a folder, an unreadable file).
static bool read_script(const char *path, std::string *text) {
    const bool from_stdin = std::strcmp(path, "-") == 0;
    std::FILE *file = from_stdin ? stdin : std::fopen(path, "rb");
    if (!file)
        return false;
    char block[65536];
    size_t got = 0;
    while ((got = std::fread(block, 1, sizeof block, file)) > 0)
        text->append(block, got);
    const bool ok = !std::ferror(file);
    const int error = errno;
    if (!from_stdin)
        std::fclose(file);
    errno = error;
    return ok;
}

static bool is_folder(const char *path) {
    struct stat info;
    return stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

// A signal asked the run to stop: what was logged stays, and the harness
// ends as the signal would have ended it.
[[noreturn]] static void stop_for_signal(int32_t frame) {
    const int signal_number = quit_signal();
    std::fflush(stdout);
    std::fprintf(stderr, "tessaroll-replay: stopped by signal %d before frame %d\n", signal_number,
                 frame);
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
    std::_Exit(128 + signal_number);
}

static int usage() {
    std::fprintf(stderr, "usage: tessaroll-replay [--shots DIR] SCRIPT\n");
    return 2;
}

// What the command line asks for; script_path is null when it is wrong.
struct HarnessOptions {
    const char *shots_dir = nullptr;
    const char *script_path = nullptr;
};

static HarnessOptions read_options(int argc, char **argv) {
    HarnessOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc && !options.shots_dir)
            options.shots_dir = argv[++i];
        else if (!options.script_path && (argv[i][0] != '-' || std::strcmp(argv[i], "-") == 0))
            options.script_path = argv[i];
        else
            return HarnessOptions{};
    }
    return options;
}

// Reads and parses the script; false, having said why, when it cannot be run.
static bool load_script(const char *path, std::vector<ScriptLine> *script) {
    std::string text;
    if (!read_script(path, &text)) {
        std::fprintf(stderr, "tessaroll-replay: cannot read %s: %s\n", path, std::strerror(errno));
        return false;
    }
    std::string error;
    if (!parse_script(text, script, &error)) {
        std::fprintf(stderr, "tessaroll-replay: %s\n", error.c_str());
        return false;
    }
    return true;
}

// The game started on SDL's dummy drivers, with the script's last checked
// frame made known so that leaving before it is a mismatch.
static void start_game(const std::vector<ScriptLine> &script, int32_t last_frame) {
    for (const ScriptLine &line : script)
        if (line.kind == ScriptLine::CHECK && line.frame <= last_frame)
            replay_expect_frame(line.frame);
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    replay_set_frame(-1);
    hold_quit_signals();
    startup();
    catch_quit_signals();
}

// One frame: its script lines applied, the frame run and logged, its screen
// checked and saved as the script asks. False on a mismatch.
static bool run_script_frame(const std::vector<ScriptLine> &script, ScriptCursor &cursor,
                             int32_t frame, const char *shots_dir) {
    replay_set_frame(frame);
    const FrameLines lines = apply_frame_lines(script, cursor, frame, replay_buttons());
    replay_set_clock(cursor.clock);
    run_frame();
    std::printf("%d state %d %d\n", frame, loop.game_state, loop.state_timer);
    if (lines.check && replay_screen_hash() != lines.checked_hash) {
        std::fflush(stdout);
        std::fprintf(stderr,
                     "tessaroll-replay: frame %d shows screen %016" PRIx64
                     ", the script checks %016" PRIx64 "\n",
                     frame, replay_screen_hash(), lines.checked_hash);
        return false;
    }
    if (lines.shot && shots_dir) {
        const std::string path =
            std::string(shots_dir) + "/frame-" + std::to_string(frame) + ".bmp";
        SDL_SaveBMP(screen, path.c_str());
    }
    return true;
}

int main(int argc, char **argv) {
    const HarnessOptions options = read_options(argc, argv);
    if (!options.script_path)
        return usage();
    if (options.shots_dir && !is_folder(options.shots_dir)) {
        std::fprintf(stderr, "tessaroll-replay: no folder %s for --shots\n", options.shots_dir);
        return 2;
    }
    std::vector<ScriptLine> script;
    if (!load_script(options.script_path, &script))
        return 2;

    const int32_t last_frame = script_last_frame(script);
    start_game(script, last_frame);
    ScriptCursor cursor;
    for (int32_t frame = 0; frame <= last_frame; ++frame) {
        if (quit_signal())
            stop_for_signal(frame);
        if (!run_script_frame(script, cursor, frame, options.shots_dir))
            return REPLAY_MISMATCH;
    }
    std::fflush(stdout);
    return 0;
}
