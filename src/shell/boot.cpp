// The boot sequence: a logo on black, the bell, then the title music.
#include "shell/boot.h"

#include "present/sheet_rects.h"
#include "present/sound.h"
#include "shell/loop_state.h"

void boot_step() {
    const int32_t t = loop.state_timer;
    int32_t next = t + 1;
    if (t >= 39 && t <= 259) {
        draw_sprite(BOOT_LOGO, 111, 58);
        if (t == 89)
            play_loaded_sound(); // the bell loaded at start-up
    } else if (t == 284) {
        play_music();
    } else if (t == 329) {
        loop.game_state = STATE_TITLE;
        next = 0;
    }
    loop.state_timer = next;
}
