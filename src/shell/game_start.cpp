// Beginning a game at a stage of one's choice, and leaving it at once.
#include "shell/game_start.h"

#include "play/play_state.h"
#include "present/game_end.h"
#include "present/sound.h"
#include "present/sprites.h"
#include "shell/loop_state.h"

// The backdrop file holding the picture of stage s (1 to 9), three stages to
// a file; the title's backdrop for s 0.
static const char *backdrop_of_stage(int32_t s) {
    static const char *const FILES[] = {"Quorvex/Char_b0.pce", "Quorvex/Char_b1.pce",
                                        "Quorvex/Char_b2.pce", "Quorvex/Char_b3.pce"};
    return FILES[s == 0 ? 0 : (s - 1) / 3 + 1];
}

void start_game_at_stage(int32_t stage) {
    halt_music();
    const uint32_t tick = loop.frame_start_tick;
    loop = GameState{};
    loop.frame_start_tick = tick;
    loop.game_state = STATE_STAGE_INTRO;
    // The intro advances the stage before loading it, and shows the stage
    // before it (the title's backdrop before stage 1) until its shutter
    // opens: that picture's file is the one in place, as after a game played
    // up to here.
    loop.stage_index = stage - 1;
    score = 0;
    load_backdrop(backdrop_of_stage(stage - 1));
    load_sprite_sheet("Quorvex/Char_00.pce");
}

void leave_game_for_title() {
    return_to_title();
    halt_music();
}
