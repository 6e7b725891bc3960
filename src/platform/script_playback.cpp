// A script's lines for one frame, applied in their order; the frame run and
// judged; the verdicts.
#include "platform/script_playback.h"

#include "present/sound.h"
#include "shell/rules.h"
#include "shell/frame_loop.h"

#include <cinttypes>
#include <cstdio>

namespace {

std::string hex(uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

} // namespace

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
            cursor.clock = ScriptClock{frame, static_cast<uint32_t>(line.value)};
            break;
        case ScriptLine::VOLUME:
            volume = static_cast<int32_t>(line.value);
            apply_volume();
            break;
        case ScriptLine::CHECK:
            lines.check = true;
            lines.checked_hash = line.value;
            break;
        case ScriptLine::END:
        case ScriptLine::RULES: // taken before start-up
            break;
        }
    }
    return lines;
}

Playback start_playback(std::vector<ScriptLine> script) {
    Playback playback;
    playback.script = std::move(script);
    playback.last_frame = script_last_frame(playback.script);
    playback.rules = script_rules(playback.script);
    for (const ScriptLine &line : playback.script) {
        playback.whole = playback.whole || line.kind == ScriptLine::END;
        if (line.kind == ScriptLine::CHECK && line.frame <= playback.last_frame) {
            ++playback.checks;
            playback.last_check = line.frame;
        }
    }
    return playback;
}

FrameLines play_script_frame(Playback &playback, int32_t frame, ButtonQueue &queue,
                             ScreenShows shows) {
    const FrameLines lines = apply_frame_lines(playback.script, playback.cursor, frame, queue);
    run_frame();
    uint64_t shown = 0;
    if (lines.check && playback.differs_at < 0 && !shows(lines.checked_hash, &shown)) {
        playback.differs_at = frame;
        playback.differing_screen = shown;
        playback.checked_screen = lines.checked_hash;
    }
    return lines;
}

std::string difference_text(const Playback &playback, const char *what) {
    return "frame " + std::to_string(playback.differs_at) + " shows screen " +
           hex(playback.differing_screen) + ", the " + what + " checks " +
           hex(playback.checked_screen);
}

std::string left_early_text(const Playback &playback, int32_t frame) {
    return "left in frame " + std::to_string(frame) + ", before checked frame " +
           std::to_string(playback.last_check);
}

PlaybackVerdict playback_verdict(const Playback &playback, int32_t frame_reached) {
    const std::string checks = std::to_string(playback.last_frame + 1) + " frames by rules " +
                               std::to_string(playback.rules) + ", all " +
                               std::to_string(playback.checks) + " checks match";
    const std::string by_rules = " (rules " + std::to_string(playback.rules) + ")";
    if (playback.differs_at >= 0)
        return {PLAYBACK_MISMATCH, difference_text(playback, "recording") + by_rules};
    if (frame_reached < playback.last_frame)
        return {PLAYBACK_MISMATCH, "the game left in frame " + std::to_string(frame_reached) +
                                       ", the recording goes on to " +
                                       std::to_string(playback.last_frame) + by_rules};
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
