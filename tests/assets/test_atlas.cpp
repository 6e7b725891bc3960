// The pictures of the asset folder against the atlas: sizes, no alpha
// channel, and a sprite in every rectangle the game copies.
#include "asset_files.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

struct SheetNeed {
    const char *file;
    int min_w, min_h;
    bool exact; // the backdrop of the title must be exactly the screen
    bool keyed; // sprite sheets use the colour key; backdrops are copied whole
};

const SheetNeed SHEETS[] = {
    {"Char_01.pce", 636, 468, false, true},  {"Char_00.pce", 338, 456, false, true},
    {"Char_b0.pce", 320, 240, true, false},  {"Char_b1.pce", 242, 722, false, false},
    {"Char_b2.pce", 242, 722, false, false}, {"Char_b3.pce", 242, 722, false, false},
};

const std::map<std::string, Sheet> &sheets() {
    static const std::map<std::string, Sheet> loaded = [] {
        std::map<std::string, Sheet> m;
        for (const SheetNeed &need : SHEETS)
            m[need.file] = read_sheet(asset_path(need.file));
        return m;
    }();
    return loaded;
}

bool keyed(const std::string &file) {
    for (const SheetNeed &need : SHEETS)
        if (file == need.file)
            return need.keyed;
    return false;
}

} // namespace

TEST(AssetSheets, AreReadablePngWithoutAlpha) {
    for (const SheetNeed &need : SHEETS) {
        const Sheet &s = sheets().at(need.file);
        ASSERT_TRUE(s.ok) << need.file << " is missing or not a PNG";
        EXPECT_FALSE(s.has_alpha) << need.file << " has an alpha channel or transparency chunk";
    }
}

TEST(AssetSheets, HaveTheSizesTheGameNeeds) {
    for (const SheetNeed &need : SHEETS) {
        const Sheet &s = sheets().at(need.file);
        ASSERT_TRUE(s.ok) << need.file;
        if (need.exact) {
            EXPECT_EQ(s.w, need.min_w) << need.file;
            EXPECT_EQ(s.h, need.min_h) << need.file;
        } else {
            EXPECT_GE(s.w, need.min_w) << need.file;
            EXPECT_GE(s.h, need.min_h) << need.file;
        }
    }
}

TEST(AssetAtlas, ListsOnlyKnownSheets) {
    std::vector<AtlasRow> rows = read_atlas_rows();
    ASSERT_GT(rows.size(), 100u) << "atlas not read";
    for (const AtlasRow &r : rows)
        EXPECT_EQ(sheets().count(r.sheet), 1u) << r.sheet << ": " << r.element;
}

TEST(AssetAtlas, EveryRectangleLiesInsideItsSheet) {
    for (const AtlasRow &r : read_atlas_rows()) {
        auto it = sheets().find(r.sheet);
        if (it == sheets().end() || !it->second.ok)
            continue;
        const Sheet &s = it->second;
        EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= s.w &&
                    r.y + r.h <= s.h)
            << r.sheet << " '" << r.element << "' at " << r.x << "," << r.y << " " << r.w << "x"
            << r.h << " is outside the " << s.w << "x" << s.h << " sheet";
    }
}

// A sprite rectangle that is all key colour would draw nothing; a backdrop
// rectangle of one flat colour would be an empty picture.
TEST(AssetAtlas, EveryRectangleHoldsAPicture) {
    for (const AtlasRow &r : read_atlas_rows()) {
        auto it = sheets().find(r.sheet);
        if (it == sheets().end() || !it->second.ok)
            continue;
        const Sheet &s = it->second;
        int drawn = 0;
        std::set<uint32_t> colours;
        for (int y = r.y; y < r.y + r.h && y < s.h; ++y)
            for (int x = r.x; x < r.x + r.w && x < s.w; ++x) {
                if (!is_key(s, x, y))
                    ++drawn;
                const uint8_t *p = &s.rgb[(static_cast<size_t>(y) * s.w + x) * 3];
                colours.insert(static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]));
            }
        if (keyed(r.sheet))
            EXPECT_GT(drawn, 0) << r.sheet << " '" << r.element << "' is all key colour";
        else
            EXPECT_GT(colours.size(), 1u) << r.sheet << " '" << r.element << "' is one flat colour";
    }
}

// A sprite that is only a line along the rectangle's edge is almost surely a
// neighbour's row or column spilling over (the title banner and the title
// picture share a row), not a sprite of its own.
TEST(AssetAtlas, EveryRectangleHoldsMoreThanAnEdgeLine) {
    for (const AtlasRow &r : read_atlas_rows()) {
        auto it = sheets().find(r.sheet);
        if (it == sheets().end() || !it->second.ok || !keyed(r.sheet) || r.w < 3 || r.h < 3)
            continue;
        const Sheet &s = it->second;
        int drawn = 0;
        for (int y = r.y + 1; y < r.y + r.h - 1 && y < s.h; ++y)
            for (int x = r.x + 1; x < r.x + r.w - 1 && x < s.w; ++x)
                drawn += !is_key(s, x, y);
        EXPECT_GT(drawn, 0) << r.sheet << " '" << r.element
                            << "' has nothing inside its outermost rows and columns";
    }
}

// Backdrops are copied without a key, so the key colour would show as green.
TEST(AssetSheets, BackdropsDoNotUseTheKeyColour) {
    for (const SheetNeed &need : SHEETS) {
        if (need.keyed)
            continue;
        const Sheet &s = sheets().at(need.file);
        ASSERT_TRUE(s.ok) << need.file;
        int keys = 0;
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                keys += is_key(s, x, y);
        EXPECT_EQ(keys, 0) << need.file;
    }
}
