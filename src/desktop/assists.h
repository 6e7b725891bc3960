// Play for everyone on the desktop: a slower game, the hits left marked on
// the blocks, and play with one button. None of them changes the game: the
// speed only lengthens the wait between frames, the marks are drawn on the
// window after the game's screen is hashed, and one-button play reaches the
// game as presses of the handheld's buttons, so every recording stays exact.
#pragma once

#include "desktop/mouse.h"
#include "platform/button_queue.h"
#include "platform/replay_script.h"
#include "shell/game_view.h"

#include <SDL/SDL.h>
#include <cstdint>
#include <string>
#include <vector>

struct Assists {
    int32_t speed = 100; // percent of the normal pace, one of GAME_SPEEDS
    bool marks = false;
    bool one_button = false;
};

// The assists in force: the run's, set before start-up, and the player's
// changes in the options.
void set_assists(const Assists &assists);
const Assists &assists_in_force();

// The assists as a recording names them: an "assist NAME VALUE" line for
// each one in force (none at the normal pace with no help), and back from
// the lines of a recording.
struct AssistLine {
    const char *name;
    int32_t value;
};
std::vector<AssistLine> assist_lines(const Assists &assists);
Assists assists_of_recording(const std::vector<ScriptLine> &script);

// The lines for assists changed from before to now: one for each that
// changed, with its new value (100 for the normal pace, 0 for off).
std::vector<AssistLine> assist_changes(const Assists &before, const Assists &now);

// The most help of the two, assist by assist: the slower pace, and each
// help on if either has it. A game's best score goes to the list of the most
// help it had at any time.
Assists most_help(const Assists &a, const Assists &b);

// How a recording's player was helped, in words for its verdict: the assists
// from its start, then each change from its frame on ("at 55% speed; from
// frame 900 at 55% speed, with the hit marks; from frame 2000 with no
// help"); "" when the game had no help.
std::string assists_played(const std::vector<ScriptLine> &script);

// The assists in words for a verdict ("at 55% speed, with the hit marks"),
// "" when none; and as the best scores' list keeps them apart: "" for the
// normal game, else "speed55", "marks", "one_button" joined by "-".
std::string assists_in_words(const Assists &assists);
std::string assists_list_name(const Assists &assists);

// How long a frame lasts at a speed: 26 ms at the normal pace, 31, 37 and
// 47 ms at 85, 70 and 55 percent.
int32_t frame_ms_at_speed(int32_t percent);

// The wait after a frame, as the game asks for it at the normal pace,
// lengthened for the speed.
int32_t wait_at_speed(int32_t wait_ms, int32_t percent);

// The hit marks, in window pixels at the window's scale: dots for the hits a
// block has left (one, two or three), a hollow square on steel; white with a
// black edge, so they read on every block's colour. The field marked last is
// kept: a frame whose marks differ from it redraws the whole window, so no
// old mark is left behind.
struct HitMarks {
    int32_t shown[FIELD_CELLS] = {}; // the marks on the window, 0 for none
};

// The marks the frame shows: the field's blocks while play runs, none in the
// pause or an item's scene (their pictures lie over the field), nor elsewhere.
// Returns whether they differ from those shown, which they then become.
bool update_hit_marks(HitMarks &marks, const PlayView &game);

// The marks' rectangles at a whole scale, in pixels from the picture's
// top-left corner: for each mark its black edge, then its white core.
struct MarkRect {
    int32_t x, y, w, h;
    bool white;
};
std::vector<MarkRect> hit_mark_rects(const HitMarks &marks, int32_t scale);

// Draws the marks shown over the window's picture, placed and scaled as the
// picture is (the largest whole scale that fits, centred).
void draw_hit_marks(const HitMarks &marks, SDL_Surface *window);

// One-button play. The paddle follows the ball: where it will come down
// while it falls, where it is while it rises, through the mouse's own
// steering. The one button (every key, click or pad button that stands for
// B) stands for what the moment needs: START in the player's pause, B at the
// serve, Y under the laser, L under the steering item, else B. Its release
// lets go of what its press stood for.
struct OneButton {
    MouseSteering follow; // the steering, with the ball as its pointer
    int32_t held = -1;    // the button the one button's press stood for
};

// The x of the ball's centre, on the game's screen, that the paddle goes to.
int32_t ball_meeting_x(const PlayView &game);

// The button the one button stands for now.
int32_t one_button_for(const PlayView &game, const GameView &view);

// Once a frame, before the game takes its buttons: the presses of B in the
// queue turned into the moment's button, then the paddle steered.
void one_button_frame(OneButton &one, const PlayView &game, const GameView &view,
                      ButtonQueue &queue);
