// How the desktop's keyboard, gamepad and window stand in for the handheld's
// buttons. Everything here ends as presses of those buttons.
#pragma once

#include "platform/button_queue.h"
#include "shell/game_view.h"

#include <SDL/SDL.h>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// The button a key stands for in this moment of the game, or -1.
// Escape pauses: in running play it is START, in the player's own pause it is
// SELECT (the game ends), during the stage intro and an item scene nothing
// (the pause waits for play, see escape_pressed); on the instruction pages it
// is B (back to the title); on every other screen it is SELECT. P is a second
// START key.
int32_t button_for_key(SDLKey key, const GameView &game);

// Keys of the player's own (key.BUTTON=NAME in the settings). The buttons'
// names: up, down, left, right, start, select, a, b, x, y, l, r, volup,
// voldown.
bool is_button_name(const std::string &name);

// SDL's key of that name, any case ("a", "space", "left ctrl", "return",
// "enter" for the keypad's), or SDLK_UNKNOWN. SDL knows the names once its video is started.
SDLKey key_named(const std::string &name);

// Puts the chosen keys in force over the defaults: a chosen key replaces every
// default key of its button, and leaves any other button it was a default of.
// A key name SDL does not know, a key already chosen for another button and a
// button named twice are put in one line to report ("" when there is none),
// and that button keeps its defaults. The select key behaves as Escape does.
std::string choose_keys(const std::vector<std::pair<std::string, std::string>> &chosen);

// The keys that choices put in force over the defaults, as choose_keys does,
// without putting them in force.
std::vector<std::pair<SDLKey, int32_t>>
keys_chosen(const std::vector<std::pair<std::string, std::string>> &chosen);

// The choices with key given to the button named: the button's own earlier
// choice and another button's choice of the same key give way to it.
std::vector<std::pair<std::string, std::string>>
with_key_chosen(const std::vector<std::pair<std::string, std::string>> &chosen,
                const std::string &button, const std::string &key);

// The buttons a key can be chosen for, in the order --keys lists them, and
// each one's name in the settings ("left") and on the screen ("LEFT").
std::vector<int32_t> choosable_buttons();
std::string button_setting_name(int32_t button);
std::string button_shown_name(int32_t button);

// The keys in force for a button, in the order they were put in force.
std::vector<SDLKey> keys_of_button(int32_t button);

// The buttons no key stands for now (key.start=escape leaves SELECT
// without one), and the same in a line to report ("" when every button has
// a key).
std::vector<int32_t> keyless_buttons();
std::string keyless_problem();

// A key's name as a player reads it on the keys: "Enter", "Esc", "Space",
// "Left", "P", "Keypad +".
std::string key_shown_name(SDLKey key);

// A button's keys as the pictures name them: up to two, "Space or X", or
// "no key".
std::string keys_shown(int32_t button);

// Text in lower case, as key and button names are compared.
std::string lower(std::string text);

// The keys in force, a line per button: "left      a".
std::string keys_in_force();

// The button a gamepad button stands for, or -1.
int32_t button_for_pad_button(uint8_t pad_button);

// Pad buttons of the player's own (pad.BUTTON=N in the settings, N counted
// from 0 as SDL numbers them, below PAD_BUTTON_COUNT), put in force over the
// common layout: a chosen pad button replaces its button's defaults and
// leaves any other button it stood for. A number out of range or given twice
// is put in the line returned ("" when none).
constexpr int32_t PAD_BUTTON_COUNT = 32;
std::string choose_pad_buttons(const std::vector<std::pair<std::string, int32_t>> &chosen);

// The choices with pad button given to the button named, as with_key_chosen.
std::vector<std::pair<std::string, int32_t>>
with_pad_button_chosen(const std::vector<std::pair<std::string, int32_t>> &chosen,
                       const std::string &button, int32_t pad_button);

// The pad buttons standing for a button, as "pad 0" or "pad 0, 6" ("" when
// none).
std::string pad_buttons_shown(int32_t button);

// Stick directions as a set of bits, one per direction button (1 << button).
constexpr int32_t STICK_DEAD_ZONE = 16000;
uint32_t directions_for_hat(uint8_t hat);
uint32_t directions_for_axes(int32_t x, int32_t y);

// VOL+ and VOL- repeat while held: first after REPEAT_DELAY_MS, then every
// REPEAT_MS.
constexpr uint32_t REPEAT_DELAY_MS = 300;
constexpr uint32_t REPEAT_MS = 100;

// The keys held down, each with the button its press chose, and the volume
// button that repeats while its key is held.
struct HeldKeys {
    std::map<SDLKey, int32_t> buttons;
    int32_t repeat_button = -1; // VOL+ or VOL-, or -1
    uint32_t next_repeat_tick = 0;
};

// A key pressed at tick now, standing for button (-1: none). A key already
// held presses nothing again (the system's own key repeat).
void press_key(HeldKeys &keys, SDLKey key, int32_t button, uint32_t now, ButtonQueue &queue);

// A key's release lets go of the button its press chose, even when the game
// has moved on meanwhile (Escape pressed as START, released in the pause).
void release_key(HeldKeys &keys, SDLKey key, ButtonQueue &queue);

// Every held key let go at once: the window lost the keyboard.
void release_held_keys(HeldKeys &keys, ButtonQueue &queue);

// The held volume key's next press, when it is due at tick now.
void repeat_held_volume(HeldKeys &keys, uint32_t now, ButtonQueue &queue);

// The pause when the window loses the keyboard or is minimised. Play that runs
// is paused with one START press; if an item scene holds play then, the press
// waits until play runs again, as long as the window is still away. Coming
// back does nothing: the player resumes with START. Escape pressed while the
// stage intro or an item scene holds play waits the same way, until play
// runs, whatever the window does.
struct FocusPause {
    bool away = false;
    bool pending = false;
    bool escaped = false; // Escape waits to pause
};

// A key pressed: Escape (or the select key) in the stage intro or an item
// scene pauses play once it runs.
void escape_pressed(FocusPause &focus, SDLKey key, const GameView &game);

void focus_changed(FocusPause &focus, bool gained, const GameView &game);

// True once when START must be pressed now for the focus pause.
bool focus_pause_due(FocusPause &focus, const GameView &game);

// START pressed and released when the focus pause is due.
void queue_focus_pause(FocusPause &focus, const GameView &game, ButtonQueue &queue);
