// The desktop's recordings: the one made of a game as it is played, and the
// one shown by --play and --play-best or judged by --verify. Both step
// through the recordings module; the frame number counts from 0 like the
// harness's.
#include "desktop/assists.h"
#include "desktop/desktop.h"
#include "desktop/kept_recordings.h"
#include "desktop/parts.h"
#include "desktop/player_files.h"
#include "desktop/scores.h"
#include "desktop/stage_sets.h"
#include "platform/platform.h"
#include "platform/recorder.h"
#include "platform/screen_hash.h"
#include "platform/script_playback.h"
#include "present/sprites.h"
#include "shell/frame_loop.h"
#include "shell/game_view.h"
#include "shell/rules.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

int32_t frame_number = 0;
bool in_frame = false; // a frame runs: start-up and leaving are outside

// The recording made, once the game runs.
RecordingPlan plan;
Recorder recorder;
bool recording = false;
std::string named_as;         // the recording, as the best scores name it
bool named_file_lost = false; // the file --record names could not be made

// The recording shown, and where it stands.
bool playing = false;
PlaybackPlan shown;
Playback playback;
bool paused = false, hurried = false;
std::string shown_caption;
std::FILE *verdict_out = nullptr; // --verify's standard output, the game's own kept apart
bool player_left = false;         // Escape, the window closed or a quit signal

bool skipping() {
    return playing && (shown.verify || frame_number < shown.shown_from);
}

// A new file in the kept recordings' folder, named by the start time; the
// folder is then cut back to the runs it keeps.
bool start_kept_recording(std::string *path, std::string *problem) {
    *path = plan.folder;
    if (!make_private_folders(plan.folder)) {
        *problem = std::strerror(errno);
        return false;
    }
    bool made = false;
    for (int32_t attempt = 1; attempt <= 50 && !made; ++attempt) {
        *path = plan.folder + "/" + recording_name(plan.started, attempt);
        // Whatever has the name (a file, a folder, a FIFO, a link to
        // /dev/null) is passed by: a kept recording is a new regular file.
        struct stat info;
        if (lstat(path->c_str(), &info) == 0) {
            *problem = "the file exists";
            continue;
        }
        made = start_recording(recorder, *path, plan.head, desktop_now_ms(), problem);
        if (!made && errno != EEXIST)
            return false;
    }
    if (!made)
        return false;
    named_as = path->substr(plan.folder.size() + 1);
    std::vector<std::string> in_scores;
    if (!desktop_named_recordings(&in_scores)) {
        std::fprintf(stderr, "tessaroll: old recordings not removed: the best scores, which "
                             "name recordings to keep, cannot be read\n");
        return true;
    }
    const std::string removed = remove_old_recordings(plan.folder, plan.keep, in_scores);
    if (!removed.empty())
        std::fprintf(stderr, "tessaroll: old recordings not removed: %s\n", removed.c_str());
    return true;
}

// The file made once the game runs: a game that never opened its window
// leaves no file behind.
void start_planned_recording() {
    std::string path = plan.path, problem;
    bool started = false;
    if (!plan.path.empty()) {
        started = start_recording(recorder, plan.path, plan.head, desktop_now_ms(), &problem);
        named_as = plan.path;
    } else if (!plan.folder.empty() && plan.keep > 0) {
        started = start_kept_recording(&path, &problem);
    } else {
        return;
    }
    if (!started) {
        std::fprintf(stderr, "tessaroll: not recording into %s: %s\n", path.c_str(),
                     problem.c_str());
        named_file_lost = !plan.path.empty();
        return;
    }
    recording = true;
    record_start(recorder, rules_version, game_view().volume);
    for (const AssistLine &line : assist_lines(assists_in_force()))
        record_assist(recorder, 0, line.name, line.value);
    // The game's own stages need no line: a recording without one plays them.
    if (!built_in_set_in_play())
        desktop_record_stages(stages_in_play());
}

uint64_t hash_of_screen() {
    return screen_hash(screen);
}

// m:ss of frames at the harness's 26 ms.
std::string minutes(int32_t frames) {
    const int64_t seconds = static_cast<int64_t>(frames) * SCRIPT_FRAME_MS / 1000;
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64 ":%02" PRId64, seconds / 60, seconds % 60);
    return text;
}

// The window's title over a recording shown: the file, the time shown of
// the whole, and the pause.
void show_playback_caption() {
    std::string caption = "Tessaroll: " + shown.name + " " + minutes(frame_number) + " of " +
                          minutes(playback.last_frame + 1);
    if (paused)
        caption += " (paused)";
    if (caption != shown_caption) {
        shown_caption = caption;
        desktop_set_caption(caption);
    }
}

bool screen_shows(uint64_t checked, uint64_t *hash) {
    *hash = screen_hash(screen);
    return *hash == checked;
}

void run_shown_frame() {
    if (frame_number == 0 && skipping() && !shown.verify)
        SDL_PauseAudio(1); // unheard until the part shown
    if (frame_number == shown.shown_from && frame_number > 0)
        SDL_PauseAudio(0);
    const bool differed = playback.differs_at >= 0;
    play_script_frame(playback, frame_number, desktop_buttons(), screen_shows);
    if (!differed && playback.differs_at >= 0) {
        if (shown.verify)
            exit_to_menu();
        std::fprintf(stderr, "tessaroll: the game differs from the recording from frame %d on\n",
                     frame_number);
    }
    if (playback_over(playback, frame_number))
        exit_to_menu();
    if (shown.one_game && frame_number > shown.shown_from && game_view().game_state == STATE_TITLE)
        exit_to_menu();
}

// The end of a frame played, for the recording made.
void record_frame() {
    const uint32_t now = desktop_now_ms();
    const GameView game = game_view();
    record_frame_end(recorder, frame_number, game.frame_start_tick, game.clock_draws,
                     hash_of_screen, now);
}

} // namespace

uint32_t desktop_game_tick(uint32_t real_tick) {
    return playing ? clock_at(playback.cursor.clock, frame_number) : real_tick;
}

bool desktop_frame_waits() {
    return !(playing && (skipping() || (hurried && !paused)));
}

bool desktop_playing() {
    return playing;
}

bool desktop_unseen() {
    return skipping();
}

void desktop_toggle_playback_pause() {
    paused = !paused;
}

void desktop_hurry_playback(bool hurry) {
    hurried = hurry;
}

void desktop_log_line(const char *line) {
    const int32_t frame = in_frame ? frame_number : -1;
    if (playing)
        tally_log_line(playback.sounds, frame, line);
    else if (recording)
        record_log_line(recorder, frame, line);
}

void desktop_record_button(int32_t button, bool pressed) {
    if (recording)
        record_button(recorder, frame_number, button, pressed);
}

void desktop_record_assists(const Assists &before, const Assists &now) {
    if (!recording)
        return;
    for (const AssistLine &line : assist_changes(before, now))
        record_assist(recorder, frame_number, line.name, line.value);
}

void desktop_record_stages(const StageSet &set) {
    if (!recording)
        return;
    // The link says nothing to a reader; the comment names the set.
    record_comment(recorder, "the stage set " + printable(stage_set_title(set)) + " from here on");
    record_stages(recorder, frame_number, stage_set_link(set));
}

void desktop_record_comment(const std::string &text) {
    if (recording)
        record_comment(recorder, text);
}

std::string desktop_whole_recording() {
    return recording && recording_on(recorder) ? named_as : "";
}

void desktop_flush_recording() {
    if (recording)
        flush_recording(recorder, desktop_now_ms());
}

void desktop_plan_recording(const RecordingPlan &recording_plan) {
    plan = recording_plan;
}

void desktop_start_playback(const PlaybackPlan &playback_plan) {
    playing = true;
    shown = playback_plan;
    playback = start_playback(std::move(shown.script));
    shown.script.clear();
    rules_version = playback.rules;
    if (shown.verify) {
        // The verdict is the one line on standard output.
        verdict_out = fdopen(dup(1), "w");
        if (!verdict_out || !std::freopen("/dev/null", "w", stdout))
            verdict_out = stderr;
    }
}

void desktop_run_frame() {
    if (playing && paused) {
        // Nothing runs but the window's events, at the frame's pace.
        desktop_frame_starts();
        desktop_poll_events();
        show_playback_caption();
        return;
    }
    in_frame = true;
    if (playing) {
        run_shown_frame();
        if (!skipping())
            show_playback_caption();
        in_frame = false;
        ++frame_number;
        return;
    }
    if (frame_number == 0)
        start_planned_recording();
    desktop_take_stages_choice();
    desktop_steer();
    const int32_t state_before = game_view().game_state;
    run_frame();
    in_frame = false;
    if (recording)
        record_frame();
    desktop_games_frame(frame_number, state_before);
    ++frame_number;
}

void desktop_player_leaves() {
    player_left = true;
}

void desktop_finish_playback() {
    if (!playing || shown.verify || shown.one_game || player_left || playback.differs_at >= 0 ||
        !left_before_last_check(playback, frame_number))
        return;
    std::fprintf(stderr, "tessaroll: the game differs from the recording: it %s\n",
                 left_early_text(playback, frame_number).c_str());
}

int desktop_finish_recording() {
    if (!recording)
        return named_file_lost ? 1 : 0;
    recording = false;
    // The last finished frame's screen is the one the window shows.
    const bool whole = finish_recording(recorder, frame_number, desktop_shown_screen_hash,
                                        desktop_run_summary(frame_number + 1));
    return whole || plan.path.empty() ? 0 : 1;
}

int desktop_verify_verdict() {
    if (!playing || !shown.verify)
        return -1;
    if (player_left && frame_number < playback.last_frame && playback.differs_at < 0) {
        // A quit signal: no verdict either way.
        std::fprintf(verdict_out, "%s: stopped in frame %d of %d before the end, so not verified\n",
                     shown.name.c_str(), frame_number, playback.last_frame);
        std::fflush(verdict_out);
        return 1;
    }
    const PlaybackVerdict verdict = playback_verdict(playback, frame_number);
    // A game played with help says so, and one on a set of stages its set.
    const std::string helped = assists_played(playback.script);
    std::string how = helped.empty() ? "" : ", played " + helped;
    for (size_t i = 0; i < playback.script.size(); ++i) {
        StageSet set;
        if (playback.script[i].kind == ScriptLine::STAGES && playback.script[i].whole &&
            script_stage_set(playback.script, i, set) && !is_built_in_set(set))
            how += ", on the stage set " + stage_set_title(set);
    }
    std::fprintf(verdict_out, "%s: %s%s\n", shown.name.c_str(), verdict.text.c_str(),
                 verdict.status == 0 ? printable(how).c_str() : "");
    std::fflush(verdict_out);
    return verdict.status;
}
