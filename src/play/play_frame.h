// One frame of play.
#pragma once

// One frame of play, in its fixed order: the stage picture and side panel,
// walls and blocks, items, paddle, ball, the phase of play, lives and pause.
void play_step();

// True while play is frozen: SELECT then belongs to the play controls.
bool play_is_frozen();
