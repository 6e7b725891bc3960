// Playing a script frame by frame: the one place its lines take effect, for
// the harness, the desktop's --play and the browser alike.
#pragma once

#include "platform/button_queue.h"
#include "platform/replay_script.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Where a script being played stands: its next line to apply, and the clock
// its clock lines have set.
struct ScriptCursor {
    size_t next = 0;
    ScriptClock clock;
};

// What a frame's lines ask of the program running it, beside the buttons.
struct FrameLines {
    bool check = false;        // the frame's screen is compared...
    uint64_t checked_hash = 0; // ...with this hash
    bool shot = false;         // the frame's screen is saved
};

// Applies the lines of frame, the frame about to run, in their order: presses
// and releases join queue, a clock line moves cursor.clock from this frame on,
// a volume line sets and applies the game's volume. The cursor moves past
// them.
FrameLines apply_frame_lines(const std::vector<ScriptLine> &script, ScriptCursor &cursor,
                             int32_t frame, ButtonQueue &queue);
