// The warp holes, 17 x 17 each: open, swallowing, sealed (holding the ball
// or resting), and the sealed hole growing as the holes open or shrinking as
// they close.
#include "item_art.h"

#include "palette.h"
#include "stage_art.h"

namespace {

const char *const SHEET = "Char_00.pce";

//   o outline, k the deep, n d night blues, v V violet rim (lit top left),
//   p P pink spiral, w white flash, s S steel rim of a sealed hole (S lit)
// The open hole: a violet rim round a pink spiral that falls into the dark.
const PixelMap HOLE_OPEN = {
    "......ooooo......", //
    "....ooVVVVVoo....", //
    "..ooVVdddnnVVoo..", //
    "..oVVddnnnnnVvo..", //
    ".oVVpddnnppppvvo.", //
    ".oVpddnnppppppvo.", //
    "oVnpddnppddddppvo", //
    "oVnppdnkkknnddpvo", //
    "oVnppddkkkpnnddvo", //
    "oVnnpppkkkppnddvo", //
    "oVdnnnpnndppnddvo", //
    ".oVdnnnnddppndvo.", //
    ".oVVdddddppnnvvo.", //
    "..ovvdddpppnvvo..", //
    "..oovvppppnvvoo..", //
    "....oovvvvvoo....", //
    "......ooooo......", //
};

// Swallowing: the spiral turns and its middle glows round the ball.
const PixelMap HOLE_SWALLOWING_2 = {
    "......ooooo......", //
    "....ooVVVVVoo....", //
    "..ooVVdnnnPVVoo..", //
    "..oVVdnnPPppVvo..", //
    ".oVVdnnPpppppvvo.", //
    ".oVddnPpddddddvo.", //
    "oVpddnPpppnndddvo", //
    "oVppdnpPPPpPnddvo", //
    "oVPpddpPPPppPndvo", //
    "oVPppdpPPPppPndvo", //
    "oVnPppppppdpPnnvo", //
    ".oVnPPPPnndpPnvo.", //
    ".oVVnnnnnddpPvvo.", //
    "..ovvdddddppvvo..", //
    "..oovvddpppvvoo..", //
    "....oovvvvvoo....", //
    "......ooooo......", //
};

// Swallowing: the ball goes down in a white flash.
const PixelMap HOLE_SWALLOWING_3 = {
    "......ooooo......", //
    "....ooVVVVVoo....", //
    "..ooVVPPPppVVoo..", //
    "..oVVPPpppppVvo..", //
    ".oVVdPppdddddvvo.", //
    ".oVddPpPPPddddvo.", //
    "oVdddPPPwPPPPddvo", //
    "oVdddPPwwwPPPPdvo", //
    "oVpddPwwwwwPpPPvo", //
    "oVpddPPwwwPPpPPvo", //
    "oVPpddPPwPPdpPPvo", //
    ".oVPpppPPPddpPvo.", //
    ".oVVPPPPPdddpvvo.", //
    "..ovvPPPdddpvvo..", //
    "..oovvddddpvvoo..", //
    "....oovvvvvoo....", //
    "......ooooo......", //
};

// Holding the ball, or resting: the hole sealed under a steel lid with a
// light rim, lit at the top left, so a resting hole stands out three to one
// against the shadow the stage pictures leave round it (drawn with the lid's
// legend, as are the opening and closing pictures).
const PixelMap HOLE_HOLDING = {
    "......ooooo......", //
    "....ooSSSSSoo....", //
    "..ooSSddddnSsoo..", //
    "..oSnnnddddnnso..", //
    ".oSnnnnnnddnnnso.", //
    ".oSnnnnnnnddnnso.", //
    "oSnnnnnnnnddnnnso", //
    "oSnnnnnkkkdnnnnso", //
    "oSnnnndddddnnnnso", //
    "oSnnnndkkknnnnnso", //
    "oSnnnddnnnnnnnnso", //
    ".osnnddnnnnnnnso.", //
    ".osnnnddnnnnnnso.", //
    "..osnnddddnnnso..", //
    "..oosnnddddnsoo..", //
    "....oosssssoo....", //
    "......ooooo......", //
};

// Opening and closing: the sealed hole at four sizes, smallest first.
const PixelMap HOLE_TURN_1 = {
    ".................", //
    ".................", //
    ".................", //
    ".................", //
    ".................", //
    ".................", //
    ".......ooo.......", //
    "......oosoo......", //
    "......osdno......", //
    "......oonoo......", //
    ".......ooo.......", //
    ".................", //
    ".................", //
    ".................", //
    ".................", //
    ".................", //
    ".................", //
};

const PixelMap HOLE_TURN_2 = {
    ".................", //
    ".................", //
    ".................", //
    ".................", //
    "......ooooo......", //
    ".....oosssoo.....", //
    "....oosnndnoo....", //
    "....osnkkdnno....", //
    "....osndddnno....", //
    "....osndkknno....", //
    "....oondnnnoo....", //
    ".....oonnnoo.....", //
    "......ooooo......", //
    ".................", //
    ".................", //
    ".................", //
    ".................", //
};

const PixelMap HOLE_TURN_3 = {
    ".................", //
    ".................", //
    "......ooooo......", //
    "....oosssssoo....", //
    "...oossdddssoo...", //
    "...osnnnnddnno...", //
    "..ossnnnnndnnno..", //
    "..osnnnkkkdnnno..", //
    "..osnnndddnnnno..", //
    "..osnndkkknnnno..", //
    "..ossndnnnnnnno..", //
    "...osnddnnnnno...", //
    "...oonndddnnoo...", //
    "....oonnnnnoo....", //
    "......ooooo......", //
    ".................", //
    ".................", //
};

const PixelMap HOLE_TURN_4 = {
    ".................", //
    "......ooooo......", //
    "....oosssssoo....", //
    "...oosddddnsoo...", //
    "..oosnnndddnnoo..", //
    "..osnnnnnddnnno..", //
    ".osnnnnnnndnnnno.", //
    ".osnnnnkkkdnnnno.", //
    ".osnnnndddnnnnno.", //
    ".osnnndkkknnnnno.", //
    ".osnnndnnnnnnnno.", //
    "..osnnddnnnnnno..", //
    "..oonndddnnnnoo..", //
    "...oonnddddnoo...", //
    "....oonnnnnoo....", //
    "......ooooo......", //
    ".................", //
};

const Legend HOLE_LEGEND = {
    {'o', pal::INK},     {'k', pal::NIGHT0},  {'n', pal::NIGHT2}, {'d', pal::NIGHT4},
    {'v', pal::VIOLET1}, {'V', pal::VIOLET2}, {'p', pal::PINK1},  {'P', pal::PINK2},
    {'w', pal::WHITE},   {'s', pal::STEEL2},  {'S', pal::STEEL3},
};

// The sealed hole's lid: n the plate, d its grooves, k the dark seam.
constexpr Rgb LID{112, 120, 150};
const Legend LID_LEGEND = {
    {'o', pal::INK},    {'k', pal::NIGHT1}, {'n', LID},
    {'d', pal::STEEL1}, {'s', pal::STEEL2}, {'S', pal::STEEL3},
};

struct HolePicture {
    const char *element;
    const PixelMap *map;
    const Legend *legend;
};

const HolePicture HOLES[] = {
    {"warp hole, open", &HOLE_OPEN, &HOLE_LEGEND},
    {"warp hole, swallowing 2", &HOLE_SWALLOWING_2, &HOLE_LEGEND},
    {"warp hole, swallowing 3", &HOLE_SWALLOWING_3, &HOLE_LEGEND},
    {"warp hole, holding / resting", &HOLE_HOLDING, &LID_LEGEND},
    {"warp hole, opening/closing 1", &HOLE_TURN_1, &LID_LEGEND},
    {"warp hole, opening/closing 2", &HOLE_TURN_2, &LID_LEGEND},
    {"warp hole, opening/closing 3", &HOLE_TURN_3, &LID_LEGEND},
    {"warp hole, opening/closing 4", &HOLE_TURN_4, &LID_LEGEND},
};

} // namespace

void draw_warp_art(Image &sheet, const Atlas &atlas) {
    for (const HolePicture &h : HOLES)
        put_sprite_map(sheet, atlas_box(atlas, SHEET, h.element), *h.map, *h.legend, h.element);
}
