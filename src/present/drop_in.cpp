// The drop, bounce and rest of a picture falling in from above.
#include "present/drop_in.h"

#include "shell/loop_state.h"

constexpr int32_t FALL_STEP = 6; // px per frame
constexpr int32_t REST_Y = 64;
// y in the frames of the bounce after the fall: it overshoots, then settles.
constexpr int32_t BOUNCE_Y[DROP_IN_BOUNCE_FRAMES] = {78, 80, 79, 73, 67, 63, 61, 64, 66};

int32_t drop_in_y(int32_t k) {
    if (k < DROP_IN_FALL_FRAMES) {
        const int32_t y = loop.state_var_c;
        loop.state_var_c += FALL_STEP;
        return y;
    }
    if (k < DROP_IN_REST)
        return BOUNCE_Y[k - DROP_IN_FALL_FRAMES];
    return REST_Y;
}
