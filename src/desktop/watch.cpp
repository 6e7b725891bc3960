// Watching: the program run again on a recording, over the player's window,
// and the watcher's keys over it.
#include "desktop/watch.h"

#include "desktop/desktop.h"
#include "desktop/kept_recordings.h"
#include "desktop/parts.h"
#include "desktop/player_files.h"
#include "desktop/present.h"
#include "desktop/screens.h"
#include "desktop/x11.h"
#include "platform/quit_signals.h"

#include <algorithm>
#include <cinttypes>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

// The recording shown, its games' starts.
std::string shown_file;
RunSummary shown_run;
bool summary_read = false;

// A jump back within this many frames of a game's start goes to the game
// before (two seconds).
constexpr int32_t JUMP_BACK_SLACK = 77;

// The program itself.
std::string own_program() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : "tessaroll";
}

// The command line that shows file from frame on, in a window like this one:
// the same scale, fullscreen as it is, at its place.
std::vector<std::string> watch_command(const std::string &file, int32_t from_frame) {
    std::vector<std::string> args = {own_program(), "--play", file, "--from",
                                     std::to_string(from_frame)};
    bool fullscreen = false;
    desktop_fullscreen_toggled(&fullscreen);
    Placement at{};
    SDL_Surface *window = SDL_GetVideoSurface();
    if (fullscreen)
        args.push_back("--fullscreen");
    else if (window && window_placement(window, &at))
        args.insert(args.end(), {"--window", "--scale", std::to_string(at.scale)});
    int32_t x = 0, y = 0;
    if (!fullscreen && window_frame_position(&x, &y))
        setenv("SDL_VIDEO_WINDOW_POS", (std::to_string(x) + "," + std::to_string(y)).c_str(), 1);
    return args;
}

std::vector<char *> argv_of(std::vector<std::string> &args) {
    std::vector<char *> argv;
    for (std::string &arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    return argv;
}

void read_summary() {
    if (summary_read)
        return;
    summary_read = true;
    std::string text;
    read_regular_file(shown_file, 64 << 20, &text, nullptr);
    shown_run = summarise_run(text);
}

// The game shown at frame (1 the first), 0 before the first.
int32_t game_at(int32_t frame) {
    int32_t game = 0;
    for (const int32_t start : shown_run.game_starts)
        game += start <= frame ? 1 : 0;
    return game;
}

// Runs the program again, from the frame target: a jump back starts the
// recording over, unseen up to there.
[[noreturn]] void show_again_from(int32_t target) {
    std::vector<std::string> args = watch_command(shown_file, target);
    std::vector<char *> argv = argv_of(args);
    std::fflush(nullptr);
    execv(argv[0], argv.data());
    std::perror("tessaroll: cannot show the recording again");
    std::exit(1);
}

void jump(bool forward) {
    read_summary();
    const int32_t now = desktop_playback_frame();
    if (forward) {
        for (const int32_t start : shown_run.game_starts)
            if (start > now) {
                if (desktop_playback_paused())
                    desktop_toggle_playback_pause(); // shown from there on
                desktop_playback_skip_to(start);
                return;
            }
        return;
    }
    int32_t target = 0;
    for (const int32_t start : shown_run.game_starts)
        if (start + JUMP_BACK_SLACK < now)
            target = start;
    show_again_from(target);
}

} // namespace

void watch_recording(const std::string &file, int32_t from_frame) {
    std::vector<std::string> args = watch_command(file, from_frame);
    std::vector<char *> argv = argv_of(args);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        std::perror("tessaroll: cannot show the recording");
        return;
    }
    unsetenv("SDL_VIDEO_WINDOW_POS");
    // The player's game waits, silent; its window takes no press meanwhile.
    SDL_PauseAudio(1);
    bool closed = false;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT && !closed) {
                closed = true;
                kill(pid, SIGTERM);
            }
        if (quit_signal() && !closed) {
            closed = true;
            kill(pid, SIGTERM);
        }
        usleep(20000);
    }
    SDL_PauseAudio(0);
    if (closed) {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit); // the window closed while watching: leave as then
    }
    desktop_window_exposed();
    screen_redraw();
}

void watch_know_recording(const std::string &file) {
    shown_file = file;
    summary_read = false;
}

bool watch_take_key(SDLKey key, bool pressed) {
    if (shown_file.empty())
        return false;
    switch (key) {
    case SDLK_PERIOD:
        if (pressed && desktop_playback_paused())
            desktop_step_playback();
        return true;
    case SDLK_PAGEDOWN:
    case SDLK_n:
        if (pressed)
            jump(true);
        return true;
    case SDLK_PAGEUP:
    case SDLK_p:
        if (pressed)
            jump(false);
        return true;
    default:
        return false;
    }
}

std::string watch_position() {
    if (shown_file.empty() || desktop_unseen())
        return "";
    read_summary();
    const int32_t frame = desktop_playback_frame(), frames = desktop_playback_frames();
    std::string text = minutes_of(frame) + " of " + minutes_of(frames);
    if (!shown_run.game_starts.empty())
        text += ", game " + std::to_string(std::max(game_at(frame), 1)) + " of " +
                std::to_string(shown_run.game_starts.size());
    if (desktop_playback_paused())
        text += ", frame " + std::to_string(frame) + " of " + std::to_string(frames) + ", paused";
    return text;
}

void watch_show_position() {
    screens_show_banner(watch_position());
}
