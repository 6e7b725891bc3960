// The desktop's own screens over the window: which one is open and which it
// came from, the presses it is given, the hint in the corner that names the
// key opening them, and the picture they lay over the game's.
#include "desktop/screens.h"

#include "desktop/assists.h"
#include "desktop/screen_kept.h"
#include "desktop/screen_menu.h"
#include "desktop/screen_name.h"
#include "desktop/screen_options.h"
#include "desktop/screen_scores.h"
#include "desktop/screen_sets.h"
#include "desktop/screen_words.h"
#include "play/play_state.h"
#include "shell/buttons.h"

#include <algorithm>
#include <vector>

namespace {

// The set-choosing screen and the options take their own keys and clicks:
// their lists move and choose themselves, and a press that closes one goes
// back. With one-button play they are worked through their choices, as the
// other screens are.
bool taken_as_their_own(bool stays) {
    if (!stays)
        screen_back();
    return true;
}
bool sets_take(const ScreenPress &p) {
    if (assists_in_force().one_button)
        return false;
    return taken_as_their_own(p.mouse_button != 0 ? stage_sets_click(p.x, p.y, p.mouse_button)
                                                  : stage_sets_take(p.key, p.button));
}
bool options_room_take(const ScreenPress &p) {
    if (assists_in_force().one_button && !options_want_every_key())
        return false;
    return taken_as_their_own(p.mouse_button != 0 ? options_take_click(p.x, p.y, p.mouse_button)
                                                  : options_take(p.key, p.button));
}

// Every screen built, by its name.
const ScreenRoom ROOMS[] = {
    {Screen::MENU, nullptr, draw_menu, menu_choose, nullptr},
    {Screen::BEST_SCORES, nullptr, draw_best_scores, best_scores_choose, nullptr},
    {Screen::KEPT_GAMES, kept_games_opened, draw_kept_games, kept_games_choose, kept_games_take},
    {Screen::NAME_ENTRY, nullptr, draw_name_entry, name_entry_choose, name_entry_take},
    {Screen::STAGE_SETS, stage_sets_opened, draw_stage_sets, stage_sets_choose, sets_take},
    {Screen::OPTIONS, options_opened, draw_options, options_choose, options_room_take},
};

// The pad's home button (a common pad's guide button, which stands for no
// button of the handheld) opens the menu.
constexpr int32_t PAD_HOME_BUTTON = 8;

// With one-button play the highlight steps on after this many frames, about
// a second at the normal pace and longer at the slower ones.
constexpr int32_t SCAN_FRAMES = 38;

std::string scores_path, recordings_folder, current_run;
bool known = false; // a player's run, whose files are known

// The screens open, the first opened first, each with its choices.
struct Opened {
    Screen screen;
    Choices choices;
};
std::vector<Opened> opened;
uint32_t version = 0; // counts the changes of picture
void (*watcher)(const std::string &, int32_t) = nullptr;
void (*editor)() = nullptr;
SDLKey chosen_menu_key = SDLK_F1;
std::string banner;
int32_t scan_count = 0; // frames since the highlight last stepped
// Choices in rows are scanned a row at a time, then within the row taken.
bool scan_in_row = false;
// The one button's key held on the title or in the pause, and for how many
// frames; a key held on into the menu is let go unseen.
SDLKey one_button_key = SDLK_UNKNOWN;
int32_t one_button_frames = 0;
bool one_button_opened = false;

// What was drawn over the last frame, to know when it changes.
struct Drawn {
    Screen screen = Screen::NONE;
    std::string hint, banner;
    uint32_t version = 0;
    std::string words; // the player's words over the game's pictures
    bool operator!=(const Drawn &other) const {
        return screen != other.screen || hint != other.hint || banner != other.banner ||
               version != other.version || words != other.words;
    }
};
GameView drawn_game;
Drawn drawn;
Overlay overlay;

const ScreenRoom *room_of(Screen screen) {
    for (const ScreenRoom &room : ROOMS)
        if (room.screen == screen)
            return &room;
    return nullptr;
}

bool on_title(const GameView &game) {
    return game.game_state == STATE_TITLE && !game.title_choice_confirmed;
}

// Where the menu opens: the title and the player's pause.
bool menu_reachable(const GameView &game) {
    return known && (on_title(game) || player_paused(game));
}

// Whether the screen open may stay: the name is asked over the end of the
// game and the title that follows it.
bool stays_open(const GameView &game) {
    if (!opened.empty() && opened.back().screen == Screen::NAME_ENTRY)
        return game.game_state == STATE_GAME_END || game.game_state == STATE_TITLE;
    return menu_reachable(game);
}

// The hint's box, in the bottom right corner.
SDL_Rect hint_rect(const std::string &hint) {
    const int32_t w = text_width(hint) + 6;
    return {Sint16(SCREEN_WIDTH - w - 2), Sint16(SCREEN_HEIGHT - 13), Uint16(w), 11};
}

bool inside(const SDL_Rect &r, int32_t x, int32_t y) {
    return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// A small box of text: the hint, a watched recording's position.
void text_box(const std::string &text, SDL_Rect at) {
    fill(overlay, at, INK);
    text_at(overlay, text, at.x + 3, at.y + 2, GOLD2);
    overlay.covers = at;
}

// Whether the one button's scan steps through rows of choices now.
bool scanning_rows(const Choices &choices) {
    return assists_in_force().one_button && choices.columns > 1 && !scan_in_row;
}

// The rectangle around the highlighted choice's row.
SDL_Rect row_around(const Choices &choices) {
    const int32_t first = choices.highlighted - choices.highlighted % choices.columns;
    int32_t left = SCREEN_WIDTH, top = SCREEN_HEIGHT, right = 0, bottom = 0;
    for (int32_t i = first;
         i < first + choices.columns && i < static_cast<int32_t>(choices.at.size()); ++i) {
        const SDL_Rect &r = choices.at[static_cast<size_t>(i)];
        if (r.w == 0)
            continue;
        left = std::min<int32_t>(left, r.x);
        top = std::min<int32_t>(top, r.y);
        right = std::max<int32_t>(right, r.x + r.w);
        bottom = std::max<int32_t>(bottom, r.y + r.h);
    }
    if (right <= left)
        return {0, 0, 0, 0};
    return {Sint16(left - 2), Sint16(top - 2), Uint16(right - left + 4), Uint16(bottom - top + 4)};
}

// The highlighted row's only choice that shows, or -1 when it has more.
int32_t only_choice_in_row(const Choices &choices) {
    const int32_t first = choices.highlighted - choices.highlighted % choices.columns;
    int32_t only = -1;
    for (int32_t i = first;
         i < first + choices.columns && i < static_cast<int32_t>(choices.at.size()); ++i) {
        if (choices.at[static_cast<size_t>(i)].w == 0)
            continue;
        if (only >= 0)
            return -1;
        only = i;
    }
    return only;
}

// The overlay for what is drawn now.
void make_overlay() {
    clear_overlay(overlay);
    if (drawn.screen != Screen::NONE) {
        Opened &top = opened.back();
        top.choices.at.clear();
        top.choices.in_row = scan_in_row && assists_in_force().one_button;
        room_of(top.screen)->draw(overlay, top.choices);
        if (scanning_rows(top.choices))
            frame_rect(overlay, row_around(top.choices), GOLD2);
    } else if (!drawn.banner.empty()) {
        text_box(drawn.banner, {2, 2, Uint16(text_width(drawn.banner) + 6), 11});
    } else if (!drawn.hint.empty()) {
        text_box(drawn.hint, hint_rect(drawn.hint));
    }
    draw_words(overlay, drawn_game, drawn.screen != Screen::NONE);
}

Drawn drawn_now(const GameView &game) {
    return {opened.empty() ? Screen::NONE : opened.back().screen, screens_hint(game), banner,
            version, words_shown(game, !opened.empty())};
}

void highlight(int32_t choice) {
    Choices &choices = opened.back().choices;
    if (choice == choices.highlighted)
        return;
    choices.highlighted = choice;
    scan_count = 0;
    ++version;
}

// Up and Down by a row, Left and Right by one, round the ends.
void move_highlight(Intent intent) {
    const Choices &choices = opened.back().choices;
    const int32_t count = static_cast<int32_t>(choices.at.size());
    if (count == 0)
        return;
    const int32_t step = intent == Intent::UP     ? -choices.columns
                         : intent == Intent::DOWN ? choices.columns
                         : intent == Intent::LEFT ? -1
                                                  : 1;
    highlight(((choices.highlighted + step) % count + count) % count);
}

// A press on the open screen.
void press(const ScreenPress &p) {
    const ScreenRoom *room = room_of(opened.back().screen);
    if (room->take && room->take(p)) {
        ++version;
        return;
    }
    switch (p.intent) {
    case Intent::NONE:
        break;
    case Intent::UP:
    case Intent::DOWN:
    case Intent::LEFT:
    case Intent::RIGHT:
        move_highlight(p.intent);
        break;
    case Intent::CHOOSE:
        // The one button on a row: its choices are scanned next, or the
        // row's only choice taken.
        if (p.one_button && scanning_rows(opened.back().choices) &&
            only_choice_in_row(opened.back().choices) < 0) {
            scan_in_row = true;
            scan_count = 0;
        } else if (!opened.back().choices.at.empty()) {
            scan_in_row = false;
            Choices &choices = opened.back().choices;
            if (p.one_button && only_choice_in_row(choices) >= 0)
                choices.highlighted = only_choice_in_row(choices);
            room->choose(choices.highlighted);
        }
        ++version;
        break;
    case Intent::BACK:
        screen_back();
        break;
    }
}

bool is_one_button(int32_t button) {
    return button == BUTTON_B && assists_in_force().one_button;
}

// What a button means on a screen; with one-button play the one button (B)
// takes the highlighted choice.
Intent intent_of_button(int32_t button) {
    if (button == BUTTON_B && assists_in_force().one_button)
        return Intent::CHOOSE;
    switch (button) {
    case BUTTON_UP:
        return Intent::UP;
    case BUTTON_DOWN:
        return Intent::DOWN;
    case BUTTON_LEFT:
        return Intent::LEFT;
    case BUTTON_RIGHT:
        return Intent::RIGHT;
    case BUTTON_START:
    case BUTTON_A:
        return Intent::CHOOSE;
    case BUTTON_B:
    case BUTTON_SELECT:
        return Intent::BACK;
    default:
        return Intent::NONE;
    }
}

Intent intent_of_key(SDLKey key, const GameView &game) {
    if (key == SDLK_ESCAPE)
        return Intent::BACK;
    if (key == SDLK_RETURN || key == SDLK_KP_ENTER)
        return Intent::CHOOSE;
    return intent_of_button(button_for_key(key, game));
}

void open_menu() {
    show_screen(Screen::MENU);
}

} // namespace

bool screen_built(Screen screen) {
    return room_of(screen) != nullptr;
}

void screens_know_files(const std::string &scores, const std::string &recordings) {
    scores_path = scores;
    recordings_folder = recordings;
    known = true;
}

const std::string &screens_scores_path() {
    return scores_path;
}

const std::string &screens_recordings_folder() {
    return recordings_folder;
}

void screens_know_current_run(const std::string &name) {
    current_run = name;
}

const std::string &screens_current_run() {
    return current_run;
}

bool screen_open() {
    return !opened.empty();
}

Screen open_screen() {
    return opened.empty() ? Screen::NONE : opened.back().screen;
}

void show_screen(Screen screen) {
    if (screen == Screen::NONE)
        opened.clear();
    else if (screen_built(screen))
        opened.push_back({screen, {}});
    if (screen != Screen::NONE && room_of(screen) && room_of(screen)->opened)
        room_of(screen)->opened();
    scan_count = 0;
    scan_in_row = false;
    ++version;
}

void screen_back() {
    if (!opened.empty())
        opened.pop_back();
    scan_count = 0;
    scan_in_row = false;
    ++version;
}

void screen_redraw() {
    ++version;
}

void screens_watch_with(void (*watch)(const std::string &file, int32_t from_frame)) {
    watcher = watch;
}

void screens_watch(const std::string &file, int32_t from_frame) {
    if (watcher)
        watcher(file, from_frame);
    ++version;
}

void screens_edit_with(void (*edit)()) {
    editor = edit;
}

bool screens_edit_reachable(const GameView &game) {
    return editor && on_title(game);
}

void screens_edit_stages() {
    show_screen(Screen::NONE);
    if (editor)
        editor();
    ++version;
}

void screens_show_banner(const std::string &text) {
    banner = text;
}

SDLKey menu_key() {
    return chosen_menu_key;
}

std::string choose_menu_key(const std::string &name) {
    chosen_menu_key = SDLK_F1;
    if (name.empty())
        return "";
    const SDLKey key = key_named(name);
    std::string problem;
    if (key == SDLK_UNKNOWN)
        problem = "is no key";
    else if (key == SDLK_ESCAPE || key == SDLK_F2 || key == SDLK_F11)
        problem = "is the desktop's own";
    for (const int32_t button : choosable_buttons()) {
        const std::vector<SDLKey> keys = keys_of_button(button);
        if (problem.empty() && std::find(keys.begin(), keys.end(), key) != keys.end())
            problem = "is " + button_shown_name(button) + "'s";
    }
    if (!problem.empty())
        return "key.menu: '" + name + "' " + problem + ": F1 opens the menu";
    chosen_menu_key = key;
    return "";
}

bool screens_take_key(SDLKey key, const GameView &game) {
    if (opened.empty()) {
        if ((key != menu_key() && key != SDLK_F2) || !menu_reachable(game))
            return false;
        show_screen(key == menu_key() ? Screen::MENU : Screen::OPTIONS);
        return true;
    }
    const int32_t button = button_for_key(key, game);
    // The volume is the player's on every screen, but for a key awaited by
    // the options.
    const bool every_key = open_screen() == Screen::OPTIONS && options_want_every_key();
    if ((button == BUTTON_VOL_UP || button == BUTTON_VOL_DOWN) && !every_key)
        return false;
    press({intent_of_key(key, game), key, button, -1, -1, 0, is_one_button(button)});
    return true;
}

bool screens_take_pad_button(int32_t pad_button, int32_t button, const GameView &game) {
    if (opened.empty()) {
        if (pad_button != PAD_HOME_BUTTON || !menu_reachable(game))
            return false;
        open_menu();
        return true;
    }
    if (button == BUTTON_VOL_UP || button == BUTTON_VOL_DOWN)
        return false;
    press({pad_button == PAD_HOME_BUTTON ? Intent::BACK : intent_of_button(button), SDLK_UNKNOWN,
           button, -1, -1, 0, is_one_button(button)});
    return true;
}

bool screens_take_pointer(int32_t x, int32_t y, uint8_t mouse_button, const GameView &game) {
    const bool clicked = mouse_button == SDL_BUTTON_LEFT;
    if (opened.empty()) {
        const std::string hint = screens_hint(game);
        if (!clicked || hint.empty() || !inside(hint_rect(hint), x, y))
            return false;
        open_menu();
        return true;
    }
    if (mouse_button == 0 && assists_in_force().one_button)
        return false; // the scan keeps the highlight
    const ScreenRoom *room = room_of(opened.back().screen);
    if (mouse_button != 0 && room->take &&
        room->take({Intent::NONE, SDLK_UNKNOWN, -1, x, y, mouse_button})) {
        ++version;
        return true;
    }
    // The wheel moves, the right button goes back; with one-button play a
    // click anywhere takes the highlighted choice.
    if (mouse_button == SDL_BUTTON_WHEELUP || mouse_button == SDL_BUTTON_WHEELDOWN) {
        press({mouse_button == SDL_BUTTON_WHEELUP ? Intent::UP : Intent::DOWN});
        return true;
    }
    if (mouse_button != 0 && (!clicked || assists_in_force().one_button)) {
        press({clicked ? Intent::CHOOSE : Intent::BACK, SDLK_UNKNOWN, -1, x, y, mouse_button,
               clicked});
        return true;
    }
    const Choices &choices = opened.back().choices;
    for (size_t i = 0; i < choices.at.size(); ++i) {
        if (!inside(choices.at[i], x, y))
            continue;
        highlight(static_cast<int32_t>(i));
        if (clicked)
            press({Intent::CHOOSE});
        return true;
    }
    return clicked; // a click beside the choices is nobody's
}

bool screens_hold_one_button(SDLKey key, bool pressed, const GameView &game, ButtonQueue &queue) {
    if (!pressed) {
        if (key != one_button_key)
            return false;
        if (!one_button_opened) {
            queue_button(queue, BUTTON_B, true);
            queue_button(queue, BUTTON_B, false);
        }
        one_button_key = SDLK_UNKNOWN;
        return true;
    }
    if (!assists_in_force().one_button || !opened.empty() || !menu_reachable(game) ||
        button_for_key(key, game) != BUTTON_B || one_button_key != SDLK_UNKNOWN)
        return false;
    one_button_key = key;
    one_button_frames = 0;
    one_button_opened = false;
    return true;
}

void screens_frame(const GameView &game) {
    if (one_button_key != SDLK_UNKNOWN && !one_button_opened &&
        ++one_button_frames >= SCAN_FRAMES) {
        one_button_opened = true;
        open_menu();
    }
    if (opened.empty() || !stays_open(game) || !assists_in_force().one_button)
        return;
    if (++scan_count < SCAN_FRAMES)
        return;
    scan_count = 0;
    const Choices &choices = opened.back().choices;
    const int32_t count = static_cast<int32_t>(choices.at.size());
    if (count == 0)
        return;
    const int32_t at = choices.highlighted, row_first = at - at % choices.columns;
    if (scanning_rows(choices)) {
        highlight(row_first + choices.columns < count ? row_first + choices.columns : 0);
    } else if (choices.columns > 1 && (at + 1 == count || (at + 1) % choices.columns == 0)) {
        scan_in_row = false; // the row's last choice: the rows again, from this one
        highlight(row_first);
    } else {
        move_highlight(Intent::RIGHT);
    }
    scan_count = 0;
    ++version;
}

std::string screens_hint(const GameView &game) {
    if (!opened.empty() || !menu_reachable(game))
        return "";
    return key_shown_name(menu_key()) + ": menu";
}

bool screens_will_change(const GameView &game) {
    Drawn now = drawn_now(game);
    if (!stays_open(game))
        now.screen = Screen::NONE;
    return overlay.pixels.empty() || now != drawn;
}

bool screens_changed(const GameView &game) {
    if (!opened.empty() && !stays_open(game)) {
        opened.clear(); // the game has moved on beneath them
        ++version;
    }
    const Drawn now = drawn_now(game);
    if (overlay.pixels.empty()) {
        drawn_game = game;
        make_overlay(); // nothing drawn yet
    }
    if (!(now != drawn))
        return false;
    drawn = now;
    drawn_game = game;
    make_overlay();
    return true;
}

int32_t screens_over_window(SDL_Surface *window, int32_t scale, int32_t left, int32_t top,
                            SDL_Rect *bands, int32_t count, int32_t max_bands) {
    return overlay_over_window(overlay, window, scale, left, top, bands, count, max_bands);
}
