// The desktop's own screens over the window: which one is open, the keys it
// is given, the hint in the corner that names the key opening them, and the
// picture they lay over the game's.
#include "desktop/screens.h"

#include "desktop/screen_draw.h"
#include "desktop/screen_options.h"
#include "desktop/screen_scores.h"
#include "desktop/screen_words.h"
#include "desktop/screen_sets.h"
#include "play/play_state.h"
#include "shell/buttons.h"

namespace {

std::string scores_path, recordings_folder;
bool known = false; // a player's run, whose files are known
Screen open = Screen::NONE;
uint32_t version = 0; // counts the open screen's changes of picture

// What was drawn over the last frame, to know when it changes.
struct Drawn {
    Screen screen = Screen::NONE;
    std::string hint;
    uint32_t version = 0;
    std::string words; // the player's words over the game's pictures
    bool operator!=(const Drawn &other) const {
        return screen != other.screen || hint != other.hint || version != other.version ||
               words != other.words;
    }
};
GameView drawn_game;
Drawn drawn;
Overlay overlay;

bool screens_reachable(const GameView &game) {
    const bool on_title = game.game_state == STATE_TITLE && !game.title_choice_confirmed;
    return known && (on_title || player_paused(game.game_state, game.play_frozen, game.item_scene));
}

// The hint's box, in the bottom right corner.
SDL_Rect hint_rect(const std::string &hint) {
    const int32_t w = text_width(hint) + 6;
    return {Sint16(SCREEN_WIDTH - w - 2), Sint16(SCREEN_HEIGHT - 13), Uint16(w), 11};
}

// Each screen's picture.
void draw_screen(Screen screen) {
    switch (screen) {
    case Screen::NONE:
        break;
    case Screen::BEST_SCORES:
        draw_best_scores(overlay);
        break;
    case Screen::OPTIONS:
        draw_options(overlay);
        break;
    case Screen::STAGE_SETS:
        draw_stage_sets(overlay);
        break;
    }
}

// Each screen's keys: false when the press closes it.
bool screen_take(Screen screen, SDLKey key, int32_t button) {
    switch (screen) {
    case Screen::NONE:
        break;
    case Screen::BEST_SCORES:
        return best_scores_take(key, button);
    case Screen::OPTIONS: {
        const bool stays = options_take(key, button);
        screen_redraw();
        return stays;
    }
    case Screen::STAGE_SETS:
        return stage_sets_take(key, button);
    }
    return false;
}

// The overlay for what is drawn now.
void make_overlay() {
    clear_overlay(overlay);
    if (drawn.screen != Screen::NONE) {
        draw_screen(drawn.screen);
    } else if (!drawn.hint.empty()) {
        const SDL_Rect at = hint_rect(drawn.hint);
        fill(overlay, at, INK);
        text_at(overlay, drawn.hint, at.x + 3, at.y + 2, GOLD2);
        overlay.covers = at;
    }
    draw_words(overlay, drawn_game, drawn.screen != Screen::NONE);
}

Drawn drawn_now(const GameView &game) {
    return {open, screens_hint(game), version, words_shown(game, open != Screen::NONE)};
}

} // namespace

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

bool screen_open() {
    return open != Screen::NONE;
}

Screen open_screen() {
    return open;
}

void show_screen(Screen screen) {
    if (screen == Screen::OPTIONS)
        options_opened();
    if (screen == Screen::STAGE_SETS)
        stage_sets_opened();
    open = screen;
    ++version;
}

void screen_redraw() {
    ++version;
}

bool screens_take_key(SDLKey key, const GameView &game) {
    if (open == Screen::NONE) {
        if ((key != SDLK_F1 && key != SDLK_F2) || !screens_reachable(game))
            return false;
        show_screen(key == SDLK_F1 ? Screen::BEST_SCORES : Screen::OPTIONS);
        return true;
    }
    const int32_t button = button_for_key(key, game);
    const bool every_key = open == Screen::OPTIONS && options_want_every_key();
    if ((button == BUTTON_VOL_UP || button == BUTTON_VOL_DOWN) && !every_key)
        return false; // the volume is the player's on every screen
    if (!screen_take(open, key, button))
        show_screen(Screen::NONE);
    return true;
}

bool screens_take_pad_button(int32_t button) {
    if (open == Screen::NONE)
        return false;
    if (!screen_take(open, SDLK_UNKNOWN, button))
        show_screen(Screen::NONE);
    return true;
}

void screens_take_click(int32_t x, int32_t y, int32_t mouse_button) {
    if (open == Screen::STAGE_SETS && !stage_sets_click(x, y, mouse_button))
        show_screen(Screen::NONE);
    if (open == Screen::OPTIONS && !options_take_click(x, y, static_cast<uint8_t>(mouse_button)))
        show_screen(Screen::NONE);
    else if (open == Screen::OPTIONS)
        screen_redraw();
}

std::string screens_hint(const GameView &game) {
    return open == Screen::NONE && screens_reachable(game) ? "F1: best scores" : "";
}

bool screens_will_change(const GameView &game) {
    const Screen screen = screens_reachable(game) ? open : Screen::NONE;
    const Drawn now{screen, screens_hint(game), version, words_shown(game, screen != Screen::NONE)};
    return overlay.pixels.empty() || now != drawn;
}

bool screens_changed(const GameView &game) {
    if (open != Screen::NONE && !screens_reachable(game))
        open = Screen::NONE; // the game has moved on beneath it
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
