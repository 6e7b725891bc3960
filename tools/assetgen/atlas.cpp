// Reading the sheet rectangles and filling the ones no art covers yet.
#include "atlas.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

Atlas read_atlas(const std::string &path) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(1);
    }
    Atlas atlas;
    std::string line;
    std::getline(in, line); // column names
    // Counts the heading just read, and blank lines count below, so an error names the file's real
    // line.
    int line_no = 1;
    while (std::getline(in, line)) {
        ++line_no;
        if (line.empty())
            continue;
        std::vector<std::string> cols;
        std::stringstream ss(line);
        std::string col;
        while (std::getline(ss, col, '\t'))
            cols.push_back(col);
        // Columns past the sixth are ignored. An empty element at the end of a line yields no
        // column, so that line stops here too.
        if (cols.size() < 6) {
            std::fprintf(stderr, "%s:%d: expected 6 columns\n", path.c_str(), line_no);
            std::exit(1);
        }
        AtlasRect r;
        r.sheet = cols[0];
        r.box = Box{std::stoi(cols[1]), std::stoi(cols[2]), std::stoi(cols[3]), std::stoi(cols[4])};
        r.element = cols[5];
        atlas.push_back(r);
    }
    return atlas;
}

// Both names must match exactly, and the first entry wins if one is listed twice. Ending the
// program here means a caller never gets a made-up box.
Box atlas_box(const Atlas &atlas, const std::string &sheet, const std::string &element) {
    for (const AtlasRect &r : atlas)
        if (r.sheet == sheet && r.element == element)
            return r.box;
    std::fprintf(stderr, "atlas has no '%s' on %s\n", element.c_str(), sheet.c_str());
    std::exit(1);
}

// Call it once the sheet's art is drawn, since a rectangle wholly in the key colour at that moment
// gets a box. A rectangle listed twice counts twice.
int fill_empty_rects(Image &img, const Atlas &atlas, const std::string &sheet) {
    const Rgb face{36, 32, 64}, frame{200, 200, 224};
    // Decide first, then draw: a marker box must not make a neighbour that
    // shares its edge row look drawn.
    std::vector<Box> empty;
    for (const AtlasRect &r : atlas)
        if (r.sheet == sheet && all_key(img, r.box))
            empty.push_back(r.box);
    for (const Box &b : empty) {
        fill_rect(img, b, face);
        frame_rect(img, b, frame);
    }
    return static_cast<int>(empty.size());
}
