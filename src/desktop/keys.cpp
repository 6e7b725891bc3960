// The desktop's key and gamepad tables, and the pauses a desktop player expects.
#include "desktop/keys.h"

#include "shell/buttons.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace {

// Turns keys, pad buttons, hat and stick into the handheld's buttons, and decides when a START
// press must pause the game. The player's choices are laid over the default tables to give
// keys_now and pads_now, which the lookups and the texts shown to the player read. A key is looked
// up for the game's moment by button_for_key; press_key then stores that button with the key, so
// that release_key lets go of the same one. A wish to pause is noted in FocusPause by
// escape_pressed or focus_changed, and stays there until focus_pause_due grants or drops it.
struct KeyButton {
    SDLKey key;
    int32_t button;
};

// The keys a player starts with. Escape's button depends on the game's
// moment, below; P is a second START key.
constexpr KeyButton DEFAULT_KEYS[] = {
    {SDLK_UP, BUTTON_UP},
    {SDLK_LEFT, BUTTON_LEFT},
    {SDLK_DOWN, BUTTON_DOWN},
    {SDLK_RIGHT, BUTTON_RIGHT},
    {SDLK_RETURN, BUTTON_START},
    {SDLK_KP_ENTER, BUTTON_START},
    {SDLK_p, BUTTON_START},
    {SDLK_ESCAPE, BUTTON_SELECT},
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

// The keys in force: the defaults with the player's own put in.
std::vector<KeyButton> keys_now(std::begin(DEFAULT_KEYS), std::end(DEFAULT_KEYS));

struct ButtonName {
    const char *name;
    int32_t button;
};

// The buttons a key can be chosen for, in the order --keys lists them.
constexpr ButtonName BUTTON_NAMES[] = {
    {"up", BUTTON_UP},        {"down", BUTTON_DOWN},
    {"left", BUTTON_LEFT},    {"right", BUTTON_RIGHT},
    {"start", BUTTON_START},  {"select", BUTTON_SELECT},
    {"a", BUTTON_A},          {"b", BUTTON_B},
    {"x", BUTTON_X},          {"y", BUTTON_Y},
    {"l", BUTTON_L},          {"r", BUTTON_R},
    {"volup", BUTTON_VOL_UP}, {"voldown", BUTTON_VOL_DOWN},
};

// The match is exact, so "START" in capitals finds nothing; callers take a result below 0 as an
// unknown name.
int32_t button_named(const std::string &name) {
    for (const ButtonName &b : BUTTON_NAMES)
        if (name == b.name)
            return b.button;
    return -1;
}

// A common pad layout: south, east, west, north face buttons, the two
// shoulders, back and start.
constexpr int32_t PAD_BUTTONS[] = {
    BUTTON_B, BUTTON_A, BUTTON_Y, BUTTON_X, BUTTON_L, BUTTON_R, BUTTON_SELECT, BUTTON_START,
};

constexpr uint32_t bit(int32_t button) {
    // The button must be from 0 to 31, so the -1 for no button must not reach this.
    return 1u << button;
}

// False during play has two causes, an item scene or the player's own pause; callers ask
// player_paused to tell them apart.
bool play_runs(const GameView &game) {
    return game.game_state == STATE_PLAY && game.play_frozen == 0;
}

// Play held by the game itself: the stage intro before it, or an item scene.
bool play_held(const GameView &game) {
    return game.game_state == STATE_STAGE_INTRO ||
           (game.game_state == STATE_PLAY && !play_runs(game) && !player_paused(game));
}
// The order of the tests matters: running play is ruled out before the pause is asked about, so
// that what is left at the end can only be an item scene.
int32_t escape_button(const GameView &game) {
    if (game.game_state == STATE_HOWTO)
        return BUTTON_B; // back to the title, as the page says
    // The stage intro gives no button at once; escape_pressed notes the key there and the pause
    // comes when play runs.
    if (game.game_state != STATE_PLAY)
        return game.game_state == STATE_STAGE_INTRO ? -1 : BUTTON_SELECT;
    if (play_runs(game))
        return BUTTON_START;
    if (player_paused(game))
        return BUTTON_SELECT;
    return -1; // an item scene: START would do nothing and SELECT would end the game
}

bool is_select_key(SDLKey key) {
    // A key stands at most once in keys_now, since keys_under refuses a second choice of it and
    // drops its default, so the first match settles it.
    for (const KeyButton &k : keys_now)
        if (k.key == key)
            return k.button == BUTTON_SELECT;
    return false;
}

} // namespace

std::string lower(std::string text) {
    for (char &c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The game's moment decides for whichever key is on SELECT, not for Escape as such. With
// key.select=tab, Tab pauses and Escape gives -1.
int32_t button_for_key(SDLKey key, const GameView &game) {
    for (const KeyButton &k : keys_now)
        if (k.key == key)
            return k.button == BUTTON_SELECT ? escape_button(game) : k.button;
    return -1;
}

bool is_button_name(const std::string &name) {
    return button_named(name) >= 0;
}

SDLKey key_named(const std::string &name) {
    const std::string wanted = lower(name);
    // Goes through all of SDL's key codes and compares names, so it suits settings and option
    // screens rather than every key press.
    for (int32_t k = SDLK_UNKNOWN + 1; k < SDLK_LAST; ++k) {
        const SDLKey key = static_cast<SDLKey>(k);
        // SDL gives "unknown key" for codes without a name; without this test that text would
        // match the first such code.
        if (lower(SDL_GetKeyName(key)) == wanted && wanted != "unknown key")
            return key;
    }
    return SDLK_UNKNOWN;
}

namespace {

// The keys in force under the choices: the defaults with the chosen keys put
// in; what cannot be chosen goes into problems.
std::vector<KeyButton> keys_under(const std::vector<std::pair<std::string, std::string>> &chosen,
                                  std::string *problems) {
    std::vector<KeyButton> taken; // the keys chosen so far, with their buttons
    const auto report = [problems](const std::string &problem) {
        *problems += (problems->empty() ? "" : "; ") + problem;
    };
    for (const auto &choice : chosen) {
        const int32_t button = button_named(choice.first);
        const SDLKey key = key_named(choice.second);
        const std::string line = "key." + choice.first + "=" + choice.second;
        bool twice = false;
        // Only accepted choices count: after a refused key.a=nosuchkey, a later key.a=k is still
        // taken.
        for (const KeyButton &t : taken)
            twice = twice || t.key == key || t.button == button;
        // The first test that fails gives the one reason reported, and a choice enters taken only
        // when all have passed.
        if (button < 0)
            report("no button named '" + choice.first + "'");
        else if (key == SDLK_UNKNOWN)
            report(line + ": no key of that name");
        else if (key == SDLK_F11)
            report(line + ": F11 is the fullscreen key, and no button's");
        else if (twice)
            report(line + ": given twice");
        else
            taken.push_back({key, button});
    }
    // A chosen key leaves the button it was a default of; its own button
    // loses its defaults.
    std::vector<KeyButton> now;
    // With key.start=escape, Escape leaves SELECT because its key is taken, and Return, keypad
    // Enter and P go because their button is. START then has Escape alone and SELECT has nothing.
    for (const KeyButton &k : DEFAULT_KEYS) {
        bool replaced = false;
        for (const KeyButton &t : taken)
            replaced = replaced || t.key == k.key || t.button == k.button;
        if (!replaced)
            now.push_back(k);
    }
    // The chosen keys come after the defaults left over, and this is the order in which
    // keys_of_button gives them.
    now.insert(now.end(), taken.begin(), taken.end());
    return now;
}

} // namespace

std::string choose_keys(const std::vector<std::pair<std::string, std::string>> &chosen) {
    std::string problems;
    // Built from DEFAULT_KEYS each time, not from the keys in force, so choices of an earlier call
    // do not linger and an empty list brings the defaults back.
    keys_now = keys_under(chosen, &problems);
    return problems.empty() ? "" : problems + "; the defaults kept for those buttons";
}

std::vector<std::pair<SDLKey, int32_t>>
keys_chosen(const std::vector<std::pair<std::string, std::string>> &chosen) {
    std::string problems;
    std::vector<std::pair<SDLKey, int32_t>> keys;
    for (const KeyButton &k : keys_under(chosen, &problems))
        keys.emplace_back(k.key, k.button);
    return keys;
}

std::vector<std::pair<std::string, std::string>>
with_key_chosen(const std::vector<std::pair<std::string, std::string>> &chosen,
                const std::string &button, const std::string &key) {
    std::vector<std::pair<std::string, std::string>> with;
    // Keys are compared by SDL's code, so "Escape" and "escape" are the same. Dropping both kinds
    // of clash keeps keys_under from refusing the new choice as given twice.
    for (const auto &choice : chosen)
        if (choice.first != button && key_named(choice.second) != key_named(key))
            with.push_back(choice);
    with.emplace_back(button, lower(key));
    return with;
}

std::vector<int32_t> choosable_buttons() {
    std::vector<int32_t> buttons;
    for (const ButtonName &b : BUTTON_NAMES)
        buttons.push_back(b.button);
    return buttons;
}

std::string button_setting_name(int32_t button) {
    for (const ButtonName &b : BUTTON_NAMES)
        if (b.button == button)
            return b.name;
    return "";
}

std::string button_shown_name(int32_t button) {
    // The settings' names would read VOLUP and VOLDOWN, so these two are spelt out.
    if (button == BUTTON_VOL_UP)
        return "VOL+";
    if (button == BUTTON_VOL_DOWN)
        return "VOL-";
    std::string name = button_setting_name(button);
    for (char &c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

std::vector<SDLKey> keys_of_button(int32_t button) {
    std::vector<SDLKey> keys;
    for (const KeyButton &k : keys_now)
        if (k.button == button)
            keys.push_back(k.key);
    return keys;
}

std::vector<int32_t> keyless_buttons() {
    std::vector<int32_t> keyless;
    for (const ButtonName &b : BUTTON_NAMES)
        if (keys_of_button(b.button).empty())
            keyless.push_back(b.button);
    return keyless;
}

std::string keyless_problem() {
    std::string names;
    const std::vector<int32_t> keyless = keyless_buttons();
    for (const int32_t button : keyless)
        names += (names.empty() ? "" : ", ") + button_shown_name(button);
    if (names.empty())
        return "";
    // After key.start=escape the line begins "SELECT has no key"; with two such buttons it would
    // begin "A, B have no key".
    std::string problem = names + (keyless.size() == 1 ? " has" : " have") +
                          " no key, its keys chosen for other buttons";
    for (const int32_t button : keyless)
        if (button == BUTTON_SELECT)
            problem += "; without SELECT the pause cannot end a game";
    return problem + "; F2 opens the options, where each button takes a key";
}

std::string key_shown_name(SDLKey key) {
    // SDL calls the main key "return" and the keypad's "enter", so without these cases the
    // keypad's key would be shown under the main key's label.
    switch (key) {
    case SDLK_RETURN:
        return "Enter";
    case SDLK_KP_ENTER:
        return "Keypad Enter";
    case SDLK_ESCAPE:
        return "Esc";
    default:
        break;
    }
    std::string name = SDL_GetKeyName(key);
    // Each word begins with a capital, as the keys are labelled.
    bool word_start = true;
    for (char &c : name) {
        if (word_start)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        word_start = c == ' ';
    }
    // SDL names keypad keys in brackets, so "[+]" becomes "Keypad +". The size test leaves the
    // bracket keys themselves alone.
    if (name.size() > 2 && name[0] == '[' && name.back() == ']')
        name = "Keypad " + name.substr(1, name.size() - 2);
    return name;
}

std::string keys_shown(int32_t button) {
    // START's default keys are Return, keypad Enter and P in that order. With the keypad moved
    // behind, and the order otherwise unchanged, the two shown are "Enter or P".
    std::vector<SDLKey> keys = keys_of_button(button);
    // The keypad's keys repeat the main keys': named last.
    std::stable_partition(keys.begin(), keys.end(),
                          [](SDLKey key) { return key < SDLK_KP0 || key > SDLK_KP_EQUALS; });
    if (keys.empty())
        return "no key";
    std::string shown = key_shown_name(keys[0]);
    if (keys.size() > 1)
        shown += " or " + key_shown_name(keys[1]);
    return shown;
}

std::string keys_in_force() {
    std::string text;
    for (const ButtonName &b : BUTTON_NAMES) {
        std::string line = b.name;
        // Pads the name to a column of 9; the longest, "voldown", has 7 letters, so at least two
        // spaces follow.
        line.resize(9, ' ');
        std::string names;
        for (const KeyButton &k : keys_now)
            if (k.button == b.button)
                names += (names.empty() ? "" : ", ") + std::string(SDL_GetKeyName(k.key));
        text += line + (names.empty() ? "(none)" : names) + "\n";
    }
    return text;
}

namespace {

// The pad buttons in force: the common layout with the player's own put in.
std::vector<int32_t> pads_now(std::begin(PAD_BUTTONS), std::end(PAD_BUTTONS));

} // namespace

// The number is unsigned, so the upper bound is enough. The table has 8 entries until
// choose_pad_buttons first runs and PAD_BUTTON_COUNT after that.
int32_t button_for_pad_button(uint8_t pad_button) {
    if (pad_button < pads_now.size())
        return pads_now[pad_button];
    return -1;
}

std::string choose_pad_buttons(const std::vector<std::pair<std::string, int32_t>> &chosen) {
    std::vector<int32_t> now(std::begin(PAD_BUTTONS), std::end(PAD_BUTTONS));
    // Room for every pad button that may be chosen: the choices are checked against this same
    // count, which keeps the writes below inside the table.
    now.resize(PAD_BUTTON_COUNT, -1);
    std::vector<std::pair<int32_t, int32_t>> taken; // pad button, button
    std::string problems;
    for (const auto &choice : chosen) {
        const int32_t button = button_named(choice.first);
        bool twice = false;
        for (const auto &t : taken)
            twice = twice || t.first == choice.second || t.second == button;
        const std::string line = "pad." + choice.first + "=" + std::to_string(choice.second);
        if (button < 0 || choice.second < 0 || choice.second >= PAD_BUTTON_COUNT || twice)
            problems += (problems.empty() ? "" : "; ") + line + ": not a pad button of its own";
        else
            taken.emplace_back(choice.second, button);
    }
    // Clearing comes before writing, or a chosen pad button would be wiped with the defaults. With
    // pad.a=5, A leaves pad button 1 and number 5 turns from R to A, so R has no pad button left.
    for (const auto &t : taken)
        for (int32_t &b : now)
            if (b == t.second)
                b = -1; // the button's defaults give way
    for (const auto &t : taken)
        now[static_cast<size_t>(t.first)] = t.second;
    pads_now = now;
    return problems.empty() ? "" : problems + "; the common layout kept for those buttons";
}

std::vector<std::pair<std::string, int32_t>>
with_pad_button_chosen(const std::vector<std::pair<std::string, int32_t>> &chosen,
                       const std::string &button, int32_t pad_button) {
    std::vector<std::pair<std::string, int32_t>> with;
    // Both kinds of clash are dropped, the same button and the same pad button, as
    // choose_pad_buttons would refuse the new choice after either.
    for (const auto &choice : chosen)
        if (choice.first != button && choice.second != pad_button)
            with.push_back(choice);
    with.emplace_back(button, pad_button);
    return with;
}

std::string pad_buttons_shown(int32_t button) {
    std::string shown;
    for (size_t p = 0; p < pads_now.size(); ++p)
        if (pads_now[p] == button)
            shown += (shown.empty() ? "pad " : ", ") + std::to_string(p);
    return shown;
}

// A diagonal on the hat presses both of its straight directions, never the
// stick's diagonal buttons, which the game does not use.
uint32_t directions_for_hat(uint8_t hat) {
    // The hat's diagonals are two direction bits set together, so each bit is tested on its own
    // rather than the whole value.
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
    // The axes are judged apart, so a slanted stick can give two directions. The limit itself is
    // still at rest: x of -16000 gives nothing, -16001 gives LEFT. SDL's y grows downwards.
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

void escape_pressed(FocusPause &focus, SDLKey key, const GameView &game) {
    // Outside held play the key already has a button of its own, so nothing is noted. No press is
    // queued here; focus_pause_due must be asked afterwards.
    if (is_select_key(key) && play_held(game))
        focus.escaped = true;
}

void focus_changed(FocusPause &focus, bool gained, const GameView &game) {
    focus.away = !gained;
    // Not set when the player has already paused, since START would then resume the game. Gaining
    // the keyboard clears it.
    focus.pending = !gained && game.game_state == STATE_PLAY && !player_paused(game);
}

bool focus_pause_due(FocusPause &focus, const GameView &game) {
    // Escape's wish waits while play is held. Once the hold ends it is used up either way: it
    // pauses running play, and is dropped if the game has gone anywhere else.
    if (focus.escaped && !play_held(game)) {
        focus.escaped = false;
        if (game.game_state == STATE_PLAY && play_runs(game)) {
            // One START serves both wishes; a second would undo the pause.
            focus.pending = false;
            return true;
        }
    }
    if (!focus.pending)
        return false;
    // The focus wish lapses when the window is back, play has ended, or the player paused
    // meanwhile.
    if (!focus.away || game.game_state != STATE_PLAY || player_paused(game)) {
        focus.pending = false;
        return false;
    }
    if (!play_runs(game))
        return false; // an item scene: wait until play runs again
    focus.pending = false;
    return true;
}

void queue_focus_pause(FocusPause &focus, const GameView &game, ButtonQueue &queue) {
    if (!focus_pause_due(focus, game))
        return;
    // Press and release are queued together, as no key is held that would later let START go.
    queue_button(queue, BUTTON_START, true);
    queue_button(queue, BUTTON_START, false);
}

void press_key(HeldKeys &keys, SDLKey key, int32_t button, uint32_t now, ButtonQueue &queue) {
    // A key without a button is not recorded, so its release does nothing either.
    if (button < 0 || keys.buttons.count(key))
        return;
    keys.buttons[key] = button;
    if (button == BUTTON_VOL_UP || button == BUTTON_VOL_DOWN) {
        // The volume key pressed last takes over the repeat. Pressed at tick 1000, it is next due
        // at 1300, then at 1400.
        keys.repeat_button = button;
        keys.next_repeat_tick = now + REPEAT_DELAY_MS;
    }
    queue_button(queue, button, true);
}

void release_key(HeldKeys &keys, SDLKey key, ButtonQueue &queue) {
    const auto held = keys.buttons.find(key);
    if (held == keys.buttons.end())
        return;
    if (keys.repeat_button == held->second)
        keys.repeat_button = -1;
    // The stored button is read before the entry is erased, which would leave held pointing at
    // nothing.
    queue_button(queue, held->second, false);
    keys.buttons.erase(held);
}

void release_held_keys(HeldKeys &keys, ButtonQueue &queue) {
    // The releases are queued before the record is cleared; a key's own release arriving later
    // finds no entry and queues nothing.
    for (const auto &held : keys.buttons)
        queue_button(queue, held.second, false);
    keys.buttons.clear();
    keys.repeat_button = -1;
}

void repeat_held_volume(HeldKeys &keys, uint32_t now, ButtonQueue &queue) {
    // The signed difference stays right when the 32-bit tick wraps: with next_repeat_tick 16 below
    // the wrap and now at 5, it is 21, so the press is due.
    if (keys.repeat_button < 0 || static_cast<int32_t>(now - keys.next_repeat_tick) < 0)
        return;
    queue_button(queue, keys.repeat_button, true);
    // Counted from the tick that was due, not from now, so late calls do not slow the rate. Due at
    // 1300 and called at 1450, the next is 1400 and comes on the following call.
    keys.next_repeat_tick += REPEAT_MS;
}
