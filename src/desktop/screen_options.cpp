// The options screen: a row per setting, each change put in force and kept
// at once; a key chosen by pressing it, and a key taken from another button
// said, that button then waiting for a key of its own.
#include "desktop/screen_options.h"

#include "desktop/keys.h"
#include "desktop/options.h"
#include "desktop/screens.h"
#include "shell/buttons.h"
#include "shell/game_view.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

OptionsDesktop desktop;

enum class Row { VOLUME, FULLSCREEN, SCALE, MOUSE, KEPT, SPEED, MARKS, ONE_BUTTON, KEY, BACK };
struct Line {
    Row row;
    int32_t button; // the key rows' button
};

std::vector<Line> lines() {
    std::vector<Line> all = {{Row::VOLUME, -1}, {Row::FULLSCREEN, -1}, {Row::SCALE, -1},
                             {Row::MOUSE, -1},  {Row::KEPT, -1},       {Row::SPEED, -1},
                             {Row::MARKS, -1},  {Row::ONE_BUTTON, -1}};
    // One button sets no keys: its scan ends with Back.
    if (assists_in_force().one_button) {
        all.push_back({Row::BACK, -1});
        return all;
    }
    for (const int32_t button : choosable_buttons())
        all.push_back({Row::KEY, button});
    return all;
}

// The box, its rows and the column of values, in the game's screen pixels.
constexpr SDL_Rect BOX = {16, 20, 288, 200};
constexpr int32_t ROW_Y = 44, ROW_STEP = 11, ROWS_SHOWN = 12;
constexpr int32_t LABEL_X = 30, VALUE_X = 170;
// The loudest level VOL+ reaches, and a step of VOL+ or VOL-.
constexpr int32_t LOUDEST = 122, VOLUME_STEP = 2;
// The counts of games kept that Left and Right go through.
constexpr int32_t KEPT_STEPS[] = {0, 1, 5, 10, 20, 50, 100, 500, 1000};

int32_t chosen = 0;      // the row chosen
int32_t first_shown = 0; // the row at the top of the box
int32_t awaited = -1;    // the button a key is awaited for, or -1
bool taken_from = false; // the button awaited lost its key to another
std::vector<std::pair<std::string, std::string>> keys_before; // as before the key was taken
std::string message; // the last change said, or what went wrong

Settings settings_now() {
    return desktop.settings_now ? desktop.settings_now() : Settings{};
}

// Puts the settings in force, and says what went wrong keeping them.
void put(const Settings &wanted, const Assists &assists) {
    if (!desktop.put_settings)
        return;
    const std::string problem = desktop.put_settings(wanted, assists);
    if (!problem.empty())
        message = "Not kept: " + problem;
}

void put(const Settings &wanted) {
    put(wanted, assists_in_force());
}

std::string on_off(bool on) {
    return on ? "on" : "off";
}

std::string value_text(const Line &line) {
    const Settings now = settings_now();
    const Assists &assists = assists_in_force();
    switch (line.row) {
    case Row::VOLUME:
        if (player_paused(game_view()))
            return std::to_string(game_view().player_volume) + ", muted";
        return "- " + std::to_string(game_view().volume) + " +";
    case Row::FULLSCREEN:
        return on_off(now.fullscreen);
    case Row::SCALE:
        return now.scale == 0 ? "largest that fits" : std::to_string(now.scale) + "x";
    case Row::MOUSE:
        return on_off(now.mouse);
    case Row::KEPT:
        return "- " + std::to_string(now.keep_recordings) + " +";
    case Row::SPEED:
        return "- " + std::to_string(assists.speed) + "% +";
    case Row::MARKS:
        return on_off(assists.marks);
    case Row::ONE_BUTTON:
        return on_off(assists.one_button);
    case Row::BACK:
        return "";
    case Row::KEY:
        if (line.button == awaited)
            return "press a key or pad button";
        return keys_shown(line.button) + (pad_buttons_shown(line.button).empty() ? "" : ", ") +
               pad_buttons_shown(line.button);
    }
    return "";
}

std::string label_text(const Line &line) {
    switch (line.row) {
    case Row::VOLUME:
        return "Volume";
    case Row::FULLSCREEN:
        return "Fullscreen";
    case Row::SCALE:
        return "Window scale";
    case Row::MOUSE:
        return "Mouse steers";
    case Row::KEPT:
        return "Games kept";
    case Row::SPEED:
        return "Game speed";
    case Row::MARKS:
        return "Hit marks";
    case Row::ONE_BUTTON:
        return "One-button play";
    case Row::KEY:
        return "Key for " + button_shown_name(line.button);
    case Row::BACK:
        return "Back";
    }
    return "";
}

// The value one step on (+1) or back (-1) from the one in force.
void step(const Line &line, int32_t by) {
    Settings now = settings_now();
    Assists assists = assists_in_force();
    switch (line.row) {
    case Row::VOLUME:
        // The pause mutes the game, and gives back the volume before it.
        if (player_paused(game_view())) {
            message = "The pause mutes the game: set the volume as play goes on";
            return;
        }
        now.volume = std::clamp(game_view().volume + by * VOLUME_STEP, 0, LOUDEST);
        break;
    case Row::FULLSCREEN:
        now.fullscreen = !now.fullscreen;
        break;
    case Row::SCALE:
        now.scale = (now.scale + by + MAX_WINDOW_SCALE + 1) % (MAX_WINDOW_SCALE + 1);
        break;
    case Row::MOUSE:
        now.mouse = !now.mouse;
        break;
    case Row::KEPT: {
        const int32_t *const steps = std::begin(KEPT_STEPS), *const end = std::end(KEPT_STEPS);
        const int32_t *next = by > 0 ? std::upper_bound(steps, end, now.keep_recordings)
                                     : std::lower_bound(steps, end, now.keep_recordings);
        if (by > 0 && next != end)
            now.keep_recordings = *next;
        else if (by < 0 && next != steps)
            now.keep_recordings = *(next - 1);
        message = "Games kept: counted from the next run on";
        break;
    }
    case Row::SPEED: {
        const int32_t *const speeds = std::begin(GAME_SPEEDS);
        const int32_t count = static_cast<int32_t>(std::size(GAME_SPEEDS));
        const int32_t at =
            static_cast<int32_t>(std::find(speeds, speeds + count, assists.speed) - speeds);
        // Right goes slower, as the list goes.
        assists.speed = now.speed = speeds[std::clamp(at + by, 0, count - 1)];
        break;
    }
    case Row::MARKS:
        assists.marks = now.marks = !assists.marks;
        break;
    case Row::ONE_BUTTON:
        assists.one_button = now.one_button = !assists.one_button;
        break;
    case Row::KEY:
    case Row::BACK:
        return;
    }
    put(now, assists);
}

// Whether a row's value is stepped back and on, its - and + shown.
bool stepped(const Line &line) {
    return value_text(line).rfind("- ", 0) == 0;
}

void keep_chosen_shown() {
    const int32_t count = static_cast<int32_t>(lines().size());
    chosen = (chosen + count) % count;
    first_shown = std::clamp(first_shown, chosen - ROWS_SHOWN + 1, chosen);
}

// The row of a button's key chosen, and shown.
void choose_row_of(int32_t button) {
    const std::vector<Line> all = lines();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].row == Row::KEY && all[i].button == button)
            chosen = static_cast<int32_t>(i);
    keep_chosen_shown();
}

// The settings with key given to the button: the button that had it is
// said, and awaited when it is left without a key.
void choose_key(SDLKey key) {
    const int32_t button = awaited;
    const Settings before = settings_now();
    const std::vector<std::pair<SDLKey, int32_t>> had = keys_chosen(before.keys);
    Settings now = before;
    now.keys = with_key_chosen(before.keys, button_setting_name(button), SDL_GetKeyName(key));
    if (!taken_from)
        keys_before = before.keys;
    put(now);
    awaited = -1;
    taken_from = false;
    message = button_shown_name(button) + ": " + key_shown_name(key);
    for (const auto &k : had) {
        if (k.first != key || k.second == button)
            continue;
        const std::string other = button_shown_name(k.second);
        message = key_shown_name(key) + " was " + other + "'s: ";
        if (keys_of_button(k.second).empty()) {
            message += other + " has no key now - press a key for " + other;
            awaited = k.second;
            taken_from = true;
            choose_row_of(awaited);
        } else {
            message += other + " keeps " + keys_shown(k.second);
        }
    }
}

// Escape while a key is awaited: a button that lost its key gets it back
// (and the button that took it its own again); else nothing changes.
void stop_awaiting() {
    if (taken_from) {
        Settings now = settings_now();
        now.keys = keys_before;
        put(now);
        message =
            "Given back: " + button_shown_name(awaited) + " has " + keys_shown(awaited) + " again";
    } else {
        message = button_shown_name(awaited) + " keeps " + keys_shown(awaited);
    }
    awaited = -1;
    taken_from = false;
}

// A key pressed while one is awaited.
void key_awaited(SDLKey key) {
    if (key == SDLK_ESCAPE)
        stop_awaiting();
    else if (key == menu_key() || key == SDLK_F2 || key == SDLK_F11)
        message = key_shown_name(key) + " opens the desktop's own screens, and is no button's";
    else if (key != SDLK_UNKNOWN)
        choose_key(key);
}

// Escape or B: false when the screen may close; while a button has no key
// it stays, saying so, with that button's row chosen.
bool may_close() {
    const std::vector<int32_t> keyless = keyless_buttons();
    if (keyless.empty())
        return true;
    message = button_shown_name(keyless[0]) + " has no key: give it one before leaving";
    choose_row_of(keyless[0]);
    return false;
}

void select(const Line &line) {
    if (line.row == Row::BACK) {
        screen_back();
        return;
    }
    if (line.row == Row::KEY) {
        awaited = line.button;
        message = "Press a key or pad button for " + button_shown_name(line.button) +
                  " (Esc: keep " + keys_shown(line.button) + ")";
        return;
    }
    step(line, 1);
}

} // namespace

void options_know_desktop(const OptionsDesktop &given) {
    desktop = given;
}

Settings options_settings_now() {
    return settings_now();
}

void options_opened() {
    chosen = first_shown = 0;
    awaited = -1;
    taken_from = false;
    const std::string keyless = keyless_problem();
    message = !keyless.empty() ? keyless.substr(0, keyless.find(';'))
              : desktop.start_problem.empty() || desktop.start_problem.rfind("no settings", 0) == 0
                  ? ""
                  : "Settings file: " + desktop.start_problem;
}

bool options_take_pad_button(uint8_t pad_button) {
    if (awaited < 0)
        return false;
    Settings now = settings_now();
    now.pads = with_pad_button_chosen(now.pads, button_setting_name(awaited), pad_button);
    put(now);
    const std::string name = button_shown_name(awaited);
    message = name + ": " + pad_buttons_shown(awaited);
    // A button left with no key still waits for one.
    if (keys_of_button(awaited).empty()) {
        message += "; " + name + " has no key - press a key for " + name;
    } else {
        awaited = -1;
        taken_from = false;
    }
    screen_redraw();
    return true;
}

bool options_want_every_key() {
    return awaited >= 0;
}

bool options_take(SDLKey key, int32_t button) {
    if (awaited >= 0) {
        key_awaited(key);
        return true;
    }
    const std::vector<Line> all = lines();
    // Escape goes back whatever button it stands for.
    if (key == SDLK_ESCAPE || button == BUTTON_B || button == BUTTON_SELECT)
        return !may_close();
    if (key == SDLK_UP || button == BUTTON_UP)
        --chosen;
    else if (key == SDLK_DOWN || button == BUTTON_DOWN)
        ++chosen;
    else if (key == SDLK_LEFT || button == BUTTON_LEFT)
        step(all[static_cast<size_t>(chosen)], -1);
    else if (key == SDLK_RIGHT || button == BUTTON_RIGHT)
        step(all[static_cast<size_t>(chosen)], 1);
    else if (key == SDLK_RETURN || key == SDLK_KP_ENTER || button == BUTTON_A ||
             button == BUTTON_START)
        select(all[static_cast<size_t>(chosen)]);
    keep_chosen_shown();
    return true;
}

bool options_take_click(int32_t x, int32_t y, uint8_t mouse_button) {
    if (awaited >= 0)
        return true; // a key is awaited: Escape stops waiting
    const bool inside = x >= BOX.x && x < BOX.x + BOX.w && y >= BOX.y && y < BOX.y + BOX.h;
    if (!inside || mouse_button == SDL_BUTTON_RIGHT)
        return !may_close();
    if (mouse_button == SDL_BUTTON_WHEELUP || mouse_button == SDL_BUTTON_WHEELDOWN) {
        first_shown += mouse_button == SDL_BUTTON_WHEELUP ? -1 : 1;
        const int32_t count = static_cast<int32_t>(lines().size());
        first_shown = std::clamp(first_shown, 0, count - ROWS_SHOWN);
        chosen = std::clamp(chosen, first_shown, first_shown + ROWS_SHOWN - 1);
        return true;
    }
    const int32_t row = first_shown + (y - ROW_Y + 1) / ROW_STEP;
    const std::vector<Line> all = lines();
    if (y < ROW_Y - 1 || row >= first_shown + ROWS_SHOWN || row >= static_cast<int32_t>(all.size()))
        return true;
    chosen = row;
    const Line &line = all[static_cast<size_t>(row)];
    // A value with - and + steps back on its left half, on on its right.
    if (stepped(line) && x >= VALUE_X)
        step(line, x < VALUE_X + text_width(value_text(line)) / 2 ? -1 : 1);
    else
        select(line);
    return true;
}

namespace {

// The scan's choices, two a row: a stepped value's halves (- and +), or the
// row and nothing. The row chosen follows the scan's highlight when the scan
// has moved it, and leads it when a key or a click has.
void scan_choices(Choices &choices) {
    static int32_t seen = -1;
    if (choices.highlighted / 2 != chosen) {
        if (choices.highlighted == seen)
            choices.highlighted = chosen * 2;
        else
            chosen = choices.highlighted / 2;
    }
    seen = choices.highlighted;
    keep_chosen_shown();
    if (!assists_in_force().one_button)
        return;
    choices.columns = 2;
    const std::vector<Line> all = lines();
    for (int32_t r = 0; r < int32_t(all.size()); ++r) {
        const int32_t y = ROW_Y + (r - first_shown) * ROW_STEP - 2;
        if (r < first_shown || r >= first_shown + ROWS_SHOWN) {
            hidden_choice(choices);
            hidden_choice(choices);
            continue;
        }
        const Line &line = all[static_cast<size_t>(r)];
        if (!stepped(line)) {
            choices.at.push_back({Sint16(LABEL_X - 4), Sint16(y), Uint16(BOX.w - 28), 11});
            hidden_choice(choices);
            continue;
        }
        const int32_t half = text_width(value_text(line)) / 2;
        choices.at.push_back({Sint16(VALUE_X - 2), Sint16(y), Uint16(half + 2), 11});
        choices.at.push_back({Sint16(VALUE_X + half), Sint16(y), Uint16(half + 2), 11});
    }
}

} // namespace

void options_choose(int32_t choice) {
    const std::vector<Line> all = lines();
    if (choice < 0 || choice / 2 >= static_cast<int32_t>(all.size()))
        return;
    chosen = choice / 2;
    const Line &line = all[static_cast<size_t>(chosen)];
    if (stepped(line))
        step(line, choice % 2 == 0 ? -1 : 1);
    else
        select(line);
}

void draw_options(Overlay &overlay, Choices &choices) {
    scan_choices(choices);
    framed_box(overlay, BOX);
    const std::string title = "OPTIONS";
    text_at(overlay, title, (SCREEN_WIDTH - text_width(title, true)) / 2, BOX.y + 8, GOLD2, true);
    const std::vector<Line> all = lines();
    const int32_t right = BOX.x + BOX.w - 6;
    for (int32_t r = first_shown; r < first_shown + ROWS_SHOWN && r < int32_t(all.size()); ++r) {
        const Line &line = all[static_cast<size_t>(r)];
        const int32_t y = ROW_Y + (r - first_shown) * ROW_STEP;
        if (r == chosen)
            fill(overlay, {Sint16(LABEL_X - 6), Sint16(y - 2), Uint16(right - LABEL_X + 8), 11},
                 INK);
        const std::string value = value_text(line);
        const bool keyless = line.row == Row::KEY && value.rfind("no key", 0) == 0;
        text_at(overlay, label_text(line), LABEL_X, y, r == chosen ? GOLD2 : STEEL3);
        text_at(overlay, value, VALUE_X, y, keyless ? RED2 : WHITE, false, right);
    }
    // Where the list goes on: a mark above and below.
    if (first_shown > 0)
        text_at(overlay, "...", right - 12, ROW_Y - 10, STEEL3);
    if (first_shown + ROWS_SHOWN < int32_t(all.size()))
        text_at(overlay, "...", right - 12, ROW_Y + ROWS_SHOWN * ROW_STEP - 4, STEEL3);
    text_at(overlay, message, LABEL_X - 6, BOX.y + BOX.h - 27,
            message.rfind("Not kept", 0) == 0 || message.find("no key") != std::string::npos
                ? RED2
                : GOLD2,
            false, right);
    if (choices.in_row && choices.highlighted < int32_t(choices.at.size()))
        frame_rect(overlay, choices.at[static_cast<size_t>(choices.highlighted)], GOLD2);
    text_at(overlay,
            assists_in_force().one_button
                ? "One button: take a row, then its - or +"
                : "Up/Down choose, Left/Right change, Enter set, Esc back",
            LABEL_X - 6, BOX.y + BOX.h - 14, STEEL3, false, right);
    overlay.covers = BOX;
}

std::string options_screen_text() {
    std::string text;
    const std::vector<Line> all = lines();
    for (size_t r = 0; r < all.size(); ++r)
        text += std::string(int32_t(r) == chosen ? "> " : "  ") + label_text(all[r]) + ": " +
                value_text(all[r]) + "\n";
    return text + message + "\n";
}
