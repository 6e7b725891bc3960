// A script's lines for one frame, applied in their order.
#include "platform/script_playback.h"

#include "present/sound.h"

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
        case ScriptLine::ASSIST: // how the player was helped: nothing for the game
            break;
        }
    }
    return lines;
}
