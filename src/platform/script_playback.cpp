// A script's lines for one frame, applied in their order; the frame run and
// judged; the verdicts.
#include "platform/script_playback.h"

#include "present/sound.h"
#include "shell/frame_loop.h"
#include "shell/game_view.h"
#include "shell/rules.h"
#include "stage/stage_set.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

namespace {

// Sixteen digits with leading zeros, plus the terminator, fill the 17 bytes: 0x1f becomes
// 000000000000001f.
std::string hex(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

std::string hex32(uint32_t hash) {
    char text[9];
    std::snprintf(text, sizeof text, "%08" PRIx32, hash);
    return text;
}

} // namespace

// The reason for a refused link is dropped here; the caller learns only that no set was read.
bool script_stage_set(const std::vector<ScriptLine> &script, size_t at, StageSet &set) {
    std::string why;
    return read_stage_set(stages_line_link(script, at), set, why);
}

// When the link gives no set, the set already in place stays, and nothing is reported.
void put_script_stages_in_place(const std::vector<ScriptLine> &script, size_t at) {
    StageSet set;
    if (script_stage_set(script, at, set))
        put_stage_set_in_place(set);
}

// The cursor stops at the first line of another frame, so frames must be played in rising order
// with none that has lines skipped: a line left behind would hold the cursor there, and no later
// line would be applied.
FrameLines apply_frame_lines(const std::vector<ScriptLine> &script, ScriptCursor &cursor,
                             int32_t frame, ButtonQueue &queue) {
    FrameLines lines;
    for (; cursor.next < script.size() && script[cursor.next].frame == frame; ++cursor.next) {
        const ScriptLine &line = script[cursor.next];
        switch (line.kind) {
        case ScriptLine::PRESS:
        case ScriptLine::RELEASE:
            queue_button(queue, line.button, line.kind == ScriptLine::PRESS);
            break;
        case ScriptLine::SHOT:
            lines.shot = true;
            break;
        case ScriptLine::CLOCK:
            // The reading is anchored to this frame and clock_at counts on from it: a value of 500
            // in frame 10 reads 500 there and 526 in frame 11.
            cursor.clock = ScriptClock{frame, static_cast<uint32_t>(line.value)};
            break;
        case ScriptLine::VOLUME:
            set_volume(static_cast<int32_t>(line.value));
            break;
        case ScriptLine::CHECK:
            // If a frame held several checks, the last would be the one judged.
            lines.check = true;
            lines.checked_hash = line.value;
            lines.checked = line;
            break;
        case ScriptLine::STAGES:
            // Only the first piece acts, since the whole link is gathered from it. A link of 20
            // bytes takes three lines (8, 8 and 4 bytes); the loop passes the other two without
            // effect.
            if (line.whole)
                put_script_stages_in_place(script, cursor.next);
            break;
        case ScriptLine::END:
        case ScriptLine::RULES:  // taken before start-up
        case ScriptLine::ASSIST: // how the player was helped: nothing for the game
            break;
        }
    }
    return lines;
}

void tally_log_line(uint32_t &sounds, int32_t frame, const char *line) {
    if (frame < 0 || std::strncmp(line, "volume ", 7) == 0)
        return;
    // The frame number is hashed too, so the same sound a frame later gives another tally.
    const std::string text = std::to_string(frame) + " " + line + "\n";
    for (const char c : text) {
        // Without the cast, a byte above 127 could be sign-extended where char is signed and
        // change the high bits too.
        sounds ^= static_cast<unsigned char>(c);
        sounds *= 0x01000193;
    }
}

// Reads the game as it stands at the call, so it belongs after run_frame.
FrameFacts frame_facts(uint32_t sounds) {
    const GameView game = game_view();
    return {game.volume, game.game_state, game.state_timer, sounds};
}

std::string whole_check_text(uint64_t screen, const FrameFacts &facts) {
    return "check " + hex(screen) + " " + std::to_string(facts.volume) + " " +
           std::to_string(facts.state) + " " + std::to_string(facts.timer) + " " +
           hex32(facts.sounds);
}

Playback start_playback(std::vector<ScriptLine> script) {
    Playback playback;
    playback.script = std::move(script);
    // Set before the loop, which counts only checks up to this frame. Both calls read
    // playback.script because the parameter has been moved from.
    playback.last_frame = script_last_frame(playback.script);
    playback.rules = script_rules(playback.script);
    for (const ScriptLine &line : playback.script) {
        playback.whole = playback.whole || line.kind == ScriptLine::END;
        if (line.kind == ScriptLine::CHECK && line.frame <= playback.last_frame) {
            ++playback.checks;
            playback.last_check = line.frame;
            // One whole check is enough to hold the recording to the stricter rules of
            // leaving_fault and end_unchecked.
            playback.whole_checks = playback.whole_checks || whole_check(line);
        }
    }
    return playback;
}

// The lines go first, so that buttons, clock and stage set are in place when the frame runs; the
// facts are read after it.
FrameLines play_script_frame(Playback &playback, int32_t frame, ButtonQueue &queue,
                             ScreenShows shows) {
    const FrameLines lines = apply_frame_lines(playback.script, playback.cursor, frame, queue);
    run_frame();
    if (!lines.check)
        return lines;
    const ScriptLine &c = lines.checked;
    const FrameFacts now = frame_facts(playback.sounds);
    // Emptied at each check, even once a difference is kept, so that a check covers only the
    // sounds since the one before.
    playback.sounds = NO_SOUNDS;
    if (playback.differs_at >= 0)
        return lines;
    uint64_t screen = 0;
    const auto differs = [&](const std::string &shown, const std::string &checked) {
        playback.differs_at = frame;
        playback.shown = shown;
        playback.checked = checked;
    };
    // The first fact that differs is the one named, in the order screen, volume, state with timer,
    // sounds. A check of the screen alone ends after the first test. In a whole check, button
    // holds the state timer.
    if (!shows(c.value, &screen))
        differs("screen " + hex(screen), hex(c.value));
    else if (!whole_check(c))
        return lines;
    else if (now.volume != c.volume)
        differs("volume " + std::to_string(now.volume), std::to_string(c.volume));
    else if (now.state != c.state || now.timer != c.button)
        differs("state " + std::to_string(now.state) + " " + std::to_string(now.timer),
                std::to_string(c.state) + " " + std::to_string(c.button));
    else if (now.sounds != c.sounds)
        differs("sounds " + hex32(now.sounds), hex32(c.sounds));
    return lines;
}

// With the last whole check at frame 99 and the end at 100, leaving in 98 fails the first test,
// leaving in 99 the second, and leaving in 100 gives "". A recording of screen checks alone may
// leave after its last check without fault.
std::string leaving_fault(const Playback &playback, int32_t frame) {
    if (left_before_last_check(playback, frame))
        return "the game " + left_early_text(playback, frame);
    if (playback.whole_checks && frame < playback.last_frame)
        return "the game left in frame " + std::to_string(frame) + ", the recording goes on to " +
               std::to_string(playback.last_frame);
    return end_unchecked(playback) ? end_unchecked_text(playback) : "";
}

std::string end_unchecked_text(const Playback &playback) {
    return "its last check is of frame " + std::to_string(playback.last_check) + ", not of frame " +
           std::to_string(playback.last_frame - 1) + " before its end";
}

std::string difference_text(const Playback &playback, const char *what) {
    return "frame " + std::to_string(playback.differs_at) + " shows " + playback.shown + ", the " +
           what + " checks " + playback.checked;
}

std::string left_early_text(const Playback &playback, int32_t frame) {
    return "left in frame " + std::to_string(frame) + ", before checked frame " +
           std::to_string(playback.last_check);
}

PlaybackVerdict playback_verdict(const Playback &playback, int32_t frame_reached) {
    // Frames count from 0, so a last frame of 100 makes 101 frames.
    const std::string checks = std::to_string(playback.last_frame + 1) + " frames by rules " +
                               std::to_string(playback.rules) + ", all " +
                               std::to_string(playback.checks) + " checks match";
    const std::string by_rules = " (rules " + std::to_string(playback.rules) + ")";
    if (playback.differs_at >= 0)
        return {PLAYBACK_MISMATCH, difference_text(playback, "recording") + by_rules};
    // Unlike leaving_fault, this holds recordings of screen checks alone to their last frame too.
    if (frame_reached < playback.last_frame)
        return {PLAYBACK_MISMATCH, "the game left in frame " + std::to_string(frame_reached) +
                                       ", the recording goes on to " +
                                       std::to_string(playback.last_frame) + by_rules};
    if (end_unchecked(playback))
        return {PLAYBACK_MISMATCH, end_unchecked_text(playback) + by_rules};
    // Reached only when every check matched; end_unchecked passes over a recording without its end
    // line, so it is reported here with its own status.
    if (!playback.whole)
        return {PLAYBACK_CUT_SHORT,
                checks + ", but it stops without its end line: cut short, not a whole game"};
    return {0, checks};
}

bool rules_known(int32_t rules) {
    return rules <= RULES_NEWEST;
}

std::string newer_rules_text(int32_t rules) {
    return "recorded by rules " + std::to_string(rules) +
           ", newer than this program's: it plays rules 1 to " + std::to_string(RULES_NEWEST) +
           ", a newer Tessaroll replays it";
}
