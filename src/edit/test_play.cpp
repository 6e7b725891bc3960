// Test play: the edited set in place for one game, then the stages as before.
#include "edit/test_play.h"

#include "shell/game_start.h"
#include "shell/game_view.h"

void begin_test_play(TestPlay &test, const StageSet &set, int32_t stage) {
    if (!test.on)
        for (int32_t s = 0; s < STAGE_COUNT; ++s)
            test.kept[s] = stage_layouts[s];
    test.on = true;
    put_stage_set_in_place(set);
    start_game_at_stage(stage + 1);
}

bool test_play_over(const TestPlay &test) {
    return test.on && game_view().game_state == STATE_TITLE;
}

void end_test_play(TestPlay &test) {
    if (!test.on)
        return;
    leave_game_for_title();
    for (int32_t s = 0; s < STAGE_COUNT; ++s)
        stage_layouts[s] = test.kept[s];
    test.on = false;
}
