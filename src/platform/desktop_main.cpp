// The desktop program: reads its options, finds its data and settings, then
// runs the game's frames for ever. It leaves only through exit_to_menu.
#include "platform/desktop.h"
#include "platform/desktop_data_folder.h"
#include "platform/desktop_options.h"
#include "platform/platform.h"
#include "platform/quit_signals.h"
#include "present/sound.h"
#include "shell/frame_loop.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

// Moves to the folder holding Quorvex/, so the game's relative paths work
// from wherever the program was started.
void enter_data_folder() {
    const std::vector<std::string> candidates = data_folder_candidates(
        std::getenv("TESSAROLL_DATA"), program_folder(), TESSAROLL_INSTALLED_DATA);
    const std::string folder = find_data_folder(candidates);
    if (folder.empty() || chdir(folder.c_str()) != 0) {
        std::fputs(no_data_folder_message(candidates).c_str(), stderr);
        std::exit(1);
    }
}

// Reads and checks the recording to show before any window opens; a bad one
// ends the program with status 2, naming the line.
std::vector<ScriptLine> read_recording(const std::string &path) {
    std::FILE *file = std::fopen(path.c_str(), "rb");
    std::string text;
    if (file) {
        char block[65536];
        for (size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;)
            text.append(block, got);
    }
    if (!file || std::ferror(file)) {
        std::fprintf(stderr, "tessaroll: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
        std::exit(2);
    }
    std::fclose(file);
    std::vector<ScriptLine> script;
    std::string error;
    if (!parse_script(text, &script, &error)) {
        std::fprintf(stderr, "tessaroll: %s: %s\n", path.c_str(), error.c_str());
        std::exit(2);
    }
    return script;
}

// Answers --help and --version, or a wrong command line; true when the
// program ends there, with *status.
bool answered_at_once(const DesktopOptions &options, int *status) {
    *status = 0;
    if (!options.error.empty()) {
        std::fprintf(stderr, "tessaroll: %s\n%s", options.error.c_str(), desktop_usage().c_str());
        *status = 2;
        return true;
    }
    if (options.help) {
        std::fputs(desktop_usage().c_str(), stdout);
        return true;
    }
    if (options.version) {
        std::printf("tessaroll %s\n", TESSAROLL_VERSION);
        return true;
    }
    return false;
}

// The recording to show and the one to make. Both files are opened here,
// before the move to the data folder, so a path is taken from where the
// program was started. False when the recording cannot be made.
bool open_recordings(const DesktopOptions &options) {
    if (!options.play_path.empty())
        desktop_start_playback(read_recording(options.play_path));
    std::string problem;
    if (!options.record_path.empty() && !desktop_start_recording(options.record_path, &problem)) {
        std::fprintf(stderr, "tessaroll: cannot record into %s: %s\n", options.record_path.c_str(),
                     problem.c_str());
        return false;
    }
    return true;
}

// The player's settings as last kept, and the window the options ask for.
DesktopStart read_start(const DesktopOptions &options) {
    DesktopStart start;
    start.settings_path = settings_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (!start.settings_path.empty()) {
        const SettingsRead read = read_settings(start.settings_path);
        start.remembered = read.settings;
        if (!read.problem.empty())
            std::fprintf(stderr, "tessaroll: %s: %s\n", start.settings_path.c_str(),
                         read.problem.c_str());
    }
    start.scale = options.scale;
    start.fullscreen =
        options.fullscreen >= 0 ? options.fullscreen == 1 : start.remembered.fullscreen;
    return start;
}

void choose_sdl_drivers() {
    // A desktop game wants the desktop's window: without a display it says so,
    // rather than falling back to a console driver. SDL_VIDEODRIVER still
    // chooses another.
    setenv("SDL_VIDEODRIVER", "x11", 0);
    // SDL opens an X input method, for which Xlib reads the whole table of
    // compose sequences: a fifth of the processor time before the first
    // frame. The game reads keys, never composed text.
    setenv("XCOMPOSEFILE", "/dev/null", 0);
}

// Start-up, with SIGTERM, SIGINT and SIGHUP held until the window is open;
// then they leave as closing it does. The game starts at the handheld's quiet
// level; a desktop starts where the player left it.
void start_game(const DesktopStart &start) {
    hold_quit_signals();
    startup();
    volume = start.remembered.volume;
    apply_volume();
}

} // namespace

int main(int argc, char **argv) {
    const DesktopOptions options = parse_desktop_options(argc, argv);
    int status = 0;
    if (answered_at_once(options, &status))
        return status;
    if (!open_recordings(options))
        return 1;
    const DesktopStart start = read_start(options);
    enter_data_folder();
    desktop_prepare(start);
    choose_sdl_drivers();
    start_game(start);
    for (;;) {
        desktop_run_frame();
        platform_frame_wait(loop.frame_start_tick, FRAME_MS);
    }
}
