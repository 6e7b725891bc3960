// The pictures of the asset folder against the atlas: sizes, no alpha
// channel, a sprite in every rectangle the game copies, and falling items
// that stand apart from each other and from the blocks.
#include "asset_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <vector>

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

namespace {

struct Colour {
    int r, g, b;
};

// The colour a sprite is mostly made of: the commonest pixel that is neither
// the key, nor near black (outlines, shade), nor near white (letters, gloss).
Colour body_colour(const Sheet &s, const AtlasRow &row) {
    std::map<int, int> count;
    for (int y = row.y; y < row.y + row.h; ++y)
        for (int x = row.x; x < row.x + row.w; ++x) {
            const uint8_t *p = &s.rgb[(static_cast<size_t>(y) * s.w + x) * 3];
            const double luma = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
            if (!is_key(s, x, y) && luma >= 40 && luma <= 235)
                ++count[p[0] << 16 | p[1] << 8 | p[2]];
        }
    int best = 0, most = -1;
    for (const auto &[rgb, n] : count)
        if (n > most) {
            most = n;
            best = rgb;
        }
    return Colour{best >> 16, best >> 8 & 255, best & 255};
}

double distance(Colour a, Colour b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

} // namespace

// A falling item is told by its colour at a glance: each capsule's body
// colour is far from every other capsule's and from every block's.
TEST(AssetSprites, ItemCapsulesHaveColoursOfTheirOwn) {
    const Sheet &play = sheets().at("Char_00.pce");
    ASSERT_TRUE(play.ok);
    std::vector<std::pair<std::string, Colour>> items, blocks;
    for (const AtlasRow &row : read_atlas_rows()) {
        if (row.sheet != "Char_00.pce")
            continue;
        if (row.element.rfind("item sprite, ", 0) == 0)
            items.push_back({row.element, body_colour(play, row)});
        else if (row.element.rfind("block, ", 0) == 0)
            blocks.push_back({row.element, body_colour(play, row)});
    }
    ASSERT_EQ(items.size(), 8u);
    ASSERT_EQ(blocks.size(), 4u);
    for (size_t i = 0; i < items.size(); ++i) {
        for (size_t j = i + 1; j < items.size(); ++j)
            EXPECT_GE(distance(items[i].second, items[j].second), 80.0)
                << items[i].first << " and " << items[j].first;
        for (const auto &block : blocks)
            EXPECT_GE(distance(items[i].second, block.second), 80.0)
                << items[i].first << " and " << block.first;
    }
}
