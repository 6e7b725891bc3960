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
#include "shell/title.h"
#include "stage/stage_intro.h"
#include "stage/stage_layouts.h"

#include <SDL/SDL.h>
#include <SDL/SDL_ttf.h>
#include <cstdio>
#include <cstdlib>

int32_t game_state = STATE_BOOT;
int32_t state_timer = 0;
int32_t state_var_a = 0, state_var_b = 0, state_var_c = 0;
int32_t menu_cursor = 0;
int32_t slide_offset = 0;
int32_t stage_index = 0;
int32_t lives = 2;
int32_t play_phase = 0;
int32_t sequence_progress = 0;
int32_t fire_held = 0, laser_charge = 0, laser_armed = 0;
int32_t shot_x[SHOT_SLOTS] = {}, shot_range[SHOT_SLOTS] = {}, shot_dist[SHOT_SLOTS] = {};
uint32_t frame_start_tick = 0;

void reset_frame_loop_vars() {
    game_state = STATE_BOOT;
    state_timer = 0;
    state_var_a = state_var_b = state_var_c = 0;
    menu_cursor = 0;
    slide_offset = 0;
    stage_index = 0;
    lives = 2;
    play_phase = 0;
    sequence_progress = 0;
    fire_held = laser_charge = laser_armed = 0;
    for (int32_t i = 0; i < SHOT_SLOTS; ++i)
        shot_x[i] = shot_range[i] = shot_dist[i] = 0;
}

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
    std::puts("If you can read this then your Serial Cable is working!");
    load_sprite_sheet("Quorvex/Char_01.pce");
    load_backdrop("Quorvex/Char_b0.pce");
    load_music("Quorvex/Bgm.ogg");
    load_sound("Quorvex/Se_Bell.ogg");
    reset_frame_loop_vars();
}

static void run_state_step() {
    switch (game_state) {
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
    frame_start_tick = platform_ticks();
    clear_screen();
    run_state_step();
    platform_present(screen);
}

void exit_to_menu() {
    platform_log("exit");
    release_pictures();
    close_mixer();
    platform_hand_over();
}
