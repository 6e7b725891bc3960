// Start-up, the frame loop body and the way out of the program.
#include "shell/frame_loop.h"

#include "platform/platform.h"
#include "present/sound.h"
#include "present/sprites.h"
#include "shell/input.h"
#include "play/play_frame.h"
#include "present/game_end.h"
#include "shell/boot.h"
#include "shell/howto.h"
#include "shell/rules.h"
#include "shell/title.h"
#include "stage/stage_intro.h"
#include "stage/stage_layouts.h"

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>
#include <cstdio>
#include <cstdlib>

GameState loop;
int32_t rules_version = RULES_NEWEST;

void startup() {
    put_stage_layouts_in_place();
    SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO | SDL_INIT_JOYSTICK);
    screen = platform_open_screen();
    if (!screen) {
        std::puts("SDL_SetVideoMode screen not initialised.");
        std::fflush(stdout);
        std::exit(1);
    }
    SDL_ShowCursor(0);
    SDL_WM_SetCaption("Tessaroll", nullptr);
    SDL_JoystickOpen(0);
    open_mixer();
    TTF_Init();
    // The handheld's serial console shows it to a developer with a cable on; harness logs keep it.
    std::puts("If you can read this then your Serial Cable is working!");
    // The boot's first frames show no picture: the pictures are decoded in
    // the frames after the first is presented, and start-up's two reach
    // their handles as they are decoded, long before the boot's logo.
    decode_pictures_ahead();
    load_sprite_sheet("Quorvex/Char_01.pce");
    load_backdrop("Quorvex/Char_b0.pce");
    load_music("Quorvex/Bgm.ogg");
    load_sound("Quorvex/Se_Bell.ogg");
    loop = GameState{};
}

static void run_state_step() {
    switch (loop.game_state) {
    case STATE_BOOT:
        boot_step();
        break;
    case STATE_TITLE:
        title_step();
        break;
    case STATE_HOWTO:
        howto_step();
        break;
    case STATE_STAGE_INTRO:
        stage_intro_step();
        break;
    case STATE_PLAY:
        play_step();
        break;
    case STATE_GAME_END:
        game_end_step();
        break;
    default:
        break;
    }
}

void run_frame() {
    // Each step already leaves its chosen state_timer in place, so there is
    // nothing to store here.
    int32_t button = 0;
    bool pressed = false;
    while (platform_next_button(&button, &pressed)) {
        if (pressed)
            handle_press(button);
        else
            handle_release(button);
    }
    loop.frame_start_tick = platform_ticks();
    begin_frame_drawing();
    run_state_step();
    end_frame_drawing();
    platform_present(screen);
    decode_next_picture();
}

void exit_to_menu() {
    platform_log("exit");
    release_pictures();
    close_mixer();
    platform_hand_over();
}
