// Stage sets: the built-in set, the checks a playable stage passes, and the
// set's file and link, read and written.
#include "stage/stage_set.h"

#include "play/ball.h"
#include "present/sheet_rects.h"
#include "shell/line_feed.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

static_assert(WARP_HOLE_X_MAX == BALL_RIGHT_WALL + PlayState{}.ball_size - HOLE_OPEN.w);
static_assert(WARP_HOLE_Y_MAX == BALL_ON_PADDLE_Y + PlayState{}.ball_size - HOLE_OPEN.h);
static_assert(WARP_HOLE_X_MIN == BALL_LEFT_WALL && WARP_HOLE_Y_MIN == BALL_CEILING);

static const char *const FORMAT_LINE = "tessaroll-stages 1";
static const char *const LINK_TAG = "stages1.";

StageSet built_in_stage_set() {
    StageSet set;
    set.name = "Tessaroll";
    set.author = "The Tessaroll developers";
    for (int32_t s = 0; s < STAGE_COUNT; ++s)
        set.stages[s] = BUILT_IN_STAGES[s];
    return set;
}

void put_stage_set_in_place(const StageSet &set) {
    for (int32_t s = 0; s < STAGE_COUNT; ++s)
        stage_layouts[s] = set.stages[s];
}

// ---------------------------------------------------------------------------
// What a playable stage is.

static bool breakable(int32_t block) {
    return block >= 1 && block < BLOCK_INDESTRUCTIBLE;
}

static std::string hole_name(int32_t k, int32_t x, int32_t y) {
    return "warp hole " + std::to_string(k + 1) + " at " + std::to_string(x) + "," +
           std::to_string(y);
}

// Why hole k cannot stand where it is, or "".
static std::string hole_fault(const StageLayout &stage, int32_t k) {
    const int32_t x = stage.warp_hole_x[k], y = stage.warp_hole_y[k];
    if (x < WARP_HOLE_X_MIN || x > WARP_HOLE_X_MAX || y < WARP_HOLE_Y_MIN || y > WARP_HOLE_Y_MAX)
        return hole_name(k, x, y) + " is off the field (x " + std::to_string(WARP_HOLE_X_MIN) +
               " to " + std::to_string(WARP_HOLE_X_MAX) + ", y " + std::to_string(WARP_HOLE_Y_MIN) +
               " to " + std::to_string(WARP_HOLE_Y_MAX) + ")";
    for (int32_t i = 0; i < BLOCK_CELLS; ++i) {
        const int32_t row = i / BLOCK_COLUMNS, column = i % BLOCK_COLUMNS;
        const int32_t left = FIELD_LEFT + CELL_WIDTH * column, top = cell_row_y(row);
        const bool meets = x <= left + CELL_WIDTH - 1 && left <= x + HOLE_OPEN.w - 1 &&
                           y <= top + CELL_HEIGHT - 1 && top <= y + HOLE_OPEN.h - 1;
        if (meets && stage.block_layout[i] != BLOCK_EMPTY)
            return hole_name(k, x, y) + " lies over the block in row " + std::to_string(row) +
                   ", column " + std::to_string(column);
    }
    return "";
}

std::string stage_fault(const StageLayout &stage) {
    bool any = false;
    for (int32_t i = 0; i < BLOCK_CELLS; ++i) {
        const int32_t block = stage.block_layout[i];
        if (block < BLOCK_EMPTY || block > BLOCK_INDESTRUCTIBLE)
            return "cell " + std::to_string(i) + " holds no block value (0 to 4)";
        if (item_kind_of_code(stage.item_layout[i]) < 0)
            return "cell " + std::to_string(i) + " holds no hidden item code";
        any = any || breakable(block);
    }
    if (!any)
        return "no block to break: a stage needs a block of 1, 2 or 3 hits";
    if (stage.warp_holes_on != 0 && stage.warp_holes_on != 1)
        return "warp holes neither on nor off";
    bool gap = false;
    for (int32_t k = 0; k < WARP_SLOTS; ++k) {
        const bool hole = stage.warp_hole_x[k] != 0 || stage.warp_hole_y[k] != 0;
        if (hole && (gap || !stage.warp_holes_on))
            return hole_name(k, stage.warp_hole_x[k], stage.warp_hole_y[k]) +
                   (gap ? " follows an empty slot" : " while the holes are off");
        gap = !hole;
        if (!hole)
            continue;
        const std::string fault = hole_fault(stage, k);
        if (!fault.empty())
            return fault;
    }
    return "";
}

// ---------------------------------------------------------------------------
// Text as a set holds it.

// Whether the bytes are UTF-8 text without control characters (a tab is
// text).
static bool is_text(const std::string &s) {
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if ((c < 0x20 && c != '\t') || c == 0x7f)
                return false;
            ++i;
            continue;
        }
        // The length of the sequence, and the least code point it may give.
        size_t n = 0;
        uint32_t code = 0, least = 0;
        if (c >= 0xc2 && c <= 0xdf)
            n = 1, code = c & 0x1f, least = 0x80;
        else if (c >= 0xe0 && c <= 0xef)
            n = 2, code = c & 0x0f, least = 0x800;
        else if (c >= 0xf0 && c <= 0xf4)
            n = 3, code = c & 0x07, least = 0x10000;
        else
            return false;
        for (size_t k = 1; k <= n; ++k) {
            if (i + k >= s.size())
                return false;
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xc0) != 0x80)
                return false;
            code = (code << 6) | (d & 0x3f);
        }
        if (code < least || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff) ||
            (code >= 0x80 && code < 0xa0))
            return false;
        i += n + 1;
    }
    return true;
}

static std::string trimmed(const std::string &s) {
    size_t a = 0, b = s.size();
    while (a < b && is_blank(s[a]))
        ++a;
    while (b > a && is_blank(s[b - 1]))
        --b;
    return s.substr(a, b - a);
}

// A name or an author as a set holds it, or "" with why.
static bool good_label(const std::string &text, const char *what, std::string &why) {
    if (text.empty())
        why = std::string("the set's ") + what + " is empty";
    else if (text.size() > STAGE_SET_NAME_BYTES)
        why = std::string("the set's ") + what + " is longer than " +
              std::to_string(STAGE_SET_NAME_BYTES) + " bytes";
    else if (!is_text(text) || trimmed(text) != text)
        why = std::string("the set's ") + what + " is not one line of text";
    else
        return true;
    return false;
}

// ---------------------------------------------------------------------------
// The link.

static const char BASE64URL[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

static int32_t digit_value(char c) {
    const char *p = std::strchr(BASE64URL, c);
    return c != '\0' && p ? static_cast<int32_t>(p - BASE64URL) : -1;
}

static std::string base64url(const std::string &bytes) {
    std::string out;
    uint32_t bits = 0;
    int32_t count = 0;
    for (const char c : bytes) {
        bits = (bits << 8) | static_cast<unsigned char>(c);
        count += 8;
        while (count >= 6) {
            count -= 6;
            out += BASE64URL[(bits >> count) & 63];
        }
    }
    if (count > 0)
        out += BASE64URL[(bits << (6 - count)) & 63];
    return out;
}

// The bytes of base64url text without padding; false when it is not such.
static bool from_base64url(const std::string &text, std::string &bytes) {
    bytes.clear();
    uint32_t bits = 0;
    int32_t count = 0;
    for (const char c : text) {
        const int32_t v = digit_value(c);
        if (v < 0)
            return false;
        bits = (bits << 6) | static_cast<uint32_t>(v);
        count += 6;
        if (count >= 8) {
            count -= 8;
            bytes += static_cast<char>((bits >> count) & 0xff);
        }
    }
    return count < 6 && (bits & ((1u << count) - 1)) == 0;
}

// 24 bits of FNV-1a over the text, as four digits.
static std::string link_check(const std::string &text) {
    uint32_t h = 2166136261u;
    for (const char c : text)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    h = (h >> 24) ^ (h & 0xffffff);
    std::string out;
    for (int32_t shift = 18; shift >= 0; shift -= 6)
        out += BASE64URL[(h >> shift) & 63];
    return out;
}

static void two_digits(int32_t v, std::string &out) {
    out += BASE64URL[(v >> 6) & 63];
    out += BASE64URL[v & 63];
}

static int32_t hole_count(const StageLayout &stage) {
    int32_t n = 0;
    while (n < WARP_SLOTS && (stage.warp_hole_x[n] != 0 || stage.warp_hole_y[n] != 0))
        ++n;
    return n;
}

// A cell's digit in a link; a value no set holds gets a digit the reader
// refuses.
static char cell_digit(int32_t block, int32_t code) {
    const int32_t kind = item_kind_of_code(code);
    if (block < BLOCK_EMPTY || block > BLOCK_INDESTRUCTIBLE || kind < 0)
        return BASE64URL[63];
    return BASE64URL[ITEM_KINDS * block + kind];
}

std::string stage_set_link(const StageSet &set) {
    std::string link = std::string(LINK_TAG) + base64url(set.name) + "." + base64url(set.author);
    for (const StageLayout &stage : set.stages) {
        link += ".";
        for (int32_t i = 0; i < BLOCK_CELLS; ++i)
            link += cell_digit(stage.block_layout[i], stage.item_layout[i]);
        const int32_t n = hole_count(stage);
        link += BASE64URL[stage.warp_holes_on ? 1 + n : 0];
        for (int32_t k = 0; k < n; ++k) {
            two_digits(stage.warp_hole_x[k], link); // a place past 4095 is cut, and refused
            two_digits(stage.warp_hole_y[k], link);
        }
    }
    link += ".";
    return link + link_check(link);
}

// Reads one stage of a link; "" or why it is refused.
static std::string read_link_stage(const std::string &text, StageLayout &stage) {
    stage = StageLayout{};
    if (text.size() < BLOCK_CELLS + 1)
        return "too short";
    for (int32_t i = 0; i < BLOCK_CELLS; ++i) {
        const int32_t v = digit_value(text[i]);
        if (v < 0 || v >= ITEM_KINDS * (BLOCK_INDESTRUCTIBLE + 1))
            return "cell " + std::to_string(i) + " is no cell";
        stage.block_layout[i] = v / ITEM_KINDS;
        stage.item_layout[i] = ITEM_CHAR_CODES[v % ITEM_KINDS];
    }
    const int32_t holes = digit_value(text[BLOCK_CELLS]);
    if (holes < 0 || holes > WARP_SLOTS + 1)
        return "its warp holes are neither on nor off";
    stage.warp_holes_on = holes > 0;
    const int32_t n = holes > 0 ? holes - 1 : 0;
    if (text.size() != static_cast<size_t>(BLOCK_CELLS + 1 + 4 * n))
        return "its length does not match its warp holes";
    for (int32_t k = 0; k < n; ++k) {
        const char *p = text.c_str() + BLOCK_CELLS + 1 + 4 * k;
        int32_t v[4];
        for (int32_t d = 0; d < 4; ++d)
            if ((v[d] = digit_value(p[d])) < 0)
                return "warp hole " + std::to_string(k + 1) + " is no position";
        stage.warp_hole_x[k] = 64 * v[0] + v[1];
        stage.warp_hole_y[k] = 64 * v[2] + v[3];
        if (stage.warp_hole_x[k] == 0 && stage.warp_hole_y[k] == 0)
            return "warp hole " + std::to_string(k + 1) + " is at 0,0";
    }
    return "";
}

// Where a link's text starts in the line ("stages1." after the last "#", or
// the line itself), or npos when the line holds no link.
static size_t link_start(const std::string &line) {
    const size_t hash = line.rfind('#');
    const size_t start = hash == std::string::npos ? 0 : hash + 1;
    const std::string tag(LINK_TAG, std::strlen(LINK_TAG) - 2); // "stages" and a version
    if (line.compare(start, tag.size(), tag) != 0 || start + tag.size() >= line.size() ||
        line[start + tag.size()] < '0' || line[start + tag.size()] > '9')
        return std::string::npos;
    return start;
}

// Reads a link; "" or why it is refused.
static std::string read_link(const std::string &link, StageSet &set) {
    if (link.compare(0, std::strlen(LINK_TAG), LINK_TAG) != 0)
        return "a link of another version than 1, which this game reads";
    const size_t dot = link.rfind('.');
    if (link_check(link.substr(0, dot + 1)) != link.substr(dot + 1))
        return "the link is damaged or cut short (its check does not match)";
    std::vector<std::string> parts;
    size_t from = std::strlen(LINK_TAG);
    while (from <= dot) {
        const size_t end = link.find('.', from);
        parts.push_back(link.substr(from, end - from));
        from = end + 1;
    }
    if (parts.size() != 2 + STAGE_COUNT)
        return "the link holds " + std::to_string(static_cast<int64_t>(parts.size()) - 2) +
               " stages; a set holds " + std::to_string(STAGE_COUNT);
    std::string why;
    if (!from_base64url(parts[0], set.name) || !good_label(set.name, "name", why))
        return why.empty() ? "the set's name is damaged" : why;
    if (!from_base64url(parts[1], set.author) || !good_label(set.author, "author", why))
        return why.empty() ? "the set's author is damaged" : why;
    for (int32_t s = 0; s < STAGE_COUNT; ++s) {
        std::string fault = read_link_stage(parts[2 + s], set.stages[s]);
        if (fault.empty())
            fault = stage_fault(set.stages[s]);
        if (!fault.empty())
            return "stage " + std::to_string(s + 1) + ": " + fault;
    }
    return "";
}

// ---------------------------------------------------------------------------
// The file, read a line at a time.

namespace {

// A set being read: what it holds so far and where the reading stands.
struct SetReader {
    StageSet set;
    uint64_t number = 0; // lines read
    enum { FORMAT, LABELS, ROWS, HOLES, DONE } part = FORMAT;
    int32_t stage = 0; // the stage being read, 1 to 9; 0 before the first
    int32_t row = 0;   // its next row
    bool named = false, authored = false;
    std::string error; // what stopped the reading, "" while it goes on
};

bool refuse(SetReader &reader, const std::string &why) {
    reader.error = "line " + std::to_string(reader.number) + ": " + why;
    return false;
}

bool refuse_in_stage(SetReader &reader, const std::string &why) {
    return refuse(reader, "stage " + std::to_string(reader.stage) + ": " + why);
}

// The line's first word and the rest after the blanks that follow it.
void split_word(const std::string &line, std::string &word, std::string &rest) {
    size_t end = 0;
    while (end < line.size() && !is_blank(line[end]))
        ++end;
    word = line.substr(0, end);
    rest = trimmed(line.substr(end));
}

// A whole number of at most four digits, or -1.
int32_t small_number(const std::string &s) {
    if (s.empty() || s.size() > 4)
        return -1;
    int32_t v = 0;
    for (const char c : s) {
        if (c < '0' || c > '9')
            return -1;
        v = 10 * v + (c - '0');
    }
    return v;
}

bool take_holes(SetReader &reader, const std::string &rest) {
    StageLayout &stage = reader.set.stages[reader.stage - 1];
    std::string word, more;
    split_word(rest, word, more);
    if (word == "off" && more.empty())
        stage.warp_holes_on = 0;
    else if (word == "on")
        stage.warp_holes_on = 1;
    else
        return refuse_in_stage(reader, "\"holes off\" or \"holes on\" and up to five x,y");
    for (int32_t k = 0; !more.empty(); ++k) {
        const std::string position = more;
        split_word(position, word, more);
        if (k == WARP_SLOTS)
            return refuse_in_stage(reader, "more than five warp holes");
        const size_t comma = word.find(',');
        const int32_t x = small_number(word.substr(0, comma));
        const int32_t y = comma == std::string::npos ? -1 : small_number(word.substr(comma + 1));
        if (x < 0 || y < 0)
            return refuse_in_stage(reader, "\"" + word + "\" is no x,y position of a warp hole");
        stage.warp_hole_x[k] = x;
        stage.warp_hole_y[k] = y;
        if (x == 0 && y == 0)
            return refuse_in_stage(reader, hole_name(k, x, y) + " is off the field");
    }
    const std::string fault = stage_fault(stage);
    if (!fault.empty())
        return refuse_in_stage(reader, fault);
    reader.part = reader.stage == STAGE_COUNT ? SetReader::DONE : SetReader::LABELS;
    return true;
}

bool take_label(SetReader &reader, const std::string &word, const std::string &rest) {
    const bool name = word == "name";
    bool &seen = name ? reader.named : reader.authored;
    if (seen || reader.stage > 0)
        return refuse(reader, "the set's " + word + " comes once, before the stages");
    std::string why;
    if (!good_label(rest, word.c_str(), why))
        return refuse(reader, why);
    (name ? reader.set.name : reader.set.author) = rest;
    seen = true;
    return true;
}

bool take_stage_start(SetReader &reader, const std::string &rest) {
    const int32_t next = reader.stage + 1;
    if (!reader.named || !reader.authored)
        return refuse(reader, std::string("the stages begin before the set's ") +
                                  (reader.named ? "author" : "name") + " line");
    if (small_number(rest) != next)
        return refuse(reader, "\"stage " + std::to_string(next) + "\" expected: stages " +
                                  "come in turn, 1 to 9");
    reader.stage = next;
    reader.row = 0;
    reader.set.stages[next - 1] = StageLayout{};
    reader.part = SetReader::ROWS;
    return true;
}

// Takes the set's next line, without its newline.
bool take_line(SetReader &reader, std::string raw) {
    ++reader.number;
    if (reader.number > STAGE_SET_LINES)
        return refuse(reader, "more than " + std::to_string(STAGE_SET_LINES) +
                                  " lines, the most a set file holds");
    if (!raw.empty() && raw.back() == '\r')
        raw.pop_back();
    if (!is_text(raw))
        return refuse(reader, "binary data, not a line of text");
    const std::string line = trimmed(raw);
    if (reader.part == SetReader::FORMAT && link_start(line) != std::string::npos) {
        const std::string why = read_link(line.substr(link_start(line)), reader.set);
        reader.part = SetReader::DONE;
        return why.empty() || refuse(reader, why);
    }
    if (line.empty() || line[0] == '#')
        return true;
    std::string word, rest;
    split_word(line, word, rest);
    switch (reader.part) {
    case SetReader::FORMAT:
        if (word == "tessaroll-stages" && small_number(rest) > 1)
            return refuse(reader,
                          "a set of format version " + rest + ", newer than this game reads (1)");
        if (line != FORMAT_LINE)
            return refuse(reader, std::string("not a stage set: it starts neither with \"") +
                                      FORMAT_LINE + "\" nor with a link");
        reader.part = SetReader::LABELS;
        return true;
    case SetReader::LABELS:
        if (word == "name" || word == "author")
            return take_label(reader, word, rest);
        if (word == "stage")
            return take_stage_start(reader, rest);
        return refuse(reader, "\"" + word + "\" where the set's name, author or next stage " +
                                  "should stand");
    case SetReader::ROWS:
        if (const char *why = read_grid_row(line.data(), line.size(), reader.row,
                                            reader.set.stages[reader.stage - 1]))
            return refuse_in_stage(reader, "row " + std::to_string(reader.row) + ": " + why);
        if (++reader.row == BLOCK_ROWS)
            reader.part = SetReader::HOLES;
        return true;
    case SetReader::HOLES:
        if (word != "holes")
            return refuse_in_stage(reader, "a \"holes\" line must follow row 16");
        return take_holes(reader, rest);
    case SetReader::DONE:
        return refuse(reader, "more after the ninth stage");
    }
    return true;
}

// The end of the text: what is still missing.
bool finish(SetReader &reader) {
    if (reader.part == SetReader::DONE)
        return true;
    if (reader.part == SetReader::FORMAT)
        reader.error = "empty: not a stage set";
    else if (reader.stage == 0)
        reader.error = "the set has no stages; a set holds " + std::to_string(STAGE_COUNT);
    else if (reader.part != SetReader::LABELS)
        reader.error = "stage " + std::to_string(reader.stage) + " stops after " +
                       std::to_string(reader.row) + " rows, at the end of the set";
    else
        reader.error = "the set has " + std::to_string(reader.stage) + " stages; a set holds " +
                       std::to_string(STAGE_COUNT);
    return false;
}

// Takes the lines in a piece of the text; pending holds the start of a line
// whose newline has not come yet, never more than a line may hold.
bool feed(SetReader &reader, std::string &pending, const char *data, size_t size) {
    return feed_lines(
        pending, data, size, STAGE_SET_LINE_BYTES,
        [&reader](const std::string &line) { return take_line(reader, line); },
        [&reader](const std::string &) {
            ++reader.number;
            return refuse(reader, "longer than " + std::to_string(STAGE_SET_LINE_BYTES) +
                                      " bytes, the most a line holds");
        });
}

bool finish_feed(SetReader &reader, const std::string &pending) {
    return (pending.empty() || take_line(reader, pending)) && finish(reader);
}

} // namespace

bool read_stage_set(const std::string &text, StageSet &set, std::string &error) {
    SetReader reader;
    std::string pending;
    if (!feed(reader, pending, text.data(), text.size()) || !finish_feed(reader, pending)) {
        error = reader.error;
        return false;
    }
    set = reader.set;
    return true;
}

bool read_stage_set_file(const std::string &path, StageSet &set, std::string &error) {
    // The type is looked at before the file is opened: opening a FIFO or a
    // device can wait, or do something.
    struct stat info;
    if (stat(path.c_str(), &info) != 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = path + ": not a regular file";
        return false;
    }
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = path + ": " + std::strerror(errno);
        return false;
    }
    SetReader reader;
    std::string pending;
    std::vector<char> block(65536);
    bool ok = true;
    for (;;) {
        const ssize_t got = read(fd, block.data(), block.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            reader.error = std::strerror(errno);
            ok = false;
        } else if (got > 0) {
            ok = feed(reader, pending, block.data(), static_cast<size_t>(got));
            if (ok)
                continue;
        } else {
            ok = finish_feed(reader, pending);
        }
        break;
    }
    close(fd);
    if (!ok) {
        error = path + ": " + reader.error;
        return false;
    }
    set = reader.set;
    return true;
}

// ---------------------------------------------------------------------------
// Writing.

static const char *const FILE_NOTE =
    "# A stage set: nine stages, each its 17 rows (the row's number, ten blocks, ten\n"
    "# items) and its warp holes (\"holes off\", or \"holes on\" and up to five x,y).\n"
    "# blocks: . empty, 1 to 3 hits, 4 steel; items: . none, R reset, S shrink,\n"
    "# U speed-up, V reverse, T steer, B barrier, E extra life, L laser\n";

// The grid characters of a cell; a value no set holds is written as "?",
// which the reader refuses at its line.
static char block_char(int32_t block) {
    return block >= BLOCK_EMPTY && block <= BLOCK_INDESTRUCTIBLE ? BLOCK_CHARS[block] : '?';
}
static char item_char(int32_t code) {
    const int32_t kind = item_kind_of_code(code);
    return kind >= 0 ? ITEM_CHARS[kind] : '?';
}

std::string write_stage_set(const StageSet &set) {
    std::string text = std::string(FORMAT_LINE) + "\n" + FILE_NOTE;
    text += "name " + set.name + "\nauthor " + set.author + "\n";
    for (int32_t s = 0; s < STAGE_COUNT; ++s) {
        const StageLayout &stage = set.stages[s];
        text += "\nstage " + std::to_string(s + 1) + "\n";
        for (int32_t row = 0; row < BLOCK_ROWS; ++row) {
            text += row < 10 ? " " + std::to_string(row) : std::to_string(row);
            text += " ";
            for (int32_t c = 0; c < BLOCK_COLUMNS; ++c)
                text += std::string(" ") + block_char(stage.block_layout[10 * row + c]);
            text += " ";
            for (int32_t c = 0; c < BLOCK_COLUMNS; ++c)
                text += std::string(" ") + item_char(stage.item_layout[10 * row + c]);
            text += "\n";
        }
        text += stage.warp_holes_on ? "holes on" : "holes off";
        for (int32_t k = 0; k < hole_count(stage); ++k)
            text += " " + std::to_string(stage.warp_hole_x[k]) + "," +
                    std::to_string(stage.warp_hole_y[k]);
        text += "\n";
    }
    return text;
}
