// The desktop's clock and frame pacing, with the recording made of a game
// and the recording shown by --play, --play-best and --verify. The frame
// number counts from 0 like the harness's.
#include "desktop/desktop.h"
#include "desktop/kept_recordings.h"
#include "desktop/parts.h"
#include "desktop/recording.h"
#include "desktop/scores.h"
#include "platform/frame_wait.h"
#include "platform/platform.h"
#include "platform/screen_hash.h"
#include "platform/script_playback.h"
#include "play/warp_holes.h"
#include "present/sound.h"
#include "present/sprites.h"
#include "shell/frame_loop.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace {

uint32_t (*clock_now)() = nullptr; // a test's own clock, or null for the real one
int32_t frame_number = 0;
uint32_t real_frame_start = 0; // ms, the real clock when the frame's tick was taken

// The recording made, once the game runs; the last frame's screen is kept
// so that the recording's last check can be made when the game leaves.
RecordingPlan plan;
Recorder recorder;
bool recording = false;
std::string named_as;         // the recording, as the best scores name it
bool named_file_lost = false; // the file --record names could not be made
SDL_Surface *last_screen = nullptr;
int32_t clock_draws_seen = 0;

// The recording shown, and where it stands.
bool playing = false;
PlaybackPlan playback;
ScriptCursor playback_cursor;
int32_t playback_last = -1;
bool playback_has_end = false;
int32_t playback_checks = 0;
int32_t differs_at = -1; // the first frame whose screen differs, or -1
uint64_t differing_screen = 0, checked_screen = 0;
bool paused = false, hurried = false;
std::string shown_caption;
std::FILE *verdict_out = nullptr; // --verify's standard output, the game's own kept apart
int32_t playback_last_check = -1; // the last frame with a check line
bool player_left = false;         // Escape, the window closed or a quit signal

// The game's clock: the monotonic clock, which no change of the system time
// moves, counted from start-up.
int64_t monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

const int64_t clock_origin_ns = monotonic_ns();

uint32_t now_ms() {
    return clock_now ? clock_now() : ticks_at(monotonic_ns(), clock_origin_ns);
}

void sleep_until_ns(int64_t deadline) {
    const timespec until{static_cast<time_t>(deadline / 1000000000),
                         static_cast<long>(deadline % 1000000000)};
    // A signal cuts the sleep short; the deadline stays where it was.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

bool skipping() {
    return playing && (playback.verify || frame_number < playback.shown_from);
}

uint64_t last_screen_hash() {
    return screen_hash(last_screen);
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
        made = start_recording(recorder, *path, plan.head, now_ms(), problem);
        if (!made && errno != EEXIST)
            return false;
    }
    if (!made)
        return false;
    named_as = path->substr(plan.folder.size() + 1);
    std::vector<std::string> in_scores;
    const std::string scores = desktop_scores_path();
    for (const ScoreEntry &entry : read_scores(scores).table)
        in_scores.push_back(entry.recording);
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
        started = start_recording(recorder, plan.path, plan.head, now_ms(), &problem);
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
    last_screen =
        SDL_CreateRGBSurface(SDL_SWSURFACE, screen->w, screen->h, 32, screen->format->Rmask,
                             screen->format->Gmask, screen->format->Bmask, 0);
    record_start_volume(recorder, volume);
}

void keep_last_screen() {
    if (!last_screen || last_screen->pitch != screen->pitch)
        return;
    std::memcpy(last_screen->pixels, screen->pixels,
                static_cast<size_t>(screen->pitch) * static_cast<size_t>(screen->h));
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
    std::string caption = "Tessaroll: " + playback.name + " " + minutes(frame_number) + " of " +
                          minutes(playback_last + 1);
    if (paused)
        caption += " (paused)";
    if (caption != shown_caption) {
        shown_caption = caption;
        desktop_set_caption(caption);
    }
}

// The screen against the recording's check line for the frame.
void compare_with_recording(const FrameLines &lines) {
    if (!lines.check || differs_at >= 0)
        return;
    const uint64_t shown = screen_hash(screen);
    if (shown == lines.checked_hash)
        return;
    differs_at = frame_number;
    differing_screen = shown;
    checked_screen = lines.checked_hash;
    if (playback.verify)
        exit_to_menu();
    std::fprintf(stderr, "tessaroll: the game differs from the recording from frame %d on\n",
                 frame_number);
}

void run_shown_frame() {
    if (frame_number == 0 && skipping() && !playback.verify)
        SDL_PauseAudio(1); // unheard until the part shown
    if (frame_number == playback.shown_from && frame_number > 0)
        SDL_PauseAudio(0);
    const FrameLines lines =
        apply_frame_lines(playback.script, playback_cursor, frame_number, desktop_buttons());
    run_frame();
    compare_with_recording(lines);
    if (frame_number >= playback_last)
        exit_to_menu();
    if (playback.one_game && frame_number > playback.shown_from && loop.game_state == STATE_TITLE)
        exit_to_menu();
}

} // namespace

uint32_t platform_ticks() {
    real_frame_start = now_ms();
    return playing ? clock_at(playback_cursor.clock, frame_number) : real_frame_start;
}

// One sleep to the instant the tick passes the wait, on the clock the ticks
// come from: the next frame starts on time, with one wake-up and no core kept
// busy. A recording run unseen, or hurried, does not wait.
void platform_frame_wait(uint32_t start_tick, int32_t ms) {
    desktop_decode_music(); // the first frame is shown
    if (playing && (skipping() || (hurried && !paused)))
        return;
    if (playing)
        start_tick = real_frame_start; // the game's tick is the recording's
    sleep_past(start_tick, ms, DeadlineClock{clock_origin_ns, monotonic_ns, sleep_until_ns});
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

void desktop_record_button(int32_t button, bool pressed) {
    if (recording)
        record_button(recorder, frame_number, button, pressed);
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
        flush_recording(recorder, now_ms());
}

void desktop_plan_recording(const RecordingPlan &recording_plan) {
    plan = recording_plan;
}

void desktop_start_playback(const PlaybackPlan &playback_plan) {
    playing = true;
    playback = playback_plan;
    playback_last = script_last_frame(playback.script);
    for (const ScriptLine &line : playback.script) {
        playback_has_end = playback_has_end || line.kind == ScriptLine::END;
        if (line.kind == ScriptLine::CHECK && line.frame <= playback_last) {
            ++playback_checks;
            playback_last_check = line.frame;
        }
    }
    if (playback.verify) {
        // The verdict is the one line on standard output.
        verdict_out = fdopen(dup(1), "w");
        if (!verdict_out || !std::freopen("/dev/null", "w", stdout))
            verdict_out = stderr;
    }
}

void desktop_use_clock(uint32_t (*ticks)()) {
    clock_now = ticks;
}

void desktop_run_frame() {
    if (playing && paused) {
        // Nothing runs but the window's events, at the frame's pace.
        real_frame_start = now_ms();
        desktop_poll_events();
        show_playback_caption();
        return;
    }
    if (playing) {
        run_shown_frame();
        if (!skipping())
            show_playback_caption();
        ++frame_number;
        return;
    }
    if (frame_number == 0)
        start_planned_recording();
    desktop_steer();
    const int32_t state_before = loop.game_state;
    run_frame();
    if (recording && recording_on(recorder)) {
        const int32_t draws = warp_clock_draws();
        const uint32_t now = now_ms();
        const bool checked = frame_checked(recorder, frame_number, now);
        record_frame_end(recorder, frame_number, loop.frame_start_tick, draws != clock_draws_seen,
                         checked ? screen_hash(screen) : 0, now);
        clock_draws_seen = draws;
        if (!checked)
            keep_last_screen();
    }
    desktop_games_frame(frame_number, state_before);
    ++frame_number;
}

void desktop_player_leaves() {
    player_left = true;
}

void desktop_finish_playback() {
    if (!playing || playback.verify || playback.one_game || player_left || differs_at >= 0 ||
        frame_number >= playback_last_check)
        return;
    std::fprintf(stderr,
                 "tessaroll: the game differs from the recording: it left in frame %d, before "
                 "checked frame %d\n",
                 frame_number, playback_last_check);
}

int desktop_finish_recording() {
    if (!recording)
        return named_file_lost ? 1 : 0;
    recording = false;
    const bool whole = finish_recording(recorder, frame_number, last_screen_hash,
                                        desktop_run_summary(frame_number + 1));
    return whole || plan.path.empty() ? 0 : 1;
}

int desktop_verify_verdict() {
    if (!playing || !playback.verify)
        return -1;
    const char *name = playback.name.c_str();
    int status = 0;
    if (differs_at >= 0) {
        std::fprintf(verdict_out,
                     "%s: frame %d shows screen %016" PRIx64 ", the recording checks %016" PRIx64
                     "\n",
                     name, differs_at, differing_screen, checked_screen);
        status = 3;
    } else if (frame_number < playback_last) {
        std::fprintf(verdict_out, "%s: the game left in frame %d, the recording goes on to %d\n",
                     name, frame_number, playback_last);
        status = 3;
    } else if (!playback_has_end) {
        std::fprintf(verdict_out,
                     "%s: %d frames, all %d checks match, but it stops without its end line: "
                     "cut short, not a whole game\n",
                     name, playback_last + 1, playback_checks);
        status = 4;
    } else {
        std::fprintf(verdict_out, "%s: %d frames, all %d checks match\n", name, playback_last + 1,
                     playback_checks);
    }
    std::fflush(verdict_out);
    return status;
}
