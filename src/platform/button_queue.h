// The button events a platform has gathered for the game, taken one at a time
// in the order they came.
#pragma once

#include <cstdint>
#include <deque>

struct ButtonEvent {
    int32_t button;
    bool pressed;
};

using ButtonQueue = std::deque<ButtonEvent>;

inline void queue_button(ButtonQueue &queue, int32_t button, bool pressed) {
    queue.push_back({button, pressed});
}

// The oldest event, removed from the queue; false when there is none.
inline bool take_button(ButtonQueue &queue, int32_t *button, bool *pressed) {
    if (queue.empty())
        return false;
    *button = queue.front().button;
    *pressed = queue.front().pressed;
    queue.pop_front();
    return true;
}
