// The game's colours. Every sheet draws from this one palette so the screens
// read as one style: calm night blues for backdrops, saturated colours for
// what the player tracks, gold and white for lettering, steel for frames.
#pragma once

#include "canvas.h"

namespace pal {
// Outlines and shadows.
constexpr Rgb INK{14, 10, 26};
constexpr Rgb INK_SOFT{34, 26, 58};

// Night sky and backdrops, darkest first.
constexpr Rgb NIGHT0{10, 10, 28};
constexpr Rgb NIGHT1{20, 18, 48};
constexpr Rgb NIGHT2{32, 30, 74};
constexpr Rgb NIGHT3{50, 44, 104};
constexpr Rgb NIGHT4{76, 62, 138};
constexpr Rgb DUSK{120, 74, 150};
constexpr Rgb HAZE{176, 108, 160};

// Steel and greys.
constexpr Rgb STEEL0{44, 48, 66};
constexpr Rgb STEEL1{82, 90, 116};
constexpr Rgb STEEL2{132, 142, 168};
constexpr Rgb STEEL3{192, 200, 220};
constexpr Rgb WHITE{250, 250, 255};

// Gold for lettering and trims.
constexpr Rgb GOLD0{116, 64, 14};
constexpr Rgb GOLD1{196, 120, 20};
constexpr Rgb GOLD2{250, 192, 40};
constexpr Rgb GOLD3{255, 236, 140};

// Bright colours for play.
constexpr Rgb RED0{110, 10, 24};
constexpr Rgb RED1{196, 28, 40};
constexpr Rgb RED2{255, 84, 72};
constexpr Rgb PANEL_RED{255, 0, 0}; // the side panel's background
constexpr Rgb ORANGE1{232, 110, 24};
constexpr Rgb ORANGE2{255, 168, 64};
constexpr Rgb GREEN0{14, 84, 44};
constexpr Rgb GREEN1{36, 160, 70};
constexpr Rgb GREEN2{120, 228, 110};
constexpr Rgb CYAN0{16, 70, 130};
constexpr Rgb CYAN1{30, 140, 220};
constexpr Rgb CYAN2{120, 220, 255};
constexpr Rgb BLUE1{48, 80, 220};
constexpr Rgb BLUE2{120, 150, 255};
constexpr Rgb PINK0{100, 20, 80};
constexpr Rgb PINK1{210, 50, 150};
constexpr Rgb PINK2{255, 140, 210};
constexpr Rgb VIOLET1{130, 60, 210};
constexpr Rgb VIOLET2{190, 140, 255};
} // namespace pal
