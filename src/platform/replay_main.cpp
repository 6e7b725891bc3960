// tessaroll-replay: runs the real game from a script of button events and
// prints what every frame shows and plays.
#include "platform/quit_signals.h"
#include "platform/replay.h"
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

int main(int argc, char **argv) {
    const char *shots_dir = nullptr;
    const char *script_path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc && !shots_dir)
            shots_dir = argv[++i];
        else if (!script_path && (argv[i][0] != '-' || std::strcmp(argv[i], "-") == 0))
            script_path = argv[i];
        else
            return usage();
    }
    if (!script_path)
        return usage();

    if (shots_dir && !is_folder(shots_dir)) {
        std::fprintf(stderr, "tessaroll-replay: no folder %s for --shots\n", shots_dir);
        return 2;
    }
    std::string text;
    if (!read_script(script_path, &text)) {
        std::fprintf(stderr, "tessaroll-replay: cannot read %s: %s\n", script_path,
                     std::strerror(errno));
        return 2;
    }
    std::vector<ScriptLine> script;
    std::string error;
    if (!parse_script(text, &script, &error)) {
        std::fprintf(stderr, "tessaroll-replay: %s\n", error.c_str());
        return 2;
    }

    const int32_t last_frame = script_last_frame(script);
    for (const ScriptLine &line : script)
        if (line.kind == ScriptLine::CHECK && line.frame <= last_frame)
            replay_expect_frame(line.frame);

    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    replay_set_frame(-1);
    hold_quit_signals();
    startup();
    catch_quit_signals();

    size_t next = 0;
    for (int32_t frame = 0; frame <= last_frame; ++frame) {
        if (quit_signal())
            stop_for_signal(frame);
        replay_set_frame(frame);
        bool shot = false;
        bool check = false;
        uint64_t checked_hash = 0;
        for (; next < script.size() && script[next].frame == frame; ++next) {
            const ScriptLine &line = script[next];
            if (line.kind == ScriptLine::PRESS || line.kind == ScriptLine::RELEASE) {
                replay_queue_button(line.button, line.kind == ScriptLine::PRESS);
            } else if (line.kind == ScriptLine::SHOT) {
                shot = true;
            } else if (line.kind == ScriptLine::CLOCK) {
                replay_set_clock(static_cast<uint32_t>(line.value));
            } else if (line.kind == ScriptLine::VOLUME) {
                volume = static_cast<int32_t>(line.value);
                apply_volume();
            } else if (line.kind == ScriptLine::CHECK) {
                check = true;
                checked_hash = line.value;
            }
        }
        run_frame();
        std::printf("%d state %d %d\n", frame, loop.game_state, loop.state_timer);
        if (check && replay_screen_hash() != checked_hash) {
            std::fflush(stdout);
            std::fprintf(stderr,
                         "tessaroll-replay: frame %d shows screen %016" PRIx64
                         ", the script checks %016" PRIx64 "\n",
                         frame, replay_screen_hash(), checked_hash);
            return REPLAY_MISMATCH;
        }
        if (shot && shots_dir) {
            const std::string path =
                std::string(shots_dir) + "/frame-" + std::to_string(frame) + ".bmp";
            SDL_SaveBMP(screen, path.c_str());
        }
    }
    std::fflush(stdout);
    return 0;
}
