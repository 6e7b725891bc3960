// tessaroll-replay: runs the real game from a script of button events and
// prints what every frame shows and plays.
#include "platform/quit_signals.h"
#include "platform/script_playback.h"
#include "present/sound.h"
#include "present/sprites.h"
#include "replay/replay.h"
#include "shell/frame_loop.h"
#include "shell/game_view.h"
#include "stage/stage_set.h"
#include "shell/rules.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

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
    std::fprintf(stderr, "usage: tessaroll-replay [--shots DIR] [--stages FILE] SCRIPT\n");
    return 2;
}

// What the command line asks for; script_path is null when it is wrong.
struct HarnessOptions {
    const char *shots_dir = nullptr;
    const char *stages_path = nullptr; // a stage set file, or null for the game's own stages
    const char *script_path = nullptr;
};

static HarnessOptions read_options(int argc, char **argv) {
    HarnessOptions options;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--shots") == 0 && i + 1 < argc && !options.shots_dir)
            options.shots_dir = argv[++i];
        else if (std::strcmp(argv[i], "--stages") == 0 && i + 1 < argc && !options.stages_path)
            options.stages_path = argv[++i];
        else if (!options.script_path && (argv[i][0] != '-' || std::strcmp(argv[i], "-") == 0))
            options.script_path = argv[i];
        else
            return HarnessOptions{};
    }
    return options;
}

// Reads the script, "-" being standard input; false, having said why, when
// it cannot be run.
static bool load_script(const char *path, std::vector<ScriptLine> *script) {
    ScriptReader reader;
    if (!read_script_file(path, true, reader)) {
        std::fprintf(stderr, "tessaroll-replay: %s\n", reader.error.c_str());
        return false;
    }
    *script = std::move(reader.lines);
    return true;
}

// The game started on SDL's dummy drivers, following the playback: its rules,
// its clock, and its last checked frame, before which leaving is a mismatch.
static void start_game(Playback &playback) {
    replay_follow(playback);
    rules_version = playback.rules;
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    replay_set_frame(-1);
    hold_quit_signals();
    startup();
    catch_quit_signals();
}

static bool shows_presented(uint64_t checked, uint64_t *shown) {
    *shown = replay_screen_hash();
    return *shown == checked;
}

// One frame: the script's step, the frame's state logged, its screen saved as
// the script asks. False on a mismatch.
static bool run_script_frame(Playback &playback, int32_t frame, const char *shots_dir) {
    replay_set_frame(frame);
    const FrameLines lines = play_script_frame(playback, frame, replay_buttons(), shows_presented);
    const GameView game = game_view();
    std::printf("%d state %d %d\n", frame, game.game_state, game.state_timer);
    if (playback.differs_at == frame) {
        std::fflush(stdout);
        std::fprintf(stderr, "tessaroll-replay: %s\n", difference_text(playback, "script").c_str());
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
    StageSet stage_set = built_in_stage_set();
    std::string stages_error;
    if (options.stages_path && !read_stage_set_file(options.stages_path, stage_set, stages_error)) {
        std::fprintf(stderr, "tessaroll-replay: %s\n", stages_error.c_str());
        return 2;
    }
    std::vector<ScriptLine> script;
    if (!load_script(options.script_path, &script))
        return 2;

    Playback playback = start_playback(std::move(script));
    if (!rules_known(playback.rules)) {
        std::fprintf(stderr, "tessaroll-replay: %s: %s\n", options.script_path,
                     newer_rules_text(playback.rules).c_str());
        return PLAYBACK_NEWER_RULES;
    }
    // A recording cut short runs as far as it goes, and says so, so that no
    // one takes it for a whole game.
    if (cut_short(playback))
        std::fprintf(stderr,
                     "tessaroll-replay: %s stops after frame %d without an end line: a "
                     "recording cut short, not a whole game\n",
                     options.script_path, playback.last_frame);
    start_game(playback);
    put_stage_set_in_place(stage_set);
    for (int32_t frame = 0; frame <= playback.last_frame; ++frame) {
        if (quit_signal())
            stop_for_signal(frame);
        if (!run_script_frame(playback, frame, options.shots_dir))
            return PLAYBACK_MISMATCH;
    }
    const std::string fault = leaving_fault(playback, playback.last_frame);
    if (!fault.empty()) {
        std::fflush(stdout);
        std::fprintf(stderr, "tessaroll-replay: %s\n", fault.c_str());
        return PLAYBACK_MISMATCH;
    }
    std::fflush(stdout);
    return 0;
}
