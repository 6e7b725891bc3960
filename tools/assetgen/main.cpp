// tessaroll-assetgen: writes the game's pictures and sounds into a folder.
//   tessaroll-assetgen <dir>            the 15 asset files
//   tessaroll-assetgen --contact <dir>  review pictures of the sheets at 2x
//   tessaroll-assetgen --icons <dir>    the program's icon, tessaroll-N.png at
//                                       every size the desktop asks for
// The output depends only on the sources: the same build gives the same bytes.
#include "assets.h"
#include "ogg_write.h"
#include "png_write.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Picture {
    const char *file;
    std::function<Image(const Atlas &)> make;
};

struct Sound {
    const char *file;
    Audio (*make)();
    int serial; // fixed Ogg stream serial number
};

const std::vector<Picture> &pictures() {
    static const std::vector<Picture> list = {
        {"Char_01.pce", make_title_sheet},
        {"Char_00.pce", make_play_sheet},
        {"Char_b0.pce", [](const Atlas &) { return make_title_backdrop(); }},
        {"Char_b1.pce", [](const Atlas &) { return make_stage_backdrop(1); }},
        {"Char_b2.pce", [](const Atlas &) { return make_stage_backdrop(2); }},
        {"Char_b3.pce", [](const Atlas &) { return make_stage_backdrop(3); }},
    };
    return list;
}

const std::vector<Sound> &sounds() {
    static const std::vector<Sound> list = {
        {"Bgm.ogg", make_title_music, 0x54520001},    {"Bgm_L.ogg", make_stage_music, 0x54520002},
        {"Bgm_c.ogg", make_clear_jingle, 0x54520003}, {"Bgm_b.ogg", make_lost_jingle, 0x54520004},
        {"Se_Bell.ogg", make_bell, 0x54520005},       {"Se_s.ogg", make_confirm, 0x54520006},
        {"Se_Cl.ogg", make_chime, 0x54520007},        {"Se_Op.ogg", make_shutter, 0x54520008},
        {"Se_Ou.ogg", make_ball_lost, 0x54520009},
    };
    return list;
}

// Icon sizes, px, each drawn for itself.
constexpr int ICON_SIZES[] = {16, 24, 32, 48, 64, 128, 256};

int usage() {
    std::fprintf(stderr, "usage: tessaroll-assetgen [--contact | --icons] <dir>\n");
    return 2;
}

} // namespace

int main(int argc, char **argv) {
    bool contact = false, icons = false;
    std::string dir;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--contact") == 0)
            contact = true;
        else if (std::strcmp(argv[i], "--icons") == 0)
            icons = true;
        else if (dir.empty())
            dir = argv[i];
        else
            return usage();
    }
    if (dir.empty())
        return usage();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }
    const Atlas atlas = read_atlas(ASSETGEN_ATLAS_PATH);
    if (icons) {
        for (int size : ICON_SIZES)
            write_png_keyed_alpha(dir + "/tessaroll-" + std::to_string(size) + ".png",
                                  make_icon(atlas, size));
        return 0;
    }

    for (const Picture &p : pictures()) {
        Image img = p.make(atlas);
        if (contact) {
            std::string name = std::string(p.file);
            name = name.substr(0, name.find('.')) + "_contact.png";
            write_png(dir + "/" + name, make_contact_sheet(img, atlas, p.file));
        } else {
            write_png(dir + "/" + p.file, img);
        }
    }
    if (!contact)
        for (const Sound &s : sounds())
            write_ogg(dir + "/" + s.file, s.make(), s.serial);
    return 0;
}
