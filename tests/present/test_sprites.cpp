// Pictures: the colour key, clipping, and what happens without a picture.
#include "platform/platform.h"
#include "present/sprites.h"
#include "shell/loop_state.h"
#include "support/replay_run.h"

#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A 4 x 1 sheet: the key colour, one step off it in each channel.
SDL_Surface *make_sheet() {
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 1, 24, 0xff0000, 0xff00, 0xff, 0);
    const Uint8 colours[4][3] = {{0, 255, 17}, {1, 255, 17}, {0, 254, 17}, {0, 255, 18}};
    for (int x = 0; x < 4; ++x) {
        SDL_Rect r = {static_cast<Sint16>(x), 0, 1, 1};
        SDL_FillRect(s, &r, SDL_MapRGB(s->format, colours[x][0], colours[x][1], colours[x][2]));
    }
    return s;
}

Uint32 pixel_at(SDL_Surface *s, int x, int y) {
    return *reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(s->pixels) + y * s->pitch + x * 4);
}

} // namespace

TEST(Sprites, OnlyTheExactKeyColourIsTransparent) {
    SDL_Surface *target = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 32, 0xff0000, 0xff00, 0xff, 0);
    SDL_Surface *sheet = make_sheet();
    SDL_SetColorKey(sheet, SDL_SRCCOLORKEY, SDL_MapRGB(sheet->format, 0, 255, 17));
    SDL_FillRect(target, nullptr, 0x123456);
    blit_sprite(sheet, target, 0, 0, 0, 0, 4, 1);
    EXPECT_EQ(pixel_at(target, 0, 0), 0x123456u);
    EXPECT_EQ(pixel_at(target, 1, 0), 0x01ff11u);
    EXPECT_EQ(pixel_at(target, 2, 0), 0x00fe11u);
    EXPECT_EQ(pixel_at(target, 3, 0), 0x00ff12u);
    SDL_FreeSurface(sheet);
    SDL_FreeSurface(target);
}

TEST(Sprites, ClippedAtTheScreenEdgeAndNullDrawsNothing) {
    SDL_Surface *target = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 32, 0xff0000, 0xff00, 0xff, 0);
    SDL_Surface *tall = SDL_CreateRGBSurface(SDL_SWSURFACE, 1, 78, 32, 0xff0000, 0xff00, 0xff, 0);
    for (int y = 0; y < 78; ++y) {
        SDL_Rect r = {0, static_cast<Sint16>(y), 1, 1};
        SDL_FillRect(tall, &r, static_cast<Uint32>(y));
    }
    SDL_FillRect(target, nullptr, 0xffffff);
    blit_sprite(tall, target, 0, 0, 0, -32, 1, 78); // only the lower 46 rows land
    EXPECT_EQ(pixel_at(target, 0, 0), 32u);
    EXPECT_EQ(pixel_at(target, 0, 7), 39u);
    blit_sprite(nullptr, target, 0, 0, 1, 0, 1, 1);
    blit_sprite(tall, nullptr, 0, 0, 1, 0, 1, 1);
    EXPECT_EQ(pixel_at(target, 1, 0), 0xffffffu);
    SDL_FreeSurface(tall);
    SDL_FreeSurface(target);
}

// A missing picture stops the game, naming the file, in the frame that
// decodes it: the pictures are decoded one a frame from the first frame on,
// in the order a run first shows them, so even the last stages' picture is
// missed during the boot rather than at its stage.
struct MissingPicture {
    const char *file;
    int32_t frame; // the frame that decodes it
};

const MissingPicture MISSING_PICTURES[] = {
    {"Char_01.pce", 0}, {"Char_b0.pce", 1}, {"Char_00.pce", 2}, {"Char_b3.pce", 5}};

TEST(Sprites, AMissingPictureStopsTheGameNamingTheFile) {
    for (const MissingPicture &m : MISSING_PICTURES) {
        char dir_template[] = "/tmp/tessaroll-assets-XXXXXX";
        const std::string dir = mkdtemp(dir_template);
        const std::string copy = "cp -r '" + build_dir() + "/Quorvex' '" + dir + "/' && rm '" +
                                 dir + "/Quorvex/" + m.file + "'";
        ASSERT_EQ(std::system(copy.c_str()), 0);
        const ReplayRun run = run_replay("10 end\n", "", dir);
        std::system(("rm -rf '" + dir + "'").c_str());
        EXPECT_EQ(run.status, 1) << m.file;
        EXPECT_NE(run.err.find(std::string("Quorvex/") + m.file), std::string::npos) << run.err;
        EXPECT_EQ(run.state(m.frame), -9) << m.file;
        if (m.frame > 0) {
            EXPECT_EQ(run.state(m.frame - 1), STATE_BOOT) << m.file;
        }
    }
}

// A clear is owed until something is drawn on the screen or the screen is
// shown, and dropped only when an opaque picture covers the whole screen:
// each case starts from a white screen, clears it and draws.
TEST(Sprites, TheClearHappensBeforeWhatIsDrawnAfterIt) {
    SDL_Surface *const shown = screen;
    screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xff0000, 0xff00, 0xff, 0);
    const auto picture = [](int w, int h, bool keyed) {
        SDL_Surface *p = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 32, 0xff0000, 0xff00, 0xff, 0);
        SDL_FillRect(p, nullptr, 0x123456);
        SDL_Rect hole = {0, 0, 1, 1}; // key-coloured where keyed
        SDL_FillRect(p, &hole, 0x00ff11);
        if (keyed)
            SDL_SetColorKey(p, SDL_SRCCOLORKEY, 0x00ff11);
        return p;
    };
    struct Case {
        const char *what;
        int w, h, x, y;
        bool keyed;
        Uint32 at_0_0, at_319_239; // what the screen shows there after
    };
    const Case cases[] = {
        {"nothing drawn", 0, 0, 0, 0, false, 0, 0},
        {"a small picture", 10, 10, 100, 100, false, 0, 0},
        {"an opaque picture over the whole screen", 320, 240, 0, 0, false, 0x00ff11, 0x123456},
        {"a keyed picture over the whole screen", 320, 240, 0, 0, true, 0, 0x123456},
        {"an opaque picture one column short", 319, 240, 0, 0, false, 0x00ff11, 0},
        {"an opaque picture from off the screen", 330, 250, -5, -5, false, 0x123456, 0x123456},
    };
    for (const Case &c : cases) {
        SDL_FillRect(screen, nullptr, 0xffffff);
        clear_screen();
        if (c.w > 0) {
            SDL_Surface *p = picture(c.w, c.h, c.keyed);
            // The small one under a clip, which the clear does not keep to.
            SDL_Rect clip = {0, 0, 320, 240};
            if (c.w == 10)
                clip = {90, 90, 30, 30};
            SDL_SetClipRect(screen, &clip);
            blit_sprite(p, screen, 0, 0, c.x, c.y, c.w, c.h);
            SDL_SetClipRect(screen, nullptr);
            SDL_FreeSurface(p);
        }
        settle_screen();
        EXPECT_EQ(pixel_at(screen, 0, 0), c.at_0_0) << c.what;
        EXPECT_EQ(pixel_at(screen, 319, 239), c.at_319_239) << c.what;
    }
    SDL_FreeSurface(screen);
    screen = shown;
}

// A frame that copies and fills just what the frame before did, on black,
// from the same pictures, leaves the screen as it is and says so; any
// difference in a copy, its clip, the pictures, or a read of the screen
// halfway makes the frame be drawn.
TEST(Sprites, AFrameDrawnAsTheOneBeforeIsLeftAsItIs) {
    SDL_Surface *shown = screen;
    screen = SDL_CreateRGBSurface(SDL_SWSURFACE, 320, 240, 32, 0xff0000, 0xff00, 0xff, 0);
    SDL_Surface *p = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0xff0000, 0xff00, 0xff, 0);
    SDL_FillRect(p, nullptr, 0x123456);
    struct Case {
        const char *what;
        int x;
        SDL_Rect clip;
        bool replace_pictures, read_halfway, fill;
        bool drawn;
    };
    const SDL_Rect all = {0, 0, 320, 240}, left = {0, 0, 13, 240};
    const Case cases[] = {
        {"the first frame", 10, all, false, false, false, true},
        {"the same again", 10, all, false, false, false, false},
        {"and again", 10, all, false, false, false, false},
        {"moved a column", 11, all, false, false, false, true},
        {"the same again", 11, all, false, false, false, false},
        {"under another clip", 11, left, false, false, false, true},
        {"the same again", 11, left, false, false, false, false},
        {"pictures replaced", 11, left, true, false, false, true},
        {"read halfway", 11, left, false, true, false, true},
        {"the same, not read", 11, left, false, false, false, true},
        {"the same again", 11, left, false, false, false, false},
        {"with a fill", 11, left, false, false, true, true},
        {"the same again", 11, left, false, false, true, false},
    };
    for (const Case &c : cases) {
        if (c.replace_pictures)
            pictures_replaced();
        const uint32_t changes = screen_changes;
        begin_frame_drawing();
        SDL_SetClipRect(screen, &c.clip);
        blit_sprite(p, screen, 0, 0, c.x, 10, 4, 4);
        SDL_SetClipRect(screen, nullptr);
        if (c.read_halfway)
            settle_screen();
        if (c.fill)
            fill_screen_rect({100, 100, 2, 2}, 255, 0, 0);
        EXPECT_EQ(end_frame_drawing(), c.drawn) << c.what;
        EXPECT_EQ(screen_changes != changes, c.drawn) << c.what;
        EXPECT_EQ(pixel_at(screen, c.x, 10), 0x123456u) << c.what;
        EXPECT_EQ(pixel_at(screen, c.x - 1, 10), 0u) << c.what;
        EXPECT_EQ(pixel_at(screen, 13, 10), c.clip.w == 13 ? 0u : 0x123456u) << c.what;
        EXPECT_EQ(pixel_at(screen, 100, 100), c.fill ? 0xff0000u : 0u) << c.what;
    }
    // Where still layers are not kept, every frame is drawn, and drawn whole.
    platform_keeps_still_layers = false;
    for (int frame = 0; frame < 2; ++frame) {
        SDL_FillRect(screen, nullptr, 0xffffff);
        begin_frame_drawing();
        blit_sprite(p, screen, 0, 0, 20, 10, 4, 4);
        EXPECT_TRUE(end_frame_drawing());
        EXPECT_EQ(pixel_at(screen, 20, 10), 0x123456u);
        EXPECT_EQ(pixel_at(screen, 0, 0), 0u);
    }
    platform_keeps_still_layers = true;
    SDL_FreeSurface(p);
    SDL_FreeSurface(screen);
    screen = shown;
}
