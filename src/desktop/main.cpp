// The desktop program: reads its options, finds its data and settings, then
// runs the game's frames for ever. It leaves only through exit_to_menu.
#include "desktop/assists.h"
#include "desktop/data_folder.h"
#include "desktop/desktop.h"
#include "desktop/editor_window.h"
#include "desktop/files.h"
#include "desktop/kept_recordings.h"
#include "desktop/keys.h"
#include "desktop/options.h"
#include "desktop/player_files.h"
#include "desktop/scores.h"
#include "desktop/screens.h"
#include "desktop/stage_sets.h"
#include "desktop/watch.h"
#include "platform/platform.h"
#include "platform/quit_signals.h"
#include "platform/script_playback.h"
#include "shell/frame_loop.h"
#include "shell/game_view.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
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
// ends the program with status 2, naming the line, and one of rules newer
// than this program's with status 5, naming both.
std::vector<ScriptLine> read_recording(const std::string &path) {
    ScriptReader reader;
    if (!read_script_file(path, false, reader)) {
        std::fprintf(stderr, "tessaroll: %s%s\n", reader.unreadable ? "" : (path + ": ").c_str(),
                     reader.error.c_str());
        std::exit(2);
    }
    const int32_t rules = script_rules(reader.lines);
    if (!rules_known(rules)) {
        std::fprintf(stderr, "tessaroll: %s: %s\n", path.c_str(), newer_rules_text(rules).c_str());
        std::exit(PLAYBACK_NEWER_RULES);
    }
    return std::move(reader.lines);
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

// The folder of the game's own data: recordings and best scores.
std::string data_home() {
    return game_data_home(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

// The best scores of games played on the set in play as the assists in force
// have them: the normal game's list, or one of its own for each set and each
// way of helping the player, so that no help weakens anybody's table.
std::string scores_file() {
    return scores_file_in(data_home(), stage_set_list_name(stages_in_play()),
                          assists_list_name(assists_in_force()));
}

// The lists of the games played on other sets or with other assists than the
// run's.
std::vector<std::string> other_scores_files() {
    std::vector<std::string> others;
    for (const std::string &file : scores_files_in(data_home()))
        if (file != scores_file())
            others.push_back(file);
    return others;
}

// The assists of the run: the settings', and the command line's over them.
Assists run_assists(const DesktopOptions &options, const Settings &settings) {
    Assists assists{settings.speed, settings.marks, settings.one_button};
    if (options.speed > 0)
        assists.speed = options.speed;
    assists.marks = assists.marks || options.marks;
    assists.one_button = assists.one_button || options.one_button;
    return assists;
}

std::string recordings_folder() {
    const std::string home = data_home();
    return home.empty() ? "" : home + "/recordings";
}

// A path taken from where the program was started, for use after the move
// to the data folder.
std::string absolute(const std::string &path) {
    if (path.empty() || path[0] == '/')
        return path;
    char here[4096];
    return getcwd(here, sizeof here) ? std::string(here) + "/" + path : path;
}

// Why a recording cannot go into path, or "": a file that exists is never
// replaced (a pipe, a terminal or a device is written to as it is), and the
// folder must take a new file. The file itself is made once the game runs.
std::string record_target_problem(const std::string &path) {
    if (!recording_name_fits(path))
        return "its name holds a control character, which the best scores cannot hold";
    struct stat info;
    if (stat(path.c_str(), &info) == 0) {
        if (S_ISREG(info.st_mode))
            return "the file exists; a recording never replaces a file";
        if (S_ISDIR(info.st_mode))
            return "it is a folder";
        return access(path.c_str(), W_OK) == 0 ? "" : std::strerror(errno);
    }
    if (errno != ENOENT)
        return std::strerror(errno);
    const std::string folder = folder_of(path);
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return folder + ": " + std::strerror(errno);
    return "";
}

// A FIFO to record into must be open for reading, or the recording could not
// be made; a reader is given two seconds to come. Returns a descriptor that
// holds the FIFO open for writing until the recording has opened it (or -1),
// so the reader does not see its end before the game starts; sets problem
// when no program reads it.
int fifo_reader(const std::string &path, std::string *problem) {
    struct stat info;
    if (path.empty() || stat(path.c_str(), &info) != 0 || !S_ISFIFO(info.st_mode))
        return -1;
    for (int32_t tries = 0; tries < 200; ++tries) {
        const int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0 || errno != ENXIO)
            return fd;
        usleep(10000);
    }
    *problem = "a FIFO that no program reads";
    return -1;
}

// --scores: the table, or what is wrong with it; a set's table says which.
int print_scores() {
    const std::string path = scores_file();
    const ScoresRead read = path.empty() ? ScoresRead{} : read_scores(path);
    if (!read.problem.empty()) {
        std::fprintf(stderr, "tessaroll: %s: %s\n", path.c_str(), read.problem.c_str());
        return 1;
    }
    if (!built_in_set_in_play())
        std::printf("Stage set: %s\n", printable(stage_set_title(stages_in_play())).c_str());
    std::fputs(scores_table_text(read.table, recordings_folder()).c_str(), stdout);
    return 0;
}

// The stage set the run plays: --stages FILE, else the one the settings
// remember, else the game's own. A set refused is said, on standard error and
// in the window, and the game's own stages are played; false when the set
// given with --stages is refused and nothing is played (--scores). A
// recording shown carries its own set.
bool choose_stages(const DesktopOptions &options, const Settings &settings, bool playing) {
    std::string path = absolute(options.stages_path);
    if (path.empty() && !playing && !options.scores)
        path = settings.stages;
    if (path.empty())
        return true;
    const KnownSet known = read_known_set(path);
    if (known.problem.empty()) {
        set_stages_in_play(known.set, path);
        return true;
    }
    std::fprintf(stderr, "tessaroll: stage set refused: %s\n", printable(known.problem).c_str());
    if (options.scores)
        return false;
    std::fputs("tessaroll: the game's own stages are played\n", stderr);
    set_stages_notice(known.problem);
    return true;
}

// --play-best N: the Nth best game, shown from the frame it began in, up to
// its end. False, having said why, when there is none to show.
bool plan_best_game(int32_t rank, PlaybackPlan *plan) {
    const std::string path = scores_file();
    const ScoresRead read = path.empty() ? ScoresRead{} : read_scores(path);
    if (!read.problem.empty()) {
        std::fprintf(stderr, "tessaroll: %s: %s\n", path.c_str(), read.problem.c_str());
        return false;
    }
    if (rank > static_cast<int32_t>(read.table.size())) {
        std::fprintf(stderr, "tessaroll: no game %d among the best scores: they hold %zu\n", rank,
                     read.table.size());
        return false;
    }
    const ScoreEntry &game = read.table[static_cast<size_t>(rank - 1)];
    if (game.recording.empty()) {
        std::fprintf(stderr, "tessaroll: game %d of the best scores was not recorded\n", rank);
        return false;
    }
    // Only a kept recording, in the recordings folder, is watched: a whole
    // path is a --record file, which may have been a pipe or moved since.
    if (!recording_kept(game, recordings_folder())) {
        std::fprintf(stderr, "tessaroll: game %d of the best scores cannot be watched: %s\n", rank,
                     game.recording[0] == '/'
                         ? ("it was recorded to " + printable(game.recording) +
                            ", outside the recordings folder, which keeps no copy")
                               .c_str()
                         : ("its recording " + printable(game.recording) + " is not kept in " +
                            printable(recordings_folder()) + " any more")
                               .c_str());
        return false;
    }
    // What the file holds is not shown when it is not a recording.
    const std::string file = recordings_folder() + "/" + game.recording;
    ScriptReader reader;
    if (!read_script_file(file, false, reader)) {
        std::fprintf(stderr, "tessaroll: game %d of the best scores: %s\n", rank,
                     reader.unreadable ? printable(reader.error).c_str()
                                       : (printable(file) + " is not a recording (line " +
                                          std::to_string(reader.number) + ")")
                                             .c_str());
        std::exit(2);
    }
    plan->script = std::move(reader.lines);
    plan->name = game.recording;
    plan->shown_from = game.frame;
    plan->one_game = true;
    return true;
}

// Where the editor saves a new set: the player's stages folder.
std::string editor_stages_folder() {
    const std::string home = data_home();
    return home.empty() ? absolute(".") : home + "/stages";
}

// The editor opened from the menu: a new set, the run's game waiting on the
// title.
void edit_from_menu() {
    desktop_edit_stages("", editor_stages_folder());
}

// The recording to show and the one to make. Paths are taken here, before
// the move to the data folder, from where the program was started. False,
// with *status, when the program ends here.
bool plan_recordings(const DesktopOptions &options, const DesktopStart &start, int *status) {
    const Settings &settings = start.remembered;
    *status = 1;
    PlaybackPlan playback;
    if (!options.play_path.empty() || !options.verify_path.empty()) {
        playback.name = options.play_path.empty() ? options.verify_path : options.play_path;
        playback.script = read_recording(playback.name);
        playback.verify = !options.verify_path.empty();
        playback.shown_from = options.play_from;
        if (!playback.verify)
            watch_know_recording(absolute(playback.name));
    }
    if (options.play_best > 0 && !plan_best_game(options.play_best, &playback))
        return false;
    if (!playback.name.empty()) {
        desktop_start_playback(playback);
        return true;
    }
    if (!options.record_path.empty()) {
        std::string problem = record_target_problem(absolute(options.record_path));
        // Kept open for the run: the descriptor closes as the program ends.
        if (problem.empty())
            fifo_reader(options.record_path, &problem);
        if (!problem.empty()) {
            std::fprintf(stderr, "tessaroll: cannot record into %s: %s\n",
                         options.record_path.c_str(), problem.c_str());
            return false;
        }
    }
    RecordingPlan plan;
    plan.path = absolute(options.record_path);
    plan.folder = recordings_folder();
    plan.keep = settings.keep_recordings;
    if (!start.keep_recordings_known && plan.keep > 0 && !plan.folder.empty() &&
        plan.path.empty()) {
        // The runs to keep are not known: the folder keeps them all.
        std::fputs("tessaroll: old recordings are not removed this run: the settings do not "
                   "say how many to keep\n",
                   stderr);
        plan.keep = MAX_KEPT_RECORDINGS;
    }
    plan.head.version = TESSAROLL_VERSION;
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &plan.started);
    char started[64];
    std::strftime(started, sizeof started, "%Y-%m-%d %H:%M:%S %z", &plan.started);
    plan.head.started_at = started;
    desktop_plan_recording(plan);
    desktop_keep_scores(scores_file(), other_scores_files());
    screens_know_files(scores_file(), recordings_folder());
    screens_watch_with(watch_recording);
    screens_edit_with(edit_from_menu);
    return true;
}

// The player's settings as last kept, and the window the options ask for.
DesktopStart read_start(const DesktopOptions &options) {
    DesktopStart start;
    start.settings_path = settings_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
    if (start.settings_path.empty()) {
        std::fputs("tessaroll: neither XDG_CONFIG_HOME nor HOME names a folder: the settings are "
                   "not read, and changes to them are not kept\n",
                   stderr);
    } else {
        const SettingsRead read = read_settings(start.settings_path);
        start.remembered = read.settings;
        start.keep_recordings_known = read.keep_recordings_known;
        if (!read.problem.empty())
            std::fprintf(stderr, "tessaroll: %s: %s\n", printable(start.settings_path).c_str(),
                         read.problem.c_str());
        start.settings_problem = read.problem;
    }
    start.scale = options.scale > 0 ? options.scale : start.remembered.scale;
    start.fullscreen =
        options.fullscreen >= 0 ? options.fullscreen == 1 : start.remembered.fullscreen;
    return start;
}

// --keys: the keys in force with the player's settings. SDL knows the keys'
// names once its video is up; no window is opened for them.
int print_keys(const DesktopStart &start) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "tessaroll: %s\n", SDL_GetError());
        return 1;
    }
    for (const std::string &problem :
         {choose_keys(start.remembered.keys), choose_pad_buttons(start.remembered.pads),
          keyless_problem(), choose_menu_key(start.remembered.menu_key)})
        if (!problem.empty())
            std::fprintf(stderr, "tessaroll: settings: %s\n", problem.c_str());
    std::fputs(keys_in_force().c_str(), stdout);
    std::printf("%s: the menu, on the title and in the pause\n",
                key_shown_name(menu_key()).c_str());
    std::printf("F11 or Alt+Enter: fullscreen; mouse: %s\n",
                start.remembered.mouse ? "steers, left button B, right button START" : "off");
    SDL_Quit();
    return 0;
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
    // The window's class, which the desktop entry's StartupWMClass names, so
    // docks put the window under the game's own icon whatever the program
    // file is called.
    setenv("SDL_VIDEO_X11_WMCLASS", "tessaroll", 0);
}

// Start-up, with SIGTERM, SIGINT and SIGHUP held until the window is open;
// then they leave as closing it does. The game starts at the handheld's quiet
// level; a desktop starts where the player left it. The set in play is put in
// place, but for a recording shown, which starts from the game's own stages
// and puts its own set in place.
void start_game(const DesktopStart &start, bool recording_shown) {
    hold_quit_signals();
    startup();
    if (!recording_shown)
        put_stage_set_in_place(stages_in_play());
    set_volume(start.remembered.volume);
}

// --edit [FILE]: the stage editor in the window. Nothing is recorded and no
// score kept: the games it starts are stages tried out.
[[noreturn]] void edit_stages(const DesktopOptions &options, const DesktopStart &start) {
    const std::string file = absolute(options.edit_path);
    const std::string folder = editor_stages_folder();
    enter_data_folder();
    desktop_prepare(start);
    choose_sdl_drivers();
    start_game(start,
               true); // the game's own stages in place; a stage tried out puts the set edited
    desktop_edit_stages(file, folder);
    exit_to_menu();
}

} // namespace

int main(int argc, char **argv) {
    const DesktopOptions options = parse_desktop_options(argc, argv);
    int status = 0;
    if (answered_at_once(options, &status))
        return status;
    // --scores prints the list the command line's assists name.
    set_assists(run_assists(options, Settings{}));
    if (options.scores)
        return choose_stages(options, Settings{}, false) ? print_scores() : 1;
    // --verify runs unseen and unheard, and keeps nothing of the player's.
    const bool verify = !options.verify_path.empty();
    if (verify) {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
    const DesktopStart start = verify ? DesktopStart{} : read_start(options);
    if (options.keys)
        return print_keys(start);
    set_assists(run_assists(options, start.remembered));
    if (options.edit)
        edit_stages(options, start);
    const bool playing = !options.play_path.empty() || !options.verify_path.empty();
    choose_stages(options, start.remembered, playing);
    if (!plan_recordings(options, start, &status))
        return status;
    // A recording into a pipe whose reader has gone fails like a full disk,
    // rather than ending the game.
    std::signal(SIGPIPE, SIG_IGN);
    enter_data_folder();
    know_stage_set_folders(absolute(SHIPPED_SETS_FOLDER),
                           data_home().empty() ? "" : data_home() + "/stages");
    desktop_prepare(start);
    choose_sdl_drivers();
    start_game(start, playing || options.play_best > 0);
    for (;;) {
        desktop_run_frame();
        platform_frame_wait(game_view().frame_start_tick, FRAME_MS);
    }
}
