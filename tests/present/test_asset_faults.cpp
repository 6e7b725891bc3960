// Damaged asset files through the replay harness. Each case runs the harness
// in a folder whose Quorvex holds the real files but one: missing, empty, cut
// in half, garbage, another kind of file, with an alpha channel, or too small
// for the rectangles the game copies from it.
//
// A picture the game cannot use stops it with status 1 and a message naming
// the file; a picture with an alpha channel draws as the real one does; a
// sound or music that cannot be loaded is told once on standard error, and
// the game runs on with the same log.
#include "support/replay_run.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char *const ASSET_FILES[] = {
    "Char_00.pce", "Char_01.pce", "Char_b0.pce", "Char_b1.pce", "Char_b2.pce",
    "Char_b3.pce", "Bgm.ogg",     "Bgm_L.ogg",   "Bgm_c.ogg",   "Bgm_b.ogg",
    "Se_Bell.ogg", "Se_s.ogg",    "Se_Cl.ogg",   "Se_Op.ogg",   "Se_Ou.ogg",
};

// A game started, paused and quit, back to the title: every sound but Bgm_c
// and Se_Ou is loaded, several twice; every picture is decoded during the
// boot, and all but Char_b2 and Char_b3 are loaded, several twice.
const std::string QUIT_GAME = "340 press 8\n341 release 8\n760 press 13\n761 release 13\n"
                              "800 press 8\n801 release 8\n810 press 9\n1370 end\n";

enum Damage { MISSING, EMPTY, HALF, GARBAGE, OTHER_KIND, ALPHA, CROPPED };

struct FaultCase {
    const char *file;
    Damage damage;
    int32_t w, h;       // CROPPED: the size the picture is cut to
    int status;         // the harness's exit status
    const char *needle; // in its standard error, once; "" for none at all
};

std::string real_path(const std::string &file) {
    return build_dir() + "/Quorvex/" + file;
}

std::string read_bytes(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void write_bytes(const std::string &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The real picture's top-left w x h, written as RGB or RGBA (the key colour
// fully transparent, the other pixels more or less opaque).
void write_picture(const std::string &file, const std::string &path, int32_t w, int32_t h,
                   bool alpha) {
    png_image in = {};
    in.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&in, real_path(file).c_str()));
    in.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(in));
    ASSERT_TRUE(png_image_finish_read(&in, nullptr, rgb.data(), 0, nullptr));
    w = std::min<int32_t>(w, in.width);
    h = std::min<int32_t>(h, in.height);
    const int32_t channels = alpha ? 4 : 3;
    std::vector<png_byte> out(static_cast<size_t>(w) * h * channels);
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            const png_byte *p = &rgb[(static_cast<size_t>(y) * in.width + x) * 3];
            png_byte *q = &out[(static_cast<size_t>(y) * w + x) * channels];
            q[0] = p[0], q[1] = p[1], q[2] = p[2];
            if (alpha)
                q[3] = (p[0] == 0 && p[1] == 255 && p[2] == 17) ? 0 : 255 - (x * 7 + y * 13) % 200;
        }
    png_image image = {};
    image.version = PNG_IMAGE_VERSION;
    image.width = w;
    image.height = h;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, out.data(), 0, nullptr));
}

// A fresh working folder whose Quorvex links to the real files.
std::string asset_folder() {
    char name[] = "/tmp/tessaroll-assets-XXXXXX";
    const std::string dir = mkdtemp(name);
    mkdir((dir + "/Quorvex").c_str(), 0755);
    for (const char *file : ASSET_FILES)
        EXPECT_EQ(symlink(real_path(file).c_str(), (dir + "/Quorvex/" + file).c_str()), 0);
    return dir;
}

void remove_folder(const std::string &dir) {
    for (const char *file : ASSET_FILES)
        std::remove((dir + "/Quorvex/" + file).c_str());
    rmdir((dir + "/Quorvex").c_str());
    rmdir(dir.c_str());
}

void damage_file(const std::string &dir, const FaultCase &c) {
    const std::string path = dir + "/Quorvex/" + c.file;
    const bool picture = std::string(c.file).find(".pce") != std::string::npos;
    const std::string bytes = read_bytes(real_path(c.file));
    std::remove(path.c_str());
    switch (c.damage) {
    case MISSING:
        break;
    case EMPTY:
        write_bytes(path, "");
        break;
    case HALF:
        write_bytes(path, bytes.substr(0, bytes.size() / 2));
        break;
    case GARBAGE: {
        std::string noise(bytes.size(), '\0');
        uint32_t x = 12345;
        for (char &ch : noise) {
            x = x * 1103515245u + 12345u;
            ch = static_cast<char>(x >> 16);
        }
        write_bytes(path, noise);
        break;
    }
    case OTHER_KIND: // a sound where a picture belongs, and the other way round
        write_bytes(path, read_bytes(real_path(picture ? "Se_s.ogg" : "Char_b0.pce")));
        break;
    case ALPHA:
        write_picture(c.file, path, 100000, 100000, true);
        break;
    case CROPPED:
        write_picture(c.file, path, c.w, c.h, false);
        break;
    }
}

size_t count(const std::string &text, const std::string &needle) {
    size_t n = 0;
    for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
        ++n;
    return n;
}

const ReplayRun &undamaged_run() {
    static const ReplayRun run = run_replay(QUIT_GAME);
    return run;
}

void PrintTo(const FaultCase &c, std::ostream *out) {
    *out << c.file << " damage " << c.damage;
}

class AssetFault : public testing::TestWithParam<FaultCase> {};

TEST_P(AssetFault, GivesItsAnswer) {
    const FaultCase &c = GetParam();
    const ReplayRun &plain = undamaged_run();
    ASSERT_EQ(plain.status, 0) << plain.err;
    const std::string dir = asset_folder();
    damage_file(dir, c);
    const ReplayRun run = run_replay(QUIT_GAME, "", dir);
    remove_folder(dir);
    RecordProperty("exit_status", run.status);
    RecordProperty("message", run.err);

    EXPECT_EQ(run.status, c.status) << run.err;
    if (*c.needle) {
        EXPECT_EQ(count(run.err, c.needle), 1u) << run.err;
    }
    EXPECT_EQ(count(run.err, "Tessaroll: "), *c.needle ? 1u : 0u) << run.err;
    // Up to the fault the game runs as with the real files; past a sound
    // fault it runs on exactly so.
    ASSERT_LE(run.lines.size(), plain.lines.size());
    EXPECT_TRUE(std::equal(run.lines.begin(), run.lines.end(), plain.lines.begin()));
    if (run.status == 0) {
        EXPECT_EQ(run.lines.size(), plain.lines.size());
    }
}

#define PICTURE_FAULT(file) "Tessaroll: cannot load picture Quorvex/" file ": "
#define SOUND_FAULT(file) "Tessaroll: cannot load sound Quorvex/" file ": "
#define MUSIC_FAULT(file) "Tessaroll: cannot load music Quorvex/" file ": "

const FaultCase FAULT_CASES[] = {
    // Pictures the game cannot draw from stop it.
    {"Char_01.pce", MISSING, 0, 0, 1, PICTURE_FAULT("Char_01.pce")},
    {"Char_01.pce", EMPTY, 0, 0, 1, PICTURE_FAULT("Char_01.pce")},
    {"Char_01.pce", HALF, 0, 0, 1, PICTURE_FAULT("Char_01.pce")},
    {"Char_01.pce", GARBAGE, 0, 0, 1, PICTURE_FAULT("Char_01.pce")},
    {"Char_b0.pce", OTHER_KIND, 0, 0, 1, PICTURE_FAULT("Char_b0.pce")},
    {"Char_01.pce", CROPPED, 8, 8, 1,
     PICTURE_FAULT("Char_01.pce") "it is 8 x 8, the game needs at least 636 x 468\n"},
    {"Char_01.pce", CROPPED, 636, 467, 1,
     PICTURE_FAULT("Char_01.pce") "it is 636 x 467, the game needs at least 636 x 468\n"},
    {"Char_b0.pce", CROPPED, 319, 240, 1,
     PICTURE_FAULT("Char_b0.pce") "it is 319 x 240, the game needs at least 320 x 240\n"},
    {"Char_00.pce", CROPPED, 337, 456, 1,
     PICTURE_FAULT("Char_00.pce") "it is 337 x 456, the game needs at least 338 x 456\n"},
    {"Char_b1.pce", CROPPED, 242, 721, 1,
     PICTURE_FAULT("Char_b1.pce") "it is 242 x 721, the game needs at least 242 x 722\n"},
    // The last stages' picture is decoded ahead like the others, so it is
    // found during the boot, not at stage 7.
    {"Char_b3.pce", HALF, 0, 0, 1, PICTURE_FAULT("Char_b3.pce")},
    {"Char_b2.pce", CROPPED, 241, 722, 1,
     PICTURE_FAULT("Char_b2.pce") "it is 241 x 722, the game needs at least 242 x 722\n"},
    // An alpha channel is dropped: the key works and every screen is the same.
    {"Char_01.pce", ALPHA, 0, 0, 0, ""},
    {"Char_00.pce", ALPHA, 0, 0, 0, ""},
    {"Char_b1.pce", ALPHA, 0, 0, 0, ""},
    // Sounds and music that cannot be loaded are told once; the game runs on.
    {"Se_Bell.ogg", MISSING, 0, 0, 0, SOUND_FAULT("Se_Bell.ogg")},
    {"Se_s.ogg", EMPTY, 0, 0, 0, SOUND_FAULT("Se_s.ogg")},
    {"Se_Cl.ogg", GARBAGE, 0, 0, 0, SOUND_FAULT("Se_Cl.ogg")},
    {"Se_Op.ogg", OTHER_KIND, 0, 0, 0, SOUND_FAULT("Se_Op.ogg")},
    {"Bgm_b.ogg", MISSING, 0, 0, 0, SOUND_FAULT("Bgm_b.ogg")},
    // A sound cut in half decodes as far as it goes and plays that.
    {"Se_Cl.ogg", HALF, 0, 0, 0, ""},
    {"Bgm.ogg", GARBAGE, 0, 0, 0, MUSIC_FAULT("Bgm.ogg")},
    {"Bgm_L.ogg", MISSING, 0, 0, 0, MUSIC_FAULT("Bgm_L.ogg")},
};

std::string case_name(const testing::TestParamInfo<FaultCase> &info) {
    static const char *const DAMAGE_NAMES[] = {"Missing",   "Empty", "Half",   "Garbage",
                                               "OtherKind", "Alpha", "Cropped"};
    std::string name = info.param.file;
    name = name.substr(0, name.find('.')) + "_" + DAMAGE_NAMES[info.param.damage];
    if (info.param.damage == CROPPED)
        name += std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
    return name;
}

INSTANTIATE_TEST_SUITE_P(Files, AssetFault, testing::ValuesIn(FAULT_CASES), case_name);

} // namespace
