// What the game shows the programs around it, and all they read of it: its
// states, its screen and limits, and a copy of the game as it stands for the
// desktop's keys and mouse, the browser and the recorder. The one thing a
// program puts into the game besides button presses is the volume it starts
// at.
#pragma once

#include <cstdint>

enum : int32_t {
    STATE_TITLE = 0,
    STATE_STAGE_INTRO = 2,
    STATE_PLAY = 3,
    STATE_BOOT = 5,
    STATE_GAME_END = 6,
    STATE_HOWTO = 10,
};

constexpr int32_t FRAME_MS = 25; // the wait after each frame; a frame lasts 26 ms or more
constexpr int32_t SCREEN_WIDTH = 320;
constexpr int32_t SCREEN_HEIGHT = 240;
constexpr int32_t STAGE_COUNT = 9;
constexpr int32_t SCORE_MAX = 999999;

// The game as it stands, copied out: changing it changes nothing in the game.
struct GameView {
    int32_t game_state = 0;
    int32_t play_frozen = 0;
    int32_t item_scene = 0;
    int32_t blocks_left = 0;
    // The paddle, for the mouse's steering.
    int32_t paddle_x = 0, paddle_width = 40, paddle_speed = -1, paddle_dir = 0;
    int32_t paddle_glide_dir = 0;
    bool reversed = false;   // the reverse item swaps LEFT and RIGHT
    int32_t stage_index = 0; // 1 to 9 during a game
    int32_t score = 0;
    int32_t volume = 0;            // the mixer's now, 0 to 128
    int32_t player_volume = 0;     // the one the player set: in the pause, the one it gives back
    uint32_t frame_start_tick = 0; // ms, the clock reading the frame's drawing began at
    int32_t clock_draws = 0;       // the warp clock's pictures drawn so far
    // The frame loop, for the harness's log and the desktop's screens.
    int32_t state_timer = 0;
    bool title_choice_confirmed = false; // the title has taken its choice and is leaving
    // The pictures that name the handheld's buttons, for the desktop's words
    // over them: the instruction page standing still (-1 during a page
    // change or elsewhere), and the serve's launch prompt.
    int32_t howto_page = -1;
    bool launch_prompt = false;
};

GameView game_view();

// The player's own pause: play frozen by START, not by an item scene.
constexpr bool player_paused(int32_t game_state, int32_t play_frozen, int32_t item_scene) {
    return game_state == STATE_PLAY && play_frozen == 1 && item_scene == 0;
}
constexpr bool player_paused(const GameView &game) {
    return player_paused(game.game_state, game.play_frozen, game.item_scene);
}

// Puts level (0 to 128) in force as the game's volume: a desktop's
// remembered level, the page's, a recording's.
void set_volume(int32_t level);

// The block field and the ball as they stand, for the desktop's hit marks
// and its one-button play; a copy, like GameView.
constexpr int32_t FIELD_CELLS = 170; // 10 columns, 17 rows
struct PlayView {
    int32_t game_state = 0;
    int32_t blocks[FIELD_CELLS] = {}; // as the field keeps them: 0 empty, 1 to 3 hits, 4 steel
    int32_t ball_x = 0, ball_y = 0, ball_dx = 0, ball_dy = 0, ball_step = 0, ball_size = 7;
    int32_t idle_frames = 0; // frames since the ball last hit a block
    bool frozen = false;     // the pause or an item's scene holds play, its picture over the field
    bool rally = false;      // the ball is in flight, not held for the serve
    bool serving = false;    // the serve waits for B
    bool laser = false;      // the laser is in force: Y fires
    bool steering = false;   // the steering item is in force: L turns the ball
};

PlayView play_view();
