// The still pictures (the title, the instruction pages, the side panel, a
// stage's picture with the panel) give the same screens frame by frame
// whether they are copied from layers of their own or drawn on the screen as
// they come, as in the browser.
#include "platform/platform.h"
#include "play/play_state.h"
#include "present/side_panel.h"
#include "shell/buttons.h"
#include "shell/howto.h"
#include "shell/loop_state.h"
#include "shell/title.h"
#include "support/game_fixture.h"
#include "support/probe_pictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Screen = std::vector<Uint32>;

Screen screen_pixels() {
    settle_screen();
    const Uint32 *pixels = static_cast<const Uint32 *>(screen->pixels);
    Screen copy;
    for (int32_t y = 0; y < screen->h; ++y)
        copy.insert(copy.end(), pixels + y * screen->pitch / 4,
                    pixels + y * screen->pitch / 4 + screen->w);
    return copy;
}

struct StillCase {
    const char *what;
    int32_t frames;
    std::function<void()> start;        // after every variable is reset
    std::function<void(int32_t)> frame; // one frame's drawing, on a black screen
};

// Every frame's screen of a case, with the still layers kept or not. The
// scene begins with every variable at its start and fresh probe pictures.
std::vector<Screen> screens(const StillCase &c, bool keep_layers) {
    platform_keeps_still_layers = keep_layers;
    reset_all_game_state();
    install_probe_pictures();
    c.start();
    std::vector<Screen> shown;
    for (int32_t f = 0; f < c.frames; ++f) {
        clear_screen();
        c.frame(f);
        shown.push_back(screen_pixels());
    }
    platform_keeps_still_layers = true;
    return shown;
}

// The first pixel of two screens that differs, as "x,y", or "" for none.
std::string first_difference(const Screen &a, const Screen &b) {
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i])
            return std::to_string(i % 320) + "," + std::to_string(i / 320);
    return "";
}

} // namespace

using StillLayers = WithProbePictures<GameTest>;

TEST_F(StillLayers, GiveTheScreensDrawingAsTheyComeGives) {
    const auto title_from = [](int32_t confirm) {
        return [confirm] {
            loop.game_state = STATE_TITLE;
            loop.state_var_a = confirm;
            loop.menu_cursor = confirm > 0 ? ENTRY_HOWTO + 10 : ENTRY_START;
        };
    };
    // UP asks for the next page, DOWN for the one before.
    const auto howto_turning = [](int32_t button) {
        return [button](int32_t f) {
            if (f == 3)
                howto_press(button);
            howto_step();
        };
    };
    const auto howto_at = [](int32_t page) {
        return [page] {
            loop.game_state = STATE_HOWTO;
            loop.state_var_a = page;
        };
    };
    const std::vector<StillCase> cases = {
        {"title, blinking", 70, title_from(0), [](int32_t) { title_step(); }},
        // The confirm counter passes the picture's and the banner's last frames.
        {"title, confirming", 40, title_from(35), [](int32_t) { title_step(); }},
        {"instruction page standing", 5, howto_at(0), [](int32_t) { howto_step(); }},
        {"instruction page forward", 200, howto_at(0), howto_turning(BUTTON_UP)},
        {"instruction page back", 200, howto_at(1), howto_turning(BUTTON_DOWN)},
        // The stage picture under the panel, from stage to stage.
        {"stage and side panel", 8, [] { loop.stage_index = 1; },
         [](int32_t f) {
             loop.stage_index = 1 + f / 2;
             score = 4321 * f;
             draw_stage_with_side_panel();
         }},
        {"side panel, its score changing", 6, [] { loop.stage_index = 3; },
         [](int32_t f) {
             score = 1234 * f;
             draw_side_panel(f % 3 != 0, f % 2 == 0);
         }},
    };
    for (const StillCase &c : cases) {
        const std::vector<Screen> layered = screens(c, true);
        const std::vector<Screen> drawn = screens(c, false);
        ASSERT_EQ(layered.size(), drawn.size()) << c.what;
        for (size_t f = 0; f < layered.size(); ++f)
            ASSERT_EQ(first_difference(layered[f], drawn[f]), "")
                << c.what << ", frame " << f << " differs at the pixel named";
    }
}

// A still layer is copied from its own surface until a picture is replaced,
// then composed again from the picture in force, even when the new picture
// has the old one's handle (a surface made where the old one was freed).
TEST_F(StillLayers, AreComposedAgainOnceAPictureIsReplaced) {
    static StillLayer layer;
    const auto sheet_pixel_drawn = [] {
        clear_screen();
        draw_still_layer(layer, 0, {0, 0, SCREEN_WIDTH, SCREEN_HEIGHT},
                         [](int32_t) { blit_sprite(sprite_sheet, screen, 0, 0, 0, 0, 320, 240); });
        return screen_pixels()[5 * 320 + 5];
    };
    const auto sheet_filled = [](Uint32 colour) {
        SDL_FillRect(
            sprite_sheet, nullptr,
            SDL_MapRGB(sprite_sheet->format, colour >> 16, colour >> 8 & 0xff, colour & 0xff));
    };
    sheet_filled(0x123456);
    pictures_replaced();
    EXPECT_EQ(sheet_pixel_drawn(), 0x123456u);
    sheet_filled(0x654321); // drawn on, not replaced: the layer keeps its copy
    EXPECT_EQ(sheet_pixel_drawn(), 0x123456u);
    pictures_replaced(); // the same handle, another picture
    EXPECT_EQ(sheet_pixel_drawn(), 0x654321u);
}
