// The stage editor's picture, drawn anew every frame as the game draws its
// own: the stage's picture, the grid, the holes, the cursor, the side area
// and the message line.
#include "edit/editor_draw.h"

#include "assetgen/palette.h"
#include "assetgen/pixel_font.h"
#include "present/sheet_rects.h"

#include <SDL/SDL_image.h>
#include <algorithm>

namespace {

// The editor's colours, the game's own (its sheets draw from this palette).
constexpr Rgb PANEL = pal::NIGHT1;
constexpr Rgb BAND = pal::INK;
constexpr Rgb TEXT = pal::WHITE;
constexpr Rgb DIM = pal::STEEL2;
constexpr Rgb GOLD = pal::GOLD2;
constexpr Rgb WARN = pal::RED2;
constexpr Rgb GRID = pal::STEEL0;
constexpr Rgb CURSOR{255, 255, 255};
constexpr Rgb GOOD = pal::GREEN2;

// The pitch is one more than the height: a row of pixels lies between one picture and the next in
// a backdrop file.
constexpr int32_t STAGE_PICTURE_W = 242, STAGE_PICTURE_H = 240, STAGE_PICTURE_PITCH = 241; // px
constexpr int32_t LINE = 10; // px from one line of text to the next

// The item pictures by their place in ITEM_CHARS (none has no picture).
constexpr SpriteRect ITEM_PICTURES[ITEM_KINDS] = {
    {0, 0, 0, 0},         ITEM_SPRITE_RESET,      ITEM_SPRITE_SHRINK,
    ITEM_SPRITE_SPEED_UP, ITEM_SPRITE_REVERSE,    ITEM_SPRITE_STEER,
    ITEM_SPRITE_BARRIER,  ITEM_SPRITE_EXTRA_LIFE, ITEM_SPRITE_LASER,
};
// Same order as ITEM_PICTURES; Editor::item indexes both.
constexpr const char *ITEM_NAMES[ITEM_KINDS] = {
    "no item", "reset", "shrink", "speed-up", "reverse", "steer", "barrier", "extra life", "laser",
};
// Indexed by the block's number as it stands in block_layout, 0 to 4.
constexpr const char *BLOCK_NAMES[5] = {"no block", "1 hit", "2 hits", "3 hits", "steel"};

// Drawn four to a row: blocks, then two rows of items, then the hole alone. palette_brush_at works
// out the same places and takes the last entry to be the hole, so a new brush must go before it
// and the layout must change in both.
constexpr PaletteBrush PALETTE[PALETTE_BRUSHES] = {
    {TOOL_BLOCK, 1}, {TOOL_BLOCK, 2}, {TOOL_BLOCK, 3}, {TOOL_BLOCK, 4}, {TOOL_ITEM, 1},
    {TOOL_ITEM, 2},  {TOOL_ITEM, 3},  {TOOL_ITEM, 4},  {TOOL_ITEM, 5},  {TOOL_ITEM, 6},
    {TOOL_ITEM, 7},  {TOOL_ITEM, 8},  {TOOL_HOLE, 0},
};

// Mapped for the surface drawn on, since the pixel value of a colour depends on its format.
Uint32 colour(SDL_Surface *target, Rgb c) {
    return SDL_MapRGB(target->format, c.r, c.g, c.b);
}

// The corner may lie off the surface, as SDL clips the rectangle, but w and h must not be
// negative: Uint16 would turn -1 into 65535.
void fill(SDL_Surface *target, int32_t x, int32_t y, int32_t w, int32_t h, Rgb c) {
    SDL_Rect r = {Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
    SDL_FillRect(target, &r, colour(target, c));
}

// A frame one pixel wide around the rectangle, outside it.
void frame_around(SDL_Surface *target, int32_t x, int32_t y, int32_t w, int32_t h, Rgb c) {
    // The top and bottom lines are two pixels longer to take in the corners. Around a 10 by 10
    // square at 20, 20 they run from x 19 to 30, at y 19 and y 30, and the square itself is left
    // as it was.
    fill(target, x - 1, y - 1, w + 2, 1, c);
    fill(target, x - 1, y + h, w + 2, 1, c);
    fill(target, x - 1, y, 1, h, c);
    fill(target, x + w, y, 1, h, c);
}

void sprite(const EditorPictures &pictures, SDL_Surface *target, const SpriteRect &r, int32_t x,
            int32_t y) {
    // Without the sheet the editor still runs, only bare of sprites; a width of 0 is the entry for
    // no item.
    if (!pictures.sheet || r.w == 0)
        return;
    SDL_Rect from = {Sint16(r.x), Sint16(r.y), Uint16(r.w), Uint16(r.h)};
    SDL_Rect to = {Sint16(x), Sint16(y), Uint16(r.w),
                   Uint16(r.h)}; // the browser's SDL reads its size
    SDL_UpperBlit(pictures.sheet, &from, target, &to);
}

void text(SDL_Surface *target, const std::string &s, int32_t x, int32_t y, Rgb c,
          int32_t right = SCREEN_WIDTH) {
    draw_editor_text(target, s, x, y, colour(target, c), right);
}

// Cells are numbered along the rows, so the remainder gives the column and, in cell_y, the
// quotient gives the row.
int32_t cell_x(int32_t i) {
    return FIELD_LEFT + CELL_WIDTH * (i % BLOCK_COLUMNS);
}
int32_t cell_y(int32_t i) {
    return cell_row_y(i / BLOCK_COLUMNS);
}

void draw_stage_background(const EditorPictures &pictures, SDL_Surface *target, int32_t s) {
    // Three files hold three stages each, one below the other: stage 5 (counted from 0) is in file
    // 1, picture 2, from y 482. Where a file is missing, the band colour laid down by draw_editor
    // shows.
    SDL_Surface *file = pictures.backdrops[s / 3];
    if (file) {
        SDL_Rect from = {0, Sint16(STAGE_PICTURE_PITCH * (s % 3)), Uint16(STAGE_PICTURE_W),
                         Uint16(STAGE_PICTURE_H)};
        SDL_Rect to = {0, 0, from.w, from.h};
        SDL_UpperBlit(file, &from, target, &to);
    }
}

// The blocks, the items hidden in them and a dot at each empty cell's corner.
// The item tool shows each item's whole capsule over its block; the others a
// strip of it inside the block, so that both can be seen.
void draw_grid(const Editor &editor, const EditorPictures &pictures, SDL_Surface *target) {
    const StageLayout &stage = shown_stage(editor);
    for (int32_t i = 0; i < BLOCK_CELLS; ++i) {
        const int32_t x = cell_x(i), y = cell_y(i), block = stage.block_layout[i];
        // The pictures start at the one-hit block, hence the - 1; a number outside the range gets
        // the dot and never reaches the table.
        if (block >= 1 && block <= BLOCK_INDESTRUCTIBLE)
            sprite(pictures, target, BLOCK_PICTURES[block - 1], x, y);
        else
            fill(target, x, y, 1, 1, GRID);
        const int32_t kind = item_kind_of_code(stage.item_layout[i]);
        // Place 0 has no picture, and a negative place would read before the table.
        if (kind <= 0)
            continue;
        const SpriteRect &capsule = ITEM_PICTURES[kind];
        // With no block beneath there is nothing to keep in sight, so the capsule is drawn whole
        // with every tool. The strip otherwise leaves out 4 px at either end and takes 3 rows,
        // from the capsule's third, at the place they would have in the whole picture.
        if (editor.tool == TOOL_ITEM || block == BLOCK_EMPTY)
            sprite(pictures, target, capsule, x, y);
        else
            sprite(pictures, target, {capsule.x + 4, capsule.y + 2, capsule.w - 8, 3}, x + 4,
                   y + 2);
    }
}

// What the player should see: the cells whose items never come out (each
// crossed at its corners), the fault the last check refused (blinking).
void draw_marks(const Editor &editor, SDL_Surface *target, uint32_t frame) {
    const StageLayout &stage = shown_stage(editor);
    for (int32_t i = 0; i < BLOCK_CELLS; ++i) {
        if (!item_never_released(stage, i))
            continue;
        const int32_t x = cell_x(i), y = cell_y(i);
        // Two angles with arms of 3 px, at the top left and the bottom right corner, which leave
        // the middle of the cell clear.
        fill(target, x, y, 3, 1, WARN);
        fill(target, x, y, 1, 3, WARN);
        fill(target, x + CELL_WIDTH - 3, y + CELL_HEIGHT - 1, 3, 1, WARN);
        fill(target, x + CELL_WIDTH - 1, y + CELL_HEIGHT - 3, 1, 3, WARN);
    }
    // Shown for 8 frames and hidden for 8. A fault that belongs to no single stage has a negative
    // stage and so is not marked on the field; the message line alone tells of it.
    if (editor.fault.why.empty() || editor.fault.stage != editor.stage || frame / 8 % 2)
        return;
    const StageFault &at = editor.fault.at;
    if (at.hole >= 0)
        frame_around(target, stage.warp_hole_x[at.hole], stage.warp_hole_y[at.hole], HOLE_SIZE,
                     HOLE_SIZE, WARN);
    if (at.cell >= 0)
        frame_around(target, cell_x(at.cell), cell_y(at.cell), CELL_WIDTH, CELL_HEIGHT, WARN);
    // The fault names neither a hole nor a cell, so the whole grid is framed.
    if (at.hole < 0 && at.cell < 0)
        frame_around(target, FIELD_LEFT, FIELD_TOP, CELL_WIDTH * BLOCK_COLUMNS,
                     CELL_HEIGHT * BLOCK_ROWS, WARN);
}

// The grid's edge, where blocks may stand.
void draw_field_edge(SDL_Surface *target) {
    frame_around(target, FIELD_LEFT, FIELD_TOP, CELL_WIDTH * BLOCK_COLUMNS,
                 CELL_HEIGHT * BLOCK_ROWS, GRID);
}

// Holes that are switched off are drawn with the HOLE_TURN_1 picture, so that they can be told
// from open ones.
void draw_holes(const Editor &editor, const EditorPictures &pictures, SDL_Surface *target) {
    const StageLayout &stage = shown_stage(editor);
    for (int32_t k = 0; k < WARP_SLOTS; ++k)
        if (stage.warp_hole_x[k] != 0 || stage.warp_hole_y[k] != 0)
            sprite(pictures, target, stage.warp_holes_on ? HOLE_OPEN : HOLE_TURN_1,
                   stage.warp_hole_x[k], stage.warp_hole_y[k]);
}

// The cell cursor, or the hole cursor green where a hole may stand.
void draw_cursor(const Editor &editor, SDL_Surface *target, uint32_t frame) {
    // Seen for 24 frames, then gone for 12.
    if (frame / 12 % 3 == 2)
        return;
    if (editor.tool != TOOL_HOLE) {
        frame_around(target, cell_x(editor.cursor), cell_y(editor.cursor), CELL_WIDTH, CELL_HEIGHT,
                     CURSOR);
        return;
    }
    StageLayout tried = shown_stage(editor);
    tried.warp_hole_x[0] = editor.hole_x;
    tried.warp_hole_y[0] = editor.hole_y;
    const bool fits = warp_hole_fault(tried, 0).why.empty();
    frame_around(target, editor.hole_x, editor.hole_y, HOLE_SIZE, HOLE_SIZE, fits ? GOOD : WARN);
}

// Block pictures start at block 1 but item pictures at the empty entry 0, so block 2 is entry 1
// while item 2 is entry 2. A block or item value of 0 draws nothing.
void draw_brush_picture(const EditorPictures &pictures, SDL_Surface *target, int32_t tool,
                        int32_t value, int32_t x, int32_t y) {
    if (tool == TOOL_BLOCK && value >= 1)
        sprite(pictures, target, BLOCK_PICTURES[value - 1], x, y);
    else if (tool == TOOL_ITEM && value >= 1)
        sprite(pictures, target, ITEM_PICTURES[value], x, y);
    else if (tool == TOOL_HOLE)
        sprite(pictures, target, HOLE_OPEN, x, y);
}

// Both tables have an entry for 0, so erasing brushes have names too. Nothing is checked here:
// block must be 0 to 4 and item 0 to 8.
std::string brush_name(const Editor &editor) {
    if (editor.tool == TOOL_BLOCK)
        return BLOCK_NAMES[editor.block];
    if (editor.tool == TOOL_ITEM)
        return ITEM_NAMES[editor.item];
    return "warp hole";
}

void draw_side(const Editor &editor, bool browser, const EditorPictures &pictures,
               SDL_Surface *target) {
    const int32_t x = EDITOR_SIDE_X + 3;
    fill(target, EDITOR_SIDE_X, 0, SCREEN_WIDTH - EDITOR_SIDE_X, EDITOR_MESSAGE_Y, PANEL);
    text(target, "STAGE " + std::to_string(editor.stage + 1) + " of 9", x, 2, GOLD);
    if (editor.changed)
        fill(target, SCREEN_WIDTH - 6, 4, 3, 3, GOLD); // changed since saved
    // Counted afresh every frame, so that no total has to be kept in step with painting, undo or
    // paste.
    const StageCounts counts = count_stage(shown_stage(editor));
    const StageLayout &stage = shown_stage(editor);
    const std::string lines[] = {
        "blocks " + std::to_string(counts.blocks),
        "hits " + std::to_string(counts.hits),
        "steel " + std::to_string(counts.steel),
        "items " + std::to_string(counts.items),
        "holes " + std::to_string(counts.holes) + (stage.warp_holes_on ? " on" : " off"),
    };
    int32_t y = 14;
    for (const std::string &line : lines) {
        text(target, line, x, y, TEXT);
        y += LINE;
    }
    // The loop leaves y below the fifth line, at 14 + 5 * 10 = 64.
    if (counts.never_free > 0)
        text(target, std::to_string(counts.never_free) + " never free", x, y, WARN);
    // The palette, the brush in use framed.
    for (int32_t k = 0; k < PALETTE_BRUSHES; ++k) {
        const PaletteBrush b = PALETTE[k];
        // Brush 6 stands in column 2 of row 1, and brush 12, the hole, in column 0 of row 3.
        const int32_t bx = EDITOR_SIDE_X + (k % 4) * CELL_WIDTH;
        const int32_t by = EDITOR_PALETTE_Y + (k / 4) * EDITOR_PALETTE_ROW;
        draw_brush_picture(pictures, target, b.tool, b.value, bx, by);
        // There is only one hole brush, so its value is not compared. With block or item 0 in use
        // no brush is framed, as the palette has none for it; the brush line below still names it.
        const bool chosen =
            b.tool == editor.tool &&
            (b.tool == TOOL_HOLE || b.value == (b.tool == TOOL_BLOCK ? editor.block : editor.item));
        // frame_around draws outside its rectangle: starting 1 px in and 2 px narrower, the side
        // lines fall on the cell's own first and last columns and not on the brush next to it.
        if (chosen)
            frame_around(target, bx + 1, by, b.tool == TOOL_HOLE ? HOLE_SIZE - 2 : CELL_WIDTH - 2,
                         b.tool == TOOL_HOLE ? HOLE_SIZE : CELL_HEIGHT, GOLD);
    }
    // Below the hole, which stands in the fourth row and is HOLE_SIZE tall.
    y = EDITOR_PALETTE_Y + 3 * EDITOR_PALETTE_ROW + HOLE_SIZE + 3;
    text(target, "brush: " + brush_name(editor), x, y, GOLD);
    // The keys that differ in a browser are picked here; the number of lines stays the same, and
    // so does the height they take.
    const char *const keys[] = {
        browser ? "/ all keys" : "F1 all keys",
        "Space paint",
        "Del erase",
        "Z undo  Y redo",
        "PgUp PgDn",
        "Enter: try it",
        browser ? "button: save" : "Ctrl+S save",
    };
    y += LINE + 2;
    for (const char *line : keys) {
        text(target, line, x, y, DIM);
        y += LINE - 1;
    }
}

// The message on one line, or on two from a blank where it is too long (the
// band then rises over the bottom of the field).
void draw_message(const Editor &editor, SDL_Surface *target) {
    const Rgb c = editor.message_warns ? WARN : TEXT;
    const std::string &m = editor.message;
    size_t cut = m.size();
    while (cut > 0 && editor_text_width(m.substr(0, cut)) > SCREEN_WIDTH - 4)
        cut = m.rfind(' ', cut - 1);
    if (cut == 0 || cut == std::string::npos || cut == m.size()) {
        fill(target, 0, EDITOR_MESSAGE_Y, SCREEN_WIDTH, SCREEN_HEIGHT - EDITOR_MESSAGE_Y, BAND);
        text(target, m, 2, EDITOR_MESSAGE_Y + 1, c);
        return;
    }
    // The band starts one line higher and spans the whole width, the foot of the side area too,
    // which is why draw_editor draws the message after the side.
    const int32_t top = EDITOR_MESSAGE_Y - LINE;
    fill(target, 0, top, SCREEN_WIDTH, SCREEN_HEIGHT - top, BAND);
    text(target, m.substr(0, cut), 2, top + 1, c);
    // The blank at the cut is dropped. This part is not measured again: what runs past the right
    // edge of the screen is left undrawn.
    text(target, m.substr(cut + 1), 2, EDITOR_MESSAGE_Y + 1, c);
}

// The set's name and author, or the one being typed with its cursor.
void draw_title(const Editor &editor, const EditorControls &controls, SDL_Surface *target,
                uint32_t frame) {
    // Covers the stage's picture here, so that the title reads on a plain ground.
    fill(target, 0, 0, EDITOR_SIDE_X, FIELD_TOP - 17, BAND);
    if (controls.typing == EditorControls::NOT_TYPING) {
        text(target, editor.set.name + " by " + editor.set.author, 2, 1, TEXT, EDITOR_SIDE_X - 2);
        return;
    }
    const std::string label = controls.typing == EditorControls::NAME ? "name: " : "author: ";
    // A copy, since trimming is for show only and the typed text must stay whole.
    std::string shown = controls.typed;
    // The end of a long text, so that what is typed stays in sight.
    while (!shown.empty() && editor_text_width(label + shown + "_") > EDITOR_SIDE_X - 4)
        shown.erase(0, 1);
    // The cursor shows for 12 frames and hides for 12. The trimming above measures the text with
    // the cursor in either case, so that the text does not shift as it blinks.
    text(target, label + shown + (frame / 12 % 2 ? "" : "_"), 2, 1, GOLD, EDITOR_SIDE_X - 2);
}

constexpr const char *HELP[] = {
    "Arrows: move the cursor (Shift: by 1 px for holes)",
    "Space, pad B: paint    Delete, pad A: erase",
    "0 to 4: blocks (0 none, 4 steel)",
    "R S U V T B E L: items    . : no item",
    "H: warp holes    O: holes on or off",
    "Tab, pad X: next brush",
    "Mouse: click or drag paints, right erases",
    "Z or Ctrl+Z: undo    Y or Ctrl+Y: redo",
    "Ctrl+C: copy the stage   Ctrl+V: paste it",
    "PageUp, PageDown, pad L R: stage",
    "Enter, pad START: play the stage",
    "  (Escape leaves the game)",
    "Ctrl+S: save    Ctrl+N: a new set",
    "N, A: type the set's name, its author",
    "Escape: leave the editor",
    "F1: this page",
};
constexpr const char *BROWSER_HELP = "Here: / this page, C copy, P paste, a button saves";

void draw_help(SDL_Surface *target, bool browser) {
    // Room for 17 lines of 10 px: the 16 of HELP and the browser's one. A line added to HELP needs
    // a taller box.
    fill(target, 4, 12, EDITOR_SIDE_X - 8, 17 * LINE + 8, BAND);
    int32_t y = 16;
    for (const char *line : HELP) {
        text(target, line, 8, y, TEXT, EDITOR_SIDE_X - 6);
        y += LINE;
    }
    if (browser)
        text(target, BROWSER_HELP, 8, y, GOLD, EDITOR_SIDE_X - 6);
}

} // namespace

// A picture in the pixel format of the surface it is drawn on, opaque: a
// browser's canvas draws a picture only so, and every copy then moves the
// pixels as they are.
static SDL_Surface *load_picture(const char *path, SDL_Surface *like) {
    // The caller owns the surface returned and frees it; null when the file cannot be read or
    // converted. The picture as loaded is let go in both outcomes of the conversion.
    SDL_Surface *picture = IMG_Load(path);
    if (!picture)
        return nullptr;
    SDL_Surface *converted = SDL_ConvertSurface(picture, like->format, SDL_SWSURFACE);
    SDL_FreeSurface(picture);
    if (converted)
        SDL_SetAlpha(converted, 0, SDL_ALPHA_OPAQUE);
    return converted;
}

bool load_editor_pictures(EditorPictures &pictures, SDL_Surface *like) {
    // Lets go of an earlier load, so calling this again does not leak. It also means that pictures
    // must hold null or live surfaces on the way in, never uninitialised pointers.
    free_editor_pictures(pictures);
    pictures.sheet = load_picture("Quorvex/Char_00.pce", like);
    // The colour 0, 255, 17 is see-through on the sheet, mapped in the converted format because
    // that is what blitting compares. The backdrops get no such key and are copied whole.
    if (pictures.sheet)
        SDL_SetColorKey(pictures.sheet, SDL_SRCCOLORKEY,
                        SDL_MapRGB(pictures.sheet->format, 0, 255, 17));
    const char *const files[3] = {"Quorvex/Char_b1.pce", "Quorvex/Char_b2.pce",
                                  "Quorvex/Char_b3.pce"};
    // Only gathers the result: a missing file does not stop the others from loading, and what did
    // load stays in pictures even when false is returned.
    bool all = pictures.sheet != nullptr;
    for (int32_t k = 0; k < 3; ++k) {
        pictures.backdrops[k] = load_picture(files[k], like);
        all = all && pictures.backdrops[k];
    }
    return all;
}

void free_editor_pictures(EditorPictures &pictures) {
    // SDL_FreeSurface takes null, so a set loaded in part, or already freed, can be passed.
    // Setting the pointers to null afterwards is what makes a second call harmless.
    SDL_FreeSurface(pictures.sheet);
    pictures.sheet = nullptr;
    // By reference to the pointer, so that the null is stored in pictures and not in a copy.
    for (SDL_Surface *&b : pictures.backdrops) {
        SDL_FreeSurface(b);
        b = nullptr;
    }
}

int32_t palette_brush_at(int32_t x, int32_t y) {
    // Must come before the divisions, which round towards zero: a point just left of the palette
    // would otherwise count as column 0.
    if (x < EDITOR_SIDE_X || y < EDITOR_PALETTE_Y)
        return -1;
    // The inverse of the places in draw_side: column 2 of row 1 gives 2 + 4 * 1 = 6.
    const int32_t k =
        (x - EDITOR_SIDE_X) / CELL_WIDTH + 4 * ((y - EDITOR_PALETTE_Y) / EDITOR_PALETTE_ROW);
    // A point in the gap below a row's pictures picks no brush.
    const bool in_row = (y - EDITOR_PALETTE_Y) % EDITOR_PALETTE_ROW < CELL_HEIGHT;
    // The hole's picture is HOLE_SIZE tall, not CELL_HEIGHT, so its last row is measured on its
    // own.
    if (k == PALETTE_BRUSHES - 1 && y < EDITOR_PALETTE_Y + 3 * EDITOR_PALETTE_ROW + HOLE_SIZE)
        return k;
    return k >= 0 && k < PALETTE_BRUSHES - 1 && in_row ? k : -1;
}

// No check on k: a -1 from palette_brush_at must be caught before it gets here.
PaletteBrush palette_brush(int32_t k) {
    return PALETTE[k];
}

int32_t cell_at(int32_t x, int32_t y) {
    // Turned away before dividing: -1 / CELL_WIDTH is 0 and would pass for the first column.
    if (x < FIELD_LEFT || y < FIELD_TOP)
        return -1;
    const int32_t column = (x - FIELD_LEFT) / CELL_WIDTH, row = (y - FIELD_TOP) / CELL_HEIGHT;
    // The column is checked on its own, as one too far to the right would otherwise give a cell of
    // the next row.
    return column < BLOCK_COLUMNS && row < BLOCK_ROWS ? BLOCK_COLUMNS * row + column : -1;
}

// Each layer paints over those before it, so the order of the calls matters: marks go over blocks
// and holes, the cursor over the marks, and the title, side and message cover whatever of the
// field reaches under them. The help page comes last, over everything.
void draw_editor(const Editor &editor, const EditorControls &controls,
                 const EditorPictures &pictures, SDL_Surface *target, uint32_t frame) {
    fill(target, 0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, BAND);
    draw_stage_background(pictures, target, editor.stage);
    draw_field_edge(target);
    draw_grid(editor, pictures, target);
    draw_holes(editor, pictures, target);
    draw_marks(editor, target, frame);
    draw_cursor(editor, target, frame);
    draw_title(editor, controls, target, frame);
    draw_side(editor, controls.browser, pictures, target);
    draw_message(editor, target);
    if (controls.help)
        draw_help(target, controls.browser);
}

// Each run of lit pixels in a row is one fill, so the text draws on any
// surface, the page's canvas too.
void draw_editor_text(SDL_Surface *target, const std::string &s, int32_t x, int32_t y, Uint32 c,
                      int32_t right) {
    // A character the font lacks becomes a question mark; editor_text_width does the same, so that
    // measured and drawn widths agree. Change both together.
    std::string shown = s;
    for (char &ch : shown)
        if (!pixel_font_has(ch))
            ch = '?';
    if (shown.empty())
        return;
    const PixelText set = set_pixel_text(shown, false);
    for (int32_t row = 0; row < PIXEL_FONT_ROWS; ++row) {
        for (int32_t col = 0; col < set.w;) {
            // The pixels are stored row after row, set.w to a row.
            if (!set.on[static_cast<size_t>(row * set.w + col)]) {
                ++col;
                continue;
            }
            int32_t end = col;
            while (end < set.w && set.on[static_cast<size_t>(row * set.w + end)])
                ++end;
            // The run is cut at right: with x = 2 and right = 10, a run from 5 up to 12 keeps
            // min(12, 8) - 5 = 3 pixels. A run that starts at or beyond the limit gives 0 or less
            // and must be skipped, as a negative width would turn huge in Uint16.
            const int32_t w = std::min(end, right - x) - col;
            if (w > 0) {
                SDL_Rect r = {Sint16(x + col), Sint16(y + row), Uint16(w), 1};
                SDL_FillRect(target, &r, c);
            }
            // The pixel at col was lit, so end is at least one further and the loop always moves
            // on.
            col = end;
        }
    }
}

// The full width, with no right limit taken into account: callers compare it with the room they
// have to decide where to cut or trim.
int32_t editor_text_width(const std::string &s) {
    std::string shown = s;
    for (char &ch : shown)
        if (!pixel_font_has(ch))
            ch = '?';
    return shown.empty() ? 0 : set_pixel_text(shown, false).w;
}
