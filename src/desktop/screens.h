// The desktop's own screens, drawn over the window after the game's frame has
// been presented, in the game's pixel font at the window's scale: nothing of
// them reaches the game's screen or its buttons, so the game, its harness log
// and every recording stay exactly what they are. The game runs on under a
// screen (on the title or in the player's pause), given no button.
//
// The menu key (F1), a click on the corner's hint or the pad's home button
// opens the menu on the title and in the player's pause; Up, Down, the
// pointer and the pad's directions move among a screen's choices, Enter, A
// or a click takes one, Escape or B goes back. With one-button play the
// highlight steps through the choices by itself and the one button takes
// the one highlighted. Each screen lives in a file of its own (screen_*.cpp)
// and is reached from here by its name in Screen.
#pragma once

#include "desktop/keys.h"
#include "desktop/screen_draw.h"
#include "platform/button_queue.h"

#include <SDL/SDL.h>
#include <cstdint>
#include <string>

enum class Screen {
    NONE,
    MENU,
    BEST_SCORES,
    KEPT_GAMES,
    OPTIONS,
    STAGE_SETS,
    NAME_ENTRY,
};

// A screen as the dispatch reaches it: what it does as it opens (may be
// null), its picture with its choices, a choice taken, and the presses it
// takes itself (typing; may be null, true when taken). A screen with no room
// is not built, and the menu leaves it out.
struct ScreenRoom {
    Screen screen;
    void (*opened)();
    void (*draw)(Overlay &overlay, Choices &choices);
    void (*choose)(int32_t choice);
    bool (*take)(const ScreenPress &press);
};

// Whether a screen is built, reached from the dispatch.
bool screen_built(Screen screen);

// Where the best scores and the recordings they name are kept ("" for none).
void screens_know_files(const std::string &scores_path, const std::string &recordings_folder);
const std::string &screens_scores_path();
const std::string &screens_recordings_folder();

// The recording this run is making, by its name in the recordings folder
// ("" for none): never deleted from the kept games while it is made.
void screens_know_current_run(const std::string &name);
const std::string &screens_current_run();

// Whether a screen is open, and which.
bool screen_open();
Screen open_screen();

// Opens a screen over the one open, to which Back returns (NONE closes them
// all); back closes the one open.
void show_screen(Screen screen);
void screen_back();

// Watches a recording from a frame on, as the program was given to (nothing
// is watched in a run given none).
void screens_watch_with(void (*watch)(const std::string &file, int32_t from_frame));
void screens_watch(const std::string &file, int32_t from_frame);

// Opens the stage editor from the menu, as the program was given to (the
// menu offers it on the title of a run given one); the game waits on the
// title meanwhile.
void screens_edit_with(void (*edit)());
bool screens_edit_reachable(const GameView &game);
void screens_edit_stages();

// The text shown in the top left corner over a recording shown ("" none).
void screens_show_banner(const std::string &text);

// Said by a screen whose picture has changed, so that it is drawn again.
void screen_redraw();

// The key that opens the menu (F1 unless the player's settings name another),
// and the corner's hint names it. A key SDL does not know, or one that
// stands for a button or for the desktop's other keys (Escape, F2, F11), is
// refused in a line to report ("" when it is put in force), and F1 kept.
SDLKey menu_key();
std::string choose_menu_key(const std::string &name);

// A key's press taken by the screens: the menu key opening them, or any key
// but the volume's while one is open. False for a key the game may have.
bool screens_take_key(SDLKey key, const GameView &game);

// A gamepad button's press (the pad's number, and the handheld's button it
// stands for, or -1): the home button opening the menu, or any button while
// a screen is open.
bool screens_take_pad_button(int32_t pad_button, int32_t button, const GameView &game);

// The pointer at x, y on the game's screen, moved (mouse_button 0) or
// clicked: a click on the hint opens the menu; over a screen the pointer
// highlights, the left button takes and the right one goes back (with
// one-button play, a click anywhere takes the highlighted choice). False
// when it is the game's.
bool screens_take_pointer(int32_t x, int32_t y, uint8_t mouse_button, const GameView &game);

// With one-button play, on the title and in the player's pause, a key's
// press that stands for the one button waits: let go within about a second
// it reaches the game's queue as a press and a release; held that long it
// opens the menu instead. True when the key's press or release is taken.
bool screens_hold_one_button(SDLKey key, bool pressed, const GameView &game, ButtonQueue &queue);

// Once a frame: with one-button play, the highlight's next step, and the
// one button held long enough opening the menu.
void screens_frame(const GameView &game);

// The corner's hint ("" when none shows), as the game stands now.
std::string screens_hint(const GameView &game);

// Whether what the screens draw would change at the next present, asked
// before a frame that left the game's screen as it was is sent nowhere.
bool screens_will_change(const GameView &game);

// Before a frame is presented: true when what the screens draw has changed
// since the frame before, so that the whole window is drawn again under it.
bool screens_changed(const GameView &game);

// After the frame is in the window (scale and where the picture lies): draws
// what the screens show and adds its rectangle to the count bands the window
// sends; returns the new count, at most max_bands.
int32_t screens_over_window(SDL_Surface *window, int32_t scale, int32_t left, int32_t top,
                            SDL_Rect *bands, int32_t count, int32_t max_bands);
