// The title screen: the title pictures, the three-entry menu with its blinking
// label, and the timed hand-over to the chosen screen.
#include "shell/title.h"

#include "present/sheet_rects.h"
#include "present/sound.h"
#include "shell/buttons.h"
#include "shell/frame_loop.h"

// One menu entry: its label on the sheet and where label and cursor go.
struct MenuEntry {
    SpriteRect label;
    int32_t label_x, label_y; // px, top-left on screen
    int32_t cursor_y;         // px, top of the cursor beside this entry
};

static constexpr MenuEntry MENU_ENTRIES[3] = {
    {MENU_LABEL_START, 105, 138, 137}, // ENTRY_START
    {MENU_LABEL_HOWTO, 105, 165, 164}, // ENTRY_HOWTO
    {MENU_LABEL_EXIT, 105, 192, 191},  // ENTRY_EXIT
};
static constexpr int32_t MENU_CURSOR_X = 88;

static constexpr int32_t LATCHED = 10;           // added to menu_cursor when the choice latches
static constexpr int32_t LATCH_FRAME = 41;       // confirm counter value that latches the choice
static constexpr int32_t LAST_FAST_BLINK = 40;   // fast blink while the counter is at most this
static constexpr int32_t PICTURE_LAST = 50;      // title picture shown up to this counter value
static constexpr int32_t BANNER_LAST = 63;       // banner shown up to this counter value
static constexpr int32_t CHIME_AT = 73;          // counter value of the chime before a game
static constexpr int32_t LEAVE_AFTER = 89;       // the title is left once the counter passes this
static constexpr int32_t BLINK_WRAP = 55;        // the blink counter wraps to 0 above this
static constexpr int32_t BLINK_SHOWN_UNTIL = 27; // the highlighted label shows up to this value
static constexpr int32_t FAST_BLINK_STEP = 6;    // extra blink steps per frame while confirming
static constexpr int32_t MUSIC_FADE_MS = 300;

// The whole backdrop, copied uncut.
static void draw_backdrop() {
    blit_sprite(backdrop, screen, 0, 0, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
}

// The three labels, the highlighted one hidden in the dark half of its blink,
// and the cursor beside it. Nothing once the choice is latched.
static void draw_menu(int32_t blink) {
    if (loop.menu_cursor >= LATCHED)
        return;
    for (int32_t entry = 0; entry < 3; ++entry) {
        if (entry == loop.menu_cursor && blink > BLINK_SHOWN_UNTIL)
            continue;
        const MenuEntry &e = MENU_ENTRIES[entry];
        draw_sprite(e.label, e.label_x, e.label_y);
    }
    draw_sprite(MENU_CURSOR, MENU_CURSOR_X, MENU_ENTRIES[loop.menu_cursor].cursor_y);
}

// Goes to the chosen screen once the confirm counter has run out; the leave
// entry does not come back.
static void leave_title() {
    if (loop.menu_cursor == ENTRY_EXIT + LATCHED) {
        halt_music();
        exit_to_menu();
    }
    loop.game_state = loop.menu_cursor == ENTRY_START + LATCHED ? STATE_STAGE_INTRO : STATE_HOWTO;
    loop.state_var_a = loop.state_var_b = loop.state_var_c = 0;
    loop.menu_cursor = 0;
    loop.slide_offset = 0;
}

// Counts the frames after the confirming press: fast blink, latch, chime and
// hand-over. Returns the next blink value, or 0 when the title is left.
static int32_t run_confirm_counter(int32_t a, int32_t blink) {
    if (a <= LAST_FAST_BLINK)
        blink += FAST_BLINK_STEP; // after the wrap, so it may reach 61 before wrapping
    if (a == LATCH_FRAME) {
        if (loop.menu_cursor == ENTRY_START)
            fade_out_music(MUSIC_FADE_MS, true); // the handle is dropped while it fades
        loop.menu_cursor += LATCHED;
    }
    loop.state_var_a += 1;
    if (loop.state_var_a == CHIME_AT && loop.menu_cursor == ENTRY_START + LATCHED)
        play_sound("Quorvex/Se_Cl.ogg", CHANNEL_EFFECTS);
    else if (loop.state_var_a > LEAVE_AFTER) {
        leave_title();
        return 0;
    }
    return blink;
}

void title_step() {
    const int32_t a = loop.state_var_a;
    const int32_t t = loop.state_timer;
    draw_backdrop();
    if (a <= PICTURE_LAST)
        draw_sprite(TITLE_PICTURE, 113, 6);
    if (a <= BANNER_LAST)
        draw_sprite(TITLE_BANNER, 5, 4);
    draw_menu(t);
    int32_t next = t + 1 > BLINK_WRAP ? 0 : t + 1;
    if (a > 0)
        next = run_confirm_counter(a, next);
    loop.state_timer = next;
}

// Title controls: UP and DOWN move the cursor with wrap-around and restart the
// blink; START or B confirms. Once an entry is confirmed they do nothing.
void title_press(int32_t button) {
    if (loop.state_var_a != 0)
        return;
    switch (button) {
    case BUTTON_UP:
        loop.menu_cursor = (loop.menu_cursor + 2) % 3;
        loop.state_timer = 0;
        break;
    case BUTTON_DOWN:
        loop.menu_cursor = (loop.menu_cursor + 1) % 3;
        loop.state_timer = 0;
        break;
    case BUTTON_START:
    case BUTTON_B:
        play_sound("Quorvex/Se_s.ogg", CHANNEL_EFFECTS);
        loop.state_var_a = 1;
        loop.state_timer = 0;
        break;
    default:
        break;
    }
}
