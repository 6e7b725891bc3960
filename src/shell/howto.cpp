// The instruction pages: a column of eight panels that the player steps
// through, the top panel splitting away going forward and the incoming panel
// opening from its middle row going back.
#include "shell/howto.h"

#include "present/sheet_rects.h"
#include "shell/buttons.h"
#include "shell/loop_state.h"
#include "shell/title.h"

static constexpr int32_t PANEL_X = 2;     // px, left edge of every panel
static constexpr int32_t COLUMN_TOP = 30; // px, y of the top panel of a still page
static constexpr int32_t PANEL_GAP = 3;   // px between panels
static constexpr int32_t SCROLL_STEP = 5; // px per frame while the column scrolls
static constexpr int32_t REVEAL_STEP = 3; // px per frame added to the revealed half-height

// Frame counter values of a page change, by the height of the panel that
// leaves (forward) or comes in (back).
struct PageChangeTimes {
    int32_t height;              // px, panel height
    int32_t forward_last_scroll; // last scroll frame going forward
    int32_t back_last_scroll;    // last scroll frame going back
    int32_t back_last_reveal;    // last reveal frame going back
};

static constexpr PageChangeTimes PAGE_CHANGE_TIMES[] = {
    {83, 65, 16, 43},
    {59, 60, 11, 39},
    {71, 62, 13, 41},
};

// Forward change timeline (frame counter values).
static constexpr int32_t SPLIT_LAST = 25;      // last frame of the split
static constexpr int32_t SPLIT_START_MOVE = 9; // the halves start to move
static constexpr int32_t SPLIT_LAST_GROWTH = 24;
static constexpr int32_t SCROLL_UP_FIRST = 49; // the counter jumps here after the split
static constexpr int32_t SETTLE_UP = 91;
static constexpr int32_t FINISH_FORWARD = 99;

// Back change timeline (frame counter values).
static constexpr int32_t SETTLE_DOWN = 30;
static constexpr int32_t FINISH_BACK = 100;

static const PageChangeTimes &page_change_times(int32_t height) {
    for (const PageChangeTimes &times : PAGE_CHANGE_TIMES)
        if (times.height == height)
            return times;
    return PAGE_CHANGE_TIMES[0];
}

static int32_t panel_after(int32_t panel, int32_t steps) {
    return (panel + steps + HOWTO_PANELS) % HOWTO_PANELS;
}

// Draws rows first_row to first_row + rows - 1 of a panel at x, y.
static void draw_panel_rows(int32_t panel, int32_t first_row, int32_t rows, int32_t x, int32_t y) {
    const SpriteRect &r = HOWTO_PANEL[panel];
    blit_sprite(sprite_sheet, screen, r.x, r.y + first_row, x, y, r.w, rows);
}

// The column of page `page`, shifted down by b px: its panels from position
// `from` on (0 is the page's own top panel), each at most once, while they
// start above the bottom of the screen.
static void draw_column(int32_t page, int32_t from, int32_t b) {
    int32_t y = COLUMN_TOP;
    for (int32_t k = 0; k < HOWTO_PANELS; ++k) {
        const int32_t panel = panel_after(page, k);
        if (y + b >= SCREEN_HEIGHT)
            return;
        if (k >= from)
            draw_panel_rows(panel, 0, HOWTO_PANEL[panel].h, PANEL_X, y + b);
        y += HOWTO_PANEL[panel].h + PANEL_GAP;
    }
}

// The 4 x 4 background tiles and the header.
static void draw_page_frame() {
    for (int32_t ty = 0; ty < 4; ++ty)
        for (int32_t tx = 0; tx < 4; ++tx)
            draw_sprite(HOWTO_BACKGROUND_TILE, tx * HOWTO_BACKGROUND_TILE.w,
                        ty * HOWTO_BACKGROUND_TILE.h);
    draw_sprite(HOWTO_HEADER, 0, 0);
}

// A page standing still: its column and the two footer captions.
static void draw_still_page(int32_t page) {
    draw_column(page, 0, 0);
    draw_sprite(HOWTO_FOOTER_LEFT, 11, 220);
    draw_sprite(HOWTO_FOOTER_RIGHT, 204, 220);
}

// Puts the page variables back to a still page.
static void end_page_change(int32_t new_page) {
    loop.state_var_a = new_page;
    loop.state_var_b = loop.state_var_c = 0;
    loop.slide_offset = 0;
}

// One frame of the forward change: the top panel splits and flies apart, the
// column scrolls up by one panel and settles. Returns the next frame counter.
static int32_t step_forward(int32_t t) {
    const int32_t p = loop.state_var_a;
    const int32_t h = HOWTO_PANEL[p].h;
    int32_t &b = loop.state_var_b;
    int32_t &g = loop.slide_offset;
    if (t <= SPLIT_LAST) {
        if (t == 0)
            g = 0;
        else if (t == SPLIT_START_MOVE)
            g = 2;
        else if (t > SPLIT_START_MOVE && t <= SPLIT_LAST_GROWTH)
            g += g / 2; // 3, 4, 6, 9, ... 711: the halves speed up
        const int32_t top_rows = (h + 1) / 2;
        // The halves start one px higher and two px lower than the still panel.
        draw_panel_rows(p, 0, top_rows, PANEL_X - g, COLUMN_TOP - 1);
        draw_panel_rows(p, top_rows, h - top_rows, PANEL_X + g,
                        COLUMN_TOP - 1 + top_rows + PANEL_GAP);
        draw_column(p, 1, 0);
        return t == SPLIT_LAST ? SCROLL_UP_FIRST : t + 1;
    }
    if (t < SETTLE_UP) {
        b -= SCROLL_STEP;
        draw_column(p, 1, b);
        return t == page_change_times(h).forward_last_scroll ? SETTLE_UP : t + 1;
    }
    if (t < FINISH_FORWARD) {
        if (t == SETTLE_UP)
            b = -(h + PANEL_GAP); // exactly one panel and gap, whatever the scroll left
        draw_column(p, 1, b);
        return t + 1;
    }
    end_page_change(panel_after(p, 1));
    draw_still_page(loop.state_var_a);
    return 0;
}

// One frame of the back change: the column scrolls down by one panel, and
// the incoming panel opens out from its middle row. Returns the next frame
// counter.
static int32_t step_back(int32_t t) {
    const int32_t p = loop.state_var_a;
    const int32_t q = panel_after(p, -1);
    const int32_t hq = HOWTO_PANEL[q].h;
    const int32_t c = hq / 2; // the incoming panel's middle row
    const PageChangeTimes &times = page_change_times(hq);
    int32_t &b = loop.state_var_b;
    int32_t &g = loop.slide_offset;
    if (t <= times.back_last_scroll) {
        b += SCROLL_STEP;
        draw_column(p, 0, b);
        return t == times.back_last_scroll ? SETTLE_DOWN : t + 1;
    }
    if (t == SETTLE_DOWN) {
        b = hq + PANEL_GAP;
        draw_column(p, 0, b);
        return t + 1;
    }
    if (t < FINISH_BACK) {
        // The rows c - g to c + g, where they lie in the new page's picture.
        draw_panel_rows(q, c - g, 2 * g + 1, PANEL_X, COLUMN_TOP + c - g);
        draw_column(p, 0, b);
        const bool last = t == times.back_last_reveal; // draws g = c - 5
        g += REVEAL_STEP;
        return last ? FINISH_BACK : t + 1;
    }
    end_page_change(q);
    draw_still_page(loop.state_var_a);
    return 0;
}

void howto_step() {
    const int32_t t = loop.state_timer;
    draw_page_frame();
    if (loop.state_var_c > 0)
        loop.state_timer = step_forward(t);
    else if (loop.state_var_c < 0)
        loop.state_timer = step_back(t);
    else
        draw_still_page(loop.state_var_a);
}

// Controls: UP and DOWN ask for the next or previous page while the page
// stands still; B goes back to the title at any moment.
void howto_press(int32_t button) {
    switch (button) {
    case BUTTON_UP:
        if (loop.state_timer == 0)
            loop.state_var_c = +1;
        break;
    case BUTTON_DOWN:
        if (loop.state_timer == 0)
            loop.state_var_c = -1;
        break;
    case BUTTON_B:
        loop.game_state = STATE_TITLE;
        loop.menu_cursor = ENTRY_HOWTO;
        loop.state_var_a = loop.state_var_b = loop.state_var_c = 0;
        loop.state_timer = 0;
        loop.slide_offset = 0;
        break;
    default:
        break;
    }
}
