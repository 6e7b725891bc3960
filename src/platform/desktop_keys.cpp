// The desktop's key and gamepad tables, and the pauses a desktop player expects.
#include "platform/desktop_keys.h"

#include "play/play_state.h"
#include "shell/buttons.h"
#include "shell/loop_state.h"

namespace {

// Turns keys, pad buttons, hat and stick positions into the game's buttons, and queues the presses
// and releases that keys and focus loss cause. A key is looked up in the table in force, which
// starts as the defaults and is rebuilt when the player's choices are applied; the game's state
// then settles what SELECT keys mean. The button found is stored with the held key, so its release
// matches its press whatever the game does in between. Volume repeats and the focus pause are
// polled, and act only when their moment has come.
struct KeyButton {
    SDLKey key;
    int32_t button;
};

// Escape and P are chosen by the game's moment, below.
constexpr KeyButton KEY_BUTTONS[] = {
    {SDLK_UP, BUTTON_UP},
    {SDLK_LEFT, BUTTON_LEFT},
    {SDLK_DOWN, BUTTON_DOWN},
    {SDLK_RIGHT, BUTTON_RIGHT},
    {SDLK_RETURN, BUTTON_START},
    {SDLK_KP_ENTER, BUTTON_START},
    {SDLK_p, BUTTON_START},
    {SDLK_SPACE, BUTTON_B},
    {SDLK_x, BUTTON_B},
    {SDLK_z, BUTTON_A},
    {SDLK_c, BUTTON_Y},
    {SDLK_s, BUTTON_X},
    {SDLK_q, BUTTON_L},
    {SDLK_w, BUTTON_R},
    {SDLK_PLUS, BUTTON_VOL_UP},
    {SDLK_EQUALS, BUTTON_VOL_UP},
    {SDLK_KP_PLUS, BUTTON_VOL_UP},
    {SDLK_MINUS, BUTTON_VOL_DOWN},
    {SDLK_KP_MINUS, BUTTON_VOL_DOWN},
};

// A common pad layout: south, east, west, north face buttons, the two
// shoulders, back and start.
constexpr int32_t PAD_BUTTONS[] = {
    BUTTON_B, BUTTON_A, BUTTON_Y, BUTTON_X, BUTTON_L, BUTTON_R, BUTTON_SELECT, BUTTON_START,
};

// The button must be from 0 to 31, so -1 has to be ruled out before it gets here.
constexpr uint32_t bit(int32_t button) {
    return 1u << button;
}

bool play_runs(const GameView &game) {
    return game.game_state == STATE_PLAY && game.play_frozen == 0;
}

// The player's own pause, as opposed to the freeze of an item scene.
bool player_paused(const GameView &game) {
    return ::player_paused(game.game_state, game.play_frozen, game.item_scene);
}

// Inside play the order of the tests counts: running play is ruled out first, then the player's
// own pause, so what is left is a freeze by an item scene.
int32_t escape_button(const GameView &game) {
    if (game.game_state != STATE_PLAY)
        return BUTTON_SELECT;
    if (play_runs(game))
        return BUTTON_START;
    if (player_paused(game))
        return BUTTON_SELECT;
    return -1; // an item scene: START would do nothing and SELECT would end the game
}

} // namespace

GameView game_view() {
    return GameView{loop.game_state, play.play_frozen, play.item_scene};
}

int32_t button_for_key(SDLKey key, const GameView &game) {
    if (key == SDLK_ESCAPE)
        return escape_button(game);
    for (const KeyButton &k : KEY_BUTTONS)
        if (k.key == key)
            return k.button;
    return -1;
}

int32_t button_for_pad_button(uint8_t pad_button) {
    if (pad_button < sizeof PAD_BUTTONS / sizeof PAD_BUTTONS[0])
        return PAD_BUTTONS[pad_button];
    return -1;
}

// A diagonal on the hat presses both of its straight directions, never the
// stick's diagonal buttons, which the game does not use.
uint32_t directions_for_hat(uint8_t hat) {
    // Opposite directions are not cancelled here: each hat bit is carried over by itself.
    uint32_t dirs = 0;
    if (hat & SDL_HAT_UP)
        dirs |= bit(BUTTON_UP);
    if (hat & SDL_HAT_DOWN)
        dirs |= bit(BUTTON_DOWN);
    if (hat & SDL_HAT_LEFT)
        dirs |= bit(BUTTON_LEFT);
    if (hat & SDL_HAT_RIGHT)
        dirs |= bit(BUTTON_RIGHT);
    return dirs;
}

uint32_t directions_for_axes(int32_t x, int32_t y) {
    uint32_t dirs = 0;
    // The dead zone includes its edge: at 16000 the stick is still at rest, at 16001 it presses.
    // The axes are judged apart, so a diagonal gives two bits.
    if (x < -STICK_DEAD_ZONE)
        dirs |= bit(BUTTON_LEFT);
    if (x > STICK_DEAD_ZONE)
        dirs |= bit(BUTTON_RIGHT);
    if (y < -STICK_DEAD_ZONE)
        dirs |= bit(BUTTON_UP);
    if (y > STICK_DEAD_ZONE)
        dirs |= bit(BUTTON_DOWN);
    return dirs;
}

void focus_changed(FocusPause &focus, bool gained, const GameView &game) {
    focus.away = !gained;
    // An item scene still counts as play to be paused, so the pause is noted now and waits.
    // Getting the focus back clears it.
    focus.pending = !gained && game.game_state == STATE_PLAY && !player_paused(game);
}

bool focus_pause_due(FocusPause &focus, const GameView &game) {
    if (!focus.pending)
        return false;
    // The wait is called off if the player is back, has left play or has already paused; START in
    // that pause would resume the game.
    if (!focus.away || game.game_state != STATE_PLAY || player_paused(game)) {
        focus.pending = false;
        return false;
    }
    if (!play_runs(game))
        return false; // an item scene: wait until play runs again
    // Cleared before the answer, so one loss of focus gives one press and a later call cannot undo
    // the pause.
    focus.pending = false;
    return true;
}

void queue_focus_pause(FocusPause &focus, const GameView &game, ButtonQueue &queue) {
    if (!focus_pause_due(focus, game))
        return;
    // No key is held for this press, so its release must be queued along with it.
    queue_button(queue, BUTTON_START, true);
    queue_button(queue, BUTTON_START, false);
}

void press_key(HeldKeys &keys, SDLKey key, int32_t button, uint32_t now, ButtonQueue &queue) {
    if (button < 0 || keys.buttons.count(key))
        return;
    // Remembered even for buttons that do not repeat: this entry is what blocks the system's
    // repeats and what the release looks up.
    keys.buttons[key] = button;
    if (button == BUTTON_VOL_UP || button == BUTTON_VOL_DOWN) {
        keys.repeat_button = button;
        keys.next_repeat_tick = now + REPEAT_DELAY_MS;
    }
    queue_button(queue, button, true);
}

// A key with no entry queues nothing, such as one that stood for no button or was already let go
// when the window lost the keyboard.
void release_key(HeldKeys &keys, SDLKey key, ButtonQueue &queue) {
    const auto held = keys.buttons.find(key);
    if (held == keys.buttons.end())
        return;
    // Letting go of another key leaves a volume repeat running.
    if (keys.repeat_button == held->second)
        keys.repeat_button = -1;
    // The button is read from the entry, so the entry can only be erased afterwards.
    queue_button(queue, held->second, false);
    keys.buttons.erase(held);
}

void release_held_keys(HeldKeys &keys, ButtonQueue &queue) {
    // Entries are cleared after the loop, so a release event arriving later for one of these keys
    // finds nothing and is not queued twice.
    for (const auto &held : keys.buttons)
        queue_button(queue, held.second, false);
    keys.buttons.clear();
    keys.repeat_button = -1;
}

void repeat_held_volume(HeldKeys &keys, uint32_t now, ButtonQueue &queue) {
    // The signed difference stays right when the tick counter wraps: with the next press due at 50
    // and now at 4294967290 it is -56, so not yet due.
    if (keys.repeat_button < 0 || static_cast<int32_t>(now - keys.next_repeat_tick) < 0)
        return;
    queue_button(queue, keys.repeat_button, true);
    // Counted from the due tick, not from now, so late calls do not stretch the rhythm: a key
    // pressed at 1000 is due at 1300, 1400 and 1500. One call queues at most one press, and the
    // release comes only when the key is let go.
    keys.next_repeat_tick += REPEAT_MS;
}
