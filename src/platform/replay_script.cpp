// Reading replay scripts.
#include "platform/replay_script.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

namespace {

// The clock reads 26 x F in frame F and must fit the game's 32-bit tick.
constexpr int64_t LAST_FRAME = UINT32_MAX / SCRIPT_FRAME_MS;
constexpr int64_t LAST_VOLUME = 128; // the mixer's scale

// A whole number of decimal digits, leading zeros allowed; anything above
// limit comes back as limit + 1.
bool parse_number(const std::string &word, int64_t limit, int64_t *value) {
    if (word.empty())
        return false;
    int64_t n = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            return false;
        n = std::min(n * 10 + (c - '0'), limit + 1);
    }
    *value = n;
    return true;
}

// Exactly 16 hexadecimal digits.
bool parse_hash(const std::string &word, uint64_t *value) {
    if (word.size() != 16)
        return false;
    uint64_t n = 0;
    for (char c : word) {
        const char lower = static_cast<char>(c | 0x20);
        if (c >= '0' && c <= '9')
            n = n * 16 + static_cast<uint64_t>(c - '0');
        else if (lower >= 'a' && lower <= 'f')
            n = n * 16 + static_cast<uint64_t>(lower - 'a' + 10);
        else
            return false;
    }
    *value = n;
    return true;
}

// A number after the frame and the word, within 0 to limit.
bool parse_argument(const std::vector<std::string> &w, int64_t limit, int64_t *value) {
    return w.size() == 3 && parse_number(w[2], limit, value) && *value <= limit;
}

// The first characters of a script line as a message can show them: bytes
// outside printable ASCII as \xHH, a backslash doubled, and "..." when the
// line goes on.
std::string shown_line(const std::string &raw) {
    constexpr size_t SHOWN = 80;
    std::string out;
    for (size_t i = 0; i < raw.size() && i < SHOWN; ++i) {
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c > 0x7e) {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        } else {
            out += static_cast<char>(c);
        }
    }
    if (raw.size() > SHOWN)
        out += "...";
    return out;
}

// The rest of a line after its frame number: "" when it is sound, else what
// is wrong with it.
std::string parse_command(const std::vector<std::string> &w, ScriptLine *line) {
    int64_t n = 0;
    if (w[1] == "press" || w[1] == "release") {
        line->kind = w[1] == "press" ? ScriptLine::PRESS : ScriptLine::RELEASE;
        if (!parse_argument(w, 18, &n))
            return "malformed";
        line->button = static_cast<int32_t>(n);
    } else if (w[1] == "shot" || w[1] == "end") {
        line->kind = w[1] == "shot" ? ScriptLine::SHOT : ScriptLine::END;
        if (w.size() != 2)
            return "malformed";
    } else if (w[1] == "clock") {
        line->kind = ScriptLine::CLOCK;
        if (!parse_argument(w, UINT32_MAX, &n))
            return "malformed";
        line->value = static_cast<uint64_t>(n);
    } else if (w[1] == "volume") {
        line->kind = ScriptLine::VOLUME;
        if (!parse_argument(w, LAST_VOLUME, &n))
            return "malformed";
        line->value = static_cast<uint64_t>(n);
    } else if (w[1] == "check") {
        line->kind = ScriptLine::CHECK;
        if (w.size() != 3 || !parse_hash(w[2], &line->value))
            return "malformed";
    } else {
        return "malformed";
    }
    return "";
}

} // namespace

bool parse_script(const std::string &text, std::vector<ScriptLine> *lines, std::string *error) {
    std::istringstream in(text);
    std::string raw;
    int32_t number = 0;
    int32_t last_frame = 0;
    lines->clear();
    while (std::getline(in, raw)) {
        ++number;
        std::string body = raw.substr(0, raw.find('#'));
        std::istringstream words(body);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        ScriptLine line{ScriptLine::END, 0, 0, 0};
        int64_t frame = 0;
        std::string fault;
        if (w.size() < 2 || !parse_number(w[0], LAST_FRAME, &frame))
            fault = "malformed";
        else if (frame > LAST_FRAME)
            fault = "frame past " + std::to_string(LAST_FRAME) + ", the last the clock can count";
        else if (frame < last_frame)
            fault = "malformed";
        else
            fault = parse_command(w, &line);
        if (!fault.empty()) {
            *error = "line " + std::to_string(number) + ": " + fault + ": " + shown_line(raw);
            return false;
        }
        line.frame = static_cast<int32_t>(frame);
        last_frame = line.frame;
        lines->push_back(line);
    }
    return true;
}

int32_t script_last_frame(const std::vector<ScriptLine> &lines) {
    int32_t last = -1;
    for (const ScriptLine &line : lines) {
        last = line.frame;
        if (line.kind == ScriptLine::END)
            break;
    }
    return last;
}
