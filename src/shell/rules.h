// The rules the game plays by. Each mend that changes what the rules do gets
// a new version, so that a recording replays by the rules it was made with:
// every version shipped is kept, as plain conditions where they differ.
#pragma once

#include <cstdint>

enum : int32_t {
    // The rules as first shipped; a recording that names no version.
    RULES_FIRST = 1,
    // An extra life's scene already running plays to its end when the hidden
    // sequence gave the fifth life during it; before, play froze for good.
    RULES_EXTRA_LIFE_SCENE_ENDS = 2,
    RULES_NEWEST = RULES_EXTRA_LIFE_SCENE_ENDS,
};

// The version this run plays by: the newest, unless a recording shown names
// another. Set before start-up.
extern int32_t rules_version;
