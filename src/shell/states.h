// The step of every game state and the controls of the states that take
// buttons. Each step updates its state and draws the whole picture.
#pragma once

#include <cstdint>

void boot_step();
void title_step();
void howto_step();
void stage_intro_step();
void play_step();
void game_end_step();

void title_press(int32_t button);
void howto_press(int32_t button);
void play_press(int32_t button);
void play_release(int32_t button);

// True while play is frozen: SELECT then belongs to the play controls.
bool play_is_frozen();
