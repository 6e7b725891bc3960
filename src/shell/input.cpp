// Controller input: the buttons every state shares, and the hand-off of the
// rest to the controls of the current state.
#include "shell/input.h"

#include "present/sound.h"
#include "shell/frame_loop.h"
#include "play/play_controls.h"
#include "play/play_frame.h"
#include "shell/howto.h"
#include "shell/title.h"

// The volume may go one step below zero: the mixer ignores -2 and stays
// silent, and the next VOL+ brings it back to a silent 0.
static void change_volume(int32_t button) {
    if (button == BUTTON_VOL_UP && volume <= 120)
        volume += 2;
    if (button == BUTTON_VOL_DOWN && volume >= 0)
        volume -= 2;
    apply_volume();
}

void handle_press(int32_t button) {
    if (button == BUTTON_VOL_UP || button == BUTTON_VOL_DOWN) {
        change_volume(button);
        return;
    }
    const bool frozen_play = loop.game_state == STATE_PLAY && play_is_frozen();
    if (button == BUTTON_SELECT && !frozen_play)
        exit_to_menu();
    switch (loop.game_state) {
    case STATE_TITLE:
        title_press(button);
        break;
    case STATE_HOWTO:
        howto_press(button);
        break;
    case STATE_PLAY:
        play_press(button);
        break;
    default:
        break;
    }
}

void handle_release(int32_t button) {
    if (loop.game_state == STATE_PLAY)
        play_release(button);
}
