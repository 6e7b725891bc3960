// The player's keys over the pictures that name the handheld's buttons, and
// the volume readout.
#include "desktop/screen_words.h"

#include "desktop/keys.h"
#include "desktop/screen_options.h"
#include "present/sheet_rects.h"
#include "present/sprites.h"
#include "shell/buttons.h"

#include <cctype>
#include <vector>

namespace {

uint32_t readout_until = 0;
bool readout_pressed = false;

// One stretch of words over a picture: the place it hides (carrying the
// picture's face over it from face_x on, or on a box of its own when face_x
// is -1), and its text, centred on the place unless at_x says where.
struct Word {
    SDL_Rect place;
    int32_t face_x;
    std::string text;
    int32_t y;
    Colour top, body;
    int32_t split_row;
    int32_t at_x = -1;
};

// Where the game draws the pictures that name buttons, on its screen.
constexpr int32_t PAUSE_X = 76, PAUSE_Y = 66;
constexpr int32_t FOOTER_Y = 220, FOOTER_LEFT_X = 11, FOOTER_RIGHT_X = 204;
constexpr int32_t PAGE_TOP = 30, PAGE_GAP = 3, PAGE_X = 2;
// The controls panel: its keyboard column, its rows, and a column of bare
// face beside it.
constexpr int32_t CONTROLS_PANEL = 1, KEYS_COLUMN_X = 222, KEYS_COLUMN_W = 86;
constexpr int32_t KEYS_FACE_X = 212, KEYS_PLAY_Y = 3, KEYS_GAME_Y = 62;
// The panels of the steering and laser items and of the pause.
constexpr int32_t STEER_PANEL = 4, LASER_PANEL = 5, PAUSE_PANEL = 7;

// The top of a panel on a page standing still, or -1 when the page does not
// show it.
int32_t panel_top(int32_t page, int32_t panel) {
    int32_t y = PAGE_TOP;
    for (int32_t k = 0; k < HOWTO_PANELS && y < SCREEN_HEIGHT; ++k) {
        const int32_t shown = (page + k) % HOWTO_PANELS;
        if (shown == panel)
            return y;
        y += HOWTO_PANEL[shown].h + PAGE_GAP;
    }
    return -1;
}

std::string upper(std::string text) {
    for (char &c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// The long words when they fit the width, else the short.
std::string fitting(const std::string &long_words, const std::string &short_words, int32_t w) {
    return text_width(long_words) + 2 <= w ? long_words : short_words;
}

std::string first_key(int32_t button) {
    const std::vector<SDLKey> keys = keys_of_button(button);
    return keys.empty() ? "no key" : key_shown_name(keys[0]);
}

// The pause picture's two lines.
void pause_words(std::vector<Word> &words) {
    const SDL_Rect lines = {PAUSE_X + 8, PAUSE_Y + 43, 147, 23};
    const std::string quit = keys_of_button(BUTTON_SELECT).empty()
                                 ? "no key quits: see the options"
                                 : keys_shown(BUTTON_SELECT) + "  quit";
    words.push_back(
        {lines, lines.x, keys_shown(BUTTON_START) + "  resume", lines.y, GOLD3, GOLD2, 3});
    words.push_back({{0, 0, 0, 0}, 0, quit, lines.y + 11, WHITE, STEEL3, 3});
}

// The launch prompt's diamond of buttons, the right one lit: the keys that
// launch instead.
void launch_words(std::vector<Word> &words) {
    const SDL_Rect box = {247, 103, 55, 55};
    const std::vector<SDLKey> keys = keys_of_button(BUTTON_B);
    words.push_back({box, -1, "PRESS", box.y + 4, GOLD3, GOLD2, 3});
    std::vector<std::string> ways = {keys.empty() ? "no key" : key_shown_name(keys[0])};
    if (keys.size() > 1)
        ways.push_back("or " + key_shown_name(keys[1]));
    if (options_settings_now().mouse)
        ways.push_back("or click");
    for (size_t i = 0; i < ways.size(); ++i)
        words.push_back({{0, 0, 0, 0},
                         0,
                         ways[i],
                         box.y + 17 + 11 * static_cast<int32_t>(i),
                         WHITE,
                         STEEL3,
                         4});
}

// The instruction pages standing still: the two footers, and the controls
// panel's keyboard column wherever the page shows it above the footers.
void howto_words(std::vector<Word> &words, int32_t page) {
    const SDL_Rect left = {FOOTER_LEFT_X + 4, FOOTER_Y + 3, HOWTO_FOOTER_LEFT.w - 8, 13};
    const SDL_Rect right = {FOOTER_RIGHT_X + 4, FOOTER_Y + 3, HOWTO_FOOTER_RIGHT.w - 8, 13};
    words.push_back({left, FOOTER_LEFT_X + 13,
                     upper(first_key(BUTTON_UP) + " / " + first_key(BUTTON_DOWN)) + ": PAGES",
                     FOOTER_Y + 4, WHITE, STEEL3, 4});
    // On these pages the select key goes back, as B does.
    const int32_t back = keys_of_button(BUTTON_SELECT).empty() ? BUTTON_B : BUTTON_SELECT;
    words.push_back({right, FOOTER_RIGHT_X + 17,
                     fitting(upper(first_key(back)) + ": BACK TO TITLE",
                             upper(first_key(back)) + ": BACK", right.w),
                     FOOTER_Y + 4, WHITE, STEEL3, 4});
    // The lines of the panels that name keys, wherever the page shows them
    // above the footers: x, y of the line's outline in its panel, its width,
    // and a column of bare face beside it.
    const auto line = [&](int32_t panel, int32_t x, int32_t y, int32_t w, int32_t face_x,
                          const std::string &text, Colour top, Colour body, int32_t split) {
        const int32_t at = panel_top(page, panel);
        if (at >= 0 && at + y + 11 <= FOOTER_Y)
            words.push_back({{Sint16(PAGE_X + x), Sint16(at + y), Uint16(w), 11},
                             PAGE_X + face_x,
                             text,
                             at + y,
                             top,
                             body,
                             split,
                             PAGE_X + x});
    };
    // The controls: the keyboard's column, in the player's keys.
    const auto key_row = [&](int32_t y, const std::string &text, Colour c) {
        line(CONTROLS_PANEL, KEYS_COLUMN_X, y, KEYS_COLUMN_W, KEYS_FACE_X, text, c, c, 9);
    };
    key_row(KEYS_PLAY_Y, "YOUR KEYS", CYAN2);
    key_row(KEYS_PLAY_Y + 9, first_key(BUTTON_LEFT) + " / " + first_key(BUTTON_RIGHT), GOLD3);
    key_row(KEYS_PLAY_Y + 18, keys_shown(BUTTON_B), GOLD3);
    key_row(KEYS_PLAY_Y + 27,
            first_key(BUTTON_Y) + " / " + first_key(BUTTON_L) + " " + first_key(BUTTON_R), GOLD3);
    key_row(KEYS_GAME_Y, keys_shown(BUTTON_START), GOLD3);
    key_row(KEYS_GAME_Y + 10, keys_shown(BUTTON_SELECT), GOLD3);
    // The steering and the laser items, and the pause, with their keys.
    line(STEER_PANEL, 10, 27, 110, 140,
         "R up or down (" + first_key(BUTTON_L) + ", " + first_key(BUTTON_R) + ").", WHITE, STEEL3,
         4);
    line(LASER_PANEL, 204, 24, 104, 170, "Hold Y (key " + first_key(BUTTON_Y) + "), then", WHITE,
         STEEL3, 4);
    const std::string start = first_key(BUTTON_START), select = first_key(BUTTON_SELECT);
    line(PAUSE_PANEL, 210, 12, 96, 196, start + " pauses and", WHITE, STEEL3, 4);
    line(PAUSE_PANEL, 210, 21, 96, 196, start + " goes on;", WHITE, STEEL3, 4);
    line(PAUSE_PANEL, 210, 30, 96, 196,
         fitting(select + " then ends it.", select + " ends it.", 94), WHITE, STEEL3, 4);
}

bool readout_shows(const GameView &game) {
    return readout_pressed && static_cast<int32_t>(readout_until - game.frame_start_tick) > 0;
}

std::vector<Word> words_now(const GameView &game, bool screen_open) {
    std::vector<Word> words;
    if (readout_shows(game)) {
        const std::string text = "Volume " + std::to_string(game.volume);
        words.push_back({{4, 4, Uint16(text_width(text) + 10), 14}, -1, text, 6, WHITE, WHITE, 9});
    }
    if (screen_open)
        return words;
    if (player_paused(game))
        pause_words(words);
    if (game.launch_prompt)
        launch_words(words);
    if (game.howto_page >= 0)
        howto_words(words, game.howto_page);
    return words;
}

} // namespace

void volume_readout_pressed(uint32_t tick) {
    readout_until = tick + VOLUME_READOUT_MS;
    readout_pressed = true;
}

// The game's screen under a face carried over words, summed: the words are
// drawn again whenever it changes (the first frame a state's view names may
// still show the picture before).
uint32_t face_sum(const Word &word) {
    uint32_t sum = 0;
    if (!screen || screen->format->BytesPerPixel != 4)
        return sum;
    for (int32_t y = word.place.y; y < word.place.y + word.place.h && y < SCREEN_HEIGHT; ++y)
        for (int32_t x = word.face_x; x < word.face_x + 4; ++x)
            sum = sum * 31 + reinterpret_cast<const Uint32 *>(
                                 static_cast<const Uint8 *>(screen->pixels) + y * screen->pitch)[x];
    return sum;
}

std::string words_shown(const GameView &game, bool screen_open) {
    std::string shown, faces;
    for (const Word &word : words_now(game, screen_open)) {
        shown += word.text + "\n";
        if (word.place.w > 0 && word.face_x >= 0)
            faces += std::to_string(face_sum(word)) + " ";
    }
    return faces.empty() ? shown : shown + faces;
}

void draw_words(Overlay &overlay, const GameView &game, bool screen_open) {
    const std::vector<Word> words = words_now(game, screen_open);
    // Every place first, so that no line's face cuts the one above it.
    for (const Word &word : words) {
        if (word.place.w == 0)
            continue;
        if (word.face_x >= 0)
            face_from_screen(overlay, screen, word.place, word.face_x);
        else
            framed_box(overlay, word.place);
        add_cover(overlay, word.place);
    }
    SDL_Rect place = {0, 0, 0, 0};
    for (const Word &word : words) {
        if (word.place.w > 0)
            place = word.place;
        // Lines without a place of their own go on the one above's.
        const int32_t right = place.x + place.w;
        const int32_t x =
            word.at_x >= 0 ? word.at_x : place.x + (place.w - text_width(word.text) - 2) / 2;
        lettering_at(overlay, word.text, x, word.y, word.top, word.body, word.split_row, right);
    }
}
